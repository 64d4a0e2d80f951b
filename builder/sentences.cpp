/*
 * Turns UTF-8 text into Japanese sentences. flowOf first brings the many kinds of space down to
 * one and lets either the roff reader or the plain reader join the lines into a flow, which cut
 * then splits at end marks, closing quotes and line feeds. splitSentences stops there, while
 * readProse also sends each sentence through the filters and sorts the parts into kept and left
 * out. cleanPhrase stands apart from this path and works on a single phrase.
 */
#include "builder/sentences.h"

#include <algorithm>
#include <optional>

#include "builder/plain_text.h"
#include "builder/prose_text.h"
#include "builder/roff.h"
#include "builder/sentence_filters.h"
#include "text/text.h"

namespace utahako::builder {
namespace {

using namespace prose;

// Each mark is three bytes led by 0xE3 or 0xEF. cut tests for those lead bytes before it compares,
// so a mark with another lead byte needs that test widened too.
constexpr std::string_view kFullStop = "\xE3\x80\x82";    // 。
constexpr std::string_view kExclamation = "\xEF\xBC\x81"; // ！
constexpr std::string_view kQuestion = "\xEF\xBC\x9F";    // ？

// The result serves as a test and as a step: 3 where a mark starts, 0 elsewhere and at the end of
// the text.
std::size_t endMarkLength(std::string_view text)
{
    for (const std::string_view mark : {kFullStop, kExclamation, kQuestion}) {
        if (text.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

std::vector<std::string> cut(std::string_view text)
{
    // One pass over the bytes, with sentence holding what has come since the last end. 行く。 gives
    // 行く, and えっ！？ stays whole with both its marks.
    std::vector<std::string> sentences;
    std::string sentence;
    bool lastEndedInQuote = false; // the sentence last emitted ended inside a quote
    int quoteDepth = 0;
    auto emit = [&] {
        // Blank text is dropped and leaves lastEndedInQuote alone, so the flag still describes the
        // back of sentences.
        if (!trimmed(sentence).empty()) {
            sentences.emplace_back(trimmed(sentence));
            lastEndedInQuote = quoteDepth > 0;
        }
        sentence.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            // emit reads quoteDepth, so the reset comes after it. The reset keeps an unclosed 「
            // from counting on the following lines.
            emit();
            quoteDepth = 0;
            ++i;
        } else if ((c == 0xE3 || c == 0xEF) && endMarkLength(text.substr(i)) != 0) {
            // Takes the whole run of marks before emitting, or the second mark of ！？ would start a
            // sentence of its own.
            while (const std::size_t length = endMarkLength(text.substr(i))) {
                if (text.substr(i, length) != kFullStop) {
                    sentence += text.substr(i, length);
                }
                i += length;
            }
            emit();
        } else if (c == 0xE3 && isClosingQuote(text.substr(i))) {
            sentence += text.substr(i, 3);
            i += 3;
            // A closing quote without an opening one must not take the depth below zero.
            quoteDepth = std::max(quoteDepth - 1, 0);
            // 「…」と言った: the utterance is part of the sentence that quotes it.
            if (i < text.size() && isHiragana(codePointAt(text, i).first)) {
                // In 「行く。」と言った the 。 has already emitted 「行く at depth 1, and sentence now holds
                // only 」. The emitted part is taken back, giving 「行く」, and と言った follows on.
                if (trimmed(sentence) == text.substr(i - 3, 3) && lastEndedInQuote &&
                    !sentences.empty()) {
                    sentence = std::move(sentences.back()) + sentence;
                    sentences.pop_back();
                }
            } else if (endMarkLength(text.substr(i)) == 0) {
                // Reached at the end of the text too. Where an end mark follows the quote, nothing
                // is emitted yet, so that the next turn can add the mark to this sentence.
                emit();
            }
        } else {
            if (c == 0xE3 && (text.substr(i).starts_with("\xE3\x80\x8C") ||
                              text.substr(i).starts_with("\xE3\x80\x8E"))) {
                // Only the depth changes here. The quote's first byte is copied below and its
                // other two in the next turns.
                ++quoteDepth;
            }
            // Other control characters become spaces, which only separate words.
            const bool control = (c < 0x20 && c != kUnknownValue) || c == 0x7F;
            sentence += control ? ' ' : static_cast<char>(c);
            ++i;
        }
    }
    // The last sentence may have no end mark.
    emit();
    return sentences;
}

// No-break and other wide spaces, as converters from HTML leave them, become ASCII spaces.
std::string withPlainSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = codePointAt(text, i);
        // The zero-width U+200B and U+FEFF become spaces as well. The ideographic space U+3000 is
        // not among these and passes unchanged.
        const bool space =
            c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0xFEFF;
        if (space) {
            out += ' ';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}
std::string flowOf(std::string_view original)
{
    // The lines are views into this string, so it has to live until the reader has filled the
    // flow.
    const std::string text = withPlainSpaces(original);
    const std::vector<std::string_view> lines = splitLines(text, LineEnds::Any);
    Flow flow;
    if (looksLikeRoff(lines)) {
        readRoff(lines, flow);
    } else {
        readPlain(lines, flow);
    }
    return std::move(flow.text());
}

} // namespace

Prose readProse(std::string_view text)
{
    Prose prose;
    for (std::string& sentence : cut(flowOf(text))) {
        bool marks = false;
        const std::string clean = withoutNoteMarks(withoutTags(sentence), marks);
        prose.marksRemoved += marks ? 1 : 0;
        // Parts are judged one by one, so a URL after a colon does not cost the label before it.
        // sentences and leftOut therefore count parts, while marksRemoved rises at most once for a
        // whole sentence.
        for (const std::string& part : atListColons(clean)) {
            // The calls run from the inside out: asides, item mark, menu marks, and spaces last,
            // so that gaps left by the earlier steps are seen as well.
            std::string plain = withoutSpacesInJapanese(
                withoutMenuMarks(withoutItemMark(withoutLatinAsides(part))));
            if (const auto reason = whyNotProse(plain)) {
                // The enum's value is the index, so leftOut needs a place for every LeftOut. A
                // blank part with no reason against it is neither kept nor counted.
                ++prose.leftOut[static_cast<std::size_t>(*reason)];
            } else if (!trimmed(plain).empty()) {
                prose.sentences.push_back(std::move(plain));
            }
        }
    }
    return prose;
}

std::vector<std::string> splitSentences(std::string_view text)
{
    return cut(flowOf(text));
}

std::string cleanPhrase(std::string_view phrase)
{
    std::string out;
    out.reserve(phrase.size());
    std::size_t kept = 0; // phrase[kept, i) is still to be copied
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const auto c = static_cast<unsigned char>(phrase[i]);
        std::size_t skip = 0;
        if (c <= 0x20 || c == 0x7F) {
            skip = 1;
        } else if (c == 0xE3 && phrase.substr(i).starts_with(kIdeographicSpace)) {
            skip = kIdeographicSpace.size();
        } else {
            continue;
        }
        // Copies the run before the skipped character in one go. For "a b" this appends "a" at i =
        // 1 and sets kept to 2, and the append after the loop adds "b".
        out.append(phrase.substr(kept, i - kept));
        // The loop's own ++i passes the last byte skipped, hence one less here.
        i += skip - 1;
        kept = i + 1;
    }
    out.append(phrase.substr(kept));
    return out;
}

} // namespace utahako::builder
