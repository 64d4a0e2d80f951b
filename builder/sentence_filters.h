#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "builder/sentences.h"

namespace utahako::builder::prose {

// Removes <tags> and turns the common character references into their characters.
std::string withoutTags(std::string_view sentence);

// Removes asides in brackets that hold no Japanese: テスト版 (testing) reads as テスト版.
std::string withoutLatinAsides(std::string_view sentence);

// Removes the mark or number of a list item or a heading: "* ", "・", "# ", "3.1.2. ".
std::string withoutItemMark(std::string_view sentence);

// Why a sentence is no Japanese prose, if it is not.
std::optional<LeftOut> whyNotProse(std::string_view s);

} // namespace utahako::builder::prose
