// Loads any bytes as a phrase file, indexes them and makes a whole poem from any parameter texts.
//
// Input: the three parameter texts (rows, fewest and most phrases) at the front, each ended by a
// backslash and one more byte ("\\\\" is a backslash inside a text), then the phrase file's bytes;
// the breadth and the seed are taken from the last bytes.
//
// The generation cuts the file in its bytes and decodes only what it uses; the same walk over
// the whole file decoded must give the same poem, or fail in the same way, for the same draws.
// So must a poem with a theme word and a verse form, both taken from the seed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "generator/check.h"
#include "generator/errors.h"
#include "generator/line_tokens.h"
#include "generator/number.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/poem_request.h"
#include "generator/random_source.h"
#include "scratch_file.h"
#include "text/piece_decoder.h"
#include "text/text.h"
#include "text/utf8_vector.h"

namespace {

using namespace utahako;

// A row count beyond this is skipped after its conversion is checked: a long poem only repeats
// what a short one already covers, and slows the search down.
constexpr std::int32_t kMaxRows = 3;
// The draws of a poem beyond which it is not made again with a theme and a verse form.
constexpr std::uint64_t kMaxDrawsForForm = 2000;

[[noreturn]] void fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "property broken: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n",
                     static_cast<int>(std::min<std::size_t>(detail.size(), 400)), detail.data());
    }
    std::abort();
}

void check(bool holds, const char* what, std::string_view detail = {})
{
    if (!holds) {
        fail(what, detail);
    }
}

const std::filesystem::path& phraseFilePath()
{
    static const fuzz::ScratchFile file("utahako_fuzz_phrase_m");
    return file.path();
}

void writeFile(const std::string& bytes)
{
    std::ofstream out(phraseFilePath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "the fuzzer could not write its phrase file");
}

void checkDecoding(const std::string& bytes, std::uint32_t seed)
{
    const DecodedText decoded = decodeText(bytes);
    // A file is decoded in the pieces it is read in: wherever they are cut, the text is the same.
    TextDecoder pieces;
    for (std::size_t at = 0; at < bytes.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = std::min<std::size_t>(1 + (seed >> 16) % 7, bytes.size() - at);
        pieces.feed(std::string_view(bytes).substr(at, length));
        at += length;
    }
    const DecodedText fed = pieces.finish();
    check(fed.text == decoded.text, "a text decoded in pieces differs", fed.text);
    check(fed.encoding == decoded.encoding, "a text decoded in pieces has another encoding");
    check(isValidUtf8(decoded.text), "decoded text is not valid UTF-8", decoded.text);
    check(decoded.encoding == detectEncoding(bytes), "decodeText and detectEncoding disagree");
    // The one pass tells well-formed UTF-8 as the reading from the left does.
    const TextReading reading = readEncoding(bytes);
    check(reading.encoding == decoded.encoding, "readEncoding and decodeText disagree");
    if (reading.encoding != Encoding::Cp932) {
        const std::string_view body =
            std::string_view(bytes).substr(reading.encoding == Encoding::Utf8Bom ? 3 : 0);
        check(reading.wellFormedUtf8 == isValidUtf8(body),
              "readEncoding misjudged well-formed UTF-8");
    }
    const std::optional<VectorUtf8> vectors = scanUtf8Vectors(bytes);
    check(!vectors || vectors->wellFormed == isValidUtf8(bytes),
          "the vector scan misjudged well-formed UTF-8");
    // The CRs detection finds on its way are every CR of the text, in order.
    CarriageReturns returns{1 + bytes.size() % 64, false, {}};
    const TextReading listing = readEncoding(bytes, &returns);
    check(listing.encoding == reading.encoding && listing.wellFormedUtf8 == reading.wellFormedUtf8,
          "readEncoding reads otherwise while it finds the CRs");
    if (returns.found) {
        const std::string_view text =
            std::string_view(bytes).substr(reading.encoding == Encoding::Utf8Bom ? 3 : 0);
        std::vector<std::uint32_t> expected;
        for (std::size_t at = text.find('\r'); at != std::string_view::npos;
             at = text.find('\r', at + 1)) {
            expected.push_back(static_cast<std::uint32_t>(at));
        }
        check(returns.offsets == expected && expected.size() <= returns.limit,
              "detection found other CRs than the text holds");
    }
    if (vectors && vectors->wellFormed) {
        const auto any = [&](auto&& test) {
            return std::any_of(bytes.begin(), bytes.end(),
                               [&](char c) { return test(static_cast<unsigned char>(c)); });
        };
        check(vectors->nonAscii == any([](unsigned char b) { return b >= 0x80; }),
              "the vector scan misjudged ASCII");
        check(vectors->notKana ==
                  any([](unsigned char b) { return b >= 0xE0 || (b >= 0x80 && b <= 0xA0); }),
              "the vector scan misjudged half-width katakana");
    }
    check(decodeAs(bytes, decoded.encoding) == decoded.text, "decodeAs and decodeText disagree");
    if (decoded.encoding == Encoding::Ascii) {
        check(decoded.text == bytes, "ASCII text changed in decoding");
    }
    // UTF-8 but for a few bad bytes, each of them one U+FFFD; code page 932 otherwise.
    const Utf8Scan scan = scanUtf8(bytes);
    const bool utf8 = scan.sequences > 0 && !scan.halfWidthKanaOnly &&
                      scan.badBytes * kUtf8SequencesPerBadByte <= scan.sequences;
    if (decoded.encoding == Encoding::Utf8) {
        check(utf8, "text with too many bad bytes was read as UTF-8");
        check(decoded.text == repairUtf8(bytes), "UTF-8 was not read byte for byte");
    }
    if (decoded.encoding == Encoding::Cp932) {
        check(!utf8, "UTF-8 with few bad bytes was read as code page 932");
    }
}

void checkTable(const PhraseTable& table, const PhraseTable& fromBytes)
{
    check(table.lineCount() <= PhraseTable::kSlotCount, "more lines than slots");
    check(table.lineCount() == fromBytes.lineCount(), "load and fromBytes count different lines");
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        check(table.slot(i) == fromBytes.slot(i), "load and fromBytes read a line differently");
        check(table.slot(i).find('\r') == std::string_view::npos, "a line holds a CR");
    }
    check(table.slot(table.lineCount()).empty(), "the slot after the last line is not empty");
    check(table.slot(PhraseTable::kSlotCount - 1).empty() ||
              table.lineCount() == PhraseTable::kSlotCount,
          "the last slot holds text that no line gave");

    const PhraseIndex index(table);
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = table.slot(i);
        if (line.empty()) {
            continue;
        }
        const std::string_view key = line.substr(0, line.find(' '));
        const auto found = static_cast<std::size_t>(index.lookup(key));
        check(found <= i, "a key looks up past its first line", key);
        const std::string_view first = table.slot(found);
        check(first.substr(0, first.find(' ')) == key, "a key looks up a line of another key", key);
    }
    // A text holding a CR cannot be a key, since no line holds one.
    check(index.lookup("\r") == 0, "a text that is no key does not look up as line 0");
}

// The lines cut in the bytes are the decoded lines, and every key and phrase looks up the same
// line whichever way it is read.
void checkBytes(const PhraseTable& table, const PhraseBytes& bytes, std::uint32_t seed)
{
    // The walk finds tokens without cutting lines: held as long lines, cut in small blocks,
    // they are the tokens splitAtSpaces gives.
    LineTokens lineTokens(1 + seed % 3, 1 + (seed >> 8) % 17);
    check(bytes.lineCount() == table.lineCount(), "the bytes are cut into other lines");
    check(bytes.encoding() == table.encoding(), "the bytes are read in another encoding");
    const PieceDecoder& decoder = bytes.decoder();
    const PhraseIndex index(table);
    const PhraseBytesIndex byteIndex(bytes);
    check(byteIndex.keyCount() == index.keyCount(), "the bytes give another number of keys");
    std::vector<std::string_view> tokens;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = bytes.slot(i);
        check(decoder.decode(line) == table.slot(i), "a line cut in the bytes reads otherwise",
              table.slot(i));
        check(decoder.contains(line, "EOS") == (table.slot(i).find("EOS") != std::string::npos),
              "EOS is found otherwise in the bytes", table.slot(i));
        splitAtSpaces(line, tokens);
        check(lineTokens.count(i, line) == tokens.size(), "a line counts other tokens", line);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            check(lineTokens.token(i, line, k) == tokens[k], "a line gives another token", line);
            const std::string text = decoder.decode(tokens[k]);
            check(byteIndex.lookup(tokens[k]) == index.lookup(text),
                  "a phrase looks up another line in the bytes", text);
            if (k > 0) {
                const bool same = text == decoder.decode(tokens[k - 1]);
                check(decoder.equal(tokens[k], tokens[k - 1]) == same,
                      "two phrases compare otherwise in the bytes", text);
                check(!same || decoder.hash(tokens[k]) == decoder.hash(tokens[k - 1]),
                      "two phrases of one text hash differently", text);
            }
        }
    }
}

bool sameReport(const CheckReport& a, const CheckReport& b)
{
    auto keys = [](const CheckReport& r) {
        std::vector<std::tuple<std::string, std::size_t, std::vector<std::size_t>>> list;
        for (const RepeatedKey& key : r.repeatedKeys) {
            list.emplace_back(key.key, key.line, key.shadowedLines);
        }
        return list;
    };
    auto missing = [](const CheckReport& r) {
        std::vector<std::pair<std::string, std::size_t>> list;
        for (const MissingLine& line : r.missingLines) {
            list.emplace_back(line.phrase, line.firstLine);
        }
        return list;
    };
    return a.encoding == b.encoding && a.lineCount == b.lineCount && a.keyCount == b.keyCount &&
           a.hasStartLine == b.hasStartLine && a.startLine == b.startLine &&
           a.startPhraseCount == b.startPhraseCount && a.startPhrases == b.startPhrases &&
           keys(a) == keys(b) && missing(a) == missing(b) &&
           a.trailingSpaceLines == b.trailingSpaceLines &&
           a.emptyPhraseLines == b.emptyPhraseLines && a.bareLineFeedLines == b.bareLineFeedLines &&
           a.readsAsOneLine == b.readsAsOneLine && a.tabTextLines == b.tabTextLines &&
           a.undecodableLines == b.undecodableLines && a.undecodableBytes == b.undecodableBytes &&
           a.nulLines == b.nulLines && a.nulBytes == b.nulBytes &&
           a.controlLines == b.controlLines && a.endless.breadths == b.endless.breadths &&
           a.endless.circle == b.endless.circle;
}

// What check lists, against the bytes: the bytes that fit no UTF-8 sequence (or each U+FFFD of
// code page 932), the NULs, and a verdict that follows every finding listed. Read from the
// file's bytes, check lists the same as from the decoded lines.
void checkFindings(const PhraseTable& table, const PhraseBytes& bytesTable,
                   const std::string& bytes)
{
    const CheckReport report = checkPhraseTable(table);
    check(sameReport(checkPhraseTable(bytesTable), report),
          "check finds otherwise in the file's bytes");
    const Encoding encoding = table.encoding();
    std::string text;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        text += table.slot(i);
    }
    if (encoding == Encoding::Utf8 || encoding == Encoding::Utf8Bom) {
        const std::string_view body =
            std::string_view(bytes).substr(encoding == Encoding::Utf8Bom ? 3 : 0);
        check(report.undecodableBytes == scanUtf8(body).badBytes,
              "check counted other bytes than UTF-8 cannot read");
    } else {
        std::size_t replacements = 0;
        for (std::size_t at = text.find(kUtf8Replacement); at != std::string::npos;
             at = text.find(kUtf8Replacement, at + 3)) {
            ++replacements;
        }
        check(report.undecodableBytes == replacements, "check miscounted undecodable bytes");
    }
    check(report.nulBytes == static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0')),
          "check miscounted NUL bytes");
    const bool listed = report.readsAsOneLine || !report.bareLineFeedLines.empty() ||
                        !report.tabTextLines.empty() || !report.trailingSpaceLines.empty() ||
                        report.undecodableBytes > 0 || report.nulBytes > 0 ||
                        !report.controlLines.empty();
    check(report.verdict() == (!report.usable() ? CheckVerdict::Unusable
                               : listed         ? CheckVerdict::Suspicious
                                                : CheckVerdict::Usable),
          "check's verdict does not follow its findings");
}

std::size_t longestToken(const PhraseTable& table)
{
    std::size_t longest = 0;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        for (const std::string_view token : splitAtSpaces(table.slot(i))) {
            longest = std::max(longest, token.size());
        }
    }
    return longest;
}

// What a verse line starting from this start token begins with.
std::string startOf(std::string_view token)
{
    const std::size_t tab = token.find('\t');
    if (tab == std::string_view::npos) {
        return std::string(token);
    }
    const std::string_view rest = token.substr(tab + 1);
    return std::string(token.substr(0, tab)) + std::string(rest.substr(0, rest.find('\t')));
}

// Counts the draws: each walk step draws once, so their number bounds the steps of the walk.
class CountingRandom : public RandomSource
{
public:
    explicit CountingRandom(std::uint64_t seed)
        : m_source(seed)
    {
    }
    void reseed() override { m_source.reseed(); }
    float next() override
    {
        ++m_draws;
        return m_source.next();
    }
    std::uint64_t draws() const { return m_draws; }

private:
    SeededRandomSource m_source;
    std::uint64_t m_draws = 0;
};

void checkPoem(const std::string& poem, std::int32_t rows, const PhraseTable& table)
{
    if (rows <= 0) {
        check(poem.empty(), "no rows asked for, but a poem came", poem);
        return;
    }
    check(poem.size() >= 2 && poem.ends_with("\r\n"), "the poem does not end with CR LF", poem);

    const PhraseIndex index(table);
    const std::vector<std::string_view> starts = splitAtSpaces(table.slot(index.lookup("EOS")));
    std::vector<std::string> startTexts;
    for (std::size_t j = 1; j < starts.size(); ++j) {
        startTexts.push_back(startOf(starts[j]));
    }

    // Each piece a line writes is part of one token, and a line writes at most two pieces more
    // than its phrase bound.
    const std::size_t maxLine =
        (static_cast<std::size_t>(kMaxPhrasesPerLine) + 2) * longestToken(table);

    std::int32_t lines = 0;
    std::size_t start = 0;
    while (start < poem.size()) {
        const std::size_t cr = poem.find('\r', start);
        check(cr != std::string::npos, "text after the last CR LF", poem);
        check(cr + 1 < poem.size() && poem[cr + 1] == '\n', "a CR without its LF", poem);
        const std::string_view line(poem.data() + start, cr - start);
        check(line.size() <= maxLine, "a verse line is longer than its bound");
        check(std::any_of(startTexts.begin(), startTexts.end(),
                          [&](const std::string& s) { return line.starts_with(s); }),
              "a verse line does not begin with a start phrase", line);
        ++lines;
        start = cr + 2;
    }
    check(lines == rows, "the poem has another number of lines than asked for", poem);
}

// Takes lines whose length in bytes has the parity asked for at their place.
class ParityForm : public VerseForm
{
public:
    ParityForm(std::uint32_t bits, std::size_t lines)
        : m_bits(bits)
        , m_lines(lines)
    {
    }
    std::size_t lineCount() const override { return m_lines; }
    VerseFit fit(std::size_t verse, std::string_view text) override
    {
        return text.size() % 2 == ((m_bits >> (verse % 32)) & 1u) ? VerseFit::Fits
                                                                  : VerseFit::Short;
    }
    Message requirement(std::size_t verse) const override
    {
        return {MessageId::Verbatim, {std::to_string(verse)}};
    }

private:
    std::uint32_t m_bits;
    std::size_t m_lines;
};

// A theme word cut from a start phrase, and a verse form: the decoded walk and the walk in bytes
// agree, the first line begins with a start phrase that is or holds the theme, every line fits.
void checkForm(const PhraseTable& table, const PhraseBytes& bytes, const PoemParameters& parameters,
               std::uint32_t seed, std::int32_t rows)
{
    const PhraseIndex index(table);
    const std::vector<std::string_view> starts = splitAtSpaces(table.slot(index.lookup("EOS")));
    std::vector<std::string> startTexts;
    for (std::size_t j = 1; j < starts.size(); ++j) {
        startTexts.push_back(startOf(starts[j]));
    }
    // Whole characters of one start phrase, or a text no phrase may hold.
    std::string theme = "\r";
    const std::string& source = startTexts[seed % startTexts.size()];
    if (seed % 5 != 0 && !source.empty()) {
        std::size_t from = (seed >> 3) % source.size();
        std::size_t to = from + 1 + (seed >> 11) % 9;
        const auto continuation = [&](std::size_t at) {
            return at < source.size() && (static_cast<unsigned char>(source[at]) & 0xC0) == 0x80;
        };
        while (continuation(from)) {
            --from;
        }
        to = std::min(to, source.size());
        while (continuation(to)) {
            ++to;
        }
        theme = source.substr(from, to - from);
    }
    const bool withForm = seed % 3 != 0 && rows > 0;
    ParityForm decodedForm(seed, withForm ? static_cast<std::size_t>(rows) : 0);
    ParityForm bytesForm(seed, withForm ? static_cast<std::size_t>(rows) : 0);
    const auto request = [&](ParityForm& form) {
        return PoemRequest{.start = theme, .form = withForm ? &form : nullptr, .maxDraws = 3};
    };
    std::string expected;
    std::string expectedFailure;
    SeededRandomSource oracle(seed);
    try {
        expected = GeneratePoem(table, parameters, oracle, request(decodedForm));
    } catch (const GenerationError& error) {
        expectedFailure = error.what();
    }
    SeededRandomSource random(seed);
    try {
        const std::string poem = GeneratePoem(bytes, parameters, random, request(bytesForm));
        check(expectedFailure.empty(), "a walk with a form failed only when decoded",
              expectedFailure);
        check(poem == expected, "the walk with a form in bytes wrote another poem", poem);
        checkPoem(poem, rows, table);
        if (poem.empty()) {
            return;
        }
        const std::string_view first(poem.data(), poem.find('\r'));
        check(std::any_of(startTexts.begin(), startTexts.end(),
                          [&](const std::string& s) {
                              return s.find(theme) != std::string::npos && first.starts_with(s);
                          }),
              "the first line does not begin with a start phrase holding the theme", first);
        for (std::size_t at = 0, verse = 0; withForm && at < poem.size(); ++verse) {
            const std::size_t cr = poem.find('\r', at);
            check(decodedForm.fit(verse, std::string_view(poem).substr(at, cr - at)) ==
                      VerseFit::Fits,
                  "a line of a form does not fit its place", poem);
            at = cr + 2;
        }
    } catch (const GenerationError& error) {
        check(error.what() == expectedFailure, "the walk with a form in bytes failed otherwise",
              error.what());
        switch (error.kind()) {
        case GenerationError::Kind::NoMatchingStart:
            check(std::none_of(
                      startTexts.begin(), startTexts.end(),
                      [&](const std::string& s) { return s.find(theme) != std::string::npos; }),
                  "a theme that a start phrase holds was refused", theme);
            break;
        case GenerationError::Kind::FormUnreachable:
            check(withForm, "a poem without a form was found unreachable");
            break;
        case GenerationError::Kind::PoemTooLong:
            break;
        default:
            fail("unexpected failure of a walk with a form", error.what());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    PoemParameters parameters;
    parameters.rows = input.ConsumeRandomLengthString(16);
    parameters.minWords = input.ConsumeRandomLengthString(32);
    parameters.maxWords = input.ConsumeRandomLengthString(32);
    parameters.breadth = input.ConsumeIntegralInRange<int>(-2, 12);
    const auto seed = input.ConsumeIntegral<std::uint32_t>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    checkDecoding(bytes, seed);
    writeFile(bytes);

    // The walk's own checks run in the order of the generator: the file, the start line, then
    // the row count.
    PhraseTable table;
    try {
        table = PhraseTable::load(phraseFilePath());
    } catch (const GenerationError& error) {
        if (error.kind() == GenerationError::Kind::Utf16File) {
            check(looksLikeUtf16(bytes), "a file that is no UTF-16 was refused as UTF-16");
            return 0;
        }
        check(error.kind() == GenerationError::Kind::TooManyLines, "a readable file was refused",
              error.what());
        check(countLines(decodeText(bytes).text) > PhraseTable::kSlotCount,
              "a file that fits was refused as too long");
        return 0;
    }
    check(!looksLikeUtf16(bytes), "UTF-16 was read as text");
    checkTable(table, PhraseTable::fromBytes(bytes));
    checkFindings(table, PhraseBytes::load(phraseFilePath()), bytes);

    const PhraseIndex index(table);
    const bool hasStarts = splitAtSpaces(table.slot(index.lookup("EOS"))).size() >= 2;
    const auto rowValue = parseNumber(parameters.rows);
    const auto rows = rowValue ? toInt32(*rowValue) : std::nullopt;
    if (hasStarts && rows && *rows > kMaxRows) {
        return 0;
    }

    const PhraseBytes bytesTable = PhraseBytes::load(phraseFilePath());
    checkBytes(table, bytesTable, seed);

    // The same draws over the decoded lines: the poem or the failure to compare with.
    std::string expected;
    std::string expectedFailure;
    CountingRandom oracle(seed);
    try {
        expected = GeneratePoem(table, parameters, oracle);
    } catch (const GenerationError& error) {
        expectedFailure = error.what();
    }

    CountingRandom random(seed);
    try {
        const std::string poem = GeneratePoem(phraseFilePath(), parameters, random);
        check(expectedFailure.empty(), "the decoded walk failed, the walk in bytes did not",
              expectedFailure);
        check(poem == expected, "the walk in bytes wrote another poem", poem);
        check(random.draws() == oracle.draws(), "the walk in bytes drew another number of times");
        check(hasStarts, "a poem came from a file without start phrases");
        check(rows.has_value(), "a poem came from a row count that is no number");
        checkPoem(poem, *rows, table);
        // One start phrase before the first line; per line a budget, at most one draw per
        // phrase, and the next line's start phrase.
        const std::uint64_t lines = static_cast<std::uint64_t>(std::max(*rows, 0));
        check(random.draws() <= 1 + lines * (kMaxPhrasesPerLine + 2),
              "a verse line took more steps than its bound");
        // A form walks its lines again: not for a file whose lines run to the phrase bound.
        if (random.draws() <= kMaxDrawsForForm) {
            checkForm(table, bytesTable, parameters, seed, *rows);
        }
    } catch (const GenerationError& error) {
        check(error.what() == expectedFailure, "the walk in bytes failed otherwise", error.what());
        switch (error.kind()) {
        case GenerationError::Kind::NoStartPhrases:
            check(!hasStarts, "start phrases were there, but the file was refused", error.what());
            break;
        case GenerationError::Kind::BadRowCount:
            check(hasStarts && !rows, "a usable row count was refused", error.what());
            break;
        case GenerationError::Kind::PoemTooLong:
            check(hasStarts && rows &&
                      static_cast<std::uint64_t>(*rows) * (kMaxPhrasesPerLine + 2) *
                              (longestToken(table) + 2) >
                          kMaxPoemBytes,
                  "a poem that fits its bound was refused", error.what());
            break;
        default:
            fail("unexpected failure", error.what());
        }
        // The message quotes the row count as it was given.
        check(isValidUtf8(error.what()) || !isValidUtf8(parameters.rows),
              "the message is not valid UTF-8", error.what());
    }
    return 0;
}
