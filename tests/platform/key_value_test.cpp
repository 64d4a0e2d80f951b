/*
 * Checks readKeyValue against a registry held in memory: which sizes it accepts, what it leaves in
 * the caller's string and whether it closes the key it opened. A test stores a value in a
 * MemoryRegistry, calls the function and compares the result with the string. Three results are
 * told apart: true, false with the text emptied, and a thrown RegistryValueError. The limit is
 * 1024 bytes; text is measured in code page 932 with its NUL, although it is stored as UTF-16.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "platform/key_value.h"
#include "platform/registry.h"
#include "text/utf16.h"

using namespace std::literals;
using namespace utahako;
using namespace utahako::platform;

namespace {

const std::string kKey = "SOFTWARE\\ウタハコ\\設定";
const std::string kName = "パス";

// The count is of repetitions, not bytes: "あ" 511 times is 1533 bytes of UTF-8 but 1022 in code
// page 932.
std::string repeat(std::string_view text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// Raises belongs to text that fills the 1024 bytes exactly and has no NUL, such as 512 double-byte
// characters or 1024 ASCII ones.
enum class Outcome
{
    Read,
    Fails,  // false, the text emptied
    Raises, // RegistryValueError
};

// One text value as the wide registry stores it. The limit counts its code page 932 form.
struct TextCase
{
    const char* name;
    std::string text; // UTF-8
    bool withNul;
    // For example, 511 "あ", one "a" and the NUL make 1022 + 1 + 1 = 1024 bytes and are read; 512
    // "あ" and the NUL make 1025 and fail.
    Outcome outcome;
};

// GoogleTest prints the parameter through this; without it a failure would show the struct's raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyValueText : public testing::TestWithParam<TextCase>
{
};

TEST_P(KeyValueText, CountsTheCodePage932Form)
{
    const TextCase& c = GetParam();
    // A character outside the BMP becomes two units here but counts as one byte against the limit:
    // 1023 of "😀" and the NUL make 1024.
    std::u16string stored = utf16FromUtf8(c.text);
    if (c.withNul) {
        stored += u'\0';
    }
    MemoryRegistry hive;
    hive.setValue(kLocalMachine, kKey, kName, kRegSz, bytesFromUtf16(stored));

    // Filled beforehand, so that text which was emptied can be told from text that was left alone.
    std::string keyVal = "caller's text";
    switch (c.outcome) {
    case Outcome::Read:
        EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, kName, keyVal));
        EXPECT_EQ(keyVal, c.text);
        break;
    case Outcome::Fails:
        EXPECT_FALSE(readKeyValue(hive, kLocalMachine, kKey, kName, keyVal));
        EXPECT_EQ(keyVal, "");
        break;
    case Outcome::Raises:
        EXPECT_THROW(readKeyValue(hive, kLocalMachine, kKey, kName, keyVal), RegistryValueError);
        break;
    }
    // Reached after the throw as well, since EXPECT_THROW catches it: that way out must close the
    // key too.
    EXPECT_EQ(hive.openKeyCount(), 0);
}

// Two bytes for a double-byte character, one for ASCII and half-width katakana, and one for
// each character the page cannot hold (the system's default character stands in for it).
INSTANTIATE_TEST_SUITE_P(
    Limits, KeyValueText,
    testing::Values(TextCase{"double_byte_1023", repeat("あ", 511) + "a", true, Outcome::Read},
                    TextCase{"double_byte_1025", repeat("あ", 512), true, Outcome::Fails},
                    TextCase{"double_byte_1024_no_nul", repeat("あ", 512), false, Outcome::Raises},
                    TextCase{"half_width_1024", repeat("ｱ", 1023), true, Outcome::Read},
                    TextCase{"half_width_1025", repeat("ｱ", 1024), true, Outcome::Fails},
                    TextCase{"ascii_1024_no_nul", repeat("a", 1024), false, Outcome::Raises},
                    TextCase{"not_in_cp932_1024", repeat("é", 1023), true, Outcome::Read},
                    TextCase{"not_in_cp932_1025", repeat("한", 1024), true, Outcome::Fails},
                    TextCase{"outside_the_bmp_1024", repeat("😀", 1023), true, Outcome::Read},
                    TextCase{"beyond_the_query_buffer", repeat("a", 3000), true, Outcome::Fails}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(KeyValue, KeepsWhatTheAnsiCodePageCouldNotHold)
{
    // The wide registry hands the text over whole: no code page stands in between.
    const std::string path = "C:\\Users\\José\\ツール 한글\\msinfo32.exe";
    MemoryRegistry hive;
    hive.setText(kLocalMachine, kKey, kName, kRegSz, path);
    std::string keyVal;
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, kName, keyVal));
    EXPECT_EQ(keyVal, path);
}

TEST(KeyValue, TextEndsAtItsFirstNul)
{
    MemoryRegistry hive;
    // The sv suffix keeps the NUL inside the text; a plain literal would be cut there when turned
    // into a view.
    hive.setValue(kLocalMachine, kKey, kName, kRegSz, bytesFromUtf16(u"ウタ\0ハコ"sv));
    std::string keyVal;
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, kName, keyVal));
    EXPECT_EQ(keyVal, "ウタ");
}

TEST(KeyValue, OtherTextTypesAreCountedAndKeepTheCallersText)
{
    MemoryRegistry hive;
    // 1000 characters: 2002 bytes of UTF-16 but 1001 of code page 932, so it is read.
    hive.setText(kLocalMachine, kKey, "expand", kRegExpandSz, repeat("a", 1000));
    // 600 double-byte characters take 1200 bytes in code page 932, which is over the limit.
    hive.setText(kLocalMachine, kKey, "multi", kRegMultiSz, repeat("あ", 600));
    std::string keyVal = "caller's text";
    // True means here that the value fits, not that a text was handed over: the caller's string
    // stays as it was.
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, "expand", keyVal));
    EXPECT_EQ(keyVal, "caller's text");
    EXPECT_FALSE(readKeyValue(hive, kLocalMachine, kKey, "multi", keyVal));
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(hive.openKeyCount(), 0);
}

TEST(KeyValue, OtherDataIsCountedAsItIs)
{
    MemoryRegistry hive;
    hive.setValue(kLocalMachine, kKey, "dword", kRegDword, std::string("\xFF\xFF\xFF\xFF", 4));
    // 1023 bytes and the zero make 1024, just within the limit. Binary data has no code page form,
    // so its raw size counts.
    hive.setValue(kLocalMachine, kKey, "fits", kRegBinary, std::string(1023, '\x01') + '\0');
    hive.setValue(kLocalMachine, kKey, "large", kRegBinary, std::string(1025, '\0'));
    std::string keyVal = "caller's text";
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, "dword", keyVal));
    EXPECT_EQ(keyVal, "4294967295");
    keyVal = "caller's text";
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, kKey, "fits", keyVal));
    EXPECT_EQ(keyVal, "caller's text");
    EXPECT_FALSE(readKeyValue(hive, kLocalMachine, kKey, "large", keyVal));
    EXPECT_EQ(keyVal, "");
}

TEST(KeyValue, JapaneseNamesFindTheirKeyAndValue)
{
    MemoryRegistry hive;
    hive.setText(kLocalMachine, kKey, kName, kRegSz, "値");
    std::string keyVal;
    // The lower-case spelling still finds the key, while half-width katakana, below, is a
    // different name.
    EXPECT_TRUE(readKeyValue(hive, kLocalMachine, "software\\ウタハコ\\設定", kName, keyVal));
    EXPECT_EQ(keyVal, "値");
    EXPECT_FALSE(readKeyValue(hive, kLocalMachine, "SOFTWARE\\ｳﾀﾊｺ\\設定", kName, keyVal));
    EXPECT_FALSE(readKeyValue(hive, kLocalMachine, kKey, "ﾊﾟｽ", keyVal));
    EXPECT_EQ(hive.openKeyCount(), 0);
}

} // namespace
