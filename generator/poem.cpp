#include "generator/poem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/errors.h"
#include "generator/line_tokens.h"
#include "generator/number.h"
#include "generator/phrase_file_cache.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/random_source.h"
#include "generator/walk_rules.h"
#include "text/cp932.h"
#include "text/encoder.h"
#include "text/text.h"
#include "text/utf8.h"

namespace utahako {
namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

TextEncoder& cp932Encoder()
{
    static const std::unique_ptr<TextEncoder> encoder = createCp932Encoder();
    return *encoder;
}

// What the walk does with text, for a table of decoded lines and for one of bytes: the same
// comparisons and the same poem, the bytes decoded only where they are written or compared.
void appendText(const PhraseTable&, std::string_view piece, std::string& poem)
{
    poem += piece;
}

void appendText(const PhraseBytes& table, std::string_view piece, std::string& poem)
{
    table.decoder().append(piece, poem);
}

bool sameText(const PhraseTable&, std::string_view a, std::string_view b)
{
    return a == b;
}

bool sameText(const PhraseBytes& table, std::string_view a, std::string_view b)
{
    return table.decoder().equal(a, b);
}

bool holdsEndMarker(const PhraseTable&, std::string_view line)
{
    return line.find(kEndMarker) != std::string_view::npos;
}

bool holdsEndMarker(const PhraseBytes& table, std::string_view line)
{
    return table.decoder().contains(line, kEndMarker);
}

// The text a phrase writes: both parts of a composite phrase, as a start phrase writes them.
std::string writtenText(const PhraseTable&, std::string_view phrase)
{
    if (const auto parts = splitComposite(phrase)) {
        return std::string(parts->first) + std::string(parts->second);
    }
    return std::string(phrase);
}

std::string writtenText(const PhraseBytes& table, std::string_view phrase)
{
    std::string text;
    if (const auto parts = splitComposite(phrase)) {
        table.decoder().append(parts->first, text);
        table.decoder().append(parts->second, text);
    } else {
        table.decoder().append(phrase, text);
    }
    return text;
}

// The bytes a text stands in when the table holds it, where finding them finds exactly the
// phrases whose text holds it, each found where a character begins (beginsCharacter). Nothing
// when a search of the bytes could not tell: the text is no valid UTF-8 or holds U+FFFD, which
// broken bytes are read as, or in code page 932 a character of it has more than one form.
std::optional<std::string> searchableUtf8(std::string_view text)
{
    if (!isValidUtf8(text) || text.find(kUtf8Replacement) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> bytesOfText(const PhraseTable&, std::string_view text)
{
    return searchableUtf8(text);
}

std::optional<std::string> bytesOfText(const PhraseBytes& table, std::string_view text)
{
    std::optional<std::string> utf8 = searchableUtf8(text);
    const PieceDecoder& decoder = table.decoder();
    if (!utf8 || decoder.encoding() != Encoding::Cp932 || !decoder.cutsInBytes()) {
        return utf8;
    }
    DroppedCharacters dropped;
    std::string bytes = cp932Encoder().encode(text, dropped);
    if (dropped.count != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool pair = detail::kCp932RowOfLead[b] != 0 && i + 1 < bytes.size();
        const auto form = static_cast<std::uint16_t>(
            pair ? b << 8 | static_cast<unsigned char>(bytes[i + 1]) : b);
        const detail::Cp932LaterForm* const later = detail::kCp932LaterForms;
        if (std::any_of(later, later + detail::kCp932LaterFormCount,
                        [form](const detail::Cp932LaterForm& f) { return f.first == form; })) {
            return std::nullopt;
        }
        i += pair ? 2 : 1;
    }
    return bytes;
}

// Whether the byte at offset begins a character of text, read on from at, where one begins; at
// is left where the first character at or after offset begins.
bool beginsCharacter(const PhraseTable&, std::string_view, std::size_t&, std::size_t)
{
    return true; // UTF-8: a valid text is found only where a character begins
}

bool beginsCharacter(const PhraseBytes& table, std::string_view text, std::size_t& at,
                     std::size_t offset)
{
    const PieceDecoder& decoder = table.decoder();
    if (decoder.encoding() != Encoding::Cp932 || !decoder.cutsInBytes()) {
        return true;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    while (at < offset) {
        at += detail::readCp932Char(bytes + at, bytes + text.size()).length;
    }
    return at == offset;
}

// 「a」、「b」: each text a message of its own, so that a translation quotes and joins them its
// way.
Message quotedList(const std::vector<std::string>& texts)
{
    Message list{MessageId::QuotedPhrase, {texts.empty() ? "" : texts.front()}};
    for (std::size_t i = 1; i < texts.size(); ++i) {
        list = Message{MessageId::QuotedPhraseAfter, {texts[i]}, {std::move(list)}};
    }
    return list;
}

template <class Table> class Walk
{
public:
    Walk(const Table& table, const BasicPhraseIndex<Table>& index, const PoemParameters& parameters,
         RandomSource& random, const PoemRequest& request)
        : m_table(table)
        , m_index(index)
        , m_parameters(parameters)
        , m_random(random)
        , m_request(request)
    {
    }

    std::string run()
    {
        m_startLine = static_cast<std::size_t>(m_index.lookup(kEndMarker));
        m_startCount = m_tokens.count(m_startLine, m_table.slot(m_startLine));
        if (m_startCount < 2) {
            throw GenerationError(GenerationError::Kind::NoStartPhrases,
                                  {MessageId::NoStartPhrases});
        }
        if (m_request.phraseEnds) {
            m_request.phraseEnds->clear();
        }
        if (!m_request.start.empty()) {
            findFirstStarts();
        }
        drawStart(true);
        if (m_request.form) {
            for (std::size_t verse = 0; verse < m_request.form->lineCount(); ++verse) {
                fittingVerseLine(verse);
            }
            return std::move(m_poem);
        }
        const std::int32_t rows = rowCount();
        for (std::int32_t row = 0; row < rows; ++row) {
            verseLine();
            write("\r\n");
            drawStart(false);
        }
        return std::move(m_poem);
    }

private:
    std::int32_t rowCount() const
    {
        const auto value = parseNumber(m_parameters.rows);
        if (!value) {
            throw GenerationError(GenerationError::Kind::BadRowCount,
                                  {MessageId::RowCountNotNumber, {m_parameters.rows}});
        }
        const auto rows = toInt32(*value);
        if (!rows) {
            throw GenerationError(GenerationError::Kind::BadRowCount,
                                  {MessageId::RowCountOutOfRange, {m_parameters.rows}});
        }
        return *rows;
    }

    // The bound holds for the text, which may be longer than its bytes.
    void write(std::string_view piece)
    {
        // Decoded aside first, so that the poem never grows past the bound, even for a moment. Its
        // text is never shorter than its bytes, so a piece too long as bytes is not decoded.
        m_piece.clear();
        if (piece.size() <= kMaxPoemBytes - m_poem.size()) {
            appendText(m_table, piece, m_piece);
        }
        if (piece.size() > kMaxPoemBytes - m_poem.size() ||
            m_piece.size() > kMaxPoemBytes - m_poem.size()) {
            throw GenerationError(
                GenerationError::Kind::PoemTooLong,
                {MessageId::PoemTooLong, {std::to_string(kMaxPoemBytes / (1024 * 1024))}});
        }
        m_poem += m_piece;
    }

    // Every position of the start list is equally likely; the key (token 0) never comes up. The
    // first line of a poem with a theme draws among its own start phrases, with one draw too.
    void drawStart(bool first)
    {
        const std::size_t u = m_startCount - 1;
        const double r = m_random.next();
        if (first && !m_firstStarts.empty()) {
            const std::size_t n = m_firstStarts.size();
            const auto k = static_cast<std::size_t>(std::floor(r * static_cast<double>(n)));
            m_current = m_tokens.token(m_startLine, m_table.slot(m_startLine),
                                       m_firstStarts[std::min(k, n - 1)]);
            return;
        }
        const auto position = static_cast<std::size_t>(std::floor(r * static_cast<double>(u))) + 1;
        m_current = m_tokens.token(m_startLine, m_table.slot(m_startLine), std::min(position, u));
    }

    // The start phrases that hold the theme, found in one search of the start line's bytes: a
    // list of a million phrases is neither decoded nor cut for it. False when the bytes cannot
    // tell (bytesOfText), and the phrases are compared as text.
    bool findFirstStartsInBytes()
    {
        const std::optional<std::string> needle = bytesOfText(m_table, m_request.start);
        if (!needle || needle->empty()) {
            return false;
        }
        const std::string_view startText = m_table.slot(m_startLine);
        std::vector<std::size_t> holding;
        std::optional<std::size_t> same;
        const auto consider = [&](std::size_t k, std::string_view phrase) {
            if (k == 0) {
                return; // the key
            }
            if (phrase.find('\t') != std::string_view::npos) {
                const std::string text = writtenText(m_table, phrase);
                if (text == m_request.start && !same) {
                    same = k;
                }
                if (text.find(m_request.start) == std::string::npos) {
                    return;
                }
            } else if (phrase == *needle && !same) {
                same = k;
            }
            if (holding.empty() || holding.back() != k) {
                holding.push_back(k);
            }
        };
        // A composite phrase's text is its two parts, which the bytes do not hold together.
        std::vector<std::size_t> composites;
        for (std::size_t tab = startText.find('\t'); tab != std::string_view::npos;) {
            composites.push_back(m_tokens.tokenAt(m_startLine, startText, tab));
            const std::size_t next = startText.find(' ', tab);
            tab = next == std::string_view::npos ? next : startText.find('\t', next);
        }
        std::size_t nextComposite = 0;
        const auto compositesBefore = [&](std::size_t k) {
            for (; nextComposite < composites.size() && composites[nextComposite] < k;
                 ++nextComposite) {
                const std::size_t c = composites[nextComposite];
                consider(c, m_tokens.token(m_startLine, startText, c));
            }
        };
        std::size_t character = 0; // where a character begins, in the phrase of the last find
        std::size_t phraseBegin = std::string_view::npos;
        for (std::size_t at = startText.find(*needle); at != std::string_view::npos;
             at = startText.find(*needle, at + 1)) {
            const std::size_t begin = startText.rfind(' ', at) + 1; // the key comes first
            const std::size_t end = std::min(startText.find(' ', at), startText.size());
            if (begin != phraseBegin) {
                phraseBegin = begin;
                character = begin;
            }
            if (end - at < needle->size() || !beginsCharacter(m_table, startText, character, at)) {
                continue;
            }
            const std::size_t k = m_tokens.tokenAt(m_startLine, startText, at);
            compositesBefore(k);
            if (!std::binary_search(composites.begin(), composites.end(), k)) {
                consider(k, startText.substr(begin, end - begin));
            }
            at = end; // the phrase holds it: on to the next
        }
        compositesBefore(m_startCount);
        if (same) {
            m_firstStarts = {*same};
        } else {
            m_firstStarts = std::move(holding);
        }
        return true;
    }

    void findFirstStarts()
    {
        if (findFirstStartsInBytes() && !m_firstStarts.empty()) {
            return;
        }
        const std::string_view startText = m_table.slot(m_startLine);
        std::vector<std::string> phrases;
        for (std::size_t k = 1; k < m_startCount; ++k) {
            phrases.push_back(writtenText(m_table, m_tokens.token(m_startLine, startText, k)));
        }
        for (const std::size_t i : startPhrasesFor(phrases, m_request.start)) {
            m_firstStarts.push_back(i + 1);
        }
        if (!m_firstStarts.empty()) {
            return;
        }
        const std::vector<std::string> nearest =
            nearestStartPhrases(phrases, m_request.start, 5, m_request.reading);
        if (nearest.empty()) {
            throw GenerationError(GenerationError::Kind::NoMatchingStart,
                                  {MessageId::NoMatchingStart, {m_request.start}});
        }
        throw GenerationError(
            GenerationError::Kind::NoMatchingStart,
            {MessageId::NoMatchingStartNearest, {m_request.start}, {quotedList(nearest)}});
    }

    // The same walk as any line, drawn again from a new start phrase until the form takes it.
    void fittingVerseLine(std::size_t verse)
    {
        m_verse = verse;
        for (std::uint32_t draw = 0; draw < m_request.maxDraws; ++draw) {
            m_lineStart = m_poem.size();
            m_fit = LineFit::Open;
            verseLine();
            // A walk that ended by itself is taken as it is, as it always was.
            if (m_fit == LineFit::Open) {
                m_fit = m_request.form->fit(verse, lineSoFar()) == VerseFit::Fits && isNewLine()
                            ? LineFit::Taken
                            : LineFit::Dropped;
            }
            if (m_fit == LineFit::Taken) {
                m_verseLines.emplace_back(lineSoFar());
                write("\r\n");
                drawStart(false);
                return;
            }
            m_poem.resize(m_lineStart);
            if (m_request.phraseEnds) {
                std::erase_if(*m_request.phraseEnds,
                              [this](std::size_t end) { return end > m_lineStart; });
            }
            drawStart(verse == 0);
        }
        throw GenerationError(GenerationError::Kind::FormUnreachable,
                              {MessageId::VerseNotFound,
                               {std::to_string(verse + 1), std::to_string(m_request.maxDraws)},
                               {m_request.form->requirement(verse)}});
    }

    // A composite phrase's first part is written with its second, as one phrase.
    void markPhraseEnd()
    {
        if (m_request.phraseEnds) {
            m_request.phraseEnds->push_back(m_poem.size());
        }
    }

    std::string_view lineSoFar() const { return std::string_view(m_poem).substr(m_lineStart); }

    bool isNewLine() const
    {
        return std::find(m_verseLines.begin(), m_verseLines.end(), lineSoFar()) ==
               m_verseLines.end();
    }

    // Whether a fitted line ends after its count-th phrase: taken where it fits (and so may
    // end), given up where it cannot fit any more.
    bool fittedLineEnds(std::int32_t count)
    {
        switch (m_request.form->fit(m_verse, lineSoFar())) {
        case VerseFit::Short:
            return false;
        case VerseFit::Over:
            m_fit = LineFit::Dropped;
            return true;
        case VerseFit::Fits:
            break;
        }
        const auto minimum = parseNumber(m_parameters.minWords);
        const auto maximum = parseNumber(m_parameters.maxWords);
        const bool inBudget = (!minimum || count >= *minimum) && (!maximum || count <= *maximum);
        if (inBudget && isNewLine()) {
            m_fit = LineFit::Taken;
            return true;
        }
        return false;
    }

    // Min and Max are read for every line. A value that is no number, or a budget beyond 16
    // bits, leaves the budget as it was.
    void drawBudget()
    {
        const double r = m_random.next();
        const auto minimum = parseNumber(m_parameters.minWords);
        const auto maximum = parseNumber(m_parameters.maxWords);
        if (!minimum || !maximum) {
            return;
        }
        if (const auto budget = toInt16(std::floor((*maximum - *minimum + 1) * r) + *minimum)) {
            m_budget = *budget;
        }
    }

    void verseLine()
    {
        if (const auto composite = splitComposite(m_current)) {
            write(composite->first);
            m_current = composite->second;
        }
        m_previous = m_current;
        write(m_current);
        markPhraseEnd();
        drawBudget();
        std::int32_t count = 1;

        while (count < kMaxPhrasesPerLine) {
            const auto line = static_cast<std::size_t>(m_index.lookup(m_current));
            const std::string_view lineText = m_table.slot(line);
            const std::size_t tokens = m_tokens.count(line, lineText);
            if (m_request.form && fittedLineEnds(count)) {
                return;
            }
            if (tokens >= 2) {
                const float r = m_random.next();
                m_current = m_tokens.token(line, lineText,
                                           drawPosition(tokens - 1, m_parameters.breadth, r));
                // After a composite phrase the line text counts as empty: no end marker in it.
                bool composite = false;
                if (const auto parts = splitComposite(m_current)) {
                    write(parts->first);
                    m_current = parts->second;
                    m_previous = {};
                    composite = true;
                    ++count;
                }
                if (!composite && count > m_budget && lineHoldsEndMarker(line, lineText)) {
                    m_current = kEndMarker;
                }
            }
            if (sameText(m_table, m_current, m_previous) ||
                sameText(m_table, m_current, kEndMarker)) {
                return;
            }
            write(m_current);
            markPhraseEnd();
            m_previous = m_current;
            ++count;
        }
    }

    // A long line is searched once; the walk may come back to it at every step.
    bool lineHoldsEndMarker(std::size_t line, std::string_view text)
    {
        if (!m_tokens.isLong(text)) {
            return holdsEndMarker(m_table, text);
        }
        const auto found = m_longHoldsEndMarker.find(line);
        if (found != m_longHoldsEndMarker.end()) {
            return found->second;
        }
        return m_longHoldsEndMarker.emplace(line, holdsEndMarker(m_table, text)).first->second;
    }

    const Table& m_table;
    const BasicPhraseIndex<Table>& m_index;
    const PoemParameters& m_parameters;
    RandomSource& m_random;
    const PoemRequest& m_request;
    std::vector<std::size_t> m_firstStarts; // positions in the start list

    // A fitted line: where it begins in the poem, how far it came, the lines taken before it.
    enum class LineFit
    {
        Open,
        Taken,
        Dropped,
    };
    std::size_t m_verse = 0;
    std::size_t m_lineStart = 0;
    LineFit m_fit = LineFit::Open;
    std::vector<std::string> m_verseLines;

    std::string m_poem;
    std::string m_piece;
    std::string_view m_current;
    std::string_view m_previous;
    std::int16_t m_budget = 0;
    std::size_t m_startLine = 0;
    std::size_t m_startCount = 0;
    LineTokens m_tokens;
    std::unordered_map<std::size_t, bool> m_longHoldsEndMarker;
};

} // namespace

std::string GeneratePoem(const std::filesystem::path& phraseFile, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request)
{
    const PhraseBytes table = PhraseBytes::load(phraseFile);
    return GeneratePoem(table, parameters, random, request);
}

std::string GeneratePoem(const std::filesystem::path& phraseFile, PhraseFileCache& cache,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemRequest& request)
{
    cache.read(phraseFile);
    return GeneratePoem(cache.table(), cache.index(), parameters, random, request);
}

std::string GeneratePoem(const PhraseTable& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request)
{
    const PhraseIndex index(table);
    random.reseed();
    return Walk<PhraseTable>(table, index, parameters, random, request).run();
}

std::string GeneratePoem(const PhraseBytes& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request)
{
    const PhraseBytesIndex index(table);
    return GeneratePoem(table, index, parameters, random, request);
}

std::string GeneratePoem(const PhraseBytes& table, const PhraseBytesIndex& index,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemRequest& request)
{
    random.reseed();
    return Walk<PhraseBytes>(table, index, parameters, random, request).run();
}

} // namespace utahako
