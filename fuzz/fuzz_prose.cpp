// Prose reading: any text, decoded as build decodes a file, gives sentences that build can cut
// into phrases, and the cleaning steps keep what they promise.
//
// Input: the bytes of a text file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/sentence_filters.h"
#include "builder/sentences.h"
#include "text/text.h"
#include "text/utf8.h"

namespace {

void check(bool holds, const char* what, std::string_view text)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n  text \"%.*s\"\n", what,
                     static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
        std::abort();
    }
}

// Tests without repairing, so a step that cuts a character in two is caught. ASCII, control
// characters included, passes a byte at a time, and an empty text is well formed.
bool wellFormed(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = utahako::utf8MultiByteLength(p, end);
        // A length of 0 means that no whole sequence starts here, and p could not move on from it.
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace prose = utahako::builder::prose;
    // Every step below reads this decoded text and not the raw bytes, so broken UTF-8 found later
    // comes from a step and not from the input.
    const std::string text =
        utahako::decodeText(std::string_view(reinterpret_cast<const char*>(data), size)).text;
    const utahako::builder::Prose read = utahako::builder::readProse(text);
    for (const std::string& sentence : read.sentences) {
        check(!sentence.empty(), "an empty sentence", text);
        check(wellFormed(sentence), "a sentence is no UTF-8", sentence);
        check(sentence.find_first_of("\r\n") == std::string::npos, "a line end in a sentence",
              sentence);
        // What was kept passed the filter, and passes it again.
        check(!prose::whyNotProse(sentence), "a kept sentence is no prose", sentence);
        // Phrase files cut their lines at spaces and take a tab as the mark of a composite phrase,
        // so either one left in a phrase would change how it is read.
        const std::string phrase = utahako::builder::cleanPhrase(sentence);
        check(phrase.find_first_of(" \t") == std::string::npos, "a space left in a phrase", phrase);
        check(wellFormed(phrase), "a cleaned phrase is no UTF-8", phrase);
    }
    // This step and the menu marks below get the whole text, line ends included, and not just the
    // sentences that were kept. They must therefore hold for text that no filter has seen.
    for (const std::string& part : prose::atListColons(text)) {
        check(wellFormed(part), "a part at list colons is no UTF-8", part);
        // The bytes are U+2192 in UTF-8.
        check(part.find("\xE2\x86\x92") == std::string::npos, "an arrow left in a part", part);
    }
    const std::string menu = prose::withoutMenuMarks(text);
    check(wellFormed(menu), "menu marks left no UTF-8", menu);
    return 0;
}
