#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder {

// The most mora a line of a form may ask for, and the most lines. A tanka's longest line has 7;
// the bounds only keep a typing slip from asking for a line no phrase file gives.
inline constexpr std::size_t kMaxFormMora = 99;
inline constexpr std::size_t kMaxFormLines = 100;

// A form known by name. The reading of --form, its usage and its error, the window's 形式 menu
// and the README's test all take the names from kNamedForms.
struct NamedForm
{
    std::string_view name;     // in any case
    std::string_view japanese; // the form's own name, which reads as well
    std::span<const std::size_t> mora;
};

inline constexpr std::size_t kHaikuMora[] = {5, 7, 5};
inline constexpr std::size_t kTankaMora[] = {5, 7, 5, 7, 7};
inline constexpr NamedForm kNamedForms[] = {
    {"haiku", "俳句", kHaikuMora},
    {"tanka", "短歌", kTankaMora},
};

// The mora of each line of a form: a name of kNamedForms, or counts joined by "-", as "7-7",
// with spaces around them or not. Full-width digits, hyphens and spaces read as ASCII ones.
// Nothing for any other text. The window's その他 and --form both read forms so.
std::optional<std::vector<std::size_t>> parseVerseForm(std::string_view text);

// The counts as --form takes them: "5-7-5".
std::string formText(std::span<const std::size_t> mora);

} // namespace utahako::builder
