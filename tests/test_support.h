#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace utahako::test {

// A path in UTF-8 and back. The narrow forms of std::filesystem::path mean the ANSI code page on
// Windows, where a Japanese or Korean name would not survive them.
inline std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path fromUtf8(std::string_view text)
{
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// A fresh directory per test. Other build trees may run the same tests at the same time, so the
// name carries a random part as well as the test's own name.
class TempDirTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::random_device device;
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("utahako_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                 std::to_string(device()));
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // name in UTF-8, and may hold folders, which are made.
    std::filesystem::path write(std::string_view name, const std::string& bytes) const
    {
        const auto path = m_dir / fromUtf8(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_dir;
};

// A case's text as test lists show it: what could upset CTest's names (controls, ';', quotes,
// brackets, backslashes) as \xNN, everything else, Japanese included, as it is.
inline void printQuoted(std::string_view text, std::ostream* out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    *out << '\'';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte == 0x7F || c == ';' || c == '"' || c == '\'' || c == '\\' ||
             c == '[' || c == ']')) {
            *out << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
        } else {
            *out << c;
        }
    }
    *out << '\'';
}

// How many times piece stands in text, not overlapping.
inline std::size_t countOf(const std::string& text, const std::string& piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

// A poem's lines without their line ends; fails the test if the poem does not end with one.
inline std::vector<std::string> linesOf(const std::string& poem, std::string_view end = "\r\n")
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < poem.size();) {
        const std::size_t next = poem.find(end, at);
        if (next == std::string::npos) {
            ADD_FAILURE() << "a poem that does not end with its line end";
            break;
        }
        lines.push_back(poem.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

// A small phrase file, "EOS あ\r\nあ EOS", as it is saved in UTF-16, without a byte-order mark.
struct Utf16Sample
{
    std::string little;
    std::string big;
};

inline Utf16Sample utf16Sample()
{
    using namespace std::string_literals;
    Utf16Sample sample{"E\0O\0S\0 \0\x42\x30\r\0\n\0\x42\x30 \0E\0O\0S\0"s, {}};
    sample.big = sample.little;
    for (std::size_t i = 0; i + 1 < sample.big.size(); i += 2) {
        std::swap(sample.big[i], sample.big[i + 1]);
    }
    return sample;
}

// Whether UTF-8 text holds kana, CJK ideographs or punctuation, or full- or half-width forms.
inline bool hasJapanese(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 3 && at + 2 < text.size()) {
            const unsigned code = (lead & 0x0Fu) << 12 |
                                  (static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6 |
                                  (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
            if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) ||
                (code >= 0xFF00 && code <= 0xFFEF)) {
                return true;
            }
        }
        at += length;
    }
    return false;
}

} // namespace utahako::test
