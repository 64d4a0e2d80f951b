/*
 * Pins down how UTF-8 is read, repaired, checked for a cut-off end and written. A table of byte
 * strings runs through readUtf8Char under four BrokenUtf8 readings, which agree on well-formed
 * input and part ways on broken input. The plain tests after it cover whole strings, the last one
 * writing characters and walking them back by length.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "test_support.h"
#include "text/utf8.h"

namespace utahako {
namespace {

// What each reading takes from the start of the bytes: the character and its length.
struct ReadCase
{
    std::string_view bytes;
    // Whatever is broken costs one byte, so the next read starts at the byte after it.
    Utf8Char eachByte;
    // Takes the lead with the continuation bytes really there: E3 81 41 gives 2 and leaves the 41.
    Utf8Char wholeSequence;
    // Takes as many bytes as the lead announces, even one that does not continue it, but stops at
    // the end: E3 81 41 gives 3, and so does F0 9F 98.
    Utf8Char leadLength;
    // Decodes the bits without a range check, so E0 80 AF gives 2F; a sequence that does not fit
    // yields its first byte's value.
    Utf8Char bitPattern;
};

// Found by argument-dependent lookup, so it must stay in ReadCase's namespace.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    test::printQuoted(c.bytes, out);
}

constexpr char32_t kFffd = kReplacementCharacter;

class ReadUtf8Char : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadUtf8Char, TakesWhatEachReadingTakes)
{
    const ReadCase& c = GetParam();
    const auto check = [&](BrokenUtf8 broken, Utf8Char expected, const char* name) {
        const Utf8Char got = readUtf8Char(c.bytes, broken);
        EXPECT_EQ(got.code, expected.code) << name;
        EXPECT_EQ(got.length, expected.length) << name;
    };
    check(BrokenUtf8::EachByte, c.eachByte, "EachByte");
    check(BrokenUtf8::WholeSequence, c.wholeSequence, "WholeSequence");
    check(BrokenUtf8::LeadLength, c.leadLength, "LeadLength");
    check(BrokenUtf8::BitPattern, c.bitPattern, "BitPattern");
}

// Each literal becomes a view that ends at its first NUL, so a case cannot hold a zero byte this
// way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadUtf8Char,
    testing::Values(
        // Well-formed sequences read alike everywhere.
        ReadCase{"A", {0x41, 1}, {0x41, 1}, {0x41, 1}, {0x41, 1}},
        ReadCase{"\xC3\xA9x", {0xE9, 2}, {0xE9, 2}, {0xE9, 2}, {0xE9, 2}},
        ReadCase{"\xE3\x81\x82", {0x3042, 3}, {0x3042, 3}, {0x3042, 3}, {0x3042, 3}},
        ReadCase{"\xF0\x9F\x98\x80", {0x1F600, 4}, {0x1F600, 4}, {0x1F600, 4}, {0x1F600, 4}},
        ReadCase{"\xEF\xBF\xBD", {kFffd, 3}, {kFffd, 3}, {kFffd, 3}, {kFffd, 3}},
        // A sequence cut short by a byte that does not continue it.
        ReadCase{"\xE3\x81\x41", {kFffd, 1}, {kFffd, 2}, {kFffd, 3}, {0xE3, 1}},
        // Cut short by the end of the bytes.
        ReadCase{"\xF0\x9F\x98", {kFffd, 1}, {kFffd, 3}, {kFffd, 3}, {0xF0, 1}},
        // Overlong forms, a surrogate and a value past U+10FFFF.
        ReadCase{"\xC0\xAF", {kFffd, 1}, {kFffd, 1}, {kFffd, 1}, {0x2F, 2}},
        ReadCase{"\xE0\x80\xAF", {kFffd, 1}, {kFffd, 3}, {kFffd, 3}, {0x2F, 3}},
        ReadCase{"\xED\xA0\x80", {kFffd, 1}, {kFffd, 3}, {kFffd, 3}, {0xD800, 3}},
        ReadCase{"\xF4\x90\x80\x80", {kFffd, 1}, {kFffd, 4}, {kFffd, 4}, {0x110000, 4}},
        ReadCase{"\xF5\x80\x80\x80", {kFffd, 1}, {kFffd, 1}, {kFffd, 1}, {0x140000, 4}},
        // A byte that starts nothing.
        ReadCase{"\x80\x80", {kFffd, 1}, {kFffd, 1}, {kFffd, 1}, {0x80, 1}},
        ReadCase{"\xFF", {kFffd, 1}, {kFffd, 1}, {kFffd, 1}, {0xFF, 1}}));

TEST(Utf8, RepairMarksEveryByteThatFitsNothing)
{
    EXPECT_TRUE(isValidUtf8("\xE6\x98\xA5 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(isValidUtf8("\xE6\x98"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
    // E6 98 lacks its third byte and C0 AF is overlong, so each pair gives two marks. The b is
    // written \x62 because a plain b would extend the escape before it.
    EXPECT_EQ(repairUtf8("a\xE6\x98\x62\xC0\xAF"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\x62\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CutOffIsALeadWithTooFewBytesAfterIt)
{
    EXPECT_TRUE(utf8CutOff("\xE3"));
    EXPECT_TRUE(utf8CutOff("\xE3\x81"));
    EXPECT_TRUE(utf8CutOff("\xF0\x9F\x98"));
    EXPECT_FALSE(utf8CutOff("\xE3\x81\x82"));
    EXPECT_FALSE(utf8CutOff("\x81"));
    EXPECT_FALSE(utf8CutOff("a"));
}

TEST(Utf8, AppendWritesEveryLength)
{
    std::string out;
    for (const char32_t c : {U'A', U'\u00E9', U'\u6625', U'\U0001F600'}) {
        appendUtf8(out, c);
    }
    EXPECT_EQ(out, "A\xC3\xA9\xE6\x98\xA5\xF0\x9F\x98\x80");
    for (std::string_view rest = out; !rest.empty();) {
        const std::size_t length = utf8SequenceLength(rest);
        // Must stop the test: a length of 0 would leave rest unchanged and loop forever.
        ASSERT_GT(length, 0u);
        rest.remove_prefix(length);
    }
}

} // namespace
} // namespace utahako
