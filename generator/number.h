#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace utahako {

// Reads a decimal number with an optional sign and fraction ("12", "-3.5", ".5", "7."). ASCII
// and ideographic (U+3000) spaces around it are ignored, and the full-width digits, signs and
// full stop that Japanese input methods type count as their ASCII forms. Anything else, the
// empty text included, is not a number.
std::optional<double> parseNumber(std::string_view text);

// The text as parseNumber reads it before it looks at the number: without the spaces around it,
// the full-width digits, signs and full stop as their ASCII forms, everything else unchanged.
std::string numberAsAscii(std::string_view text);

// The nearest integer, a value exactly halfway going to the even one; nullopt outside the range.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);

} // namespace utahako
