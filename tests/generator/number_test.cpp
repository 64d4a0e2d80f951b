/*
 * Checks the way from typed text to a bounded integer: parseNumber reads a decimal into a double,
 * and toInt16 and toInt32 round a double to an integer. All three return an empty optional for
 * what they refuse, so the case tables pair an input with either a value or nullopt. The tables
 * feed parameterized tests, one for each function.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string_view>

#include "generator/number.h"
#include "test_support.h"

namespace utahako {
namespace {

struct ParseCase
{
    std::string_view text;
    std::optional<double> value;
};

// Googletest finds this overload through the namespace of ParseCase, so the two must stay
// together. Quoting makes cases that differ only in blanks distinguishable in the output.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    test::printQuoted(c.text, out);
}

class ParseNumber : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseNumber, ReadsDecimalsOnly)
{
    // Exact comparison works because the expected fractions, such as 0.5, 0.25 and 3.5, have exact
    // binary forms. Two empty optionals compare equal, which covers the refused texts.
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumber,
    testing::Values(ParseCase{"12", 12}, ParseCase{"-3.5", -3.5}, ParseCase{"+4", 4},
                    ParseCase{".5", 0.5}, ParseCase{"-.25", -0.25}, ParseCase{"7.", 7},
                    ParseCase{"007", 7}, ParseCase{"  8  ", 8}, ParseCase{"0", 0},
                    // Full-width digits, signs and full stop, also mixed with ASCII.
                    ParseCase{"１２", 12}, ParseCase{"－３", -3}, ParseCase{"＋１．５", 1.5},
                    ParseCase{"1２", 12}, ParseCase{" ９ ", 9},
                    // The ideographic space an input method types counts as an ASCII space.
                    ParseCase{"３　", 3}, ParseCase{"　－２．５　　", -2.5},
                    ParseCase{" 　 ４ 　", 4}, ParseCase{"　7", 7}));

// A sign must touch its number, and a stop needs a digit on at least one side: "7." is read, "."
// is not. E3 80 is the ideographic space without its last byte and must not be trimmed as if it
// were whole.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumber,
    testing::Values(ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                    ParseCase{"abc", std::nullopt}, ParseCase{"1e3", std::nullopt},
                    ParseCase{"0x10", std::nullopt}, ParseCase{"1,000", std::nullopt},
                    ParseCase{"1 2", std::nullopt}, ParseCase{"--1", std::nullopt},
                    ParseCase{"- 1", std::nullopt}, ParseCase{"+", std::nullopt},
                    ParseCase{".", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                    ParseCase{"inf", std::nullopt}, ParseCase{"nan", std::nullopt},
                    // Only spaces around the number are trimmed, and no other blank.
                    ParseCase{"\t1", std::nullopt}, ParseCase{"１　２", std::nullopt},
                    ParseCase{"－　１", std::nullopt}, ParseCase{"　", std::nullopt},
                    ParseCase{"1\xC2\xA0", std::nullopt}, ParseCase{"\xE3\x80", std::nullopt},
                    ParseCase{"1\xE3\x80", std::nullopt}, ParseCase{"１ｅ３", std::nullopt},
                    ParseCase{"5個", std::nullopt}));

struct RoundCase
{
    double value;
    // Empty when the rounded value does not fit. The 32-bit type lets both rounding tests share
    // this struct.
    std::optional<std::int32_t> rounded;
};

void PrintTo(const RoundCase& c, std::ostream* out)
{
    *out << c.value;
}

class ToInt16 : public testing::TestWithParam<RoundCase>
{
};

TEST_P(ToInt16, RoundsHalfToEvenWithin16Bits)
{
    const auto result = toInt16(GetParam().value);
    // Presence is settled first, so the dereferences below never touch an empty optional.
    ASSERT_EQ(result.has_value(), GetParam().rounded.has_value());
    if (result) {
        EXPECT_EQ(*result, *GetParam().rounded);
    }
}

// The range applies after rounding. 32767.5 is a tie that goes to the even 32768 and is refused,
// while -32768.5 goes to the even -32768 and fits; -32768.6 becomes -32769 and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToInt16,
    testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4},
                    RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.4999, 2},
                    RoundCase{2.5001, 3}, RoundCase{32767, 32767}, RoundCase{32767.4, 32767},
                    RoundCase{32767.5, std::nullopt}, RoundCase{-32768.5, -32768},
                    RoundCase{-32768.6, std::nullopt}, RoundCase{40000, std::nullopt},
                    RoundCase{std::numeric_limits<double>::infinity(), std::nullopt},
                    RoundCase{std::nan(""), std::nullopt}));

class ToInt32 : public testing::TestWithParam<RoundCase>
{
};

TEST_P(ToInt32, RoundsHalfToEvenWithin32Bits)
{
    const auto result = toInt32(GetParam().value);
    ASSERT_EQ(result.has_value(), GetParam().rounded.has_value());
    if (result) {
        EXPECT_EQ(*result, *GetParam().rounded);
    }
}

// The same edges at 32 bits. A double still holds these halves exactly, so 2147483647.5 is a true
// tie, goes to 2147483648 and is refused. 40000, too large for toInt16, passes here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToInt32,
    testing::Values(RoundCase{2.5, 2}, RoundCase{-0.5, 0}, RoundCase{40000, 40000},
                    RoundCase{2147483647.4, 2147483647}, RoundCase{2147483647.5, std::nullopt},
                    RoundCase{-2147483648.5, -2147483648}, RoundCase{-2147483649.0, std::nullopt},
                    RoundCase{1e300, std::nullopt}));

} // namespace
} // namespace utahako
