#include "builder/mora.h"

#include <string_view>
#include <utility>

#include "text/utf8.h"

namespace utahako::builder {
namespace {

// The next character of a UTF-8 text; a byte that starts none reads as U+FFFD, which is no kana.
char32_t nextCharacter(std::string_view text, std::size_t& i)
{
    const Utf8Char c = readUtf8Char(text.substr(i), BrokenUtf8::EachByte);
    i += c.length;
    return c.code;
}

enum class Sound
{
    Mora,  // a kana, っ, ん, ー or an iteration mark
    Joins, // a small vowel or y/w kana, or a voicing mark: part of the mora before it
    NotKana,
};

// The small kana that make one mora with the kana before them, and the voicing marks.
constexpr std::u32string_view kJoining =
    U"ぁぃぅぇぉゃゅょゎァィゥェォャュョヮｧｨｩｪｫｬｭｮ\u3099\u309Aﾞﾟ";

Sound soundOf(char32_t c)
{
    if (kJoining.find(c) != std::u32string_view::npos) {
        return Sound::Joins;
    }
    if ((c >= U'\u3041' && c <= U'\u3096') || c == U'\u309D' || c == U'\u309E' ||
        (c >= U'\u30A1' && c <= U'\u30FA') || c == U'\u30FC' || c == U'\u30FD' || c == U'\u30FE' ||
        (c >= U'\uFF66' && c <= U'\uFF9D')) {
        return Sound::Mora;
    }
    return Sound::NotKana;
}

// Punctuation and marks are not spoken. The dictionary reads some of them as themselves (、 。 「),
// and does not know others (! ? ♪).
bool unspoken(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        const bool ascii = (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') ||
                           (c >= U'[' && c <= U'`') || (c >= U'{' && c <= U'~');
        const bool marks =
            (c >= U'\u2000' && c <= U'\u206F') || (c >= U'\u2190' && c <= U'\u27BF') ||
            (c >= U'\u3000' && c <= U'\u303F') || c == U'\u30FB' ||
            (c >= U'\uFF01' && c <= U'\uFF0F') || (c >= U'\uFF1A' && c <= U'\uFF20') ||
            (c >= U'\uFF3B' && c <= U'\uFF40') || (c >= U'\uFF5B' && c <= U'\uFF65');
        if (!ascii && !marks) {
            return false;
        }
    }
    return !text.empty();
}

std::size_t characterCount(std::string_view text)
{
    std::size_t characters = 0;
    for (const char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters;
}

// A conjunction (および, または, しかし) begins what follows it, and a line ending on one hangs,
// though in a sentence it ends no phrase that waits. Read alone, the その of しかしその is a
// filler to the dictionary.
bool leadsOn(const Phrase& phrase)
{
    for (std::string_view tail = phrase.tail; !tail.empty();) {
        const std::size_t comma = tail.find(',');
        const std::string_view field = tail.substr(0, comma);
        if (field == "接続詞" || field == "フィラー") {
            return true;
        }
        tail = comma == std::string_view::npos ? std::string_view() : tail.substr(comma + 1);
    }
    return false;
}

} // namespace

std::optional<std::size_t> kanaMora(std::string_view kana)
{
    std::size_t mora = 0;
    bool afterKana = false;
    for (std::size_t i = 0; i < kana.size();) {
        switch (soundOf(nextCharacter(kana, i))) {
        case Sound::Mora:
            ++mora;
            afterKana = true;
            break;
        case Sound::Joins:
            // Alone, with no kana before it, a small kana is still sounded.
            if (!afterKana) {
                ++mora;
                afterKana = true;
            }
            break;
        case Sound::NotKana:
            return std::nullopt;
        }
    }
    return mora;
}

std::optional<std::string> readingOf(Segmenter& segmenter, std::string_view text)
{
    const std::optional<std::vector<Reading>> words = segmenter.readings(text);
    if (!words) {
        return std::nullopt;
    }
    std::string kana;
    for (const Reading& word : *words) {
        kana += word.kana.empty() ? word.surface : word.kana;
    }
    return kana;
}

MoraCounter::MoraCounter(Segmenter& segmenter)
    : m_segmenter(segmenter)
{
}

MoraCounter::Known& MoraCounter::known(std::string_view line)
{
    std::string key(line);
    if (const auto found = m_known.find(key); found != m_known.end()) {
        return found->second;
    }
    Known counted{read(line), std::nullopt};
    // Many poems of a large file could hold ever more lines; those of the last ones are enough.
    const std::size_t bytes = key.size() + kBytesPerKnown;
    if (m_knownBytes + bytes > kMaxKnownBytes) {
        m_known.clear();
        m_knownBytes = 0;
    }
    m_knownBytes += bytes;
    return m_known.emplace(std::move(key), counted).first->second;
}

std::optional<std::size_t> MoraCounter::count(std::string_view line)
{
    if (characterCount(line) > kMaxVerseCharacters) {
        return std::nullopt;
    }
    return known(line).mora;
}

bool MoraCounter::mayEnd(std::string_view line)
{
    Known& entry = known(line);
    if (!entry.mayEnd) {
        const std::vector<Phrase> phrases = m_segmenter.segmentPhrases(line);
        entry.mayEnd = !phrases.empty() && !phrases.back().waits && !leadsOn(phrases.back());
    }
    return *entry.mayEnd;
}

std::optional<std::size_t> MoraCounter::read(std::string_view line)
{
    const std::optional<std::vector<Reading>> words = m_segmenter.readings(line);
    if (!words) {
        return std::nullopt;
    }
    std::size_t total = 0;
    for (const Reading& word : *words) {
        std::optional<std::size_t> mora = word.kana.empty() ? std::nullopt : kanaMora(word.kana);
        if (!mora) {
            // A word the dictionary does not know reads as it is written, if in kana.
            mora = kanaMora(word.surface);
        }
        if (!mora && unspoken(word.surface)) {
            mora = 0;
        }
        if (!mora) {
            return std::nullopt;
        }
        total += *mora;
    }
    return total;
}

MoraVerseForm::MoraVerseForm(MoraCounter& counter, std::vector<std::size_t> mora)
    : m_counter(counter)
    , m_mora(std::move(mora))
{
}

VerseFit MoraVerseForm::fit(std::size_t verse, std::string_view text)
{
    if (verse == m_shortVerse && !m_short.empty() && text.size() > m_short.size() &&
        text.starts_with(m_short) && unspoken(text.substr(m_short.size()))) {
        m_shortCharacters += characterCount(text.substr(m_short.size()));
        if (m_shortCharacters <= MoraCounter::kMaxVerseCharacters) {
            m_short = text;
            return VerseFit::Short;
        }
    }
    m_short.clear();
    const std::optional<std::size_t> mora = m_counter.count(text);
    if (verse >= m_mora.size() || !mora || *mora > m_mora[verse]) {
        return VerseFit::Over;
    }
    if (*mora == m_mora[verse] && m_counter.mayEnd(text)) {
        return VerseFit::Fits;
    }
    m_shortVerse = verse;
    m_short = text;
    m_shortCharacters = characterCount(text);
    return VerseFit::Short;
}

Message MoraVerseForm::requirement(std::size_t verse) const
{
    return {MessageId::MoraCount, {verse < m_mora.size() ? std::to_string(m_mora[verse]) : ""}};
}

} // namespace utahako::builder
