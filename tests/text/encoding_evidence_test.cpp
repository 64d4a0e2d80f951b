#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "text/encoder.h"
#include "text/text.h"

// The rule that tells UTF-8 from code page 932, tried on the project's own texts in both
// encodings, whole and damaged as files get damaged: a byte gone bad, a character cut off by a
// copy that stopped short, a few bad bytes. The table it prints is the evidence for the rule.

namespace utahako {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(UTAHAKO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::string toCp932(const std::string& utf8)
{
    DroppedCharacters dropped;
    return createCp932Encoder()->encode(utf8, dropped);
}

std::size_t replacements(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(kReplacement); at != std::string_view::npos;
         at = text.find(kReplacement, at + 1)) {
        ++count;
    }
    return count;
}

// Put together by appending: GCC 12 takes std::string::insert, inlined, for an overlapping copy
// (bug 105651).
std::string insertAt(const std::string& bytes, std::size_t at, std::string_view what)
{
    const std::size_t cut = std::min(at, bytes.size());
    std::string joined(bytes, 0, cut);
    joined.append(what);
    joined.append(bytes, cut);
    return joined;
}

// The first byte of the first character beyond ASCII from at on, dropped: its two
// continuation bytes are left without a lead.
std::string dropLeadByte(std::string bytes, std::size_t at)
{
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0xC0) {
        ++at;
    }
    if (at < bytes.size()) {
        bytes.erase(at, 1);
    }
    return bytes;
}

struct Row
{
    std::string file;
    std::string variant;
    std::string bytes;
    Encoding expected;
};

void printRow(const Row& row, Encoding got)
{
    const Utf8Scan scan = scanUtf8(row.bytes);
    std::cout << std::left << std::setw(46) << row.file << std::setw(30) << row.variant
              << std::right << std::setw(8) << row.bytes.size() << std::setw(8) << scan.sequences
              << std::setw(8) << scan.badBytes << "  " << encodingName(got) << "\n";
}

TEST(EncodingEvidence, RealFilesReadAsWrittenWholeAndDamaged)
{
    const std::vector<std::string> utf8Files = {"data/minato.txt", "data/phrases.txt",
                                                "tests/builder/data/ame_no_machi.txt", "README.md"};
    std::vector<Row> rows;
    for (const std::string& name : utf8Files) {
        const std::string utf8 = readSource(name);
        ASSERT_GT(utf8.size(), 400u) << name;
        ASSERT_TRUE(isValidUtf8(utf8)) << name;
        const std::size_t third = utf8.size() / 3;
        rows.push_back({name, "whole", utf8, Encoding::Utf8});
        rows.push_back({name, "first 100 bytes", utf8.substr(0, 100), Encoding::Utf8});
        rows.push_back({name, "one byte FF", insertAt(utf8, third, "\xFF"), Encoding::Utf8});
        rows.push_back({name, "one byte 80", insertAt(utf8, third, "\x80"), Encoding::Utf8});
        rows.push_back({name, "a lead byte lost", dropLeadByte(utf8, third), Encoding::Utf8});
        rows.push_back(
            {name, "three bad bytes",
             insertAt(insertAt(insertAt(utf8, third * 2, "\xC3"), third, "\xFE"), 50, "\x81"),
             Encoding::Utf8});
        rows.push_back({name, "bad byte, then cut at 100",
                        insertAt(utf8, 40, "\xFF").substr(0, 100), Encoding::Utf8});

        const std::string cp932 = toCp932(utf8);
        const std::string shown = name + " in CP932";
        rows.push_back({shown, "whole", cp932, Encoding::Cp932});
        rows.push_back({shown, "first 100 bytes", cp932.substr(0, 100), Encoding::Cp932});
        rows.push_back({shown, "first 101 bytes", cp932.substr(0, 101), Encoding::Cp932});
        rows.push_back({shown, "one byte FF", insertAt(cp932, third, "\xFF"), Encoding::Cp932});
        rows.push_back({shown, "one byte 80", insertAt(cp932, third, "\x80"), Encoding::Cp932});
    }
    for (const std::string name : {"data/phrase_m", "data/example/phrase_m"}) {
        const std::string cp932 = readSource(name);
        ASSERT_FALSE(cp932.empty()) << name;
        rows.push_back({name, "whole", cp932, Encoding::Cp932});
        rows.push_back({name, "first 101 bytes", cp932.substr(0, 101), Encoding::Cp932});
    }
    // Half-width katakana alone: valid UTF-8 by accident (ﾃｽ is C3 BD), code page 932 as meant.
    const std::string kana = toCp932("ﾃｽﾄ ﾃﾞｰﾀ ﾄﾂｹﾞｷ\r\nﾊﾝｶｸ ｶﾀｶﾅ ﾉ ﾌｧｲﾙ\r\n");
    ASSERT_TRUE(isValidUtf8(kana.substr(0, 2)));
    rows.push_back({"half-width katakana", "whole", kana, Encoding::Cp932});
    rows.push_back({"half-width katakana", "first 3 bytes", kana.substr(0, 3), Encoding::Cp932});
    rows.push_back(
        {"half-width katakana", "first 2 bytes (ﾃｽ)", kana.substr(0, 2), Encoding::Cp932});

    std::cout << std::left << std::setw(46) << "file" << std::setw(30) << "variant" << std::right
              << std::setw(8) << "bytes" << std::setw(8) << "seqs" << std::setw(8) << "bad"
              << "  reading\n";
    for (const Row& row : rows) {
        const DecodedText decoded = decodeText(row.bytes);
        printRow(row, decoded.encoding);
        EXPECT_EQ(decoded.encoding, row.expected) << row.file << ", " << row.variant;
        if (row.expected == Encoding::Utf8) {
            // Each bad byte is one U+FFFD, and everything else is the file's own text.
            EXPECT_EQ(replacements(decoded.text),
                      scanUtf8(row.bytes).badBytes + replacements(row.bytes))
                << row.file << ", " << row.variant;
            EXPECT_EQ(decoded.text, repairUtf8(row.bytes)) << row.file << ", " << row.variant;
        }
    }
}

// A copy that stops short cuts a file anywhere: every cut of every file keeps its reading, and
// the margin the rule has over code page 932 is shown.
TEST(EncodingEvidence, EveryCutOfARealFileKeepsItsReading)
{
    double worstCp932 = 0;
    for (const std::string name :
         {"data/minato.txt", "data/phrases.txt", "tests/builder/data/ame_no_machi.txt"}) {
        const std::string utf8 = readSource(name);
        const std::string cp932 = toCp932(utf8);
        for (std::size_t length = 40; length <= 1200; ++length) {
            ASSERT_EQ(detectEncoding(utf8.substr(0, length)), Encoding::Utf8)
                << name << ", first " << length << " bytes";
            const std::string cut = cp932.substr(0, length);
            ASSERT_EQ(detectEncoding(cut), Encoding::Cp932)
                << name << " in CP932, first " << length << " bytes";
            const Utf8Scan scan = scanUtf8(cut);
            worstCp932 = std::max(worstCp932,
                                  static_cast<double>(scan.sequences) /
                                      static_cast<double>(std::max<std::size_t>(scan.badBytes, 1)));
        }
    }
    std::cout << "most UTF-8 sequences per bad byte in any cut of code page 932 text: "
              << worstCp932 << " (UTF-8 needs " << kUtf8SequencesPerBadByte << ")\n";
    EXPECT_LT(worstCp932 * 2, static_cast<double>(kUtf8SequencesPerBadByte));
}

// The reading is settled eight bytes at a time; it must be the rule's reading of the whole, for
// texts made of the sequences at the edges of UTF-8's forms, the bytes just outside them and
// code page 932 characters, short and across the blocks the scan asks after.
TEST(EncodingEvidence, TheScanGivesTheRulesReading)
{
    const std::vector<std::string> pieces = {"a",
                                             "\xC2\x80",
                                             "\xDF\xBF",
                                             "\xC0\x80",
                                             "\xC1\xBF",
                                             "\xE0\xA0\x80",
                                             "\xE0\x9F\xBF",
                                             "\xED\x9F\xBF",
                                             "\xED\xA0\x80",
                                             "\xEF\xBF\xBF",
                                             "\xE3\x81\x82",
                                             "\xF0\x90\x80\x80",
                                             "\xF0\x8F\xBF\xBF",
                                             "\xF4\x8F\xBF\xBF",
                                             "\xF4\x90\x80\x80",
                                             "\xF5\x80\x80\x80",
                                             "\xFF",
                                             "\x80",
                                             "\xBF",
                                             "\xC3\xBD",
                                             "\xDF\xA0",
                                             "\x82\xA0",
                                             "\x89\xD4",
                                             "\xE0\x40",
                                             "\r\n"};
    std::mt19937 random(22);
    for (int round = 0; round < 4000; ++round) {
        // Mostly short texts, where the last bytes are read one at a time; some past a block.
        const std::size_t count = round % 50 == 0 ? 1500 + random() % 3000 : random() % 40;
        // Weighted towards one kind of piece, so that both readings come up.
        const std::size_t favourite = random() % pieces.size();
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes += pieces[random() % 3 == 0 ? random() % pieces.size() : favourite];
        }
        const Utf8Scan scan = scanUtf8(bytes);
        const bool utf8 = scan.sequences > 0 && !scan.halfWidthKanaOnly &&
                          scan.badBytes * kUtf8SequencesPerBadByte <= scan.sequences;
        const Encoding expected = scan.sequences == 0 && scan.badBytes == 0 ? Encoding::Ascii
                                  : utf8                                    ? Encoding::Utf8
                                                                            : Encoding::Cp932;
        ASSERT_EQ(detectEncoding(bytes), expected) << testing::PrintToString(bytes);
        // The one pass tells well-formed UTF-8 as the reading from the left does, with a mark
        // too.
        const TextReading reading = readEncoding(bytes);
        ASSERT_EQ(reading.encoding, expected) << testing::PrintToString(bytes);
        if (expected != Encoding::Cp932) {
            ASSERT_EQ(reading.wellFormedUtf8, isValidUtf8(bytes)) << testing::PrintToString(bytes);
        }
        const TextReading marked = readEncoding("\xEF\xBB\xBF" + bytes);
        ASSERT_EQ(marked.encoding, Encoding::Utf8Bom);
        ASSERT_EQ(marked.wellFormedUtf8, isValidUtf8(bytes)) << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace utahako
