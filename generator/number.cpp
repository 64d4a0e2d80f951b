#include "generator/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace utahako {
namespace {

// Full-width forms U+FF0B (plus), U+FF0D (minus), U+FF0E (full stop), U+FF10..U+FF19 (digits)
// are EF BC 8B, EF BC 8D, EF BC 8E and EF BC 90..99 in UTF-8.
std::optional<char> fullWidthToAscii(std::string_view text)
{
    if (text.size() < 3 || text[0] != '\xEF' || text[1] != '\xBC') {
        return std::nullopt;
    }
    const auto c = static_cast<unsigned char>(text[2]);
    if (c >= 0x90 && c <= 0x99) {
        return static_cast<char>('0' + (c - 0x90));
    }
    switch (c) {
    case 0x8B:
        return '+';
    case 0x8D:
        return '-';
    case 0x8E:
        return '.';
    default:
        return std::nullopt;
    }
}

// Without the ASCII spaces around it, and the ideographic space U+3000 (E3 80 80) that an input
// method types where a keyboard types the ASCII one.
std::string_view trimSpaces(std::string_view text)
{
    constexpr std::string_view kSpaces[] = {" ", "\xE3\x80\x80"};
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

template <typename Int> std::optional<Int> roundToInt(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // nearbyint follows the default rounding mode, round half to even.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

} // namespace

std::string numberAsAscii(std::string_view text)
{
    text = trimSpaces(text);

    std::string ascii;
    ascii.reserve(text.size());
    while (!text.empty()) {
        if (const auto c = fullWidthToAscii(text)) {
            ascii += *c;
            text.remove_prefix(3);
        } else {
            ascii += text.front();
            text.remove_prefix(1);
        }
    }
    return ascii;
}

std::optional<double> parseNumber(std::string_view text)
{
    const std::string ascii = numberAsAscii(text);

    // Sign, digits, optional point and digits; at least one digit in all.
    std::size_t pos = 0;
    bool negative = false;
    if (pos < ascii.size() && (ascii[pos] == '+' || ascii[pos] == '-')) {
        negative = ascii[pos] == '-';
        ++pos;
    }
    const std::size_t bodyStart = pos;
    std::size_t digits = 0;
    bool point = false;
    for (; pos < ascii.size(); ++pos) {
        const char c = ascii[pos];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }

    double value = 0;
    const char* first = ascii.data() + bodyStart;
    const char* last = ascii.data() + ascii.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    // from_chars rejects a lone trailing point such as "7."; the digits before it are the value.
    const bool whole = end == last || (end + 1 == last && *end == '.');
    if (ec == std::errc::result_out_of_range && whole) {
        // Still a number, only beyond a double: too large reads as infinity, which no integer
        // conversion accepts, and too small as zero.
        const std::string_view integerPart(
            first, static_cast<std::size_t>(std::find(first, last, '.') - first));
        value = integerPart.find_first_not_of('0') == std::string_view::npos
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || !whole) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> toInt16(double value)
{
    return roundToInt<std::int16_t>(value);
}

std::optional<std::int32_t> toInt32(double value)
{
    return roundToInt<std::int32_t>(value);
}

} // namespace utahako
