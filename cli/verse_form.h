#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace utahako::cli {

// The most mora a line of a form may ask for, and the most lines. A tanka's longest line has 7;
// the bounds only keep a typing slip from asking for a line no phrase file gives.
inline constexpr std::size_t kMaxFormMora = 99;
inline constexpr std::size_t kMaxFormLines = 100;

// The mora of each line of a form: "haiku" (俳句) is 5-7-5, "tanka" (短歌) 5-7-5-7-7, in any
// case, and
// otherwise counts joined by "-", as "7-7". Full-width digits and hyphens read as ASCII ones.
// Nothing for any other text.
std::optional<std::vector<std::size_t>> parseVerseForm(std::string_view text);

} // namespace utahako::cli
