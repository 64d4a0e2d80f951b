#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::cli {

// The most mora a line of a form may ask for, and the most lines. A tanka's longest line has 7;
// the bounds only keep a typing slip from asking for a line no phrase file gives.
inline constexpr std::size_t kMaxFormMora = 99;
inline constexpr std::size_t kMaxFormLines = 100;

// A form --form knows by name. The reading of --form, its usage and its error, and the README's
// test all take the names from kNamedForms.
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

// The mora of each line of a form: a name of kNamedForms, or counts joined by "-", as "7-7".
// Full-width digits and hyphens read as ASCII ones. Nothing for any other text.
std::optional<std::vector<std::size_t>> parseVerseForm(std::string_view text);

// The counts as --form takes them: "5-7-5".
std::string formText(std::span<const std::size_t> mora);

} // namespace utahako::cli
