#include "builder/bunsetsu.h"

#include <algorithm>
#include <array>

namespace utahako::builder {
namespace {

enum class Kind
{
    Skip,     // left out of every phrase
    Content,  // starts a phrase
    Noun,     // starts a phrase, or continues a compound of nouns
    Attached, // joins the phrase before it
    Prefix,   // joins the word after it
    Symbol,   // joins the phrase before it; at the start of a sentence, the word after it
};

struct Word
{
    Kind kind = Kind::Content;
    bool sahenNoun = false; // 勉強, 散歩: a noun that する turns into a verb
    bool suru = false;      // する or できる, which join such a noun
    bool leans = false;     // なる, which leans on what it becomes
    bool comma = false;    // 、 or ，, and the ASCII comma, which the dictionary takes for a noun
    std::string_view base; // the base form of a content word, else empty
};

bool asciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isNumber(const Morpheme& morpheme)
{
    return morpheme.feature.starts_with("名詞,数");
}

// What may follow a number within its phrase: more of it, a counter, or a noun counted.
bool countsOn(const Morpheme& next)
{
    return !next.spaceBefore &&
           (next.feature.starts_with("名詞") || next.surface == "," || next.surface == ".");
}

// Hiragana and katakana alone (U+3041 to U+30FF, three bytes each from E3 81 to E3 83).
bool kanaOnly(std::string_view text)
{
    if (text.empty() || text.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (lead != 0xE3 || second < 0x81 || second > 0x83) {
            return false;
        }
    }
    return true;
}

// Nouns that name something, verbs and adjectives that stand alone: the words a reader notices
// when they come back. Verbs in kana alone (ある, いる, なる) are mostly the light verbs of a
// predicate, and する only joins its noun.
std::string_view contentBase(const Morpheme& morpheme,
                             const std::array<std::string_view, 7>& fields)
{
    const std::string_view pos = fields[0];
    const std::string_view sub = fields[1];
    const std::string_view base =
        fields[6].empty() || fields[6] == "*" ? morpheme.surface : fields[6];
    const bool noun = pos == "名詞" && (sub == "一般" || sub == "固有名詞" || sub == "サ変接続" ||
                                        sub == "形容動詞語幹" || sub == "ナイ形容詞語幹");
    const bool adjective = pos == "形容詞" && sub == "自立";
    const bool verb =
        pos == "動詞" && sub == "自立" && fields[4] != "サ変・スル" && !kanaOnly(base);
    // The dictionary reads a lone ASCII mark (, ? %) as a noun.
    const bool mark = morpheme.surface.size() == 1 && !asciiAlphanumeric(morpheme.surface[0]);
    return (noun || adjective || verb) && !mark ? base : std::string_view();
}

// The first seven comma-separated fields; unknown words have fewer, which read as empty.
using Fields = std::array<std::string_view, 7>;

Fields splitFeature(std::string_view feature)
{
    Fields fields{};
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < feature.size(); ++i) {
        if (feature[i] == ',') {
            fields[field] = feature.substr(start, i - start);
            if (++field == fields.size()) {
                return fields;
            }
            start = i + 1;
        }
    }
    fields[field] = feature.substr(start);
    return fields;
}

// ASCII brackets and dashes, with stops, 、 or 。, which MeCab reads as one unknown noun: the
// remains of markup, not a word. Stops alone belong to numbers (3.0, A.2.) and are left to them;
// a lone 、 or "," is a comma.
bool strayMarks(std::string_view surface)
{
    static constexpr std::string_view kMarks = "()[]:;/+-";
    bool mark = false;
    for (std::size_t i = 0; i < surface.size();) {
        if (surface[i] == '.') {
            ++i;
        } else if (kMarks.find(surface[i]) != std::string_view::npos) {
            mark = true;
            ++i;
        } else if (surface.substr(i).starts_with("\xE3\x80\x81") ||
                   surface.substr(i).starts_with("\xE3\x80\x82")) {
            i += 3;
        } else {
            return false;
        }
    }
    return mark;
}

Word classify(const Morpheme& morpheme, const Fields& fields)
{
    const std::string_view pos = fields[0];
    const std::string_view sub = fields[1];
    Word word;
    // 緑・青: the middle dot between the words of a list leaves it open as a comma does.
    word.comma = (pos == "記号" && sub == "読点") || morpheme.surface == "," ||
                 morpheme.surface == "\xE3\x83\xBB";
    word.base = contentBase(morpheme, fields);
    static constexpr std::string_view kAsciiBrackets = "()[]{}<>\"'`";
    if (morpheme.surface.size() == 1 &&
        kAsciiBrackets.find(morpheme.surface[0]) != std::string_view::npos) {
        word.kind = Kind::Skip; // unknown words to the dictionary, and unbalanced in a walk
    } else if (strayMarks(morpheme.surface)) {
        word.kind = Kind::Skip; // ". および" and ")、" that the dictionary took for a noun
    } else if (word.comma) {
        word.kind = Kind::Attached; // 雨、 and 雨, alike
    } else if (pos == "記号") {
        // Brackets would come out unbalanced in a walk, and a full stop ends the sentence.
        if (sub == "括弧開" || sub == "括弧閉" || sub == "空白" || sub == "句点") {
            word.kind = Kind::Skip;
        } else if (sub == "アルファベット") {
            word.kind = Kind::Content;
        } else {
            word.kind = Kind::Symbol;
        }
    } else if (pos == "助詞" || pos == "助動詞" || pos == "その他") {
        word.kind = Kind::Attached;
    } else if (pos == "名詞") {
        if (sub == "接尾" || sub == "特殊") {
            word.kind = Kind::Attached;
        } else if (sub == "非自立") {
            // The nominalising の and ん belong to the word before (食べるのが, なんだ); こと,
            // もの, よう and the like head a phrase of their own. A katakana ン is the end of a
            // word that the dictionary cut short (アイコ|ン).
            const bool nominaliser =
                morpheme.surface == "の" || morpheme.surface == "ん" || morpheme.surface == "ン";
            word.kind = nominaliser ? Kind::Attached : Kind::Content;
        } else if (sub == "副詞可能") {
            // 今日, 毎日: usually a phrase of its own, not the head of a compound.
            word.kind = Kind::Content;
        } else {
            word.kind = Kind::Noun;
            word.sahenNoun = sub == "サ変接続";
        }
    } else if (pos == "動詞") {
        if (sub == "非自立" || sub == "接尾") {
            word.kind = Kind::Attached; // 書いている, 書かれる
        } else {
            word.suru = fields[6] == "する" || fields[6] == "できる";
            // なる needs what it becomes (ことになる, 安定版になる): alone it leans on that.
            word.leans = fields[6] == "なる";
        }
    } else if (pos == "形容詞") {
        if (sub == "非自立" || sub == "接尾") {
            word.kind = Kind::Attached; // 読みやすい, 子供っぽい
        }
    } else if (pos == "接頭詞") {
        word.kind = Kind::Prefix;
    }
    return word;
}

// The tail as views into the dictionary's words, valid while their sentence is: most phrases
// repeat one seen before, and the chains read the text of a tail only for a new one.
struct Tail
{
    bool known = false;
    bool function = false; // the function word itself names the tail
    std::string_view surface;
    std::string_view pos;
    std::string_view sub;
    std::string_view form;
    bool waits = false;
    bool closes = false;
    bool finalParticle = false;
    bool plain = false;
    bool questionParticle = false; // か, which may also join nouns (猫か犬)

    std::string text() const
    {
        if (!known) {
            return {};
        }
        const std::string_view shownSub = !function && sub == "固有名詞" ? "一般" : sub;
        std::string tail;
        tail.reserve(surface.size() + pos.size() + shownSub.size() + form.size() + 3);
        if (function) {
            // The function word itself: が as a case particle and が between clauses differ.
            tail.append(surface).append(",");
        }
        tail.append(pos).append(",").append(shownSub).append(",").append(form);
        return tail;
    }
};

// How a phrase ending on this word ends, whether it waits for more, and whether it closes a
// clause.
Tail tailOf(const Morpheme& morpheme, const Fields& fields, Kind kind)
{
    const std::string_view pos = fields[0];
    const std::string_view sub = fields[1];
    const std::string_view form = fields[5];
    // A connective leaves its clause open (と, が, けど, ば, から, ので, のに), as do a
    // conjunction (および, そして) and a conditional form (なら, たら); the te form joins clauses
    // the way a line break does, and ends lines well.
    const bool teForm = morpheme.surface == "て" || morpheme.surface == "で";
    const bool connective = pos == "助詞" && sub == "接続助詞" && !teForm;
    // 夜に, 駅で, 海から: a case particle that reads as an adverbial can close a verse line.
    const bool adverbial =
        pos == "助詞" && sub == "格助詞" &&
        (morpheme.surface == "に" || morpheme.surface == "で" || morpheme.surface == "から" ||
         morpheme.surface == "まで" || morpheme.surface == "より");
    // 正しく and まったく lean on the predicate after them: a line ending there reads cut off.
    const bool adverbialAdjective = pos == "形容詞" && form == "連用テ接続";
    const bool waits = (pos == "助詞" && ((sub == "格助詞" && !adverbial) || sub == "係助詞" ||
                                          sub == "連体化" || sub == "並立助詞")) ||
                       connective || pos == "連体詞" || pos == "接頭詞" || pos == "接続詞" ||
                       form == "体言接続" || form.starts_with("仮定") || adverbialAdjective ||
                       (pos == "副詞" && sub == "助詞類接続");
    const bool predicate = pos == "動詞" || pos == "形容詞" || pos == "助動詞";
    const bool closes =
        !waits && ((predicate && form == "基本形") || teForm || (pos == "助詞" && sub == "終助詞"));
    Tail tail;
    tail.known = true;
    tail.function = kind == Kind::Attached && pos != "名詞";
    tail.surface = morpheme.surface;
    tail.pos = pos;
    tail.sub = sub;
    tail.form = form;
    tail.waits = waits;
    tail.closes = closes;
    tail.finalParticle = pos == "助詞" && sub == "終助詞";
    // An adjective or an auxiliary in its plain form (新しい, 使えない) modifies a noun as often
    // as it ends a clause, and the text tells which it mostly does. A verb's plain form at the
    // end of a line reads as a predicate (パスワードを取る); だ modifies no noun (that is な), and
    // です and ます end a sentence.
    tail.plain = closes && (pos == "形容詞" || pos == "助動詞") && fields[6] != "だ" &&
                 fields[6] != "です" && fields[6] != "ます";
    tail.questionParticle =
        pos == "助詞" && sub != "終助詞" && sub.find("終助詞") != std::string_view::npos;
    return tail;
}

void finishPhrase(Phrase& current, const Tail& tail, bool comma, std::vector<Phrase>& phrases)
{
    current.tail = tail.text();
    current.waits = tail.waits || comma;
    current.closes = tail.closes && !comma;
    current.plainForm = tail.plain && !comma;
    // The te form of the polite auxiliaries (しまして) joins clauses and is no end.
    const bool te =
        current.text.ends_with("\xE3\x81\xA6") || current.text.ends_with("\xE3\x81\xA7");
    const bool polite = current.endsSentence;
    current.endsSentence = !comma && (tail.finalParticle || (polite && tail.questionParticle) ||
                                      (polite && current.closes && !te));
    phrases.push_back(std::move(current));
    current = Phrase();
}

} // namespace

std::vector<std::string> groupIntoPhrases(const std::vector<Morpheme>& morphemes)
{
    std::vector<std::string> texts;
    for (Phrase& phrase : groupIntoTaggedPhrases(morphemes)) {
        texts.push_back(std::move(phrase.text));
    }
    return texts;
}

std::vector<Phrase> groupIntoTaggedPhrases(const std::vector<Morpheme>& morphemes)
{
    std::vector<Phrase> phrases;
    Phrase current;
    Tail tail;                // of the last word that is not a symbol
    bool comma = false;       // current ends on a comma
    bool open = false;        // current holds a word
    bool glue = false;        // the next word joins current whatever it is
    bool onlyNouns = false;   // current holds nothing but prefixes and nouns
    bool nounEnd = false;     // ... and ends with a noun that may head a compound
    bool sahenEnd = false;    // current ends with a noun that する can follow
    bool onlySymbols = false; // current holds nothing but symbols
    bool gap = false;         // a left-out word stood before this one
    bool counted = false;     // current ends with a number and its counter (1998年)
    bool numberLast = false;  // ... a number, which the dictionary may not see counted
    bool properOnly = false;  // current holds nothing but proper nouns
    bool person = false;      // ... and one of them names a person

    for (std::size_t i = 0; i < morphemes.size(); ++i) {
        const Morpheme& morpheme = morphemes[i];
        const Fields fields = splitFeature(morpheme.feature);
        Word word = classify(morpheme, fields);
        const bool number = isNumber(morpheme);
        // 18,000 and 3.0 are one number, not a number, a comma and another.
        const bool numberMark = (morpheme.surface == "," || morpheme.surface == ".") && i > 0 &&
                                i + 1 < morphemes.size() && isNumber(morphemes[i - 1]) &&
                                isNumber(morphemes[i + 1]) && !morpheme.spaceBefore &&
                                !morphemes[i + 1].spaceBefore;
        if (numberMark) {
            word = Word{Kind::Attached, false, false, false, false, {}};
        }
        // ". および": a stop that begins the sentence is what is left of a list or of markup.
        if (i == 0 && morpheme.surface == "." && !numberMark) {
            word.kind = Kind::Skip;
        }
        if (word.kind == Kind::Skip) {
            gap = true;
            continue;
        }
        const bool apart = gap || morpheme.spaceBefore;
        gap = false;

        bool join = false;
        if (open) {
            switch (word.kind) {
            case Kind::Attached:
            case Kind::Symbol:
                join = true;
                break;
            case Kind::Noun:
                // 1998年7月: a date or a time reads as one.
                join = glue || ((nounEnd || numberLast || (number && counted)) && !apart);
                break;
            case Kind::Content:
                join = glue || (word.suru && sahenEnd && !apart);
                break;
            case Kind::Prefix:
            case Kind::Skip:
                join = glue;
                break;
            }
        }
        if (!join && open) {
            finishPhrase(current, tail, comma, phrases);
            tail = {};
        }
        // 雨が、 ends as 雨が does.
        if (!morpheme.feature.starts_with("記号") || !tail.known) {
            tail = tailOf(morpheme, fields, word.kind);
        }
        const bool fresh = !join;
        // Leading symbols (…を) do not give the phrase a head.
        // A する that did not join its noun (上記 する, upload します) leans on a word before it,
        // and would lend its する to any noun.
        if (fresh || (onlySymbols && word.kind != Kind::Symbol)) {
            current.headless = word.kind == Kind::Attached || word.suru || word.leans;
            current.predicateHead =
                word.kind == Kind::Content &&
                (fields[0] == "動詞" || fields[0] == "形容詞" || fields[0] == "副詞");
        }
        // A number with nothing counted (2 および 3) begins no verse line: it reads as a count
        // of what came before it.
        if (fresh && number && (i + 1 == morphemes.size() || !countsOn(morphemes[i + 1]))) {
            current.headless = true;
        }
        current.text += morpheme.surface;
        // 倉敷悟: the dictionary may read a family name as a place; one word of the name is
        // enough to tell a person's.
        const bool proper = morpheme.feature.starts_with("名詞,固有名詞") ||
                            morpheme.feature.starts_with("名詞,接尾,人名");
        properOnly = (fresh || properOnly) && (proper || (!fresh && word.comma));
        person = (fresh ? false : person) || morpheme.feature.starts_with("名詞,固有名詞,人名");
        current.name = properOnly && person;
        // Remembered until the phrase ends; finishPhrase keeps it only for a final form.
        if (join && word.kind == Kind::Attached) {
            current.endsSentence =
                current.endsSentence ||
                (fields[0] == "助動詞" && (fields[6] == "ます" || fields[6] == "です"));
        }
        comma = word.comma;
        if (!word.base.empty() && std::find(current.words.begin(), current.words.end(),
                                            word.base) == current.words.end()) {
            current.words.emplace_back(word.base);
        }
        open = true;

        // Symbols in front (…雨雲) do not keep the nouns after them from forming a compound.
        const bool leading = fresh || onlySymbols;
        // The stop of 3.4 is part of the number: 3.4デスクトップ環境 stays one compound.
        const bool nounish = word.kind == Kind::Noun || word.kind == Kind::Prefix || numberMark;
        onlyNouns = (leading || onlyNouns) && nounish;
        nounEnd = onlyNouns && word.kind == Kind::Noun;
        sahenEnd = word.sahenNoun;
        onlySymbols = (fresh || onlySymbols) && word.kind == Kind::Symbol;
        glue = word.kind == Kind::Prefix || onlySymbols || numberMark;
        counted = word.kind == Kind::Attached && morpheme.feature.starts_with("名詞,接尾,助数詞") &&
                  i > 0 && isNumber(morphemes[i - 1]);
        numberLast = number;
    }
    if (open) {
        finishPhrase(current, tail, comma, phrases);
    }
    return phrases;
}

} // namespace utahako::builder
