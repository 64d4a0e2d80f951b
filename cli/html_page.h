#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "generator/poem.h"

namespace utahako::cli {

// What the page's footer tells of how its poems were made, so that the same options and seed
// make the same page again.
struct PageSettings
{
    std::string phraseFileName; // UTF-8, the file's own name without its folders
    PoemParameters parameters;
    std::uint64_t seed = 0;
    std::uint64_t count = 1;
};

// The text as HTML character data or an attribute's value: the five markup characters as
// references, bytes that fit no UTF-8 sequence and control characters other than tab and line
// feed as U+FFFD, so that no text from a phrase file or the command line can become markup.
std::string escapeHtml(std::string_view text);

// A standalone page in vertical writing, written in three parts so that many poems need not be
// held at once: the head (titled by the first poem's first line), one article per poem (lines
// ending in CRLF, as the generator gives them) and the footer.
// charset is the label the page's bytes are read by: "utf-8", or "Shift_JIS" for code page 932.
std::string htmlPageStart(std::string_view firstPoem, std::string_view charset = "utf-8");
// phraseEnds: where the walk ended each phrase, as byte offsets in poem; a long line goes on in
// the next column only there. None: wherever the browser breaks it.
std::string htmlPoem(std::string_view poem, std::span<const std::size_t> phraseEnds = {});
std::string htmlPageEnd(const PageSettings& settings);

// The page for a code page 932 file: each character code page 932 lacks as a character
// reference, which a browser shows as the character.
std::string cp932WithReferences(std::string_view html);

// The three parts together.
std::string htmlPage(std::span<const std::string> poems, const PageSettings& settings);

} // namespace utahako::cli
