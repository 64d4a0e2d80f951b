/*
 * Checks decodeCp932 against a reference table read from a text file. Cp932Reference loads the
 * file once, expands its run-length rows into one table for single bytes and one for pairs, and
 * decodes by plain lookup. The fixture stops a test when the table did not load; the tests then
 * compare both decoders over every byte and every pair, and check a few table entries against
 * values written out by hand.
 */
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>

#include "text/text.h"

namespace utahako {
namespace {

// The reading every system must give, from data/cp932.txt (written by make_cp932_table.py).
class Cp932Reference
{
public:
    // Both marks lie above U+10FFFF, the last Unicode code point, so they cannot clash with a real
    // entry.
    static constexpr char32_t kRefused = 0xFFFFFFFF;
    static constexpr char32_t kLead = 0xFFFFFFFE;

    static const Cp932Reference& get()
    {
        static const Cp932Reference reference(UTAHAKO_TEXT_DATA "/cp932.txt");
        return reference;
    }

    bool loaded() const { return m_loaded; }
    char32_t single(unsigned char b) const { return m_single[b]; }
    char32_t pair(unsigned char lead, unsigned char trail) const { return m_pairs[lead][trail]; }

    // Reads bytes by the table: a pair that has no character is U+FFFD and leaves its second
    // byte to be read on its own.
    std::string decode(std::string_view bytes) const
    {
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            char32_t code = m_single[b];
            if (code == kLead) {
                // A lead byte at the very end has no second byte to look up and counts as refused,
                // which gives one U+FFFD.
                code = i + 1 < bytes.size() ? m_pairs[b][static_cast<unsigned char>(bytes[i + 1])]
                                            : kRefused;
                // The second byte is skipped only when the pair has a character. For 82 41 the
                // pair is refused, so the output is U+FFFD and then 41 is read again as "A".
                if (code != kRefused) {
                    ++i;
                }
            }
            append(code == kRefused ? 0xFFFD : code, out);
        }
        return out;
    }

private:
    // Each line is a head followed by 256 entries: "S" for the single bytes, otherwise the lead
    // byte in hex. A line that does not parse ends the reading with m_loaded still false, and so
    // does a file that cannot be opened, as it yields no rows.
    explicit Cp932Reference(const std::string& path)
    {
        // Lead bytes without a line in the file must refuse all their pairs; left at zero, they
        // would read as U+0000.
        for (auto& row : m_pairs) {
            row.fill(kRefused);
        }
        std::ifstream file(path);
        std::string line;
        bool singles = false;
        int rows = 0;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string head;
            words >> head;
            std::array<char32_t, 256> entries{};
            if (!parse(words, entries)) {
                return;
            }
            if (head == "S") {
                m_single = entries;
                singles = true;
            } else {
                m_pairs[std::stoul(head, nullptr, 16) & 0xFF] = entries;
                ++rows;
            }
        }
        m_loaded = singles && rows > 0;
    }

    // Expands one line's words: "L" is a lead byte, "-5" five refused entries, "-" a single one,
    // "A1" one code and "A1+3" the four codes A1 to A4. Returns false unless the words fill
    // exactly 256 entries.
    static bool parse(std::istringstream& words, std::array<char32_t, 256>& entries)
    {
        std::size_t at = 0;
        std::string word;
        while (words >> word) {
            char32_t code = kRefused;
            std::size_t count = 1;
            if (word == "L") {
                code = kLead;
            } else if (word[0] == '-') {
                count = word.size() > 1 ? std::stoul(word.substr(1)) : 1;
            } else {
                const std::size_t plus = word.find('+');
                code = static_cast<char32_t>(std::stoul(word.substr(0, plus), nullptr, 16));
                count = plus == std::string::npos ? 1 : std::stoul(word.substr(plus + 1)) + 1;
            }
            for (std::size_t i = 0; i < count; ++i, ++at) {
                if (at >= entries.size()) {
                    return false;
                }
                // Only real codes count upwards along a run; the two marks are repeated as they
                // are.
                const bool run = code != kRefused && code != kLead;
                entries[at] = run ? code + static_cast<char32_t>(i) : code;
            }
        }
        return at == entries.size();
    }

    // Writes UTF-8 in one to three bytes, which reaches U+FFFF. U+3042 becomes E3 81 82: 3 from
    // the top four bits, 1 from the middle six, 2 from the low six.
    static void append(char32_t code, std::string& out)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool m_loaded = false;
    std::array<char32_t, 256> m_single{};
    std::array<std::array<char32_t, 256>, 256> m_pairs{};
};

std::string hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0xF];
        out += ' ';
    }
    return out;
}

class Cp932Table : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so an unloaded table shows up as
    // itself and not as a wrong reading.
    void SetUp() override { ASSERT_TRUE(reference.loaded()) << UTAHAKO_TEXT_DATA "/cp932.txt"; }

    const Cp932Reference& reference = Cp932Reference::get();
};

TEST_F(Cp932Table, ReadsEverySingleByteAloneAndBeforeALetter)
{
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int b = 0; b < 256; ++b) {
        const std::string alone(1, static_cast<char>(b));
        ASSERT_EQ(decodeCp932(alone), reference.decode(alone)) << hex(alone);
        // After a lead byte the letter is taken as the second byte, so this also shows whether a
        // refused pair gives the "A" back.
        const std::string letter = alone + "A";
        ASSERT_EQ(decodeCp932(letter), reference.decode(letter)) << hex(letter);
    }
}

// Each pair alone and followed by a letter, a CR and a space. A row's pairs go through the
// decoder together, each after an LF; only a row that differs is asked pair by pair, to name
// the pair. An LF is never the second byte of a pair, so a pair before one stands alone.
TEST_F(Cp932Table, ReadsEveryPairAloneAndBeforeALetterCrAndSpace)
{
    for (const std::string_view after : {"\n", "A", "\r", " "}) {
        for (int lead = 0; lead < 256; ++lead) {
            std::string row;
            for (int trail = 0; trail < 256; ++trail) {
                row += '\n';
                row += static_cast<char>(lead);
                row += static_cast<char>(trail);
                row += after;
            }
            if (decodeCp932(row) == reference.decode(row)) {
                continue;
            }
            for (int trail = 0; trail < 256; ++trail) {
                const std::string bytes =
                    std::string{static_cast<char>(lead), static_cast<char>(trail)} +
                    std::string(after);
                ASSERT_EQ(decodeCp932(bytes), reference.decode(bytes)) << hex(bytes);
            }
            // Reached only when every pair of the row matched by itself, since a failed ASSERT_EQ
            // leaves the test at once.
            FAIL() << "row " << lead << " differs only in context";
        }
    }
}

// The rows pinned down by hand, so that the table cannot drift unnoticed.
TEST_F(Cp932Table, HoldsTheWindowsReadings)
{
    EXPECT_EQ(reference.single(0x80), 0x0080u);
    EXPECT_EQ(reference.single(0xA0), 0xF8F0u);
    EXPECT_EQ(reference.single(0xFF), 0xF8F3u);
    EXPECT_EQ(reference.single(0x5C), 0x5Cu);
    EXPECT_EQ(reference.pair(0x81, 0x60), 0xFF5Eu); // wave dash
    EXPECT_EQ(reference.pair(0x81, 0x5F), 0xFF3Cu); // backslash of the full-width row
    EXPECT_EQ(reference.pair(0xF0, 0x40), 0xE000u); // user-defined area
    // Refused pairs are pinned too, so that a table which filled these gaps would fail.
    EXPECT_EQ(reference.pair(0x82, 0x41), Cp932Reference::kRefused);
    EXPECT_EQ(reference.pair(0x81, 0x0D), Cp932Reference::kRefused);
}

} // namespace
} // namespace utahako
