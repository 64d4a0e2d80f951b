// The generation cuts a phrase file in its bytes and decodes only what it uses. Each test holds
// it against the same walk over the whole file decoded, which is what the program did before.

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/errors.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "text/piece_decoder.h"
#include "text/text.h"
#include "text/utf8.h"

namespace utahako {
namespace {

// The poem, or the failure's message, for the same draws.
std::string generate(const auto& table, const PoemParameters& parameters, std::uint64_t seed)
{
    SeededRandomSource random(seed);
    try {
        return GeneratePoem(table, parameters, random);
    } catch (const GenerationError& error) {
        return std::string("failure: ") + error.what();
    }
}

void expectSameAsDecoded(const std::string& file, const PoemParameters& parameters,
                         std::uint64_t seeds = 8)
{
    const PhraseTable decoded = PhraseTable::fromBytes(file);
    const PhraseBytes bytes = PhraseBytes::fromBytes(file);
    ASSERT_EQ(bytes.lineCount(), decoded.lineCount());
    const PhraseIndex index(decoded);
    const PhraseBytesIndex byteIndex(bytes);
    EXPECT_EQ(byteIndex.keyCount(), index.keyCount());
    for (std::size_t i = 0; i < decoded.lineCount(); ++i) {
        ASSERT_EQ(bytes.decoder().decode(bytes.slot(i)), decoded.slot(i)) << "line " << i;
        // Every phrase, read either way, looks up the same line.
        for (const std::string_view token : splitAtSpaces(bytes.slot(i))) {
            EXPECT_EQ(byteIndex.lookup(token), index.lookup(bytes.decoder().decode(token)))
                << testing::PrintToString(std::string(token));
        }
    }
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        ASSERT_EQ(generate(bytes, parameters, seed), generate(decoded, parameters, seed))
            << "seed " << seed;
    }
}

struct FileCase
{
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c)
{
    return out << c.name;
}

class SameAsDecoded : public testing::TestWithParam<FileCase>
{
};

TEST_P(SameAsDecoded, LinesAndPoems)
{
    for (const int breadth : {0, 5, 10}) {
        expectSameAsDecoded(GetParam().bytes, {breadth, "4", "1", "3"});
        expectSameAsDecoded(GetParam().bytes, {breadth, "3", "x", "3"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameAsDecoded,
    testing::Values(
        FileCase{"Cp932", "EOS \x89\xD4 \x92\x8E\r\n\x89\xD4 \x82\xAA EOS\r\n\x82\xAA \x92\x8E "
                          "EOS\r\n\x92\x8E \x89\xD4 EOS"},
        FileCase{"CrOnlyAndEmptyLines", "EOS a b\r\ra b EOS\r\r\rb a EOS\r"},
        FileCase{"BareLineFeedsInsideLines", "EOS a\nb c\r\na\nb EOS\r\nc c\nEOS"},
        FileCase{"Utf8", "EOS 花 鳥\r\n花 鳥 EOS\r\n鳥 花 EOS"},
        FileCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF"
                                      "EOS 花\r\n花 EOS"},
        FileCase{"ByteOrderMarkWithBadBytes", "\xEF\xBB\xBF"
                                              "EOS \xFF \xFE\r\n\xFE a EOS\r\n"
                                              "\xEF\xBF\xBD b\r\na \xFF EOS"},
        FileCase{"LeadBytesBeforeSpacesAndTabs", "EOS \x88 \x89\t\x8A\r\n\x88 \x89\tEOS "
                                                 "\x89\r\n\x89 \x8A \x88\r\n\x8A\x20\x88 EOS"},
        FileCase{"CompositePhrases", "EOS a\t\x89\xD4 b\r\na x\t\x89\xD4\t\xFF c EOS\r\n"
                                     "\x89\xD4 a\tEOS b\r\nb a\t EOS"},
        FileCase{"NoStartLine", "a b EOS\r\nb a"}, FileCase{"EmptyFile", ""}));

// Two byte sequences that read as one text are one key: the first line with either keeps it.
TEST(PhraseBytes, KeysCompareAsText)
{
    // Ⅰ as NEC (87 54) and IBM (FA 4A) write it; ≒ in JIS (81 E0) and NEC (87 90); two lead
    // bytes that stand alone before a space, both U+FFFD.
    const std::string file = "EOS \xFA\x4A \x87\x90 \x89\r\n"
                             "\x87\x54 first\r\n"
                             "\xFA\x4A second\r\n"
                             "\x81\xE0 third\r\n"
                             "\x87\x90 fourth\r\n"
                             "\x88 fifth\r\n"
                             "\x89 sixth";
    const PhraseBytes bytes = PhraseBytes::fromBytes(file);
    const PhraseBytesIndex index(bytes);
    EXPECT_EQ(index.lookup("\xFA\x4A"), 1);
    EXPECT_EQ(index.lookup("\x87\x54"), 1);
    EXPECT_EQ(index.lookup("\x87\x90"), 3);
    EXPECT_EQ(index.lookup("\x89"), 5);
    EXPECT_EQ(index.keyCount(), 4u);
    EXPECT_EQ(PhraseIndex(PhraseTable::fromBytes(file)).keyCount(), index.keyCount());
    expectSameAsDecoded(file, {10, "6", "0", "0"}, 32);
}

// A line holds EOS when its text does: an E that is the second byte of a character does not
// count, one after a pair the code page refuses does.
TEST(PhraseBytes, EndMarkerIsFoundInTheText)
{
    const PieceDecoder decoder(std::string_view("\x83\x45", 2));
    ASSERT_EQ(decoder.encoding(), Encoding::Cp932);
    EXPECT_FALSE(decoder.contains("a \x83"
                                  "EOS",
                                  "EOS")); // ウOS
    EXPECT_TRUE(decoder.contains("a \x85"
                                 "EOS",
                                 "EOS")); // U+FFFD, then EOS
    EXPECT_TRUE(decoder.contains("\x83\x45 \x83"
                                 "EOS EOS",
                                 "EOS"));
    EXPECT_TRUE(decoder.contains("\x83\x83"
                                 "EOS",
                                 "EOS")); // ャ, then EOS
    EXPECT_FALSE(decoder.contains("\x83", "EOS"));

    // Past its budget the walk ends at a line holding EOS; ウOS is not one.
    const std::string file = "EOS a\r\na b\r\nb c \x83"
                             "EOS\r\nc d \x85"
                             "EOS\r\nd EOS";
    EXPECT_EQ(generate(PhraseBytes::fromBytes(file), {0, "1", "0", "0"}, 1), "abc\r\n");
    expectSameAsDecoded(file, {0, "2", "0", "0"});
    expectSameAsDecoded(file, {10, "5", "1", "2"});
}

TEST(PhraseBytes, RefusesTheLinesTheDecodedTableRefuses)
{
    std::string file;
    for (std::size_t i = 0; i <= PhraseTable::kSlotCount; ++i) {
        file += "k \x89\xD4\r\n";
    }
    const auto message = [](auto load) {
        try {
            load();
        } catch (const GenerationError& error) {
            EXPECT_EQ(error.kind(), GenerationError::Kind::TooManyLines);
            return std::string(error.what());
        }
        return std::string();
    };
    const std::string expected = message([&] { PhraseTable::fromBytes(file, "big"); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(message([&] { PhraseBytes::fromBytes(file, "big"); }), expected);

    file.resize(file.size() - 7); // exactly the slots, the last line without its CRLF
    const PhraseBytes bytes = PhraseBytes::fromBytes(file);
    EXPECT_EQ(bytes.lineCount(), PhraseTable::kSlotCount);
    EXPECT_EQ(bytes.slot(PhraseTable::kSlotCount - 1), "k \x89\xD4");
    EXPECT_EQ(bytes.slot(PhraseTable::kSlotCount), "");
}

// What cutting before decoding stands on: no lead byte takes CR, LF, space or tab as its second
// byte, and whatever follows a lead byte is read the same.
TEST(PieceDecoder, SeparatorsAreCharactersOfTheirOwn)
{
    for (int lead = 0x80; lead < 0x100; ++lead) {
        const std::string alone = decodeCp932(std::string(1, static_cast<char>(lead)));
        for (const char separator : {'\r', '\n', ' ', '\t'}) {
            const std::string pair = {static_cast<char>(lead), separator};
            EXPECT_EQ(decodeCp932(pair), alone + separator) << "lead byte " << lead;
        }
    }
}

// Every pair of bytes, each followed by EOS, read as pieces cut at spaces and as one text.
TEST(PieceDecoder, EveryPairReadsAsInTheWholeText)
{
    for (int lead = 0x80; lead < 0x100; ++lead) {
        std::string text;
        for (int trail = 0; trail < 0x100; ++trail) {
            if (trail != '\r' && trail != '\n' && trail != ' ' && trail != '\t') {
                text += {static_cast<char>(lead), static_cast<char>(trail)};
                text += "EOS ";
            }
        }
        const PieceDecoder decoder(text);
        ASSERT_EQ(decoder.encoding(), Encoding::Cp932);
        const std::string whole = decodeCp932(text);
        std::string pieces;
        for (const std::string_view piece : splitAtSpaces(text)) {
            const std::string read = decoder.decode(piece);
            // EOS is found where the text shows it, and ASCII comes only from ASCII bytes.
            EXPECT_EQ(decoder.contains(piece, "EOS"), read.find("EOS") != std::string::npos)
                << testing::PrintToString(std::string(piece));
            EXPECT_EQ(decoder.equal(piece, "EOS"), read == "EOS");
            pieces += read;
            pieces += ' ';
        }
        pieces.pop_back();
        EXPECT_EQ(pieces, whole) << "lead byte " << lead;
    }
}

// Every character of the code page, in each of the forms it is read from, hashes and compares
// as in its other forms, alone and among other characters; so do bytes that read as U+FFFD. A
// lone lead byte keeps its place before a digit, which pairs with none.
TEST(PieceDecoder, EqualTextsFromOtherBytesHashAlike)
{
    std::map<std::string, std::vector<std::string>> formsOf;
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = -1; trail < 0x100; ++trail) {
            std::string form(1, static_cast<char>(lead));
            if (trail >= 0) {
                form += static_cast<char>(trail);
            }
            // Separators stand apart, and a pair the code page refuses is two characters.
            const std::string text = decodeCp932(form);
            if (form.find_first_of(" \t\r\n") == std::string::npos &&
                utf8SequenceLength(text) == text.size()) {
                formsOf[text].push_back(form);
            }
        }
    }
    const PieceDecoder decoder(std::string_view("\x82\xA0", 2));
    ASSERT_EQ(decoder.encoding(), Encoding::Cp932);
    std::size_t shared = 0;
    for (const auto& [text, forms] : formsOf) {
        if (forms.size() < 2) {
            continue;
        }
        ++shared;
        for (const std::string& form : forms) {
            for (const auto& [before, after] :
                 {std::pair<std::string, std::string>{"", ""}, {"a\x82\xA0", "0\x89\xD4"}}) {
                const std::string word = before + form + after;
                const std::string first = before + forms.front() + after;
                SCOPED_TRACE(testing::PrintToString(word));
                EXPECT_EQ(decoder.hash(word), decoder.hash(first));
                EXPECT_TRUE(decoder.equal(word, first));
            }
        }
    }
    // The NEC and IBM characters, and U+FFFD from every lone lead byte.
    EXPECT_GT(shared, 300u);
    EXPECT_GT(formsOf[std::string(kUtf8Replacement)].size(), 50u);
}

// Random files of the bytes that matter: lead and second bytes, refused pairs, separators, EOS.
TEST(PhraseBytes, RandomFilesGiveTheDecodedPoems)
{
    const std::vector<std::string> pieces = {
        "EOS",      "E",        "OS",       " ",        " ",           " ",    "\r\n",
        "\r",       "\n",       "\t",       "a",        "b",           "\x83", "\x85",
        "\x89\xD4", "\x87\x54", "\xFA\x4A", "\x81\xE0", "\x87\x90",    "\xB1", "\xFF",
        "\x80",     "\x88",     "\xEB",     "\x40",     "\xEF\xBB\xBF"};
    std::mt19937 random(14);
    for (int round = 0; round < 300; ++round) {
        std::string file = "EOS a b \x89\xD4 \x87\x54\r\n";
        const int length = 10 + static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) {
            file += pieces[random() % pieces.size()];
        }
        SCOPED_TRACE(testing::PrintToString(file));
        expectSameAsDecoded(file, {static_cast<int>(random() % 11), "3", "1", "4"}, 4);
    }
}

} // namespace
} // namespace utahako
