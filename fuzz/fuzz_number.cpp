// Numbers from text: parseNumber and numberAsAscii against a reading of its own, and the
// rounding of toInt16 and toInt32 against rounding done by hand.
//
// Input: the whole input is a text for parseNumber; its first eight bytes also make a double and
// its first four an integer for the round trips.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/number.h"

namespace {

using utahako::parseNumber;
using utahako::toInt16;
using utahako::toInt32;

void check(bool holds, const char* what, std::string_view text = {}, double value = 0)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n  text \"%.*s\" value %.17g\n", what,
                     static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data(), value);
        std::abort();
    }
}

bool same(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// The text with its outer ASCII and ideographic spaces removed and full-width digits, signs and
// full stop made ASCII; nothing when another character outside ASCII is in it.
std::optional<std::string> asciiForm(std::string_view text)
{
    // Cut into pieces from the left, an ideographic space one piece, then drop blank pieces at
    // both ends.
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = text.substr(i, 3) == kIdeographicSpace ? 3 : 1;
        pieces.push_back(text.substr(i, length));
        i += length;
    }
    const auto blank = [](std::string_view piece) {
        return piece == " " || piece == kIdeographicSpace;
    };
    std::size_t first = 0;
    std::size_t last = pieces.size();
    while (first < last && blank(pieces[first])) {
        ++first;
    }
    while (last > first && blank(pieces[last - 1])) {
        --last;
    }
    std::string kept;
    for (std::size_t i = first; i < last; ++i) {
        kept += pieces[i];
    }
    text = kept;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // U+FF0B, U+FF0D, U+FF0E and U+FF10 to U+FF19.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto d = static_cast<unsigned char>(text[i + 2]);
            if (d >= 0x90 && d <= 0x99) {
                out += static_cast<char>('0' + d - 0x90);
            } else if (d == 0x8B) {
                out += '+';
            } else if (d == 0x8D) {
                out += '-';
            } else if (d == 0x8E) {
                out += '.';
            } else {
                return std::nullopt;
            }
            i += 2;
            continue;
        }
        return std::nullopt;
    }
    return out;
}

// [+-]? then digits with at most one point among them, at least one digit.
bool isDecimal(std::string_view text)
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Round half to even, by hand.
template <typename Int> std::optional<Int> roundByHand(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double low = std::floor(value);
    const double fraction = value - low;
    double nearest = low + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(low, 2.0) == 0)) {
        nearest = low;
    }
    if (nearest < std::numeric_limits<Int>::min() || nearest > std::numeric_limits<Int>::max()) {
        return std::nullopt;
    }
    return static_cast<Int>(nearest);
}

void checkRounding(double value)
{
    const auto wide = toInt32(value);
    const auto narrow = toInt16(value);
    check(wide == roundByHand<std::int32_t>(value), "toInt32 does not round half to even", {},
          value);
    check(narrow == roundByHand<std::int16_t>(value), "toInt16 does not round half to even", {},
          value);
    if (narrow) {
        check(wide && *wide == *narrow, "toInt16 and toInt32 disagree", {}, value);
    }
    if (wide) {
        check(std::fabs(value - *wide) <= 0.5, "rounded more than half away", {}, value);
    }
}

void checkText(std::string_view text)
{
    const std::optional<double> parsed = parseNumber(text);
    const std::optional<std::string> ascii = asciiForm(text);
    const bool decimal = ascii && isDecimal(*ascii);
    // The command line's whole numbers read the same ASCII form.
    if (ascii) {
        check(utahako::numberAsAscii(text) == *ascii, "numberAsAscii differs from the reading",
              text);
    }
    check(parsed.has_value() == decimal,
          decimal ? "a decimal number was not read" : "a text that is no number was read", text);
    if (!parsed) {
        return;
    }
    check(!std::isnan(*parsed), "a number read as NaN", text);
    // strtod reads the same grammar, correctly rounded, and overflows to infinity.
    const double expected = std::strtod(ascii->c_str(), nullptr);
    check(*parsed == expected, "the value differs from a correctly rounded reading", text, *parsed);
    checkRounding(*parsed);

    const bool signed_ = (*ascii)[0] == '+' || (*ascii)[0] == '-';
    if (!signed_ && text.front() != ' ' && !text.starts_with(kIdeographicSpace)) {
        check(same(parseNumber("-" + std::string(text)), -*parsed),
              "a minus sign is not a negation", text);
        check(same(parseNumber("\xEF\xBC\x8B" + std::string(text)), parsed),
              "a full-width plus sign changes the value", text);
    }
    std::string wide;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            wide += "\xEF\xBC";
            wide += static_cast<char>(0x90 + (c - '0'));
        } else {
            wide += c;
        }
    }
    check(same(parseNumber(wide), parsed), "full-width digits read differently", text);
}

void checkRoundTrips(const std::uint8_t* data, std::size_t size)
{
    if (size >= 8) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            checkRounding(value);
            char buffer[400];
            const auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
            check(ec == std::errc(), "to_chars failed");
            check(same(parseNumber(std::string_view(buffer, end - buffer)), value),
                  "a formatted double does not read back", std::string_view(buffer, end - buffer),
                  value);
        }
    }
    if (size >= 4) {
        std::int32_t n = 0;
        std::memcpy(&n, data, sizeof n);
        const auto back = parseNumber(std::to_string(n));
        check(back && *back == n, "a formatted integer does not read back", std::to_string(n));
        check(toInt32(*back) == n, "a whole number does not convert to itself", {}, n);
        const bool fits16 = n >= -32768 && n <= 32767;
        check(toInt16(*back).has_value() == fits16, "toInt16's range is not 16 bits", {}, n);
        // Exactly halfway: to the even neighbour.
        const double half = n + 0.5;
        const std::int64_t even = (n % 2 == 0) ? n : std::int64_t(n) + 1;
        if (even <= std::numeric_limits<std::int32_t>::max()) {
            check(toInt32(half) == even, "halfway is not rounded to even", {}, half);
        } else {
            check(!toInt32(half), "halfway past the range converted", {}, half);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    checkRoundTrips(data, size);
    return 0;
}
