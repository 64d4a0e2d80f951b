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
#include "text/text.h"

namespace utahako {
namespace {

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

std::string quotedList(const std::vector<std::string>& texts)
{
    std::string list;
    for (const std::string& text : texts) {
        list += (list.empty() ? "「" : "、「") + text + "」";
    }
    return list;
}

template <class Table> class Walk
{
public:
    Walk(const Table& table, const BasicPhraseIndex<Table>& index, const PoemParameters& parameters,
         RandomSource& random, const PoemShape& shape)
        : m_table(table)
        , m_index(index)
        , m_parameters(parameters)
        , m_random(random)
        , m_shape(shape)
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
        if (!m_shape.start.empty()) {
            findFirstStarts();
        }
        drawStart(true);
        if (m_shape.verses) {
            for (std::size_t verse = 0; verse < m_shape.verseCount; ++verse) {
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

    void findFirstStarts()
    {
        const std::string_view startText = m_table.slot(m_startLine);
        std::vector<std::string> phrases;
        for (std::size_t k = 1; k < m_startCount; ++k) {
            phrases.push_back(writtenText(m_table, m_tokens.token(m_startLine, startText, k)));
        }
        for (const std::size_t i : startPhrasesFor(phrases, m_shape.start)) {
            m_firstStarts.push_back(i + 1);
        }
        if (!m_firstStarts.empty()) {
            return;
        }
        const std::vector<std::string> nearest = nearestStartPhrases(phrases, m_shape.start);
        if (nearest.empty()) {
            throw GenerationError(GenerationError::Kind::NoMatchingStart,
                                  {MessageId::NoMatchingStart, {m_shape.start}});
        }
        throw GenerationError(
            GenerationError::Kind::NoMatchingStart,
            {MessageId::NoMatchingStartNearest, {m_shape.start, quotedList(nearest)}});
    }

    // The same walk as any line, drawn again from a new start phrase until the test takes it.
    void fittingVerseLine(std::size_t verse)
    {
        for (std::uint32_t draw = 0; draw < m_shape.maxDraws; ++draw) {
            const std::size_t mark = m_poem.size();
            verseLine();
            if (m_shape.verses->fits(verse, std::string_view(m_poem).substr(mark))) {
                write("\r\n");
                drawStart(false);
                return;
            }
            m_poem.resize(mark);
            drawStart(verse == 0);
        }
        throw GenerationError(GenerationError::Kind::ShapeUnreachable,
                              {MessageId::VerseNotFound,
                               {std::to_string(verse + 1), m_shape.verses->requirement(verse),
                                std::to_string(m_shape.maxDraws)}});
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
        drawBudget();
        std::int32_t count = 1;

        while (count < kMaxPhrasesPerLine) {
            const auto line = static_cast<std::size_t>(m_index.lookup(m_current));
            const std::string_view lineText = m_table.slot(line);
            const std::size_t tokens = m_tokens.count(line, lineText);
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
    const PoemShape& m_shape;
    std::vector<std::size_t> m_firstStarts; // positions in the start list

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
                         RandomSource& random, const PoemShape& shape)
{
    const PhraseBytes table = PhraseBytes::load(phraseFile);
    return GeneratePoem(table, parameters, random, shape);
}

std::string GeneratePoem(const std::filesystem::path& phraseFile, PhraseFileCache& cache,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemShape& shape)
{
    cache.read(phraseFile);
    random.reseed();
    return Walk<PhraseBytes>(cache.table(), cache.index(), parameters, random, shape).run();
}

std::string GeneratePoem(const PhraseTable& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemShape& shape)
{
    const PhraseIndex index(table);
    random.reseed();
    return Walk<PhraseTable>(table, index, parameters, random, shape).run();
}

std::string GeneratePoem(const PhraseBytes& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemShape& shape)
{
    const PhraseBytesIndex index(table);
    random.reseed();
    return Walk<PhraseBytes>(table, index, parameters, random, shape).run();
}

std::string GeneratePoem(const PhraseBytes& table, const PhraseBytesIndex& index,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemShape& shape)
{
    random.reseed();
    return Walk<PhraseBytes>(table, index, parameters, random, shape).run();
}

} // namespace utahako
