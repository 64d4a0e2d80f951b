#include <gtest/gtest.h>
#include <string>

#include "text/utf16.h"

using namespace std::literals;
using namespace utahako;

namespace {

TEST(Utf16, RoundTripsEveryKindOfCharacter)
{
    const std::string text = "a\0ｱあ한😀\u00E9"s;
    EXPECT_EQ(utf8FromUtf16(utf16FromUtf8(text)), text);
    EXPECT_EQ(utf16FromUtf8("😀"), u"\xD83D\xDE00");
    EXPECT_EQ(utf16FromBytes(bytesFromUtf16(u"ウタハコ")), u"ウタハコ");
}

// Each broken piece becomes one U+FFFD, and the character after it is kept.
TEST(Utf16, BrokenInputBecomesReplacementCharacters)
{
    EXPECT_EQ(utf16FromUtf8("\xE3\x81"
                            "a"),
              u"\uFFFDa"); // cut short
    EXPECT_EQ(utf16FromUtf8("\x80"
                            "a"),
              u"\uFFFDa");                                 // stray continuation byte
    EXPECT_EQ(utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong, C0 never leads
    EXPECT_EQ(utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD");   // an encoded surrogate
    EXPECT_EQ(utf8FromUtf16(u"\xD800"
                            u"a"),
              "\xEF\xBF\xBD"
              "a");                                          // lone high surrogate
    EXPECT_EQ(utf8FromUtf16(u"\xDC00"), "\xEF\xBF\xBD");     // lone low surrogate
    EXPECT_EQ(utf16FromBytes(std::string("a\0b", 3)), u"a"); // odd last byte
}

} // namespace
