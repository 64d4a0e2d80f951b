#include "generator/check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "generator/line_tokens.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/walk_rules.h"
#include "text/cp932.h"
#include "text/piece_decoder.h"
#include "text/utf8.h"
#include "text/utf8_vector.h"

namespace utahako {
namespace {

constexpr std::size_t kListLimit = kCheckListLimit;

// Equal bytes are equal texts; where two tokens are compared only to pass over repeats, bytes
// that differ but read the same merely cost the repeat its shortcut.
bool sameText(std::string_view a, std::string_view b)
{
    return sameShortText(a, b);
}

// What check does with text, for a table of decoded lines and for one of bytes: over bytes,
// phrases compare and hash as the texts they read as, and are decoded only for the report.
const PieceDecoder& decoderOf(const PhraseTable&)
{
    static const PieceDecoder decoded = PieceDecoder::forDecodedText();
    return decoded;
}

const PieceDecoder& decoderOf(const PhraseBytes& table)
{
    return table.decoder();
}

// Phrases that are no key, by their text.
struct PhraseHash
{
    const PieceDecoder* decoder;
    std::size_t operator()(std::string_view text) const { return decoder->hash(text); }
};

struct PhraseEqual
{
    const PieceDecoder* decoder;
    bool operator()(std::string_view a, std::string_view b) const { return decoder->equal(a, b); }
};

// A token of a line, and whether it holds a tab and so may be a composite phrase.
struct Token
{
    std::string_view text;
    bool tab = false;

    std::optional<Composite> composite() const { return tab ? splitComposite(text) : std::nullopt; }
};

// Calls visit(token, position) for each token of the text cut at spaces, the key at position 0;
// the empty text has none. Nothing is kept, so a line of many megabytes costs no list of tokens.
// Spaces are found eight bytes at a time, and tabs looked for token by token only in a line that
// holds one. Where a token repeats the one before, the copies that follow it without a break are
// counted in one go and handed to repeat(count) instead: each would be the same token again.
template <typename Visit, typename Repeat>
void forEachToken(std::string_view text, Visit&& visit, Repeat&& repeat)
{
    if (text.empty()) {
        return;
    }
    const bool tabs = text.find('\t') != std::string_view::npos;
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;
    std::optional<std::string_view> previous;
    for (std::size_t position = 0;; ++position) {
        const std::size_t space = findSpace(text, start);
        const std::string_view token(data + start, space - start);
        visit(Token{token, tabs && token.find('\t') != std::string_view::npos}, position);
        if (space == size) {
            return;
        }
        std::size_t next = space + 1;
        if (previous && sameText(*previous, token)) {
            // The text goes on as the token and its space over and over for as long as each
            // byte equals the one a period before.
            const std::size_t period = token.size() + 1;
            std::size_t at = next;
            while (at + 8 <= size && loadWord(data + at) == loadWord(data + at - period)) {
                at += 8;
            }
            while (at < size && data[at] == data[at - period]) {
                ++at;
            }
            const std::size_t copies = (at - next) / period;
            if (copies > 0) {
                repeat(copies);
                position += copies;
                next += copies * period;
            }
        }
        previous = token;
        start = next;
    }
}

// Where nothing needs doing for a token seen again.
constexpr auto kNothingForRepeats = [](std::size_t) {
};

// Finds the breadths at which a verse line can grow without end.
//
// At the start of every walk step the phrase written last is the current phrase p, so the step
// depends on p alone: the line L that the index gives for p and the positions 1 to kmax(B) of
// L's successors that breadth B lets a draw reach. The step ends the verse line when L has no
// successor (a dead end), or when the drawn successor s
//  - is "EOS", or is p again,
//  - is composite and its second part is empty or "EOS",
//  - is not composite while the budget is used up and L's text contains "EOS".
// Otherwise the walk goes on from s, or from the second part of a composite s.
//
// Every step writes a phrase, so a line that does not end soon passes its budget, and from then
// on the last rule holds. A line can therefore run on for ever exactly when the walk can reach
// from a start phrase (through any draw that goes on while the budget lasts) a phrase from which
// no sequence of draws after the budget leads to an ending draw: every draw from there goes on,
// to another such phrase. The walk that reaches one never ends. Where an ending draw stays within
// reach the line ends with certainty, however long it may circle first; such circles are
// ordinary in phrase files and are not reported. A wider breadth can add ending draws as well as
// circles; it only ever adds draws, so each breadth adds the draws it opens to what the narrower
// ones found, and nothing is found twice.
template <class Table> class EndlessWalkFinder
{
public:
    EndlessWalkFinder(const Table& table, const BasicPhraseIndex<Table>& index)
        : m_table(table)
        , m_decoder(decoderOf(table))
        , m_index(index)
        , m_lines(std::max<std::size_t>(table.lineCount(), 1))
        , m_keyIds(table.lineCount(), 0)
    {
    }

    // startLine: the text of the start line, whose tokens after the key are the start list.
    EndlessWalk find(std::string_view startLine)
    {
        return breadthsWithCircles(startPhraseIds(startLine));
    }

    // Reads a line the walk can use, as it will be walked; phrases that are no key and that the
    // line is the first to list go to missing.
    void prepare(std::uint32_t slot, std::vector<MissingLine>& missing)
    {
        m_missing = &missing;
        m_missingLine = slot;
        line(slot);
        m_missing = nullptr;
    }

    // Whether a line holds an empty phrase before its last: a leading space is not counted.
    bool emptyBeforeLast(std::uint32_t slot) { return line(slot).emptyBeforeLast; }

private:
    // Each start phrase once, in the order of first appearance: reaching one again adds nothing.
    std::vector<std::uint32_t> startPhraseIds(std::string_view startLine)
    {
        std::vector<std::uint32_t> startIds;
        std::vector<char> isStart;
        std::string_view previous;
        forEachToken(
            startLine,
            [&](Token start, std::size_t position) {
                // The same phrase again is the same start.
                if (position == 0 ||
                    (position > 1 && !start.tab && sameText(start.text, previous))) {
                    return;
                }
                previous = start.tab ? std::string_view() : start.text;
                const auto composite = start.composite();
                const std::uint32_t id = phraseId(composite ? composite->second : start.text);
                if (id >= isStart.size()) {
                    isStart.resize(m_phrases.size(), 0);
                }
                if (!isStart[id]) {
                    isStart[id] = 1;
                    startIds.push_back(id);
                }
            },
            kNothingForRepeats);
        return startIds;
    }

    // What drawing a successor position does.
    struct Draw
    {
        enum Kind : std::uint8_t
        {
            Ends,      // EOS, or a composite whose second part is empty or EOS
            Composite, // goes on from the second part, whatever the count
            Plain,     // goes on, unless the budget is used up and the line holds EOS
        };
        Draw(Kind kind, std::uint32_t next)
            : bits(next << 2 | kind)
        {
        }
        Kind kind() const { return static_cast<Kind>(bits & 3); }
        std::uint32_t next() const { return bits >> 2; }
        static_assert(PhraseTable::kMaxFileBytes < (std::uintmax_t{1} << 30),
                      "a phrase number and a position fit 30 bits");

        // The phrase it goes on from, and the kind in the low two bits: a file within its
        // 64 MiB has fewer than 2^30 phrases, and a draw in 4 bytes keeps millions of them small.
        std::uint32_t bits;
    };

    // The draws of every line one after another, in the order the lines were read, and the
    // positions of those lines' draws where they are not simply 1, 2, 3 and so on.
    static constexpr std::uint32_t kDense = 0xFFFFFFFF;
    struct Line
    {
        // Each different draw once, at its first position, in the order of those positions:
        // a breadth reaching position w reaches exactly the draws up to w. A line of millions
        // of successors keeps only as many draws as it has different phrases.
        std::uint32_t firstDraw = 0;      // in m_draws
        std::uint32_t drawCount = 0;      //
        std::uint32_t positions = kDense; // in m_positions, or kDense: draw k at k + 1
        std::uint32_t successors = 0;     // m
        bool prepared = false;
        bool holdsEndMarker = false;
        bool emptyBeforeLast = false; // two spaces in a row
    };

    Draw drawOf(const Line& entry, std::size_t k) const { return m_draws[entry.firstDraw + k]; }
    std::size_t positionOf(const Line& entry, std::size_t k) const
    {
        return entry.positions == kDense ? k + 1 : m_positions[entry.positions + k];
    }

    struct Phrase
    {
        std::string_view text() const { return {data, size}; }

        const char* data;
        std::uint32_t size; // a file within its 64 MiB
        std::uint32_t line;
    };

    // A phrase's bytes as first met, by their size and first eight bytes, which most phrases do
    // not go beyond: found again without reading the file where they stand.
    struct Known
    {
        std::uint64_t head = 0; // zero after the end
        std::uint32_t size = 0;
        std::uint32_t phrase = 0; // plus 1, or 0 for a free entry
    };

    static std::uint64_t headOf(std::string_view text)
    {
        if (text.size() >= 8) {
            return loadWord(text.data());
        }
        std::uint64_t head = 0;
        if (!text.empty()) {
            std::memcpy(&head, text.data(), text.size());
        }
        return head;
    }

    std::uint32_t phraseId(std::string_view text)
    {
        // Long lines often repeat a phrase right after itself.
        if (m_lastId && sameText(text, m_lastText)) {
            return *m_lastId;
        }
        m_lastText = text;
        // Phrases met before are found again by their bytes, through a hash cheaper than the
        // index's search; only bytes not met before are looked up as text.
        const std::size_t mask = m_byBytes.size() - 1;
        const std::uint64_t head = headOf(text);
        const auto size = static_cast<std::uint32_t>(text.size());
        std::size_t at = hashShortText(text) & mask;
        for (; m_byBytes[at].phrase != 0; at = (at + 1) & mask) {
            const Known& known = m_byBytes[at];
            if (known.head == head && known.size == size &&
                (size <= 8 || sameText(m_phrases[known.phrase - 1].text(), text))) {
                m_lastId = known.phrase - 1;
                return *m_lastId;
            }
        }
        const std::uint32_t id = lookUpPhrase(text);
        m_lastId = id;
        // Other bytes of a text met before are looked up as text each time: they are rare.
        if (m_phrases[id].text() == text) {
            m_byBytes[at] = {head, size, id + 1};
            if (++m_byBytesCount * 2 > m_byBytes.size()) {
                growByBytes();
            }
        }
        return id;
    }

    // The table of phrases by their bytes twice as wide, kept at most half full.
    void growByBytes()
    {
        std::vector<Known> wider(m_byBytes.size() * 2);
        const std::size_t mask = wider.size() - 1;
        for (const Known& known : m_byBytes) {
            if (known.phrase == 0) {
                continue;
            }
            std::size_t at = hashShortText(m_phrases[known.phrase - 1].text()) & mask;
            while (wider[at].phrase != 0) {
                at = (at + 1) & mask;
            }
            wider[at] = known;
        }
        m_byBytes = std::move(wider);
    }

    std::uint32_t lookUpPhrase(std::string_view text)
    {
        // A key is known by its line, through the index's own hash; other phrases by their text.
        const std::int32_t keyLine = m_index.lineOf(text);
        if (keyLine >= 0) {
            std::uint32_t& id = m_keyIds[static_cast<std::size_t>(keyLine)];
            if (id == 0) {
                m_phrases.push_back({text.data(), static_cast<std::uint32_t>(text.size()),
                                     static_cast<std::uint32_t>(keyLine)});
                id = static_cast<std::uint32_t>(m_phrases.size());
            }
            return id - 1;
        }
        const auto [it, added] =
            m_phraseIds.try_emplace(text, static_cast<std::uint32_t>(m_phrases.size()));
        if (added) {
            // No key: the walk goes on from line 0.
            m_phrases.push_back({text.data(), static_cast<std::uint32_t>(text.size()), 0});
            // The end marker and the empty phrase end a verse line or are reported on their own.
            if (m_missing && !text.empty() && text != kEndMarker) {
                m_missing->push_back({m_decoder.decode(text), m_missingLine});
            }
        }
        return it->second;
    }

    const Line& line(std::uint32_t slot)
    {
        Line& entry = m_lines[slot];
        if (!entry.prepared) {
            entry = readLine(slot, m_table.slot(slot));
        }
        return entry;
    }

    // A line's draws in the order the walk meets them, and what else the report asks of it.
    Line readLine(std::uint32_t slot, std::string_view text)
    {
        Line entry;
        entry.firstDraw = static_cast<std::uint32_t>(m_draws.size());
        m_linePositions.clear();
        // Phrases already among this line's draws, by kind: the slot plus 1 of the line that
        // last took them.
        const auto stamp = static_cast<std::uint32_t>(slot + 1);
        bool ends = false;
        bool lastEmpty = false;
        std::string_view previous; // the plain phrase before, or nothing
        forEachToken(
            text,
            [&](Token token, std::size_t position) {
                if (position == 0) {
                    return;
                }
                entry.successors = static_cast<std::uint32_t>(position);
                entry.emptyBeforeLast = entry.emptyBeforeLast || lastEmpty;
                lastEmpty = token.text.empty();
                // Long lines often repeat a phrase right after itself, which adds no draw.
                if (position > 1 && !token.tab && sameText(token.text, previous)) {
                    return;
                }
                previous = token.tab ? std::string_view() : token.text;
                addDraw(token, position, stamp, ends);
            },
            [&](std::size_t copies) {
                // Each copy would only move the count on, the token being the one seen last.
                entry.successors += static_cast<std::uint32_t>(copies);
                entry.emptyBeforeLast = entry.emptyBeforeLast || lastEmpty;
            });
        entry.prepared = true;
        entry.holdsEndMarker = m_decoder.contains(text, kEndMarker);
        entry.drawCount = static_cast<std::uint32_t>(m_draws.size() - entry.firstDraw);
        for (std::size_t k = 0; k < m_linePositions.size(); ++k) {
            if (m_linePositions[k] != k + 1) {
                entry.positions = static_cast<std::uint32_t>(m_positions.size());
                m_positions.insert(m_positions.end(), m_linePositions.begin(),
                                   m_linePositions.end());
                break;
            }
        }
        return entry;
    }

    // The draw of the token at position, unless the line has the same draw already: one that
    // ends the line once, each phrase it goes on from once for each kind.
    void addDraw(Token token, std::size_t position, std::uint32_t stamp, bool& ends)
    {
        const auto composite = token.composite();
        const bool ending = composite ? composite->second.empty() || composite->second == kEndMarker
                                      : token.text == kEndMarker;
        if (ending) {
            if (!ends) {
                ends = true;
                m_draws.emplace_back(Draw::Ends, 0);
                m_linePositions.push_back(static_cast<std::uint32_t>(position));
            }
            return;
        }
        const typename Draw::Kind kind = composite ? Draw::Composite : Draw::Plain;
        const std::uint32_t next = phraseId(composite ? composite->second : token.text);
        std::vector<std::uint32_t>& taken = kind == Draw::Plain ? m_plainTaken : m_compositeTaken;
        if (next >= taken.size()) {
            taken.resize(m_phrases.size(), 0);
        }
        if (taken[next] != stamp) {
            taken[next] = stamp;
            m_draws.emplace_back(kind, next);
            m_linePositions.push_back(static_cast<std::uint32_t>(position));
        }
    }

    // The breadths at which some reachable phrase cannot end the line, and the first circle.
    EndlessWalk breadthsWithCircles(const std::vector<std::uint32_t>& starts)
    {
        linkBackwards(reachableAt(kMaxBreadth, starts));
        for (const std::uint32_t start : starts) {
            reach(start);
        }
        EndlessWalk result;
        for (int breadth = kMinBreadth; breadth <= kMaxBreadth; ++breadth) {
            widenTo(breadth);
            if (m_reachedCount == m_endingCount) {
                continue;
            }
            result.breadths.push_back(breadth);
            if (result.circle.empty()) {
                for (const std::uint32_t phrase : circleFrom(firstTrappedAt(breadth, starts))) {
                    result.circle.push_back(m_decoder.decode(m_phrases[phrase].text()));
                }
            }
        }
        return result;
    }

    // The largest successor position of the line that a draw at this breadth can give.
    static std::size_t widestAt(const Line& entry, int breadth)
    {
        return entry.successors == 0 ? 0 : widestPosition(entry.successors, breadth);
    }

    // Whether drawing this from the phrase ends the verse line once the budget is used up:
    // the end marker, or a plain phrase from a line holding EOS, or the phrase itself again.
    static bool endsAfterBudget(std::uint32_t phrase, const Line& entry, Draw draw)
    {
        return draw.kind() == Draw::Ends ||
               (draw.kind() == Draw::Plain && (entry.holdsEndMarker || draw.next() == phrase));
    }

    // The phrases the walk can reach, in the order it can first reach them.
    std::vector<std::uint32_t> reachableAt(int breadth, const std::vector<std::uint32_t>& starts)
    {
        std::vector<std::uint32_t> reachable;
        std::vector<char> seen(m_phrases.size(), 0);
        auto visit = [&](std::uint32_t phrase) {
            if (phrase >= seen.size()) {
                seen.resize(m_phrases.size(), 0);
            }
            if (!seen[phrase]) {
                seen[phrase] = 1;
                reachable.push_back(phrase);
            }
        };
        for (const std::uint32_t start : starts) {
            visit(start);
        }
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            const Line& entry = line(m_phrases[reachable[i]].line);
            const std::size_t widest = widestAt(entry, breadth);
            for (std::size_t k = 0; k < entry.drawCount && positionOf(entry, k) <= widest; ++k) {
                const Draw draw = drawOf(entry, k);
                if (draw.kind() != Draw::Ends) {
                    visit(draw.next());
                }
            }
        }
        return reachable;
    }

    // For every onward draw the widest breadth can make, the phrase it is drawn from and the
    // narrowest breadth that opens it, listed by the phrase drawn: one list after another in one
    // array, its room counted first. The lines of the reachable phrases are prepared, so no
    // phrase is added from here on.
    void linkBackwards(const std::vector<std::uint32_t>& reachable)
    {
        const std::size_t count = m_phrases.size();
        m_beforeStart.assign(count + 1, 0);
        auto onward = [&](std::uint32_t phrase, auto&& take) {
            const Line& entry = line(m_phrases[phrase].line);
            std::array<std::size_t, kMaxBreadth + 1> widest{};
            for (int breadth = kMinBreadth; breadth <= kMaxBreadth; ++breadth) {
                widest[static_cast<std::size_t>(breadth)] = widestAt(entry, breadth);
            }
            std::size_t opensAt = kMinBreadth;
            for (std::size_t k = 0; k < entry.drawCount; ++k) {
                const std::size_t position = positionOf(entry, k);
                if (position > widest[kMaxBreadth]) {
                    break;
                }
                const Draw draw = drawOf(entry, k);
                if (!endsAfterBudget(phrase, entry, draw)) {
                    while (widest[opensAt] < position) {
                        ++opensAt;
                    }
                    take(draw.next(), static_cast<int>(opensAt));
                }
            }
        };
        for (const std::uint32_t phrase : reachable) {
            onward(phrase, [&](std::uint32_t next, int) { ++m_beforeStart[next + 1]; });
        }
        for (std::size_t i = 1; i <= count; ++i) {
            m_beforeStart[i] += m_beforeStart[i - 1];
        }
        m_before.resize(m_beforeStart[count]);
        std::vector<std::uint32_t> fill(m_beforeStart.begin(), m_beforeStart.end() - 1);
        for (const std::uint32_t phrase : reachable) {
            onward(phrase, [&](std::uint32_t next, int opensAt) {
                m_before[fill[next]++] = DrawFrom(phrase, opensAt);
            });
        }
        m_reachedBefore.assign(count, 0);
        m_opened.assign(count, 0);
        m_ending.assign(count, 0);
    }

    // Takes a phrase into the walk's reach; one whose line has no successor ends at once.
    void reach(std::uint32_t phrase)
    {
        if (m_reachedBefore[phrase]) {
            return;
        }
        m_reachedBefore[phrase] = 1;
        ++m_reachedCount;
        if (line(m_phrases[phrase].line).successors == 0) {
            markEnding(phrase);
        }
        waitForNextDraw(phrase, m_breadth);
    }

    // Puts the phrase in the list of the narrowest breadth, from this one on, that opens its
    // next draw: each breadth then visits only the phrases it adds draws to.
    void waitForNextDraw(std::uint32_t phrase, int from)
    {
        const Line& entry = line(m_phrases[phrase].line);
        const std::uint32_t opened = m_opened[phrase];
        if (opened == entry.drawCount) {
            return;
        }
        const std::size_t position = positionOf(entry, opened);
        for (int breadth = from; breadth <= kMaxBreadth; ++breadth) {
            if (widestAt(entry, breadth) >= position) {
                m_waiting[static_cast<std::size_t>(breadth)].push_back(phrase);
                return;
            }
        }
    }

    // Opens the draws this breadth adds to the reachable phrases, and to the phrases they reach.
    // A wider breadth only adds draws, so what a narrower one found still holds.
    void widenTo(int breadth)
    {
        m_breadth = breadth;
        std::vector<std::uint32_t>& waiting = m_waiting[static_cast<std::size_t>(breadth)];
        // Reaching a phrase can add to the list while it is read.
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            const std::uint32_t phrase = waiting[i];
            const Line& entry = line(m_phrases[phrase].line);
            const std::size_t widest = widestAt(entry, breadth);
            std::uint32_t& opened = m_opened[phrase];
            for (; opened < entry.drawCount && positionOf(entry, opened) <= widest; ++opened) {
                openDraw(phrase, entry, drawOf(entry, opened));
            }
            waitForNextDraw(phrase, breadth + 1);
        }
        waiting = {};
    }

    // While the budget lasts every draw but the end marker goes on, so its phrase is reached
    // even where the draw would end the line later.
    void openDraw(std::uint32_t phrase, const Line& entry, Draw draw)
    {
        if (draw.kind() != Draw::Ends) {
            reach(draw.next());
        }
        if (endsAfterBudget(phrase, entry, draw) || m_ending[draw.next()]) {
            markEnding(phrase);
        }
    }

    // The phrase can end the line, and so can every phrase with an open draw to it, and so on
    // backwards. A reached phrase's draws that this breadth opens count as open before their
    // turn: they are all open by the end of it, and what can end the line then is the same.
    void markEnding(std::uint32_t phrase)
    {
        if (m_ending[phrase]) {
            return;
        }
        std::vector<std::uint32_t>& pending = m_pendingEnding;
        pending.push_back(phrase);
        m_ending[phrase] = 1;
        ++m_endingCount;
        while (!pending.empty()) {
            const std::uint32_t later = pending.back();
            pending.pop_back();
            for (std::uint32_t k = m_beforeStart[later]; k < m_beforeStart[later + 1]; ++k) {
                const DrawFrom from = m_before[k];
                const std::uint32_t earlier = from.phrase();
                if (from.opensAt() <= m_breadth && m_reachedBefore[earlier] && !m_ending[earlier]) {
                    m_ending[earlier] = 1;
                    ++m_endingCount;
                    pending.push_back(earlier);
                }
            }
        }
    }

    // The first phrase, in the order the walk at this breadth first reaches them, that cannot
    // end the line.
    std::uint32_t firstTrappedAt(int breadth, const std::vector<std::uint32_t>& starts)
    {
        const std::vector<std::uint32_t> reachable = reachableAt(breadth, starts);
        return *std::find_if(reachable.begin(), reachable.end(),
                             [&](std::uint32_t phrase) { return !m_ending[phrase]; });
    }

    // Every onward draw from a phrase that cannot end leads to another such phrase, so following
    // first draws from one must come round.
    std::vector<std::uint32_t> circleFrom(std::uint32_t phrase)
    {
        std::vector<std::uint32_t> path;
        std::unordered_map<std::uint32_t, std::size_t> position;
        while (!position.contains(phrase)) {
            position[phrase] = path.size();
            path.push_back(phrase);
            phrase = drawOf(line(m_phrases[phrase].line), 0).next();
        }
        std::vector<std::uint32_t> circle(
            path.begin() + static_cast<std::ptrdiff_t>(position[phrase]), path.end());
        circle.push_back(phrase);
        return circle;
    }

    const Table& m_table;
    const PieceDecoder& m_decoder;
    const BasicPhraseIndex<Table>& m_index;
    std::vector<Line> m_lines;
    std::vector<Draw> m_draws;
    std::vector<std::uint32_t> m_positions;
    std::vector<std::uint32_t> m_linePositions; // of the line being read
    std::vector<std::uint32_t> m_keyIds;        // by a key's line: its phrase plus 1, or 0
    std::unordered_map<std::string_view, std::uint32_t, PhraseHash, PhraseEqual> m_phraseIds{
        0, PhraseHash{&m_decoder}, PhraseEqual{&m_decoder}}; // no key
    std::vector<Phrase> m_phrases;

    std::vector<std::uint32_t> m_plainTaken;
    std::vector<std::uint32_t> m_compositeTaken;
    // The breadths' analysis, one breadth after another.
    // The phrase above four bits of the breadth: a file within its 64 MiB has fewer than 2^28.
    struct DrawFrom
    {
        static_assert(kMaxBreadth < 16 && PhraseTable::kMaxFileBytes < (std::uintmax_t{1} << 27),
                      "a phrase and a breadth fit 32 bits");
        DrawFrom() = default;
        DrawFrom(std::uint32_t phrase, int opensAt)
            : bits(phrase << 4 | static_cast<std::uint32_t>(opensAt))
        {
        }
        std::uint32_t phrase() const { return bits >> 4; }
        int opensAt() const { return static_cast<int>(bits & 15); }

        std::uint32_t bits = 0;
    };
    std::vector<std::uint32_t> m_beforeStart; // where each phrase's list starts in m_before
    std::vector<DrawFrom> m_before;
    std::vector<char> m_reachedBefore; // by phrase: reached at this breadth or a narrower one
    std::size_t m_reachedCount = 0;
    int m_breadth = kMinBreadth; // the breadth whose draws are being opened
    // By breadth: the phrases whose next draw it opens.
    std::array<std::vector<std::uint32_t>, kMaxBreadth + 1> m_waiting;
    std::vector<std::uint32_t> m_opened; // by phrase: how many of its draws are open
    std::vector<char> m_ending;          // by phrase: can end the line after the budget
    std::size_t m_endingCount = 0;
    std::vector<std::uint32_t> m_pendingEnding; // marked, their earlier phrases not yet
    std::string_view m_lastText;
    std::optional<std::uint32_t> m_lastId;
    // Open addressing by the hash of the bytes; a power of two wide.
    std::vector<Known> m_byBytes = std::vector<Known>(std::size_t{1} << 12);
    std::size_t m_byBytesCount = 0;
    std::vector<MissingLine>* m_missing = nullptr; // while the lines are read in turn
    std::size_t m_missingLine = 0;
};

// Two spaces in a row. Searching for the pair stops at every space, which on a line of short
// phrases is every few bytes.
bool holdsDoubleSpace(std::string_view text)
{
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] == ' ' && text[at - 1] == ' ') {
            return true;
        }
    }
    return false;
}

// The NUL bytes of a text, and whether it holds another control character: below 0x20 but tab
// and LF, DEL, or, in UTF-8, U+0080 to U+009F (C2 80 to C2 9F, which are whole wherever they
// stand, so that broken UTF-8 is read right in its bytes). Words without such a byte are passed
// over eight bytes at a time.
struct Controls
{
    std::size_t nuls = 0;
    bool others = false;
};

Controls controlsIn(std::string_view text, bool utf8)
{
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    // Not 0 when a byte of the word is 0 (and then perhaps for the bytes above it too).
    auto zeroes = [](std::uint64_t word) {
        return (word - kEach) & ~word & kHigh;
    };
    Controls found;
    auto byte = [&](std::size_t at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == 0) {
            ++found.nuls;
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F ||
                   (utf8 && c == 0xC2 && at + 1 < text.size() &&
                    (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0x80)) {
            found.others = true;
        }
    };
    if (findControlBlocks(text, [&](std::size_t block) {
            for (std::size_t k = block; k < block + 32 && k < text.size(); ++k) {
                byte(k);
            }
        })) {
        return found;
    }
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t word = loadWord(text.data() + at);
        // Bytes 00 to 1F, 7F and C2.
        if ((zeroes(word & (kEach * 0xE0)) | zeroes(word ^ (kEach * 0x7F)) |
             zeroes(word ^ (kEach * 0xC2))) != 0) {
            for (std::size_t k = 0; k < 8; ++k) {
                byte(at + k);
            }
        }
    }
    for (; at < text.size(); ++at) {
        byte(at);
    }
    return found;
}

// "<TAB>" in any case, as a how-to writes a tab that the author then typed out.
bool holdsTabText(std::string_view text)
{
    constexpr std::string_view kTab = "<tab>";
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        const std::string_view candidate = text.substr(at, kTab.size());
        if (std::equal(
                candidate.begin(), candidate.end(), kTab.begin(), kTab.end(), [](char a, char b) {
                    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
                })) {
            return true;
        }
    }
    return false;
}

// The start line's phrases: how many, and the first of them for the list.
void listStartPhrases(std::string_view startLine, const PieceDecoder& decoder, CheckReport& report)
{
    std::string_view last;
    forEachToken(
        startLine,
        [&](Token start, std::size_t position) {
            if (position == 0) {
                return;
            }
            ++report.startPhraseCount;
            if (report.startPhrases.size() < kListLimit) {
                report.startPhrases.push_back(decoder.decode(start.text));
            }
            last = start.text;
        },
        [&](std::size_t copies) {
            report.startPhraseCount += copies;
            for (std::size_t k = 0; k < copies && report.startPhrases.size() < kListLimit; ++k) {
                report.startPhrases.push_back(decoder.decode(last));
            }
        });
}

// What a line reads as that its bytes do not show: how many bytes became U+FFFD, and whether a
// character is one of U+0080 to U+009F where controlsIn cannot see them.
struct Reading
{
    std::size_t undecodable = 0;
    bool c1 = false;
};

// Code page 932 bytes, read as decoding reads them. ASCII bytes are their own characters and no
// pair ends in one below 40, so words of ASCII are passed over and the rest read a character at a
// time.
Reading readCp932(std::string_view text)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    Reading found;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = at + text.size();
    while (at < end) {
        if (end - at >= 8 && (loadWord(reinterpret_cast<const char*>(at)) & kHigh) == 0) {
            at += 8;
            continue;
        }
        const unsigned char b = *at;
        if (b < 0x80) {
            ++at;
            continue;
        }
        const detail::Cp932Char c = detail::readCp932Char(at, end);
        at += c.length;
        if (!c.hasCharacter() || c.code == kReplacementCharacter) {
            ++found.undecodable;
        } else if (c.code >= 0x80 && c.code <= 0x9F) {
            found.c1 = true;
        }
    }
    return found;
}

// The bytes of UTF-8 that start no sequence, each of which reads as one U+FFFD.
std::size_t brokenUtf8Bytes(std::string_view text)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = at + text.size();
    std::size_t count = 0;
    while (at < end) {
        const std::size_t length = utf8SequenceLength(at, end);
        count += length == 0 ? 1 : 0;
        at += length == 0 ? 1 : length;
    }
    return count;
}

Reading readingOf(const PhraseTable& table, std::size_t i)
{
    return {table.undecodableBytes(i), false};
}

Reading readingOf(const PhraseBytes& table, std::size_t i)
{
    const std::string_view text = table.slot(i);
    const PieceDecoder& decoder = table.decoder();
    if (decoder.encoding() == Encoding::Cp932) {
        return readCp932(text);
    }
    if (decoder.repairsUtf8()) {
        return {brokenUtf8Bytes(text), false};
    }
    if (table.encoding() == Encoding::Cp932) {
        // Decoded whole already: code page 932 has no U+FFFD of its own.
        std::size_t count = 0;
        for (std::size_t at = text.find(kUtf8Replacement); at != std::string_view::npos;
             at = text.find(kUtf8Replacement, at + kUtf8Replacement.size())) {
            ++count;
        }
        return {count, false};
    }
    return {};
}

// Whether U+0080 to U+009F stand in the line's bytes as UTF-8 does.
bool c1InUtf8(const PhraseTable&)
{
    return true;
}

bool c1InUtf8(const PhraseBytes& table)
{
    return table.decoder().encoding() != Encoding::Cp932;
}

// What a line holds that no phrase file means to: line feeds, bytes the encoding could not
// read, NUL and other control characters, a written-out tab. Line feeds, NUL, the controls below
// 20 and DEL, and the written-out tab are ASCII, which stands for itself in every reading.
template <class Table>
void findStrayCharacters(const Table& table, std::size_t i, CheckReport& report)
{
    const std::string_view text = table.slot(i);
    if (text.find('\n') != std::string_view::npos) {
        report.bareLineFeedLines.push_back(i);
    }
    // Each byte that neither reading could take became one U+FFFD.
    const Reading reading = readingOf(table, i);
    if (reading.undecodable > 0) {
        report.undecodableLines.push_back(i);
        report.undecodableBytes += reading.undecodable;
    }
    if (text.empty()) {
        return;
    }
    Controls controls = controlsIn(text, c1InUtf8(table));
    controls.others = controls.others || reading.c1;
    if (controls.nuls > 0) {
        report.nulLines.push_back(i);
        report.nulBytes += controls.nuls;
    }
    if (controls.others) {
        report.controlLines.push_back(i);
    }
    if (holdsTabText(text)) {
        report.tabTextLines.push_back(i);
    }
}

// A line ending in a space, or holding an empty phrase before its last. The walk's lines are cut
// already; a shadowed line is never walked and is only searched for two spaces.
template <class Finder>
void findEmptyPhrases(std::string_view text, std::size_t i, bool shadowed, Finder& finder,
                      CheckReport& report)
{
    if (text.back() == ' ') {
        report.trailingSpaceLines.push_back(i);
    } else if (text.front() == ' ' ||
               (shadowed ? holdsDoubleSpace(text)
                         : finder.emptyBeforeLast(static_cast<std::uint32_t>(i)))) {
        report.emptyPhraseLines.push_back(i);
    }
}

// Repeated keys, each listed once with every later line that holds it. Keys that read the same
// share their first line, which stands for them.
class RepeatedKeys
{
public:
    explicit RepeatedKeys(std::vector<RepeatedKey>& list)
        : m_list(list)
    {
    }

    void add(std::string_view key, const PieceDecoder& decoder, std::size_t firstLine,
             std::size_t line)
    {
        const auto [it, added] = m_entries.try_emplace(firstLine, m_list.size());
        if (added) {
            m_list.push_back({decoder.decode(key), firstLine, {}});
        }
        m_list[it->second].shadowedLines.push_back(line);
    }

private:
    std::vector<RepeatedKey>& m_list;
    std::unordered_map<std::size_t, std::size_t> m_entries; // first line -> entry in m_list
};

// Every line's findings. Each line the walk can use is cut into phrases once, for the phrases
// missing here and for the walk's circles after.
template <class Table>
void findLineFaults(const Table& table, const BasicPhraseIndex<Table>& index,
                    EndlessWalkFinder<Table>& finder, CheckReport& report)
{
    RepeatedKeys repeated(report.repeatedKeys);
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        findStrayCharacters(table, i, report);
        const std::string_view text = table.slot(i);
        if (text.empty()) {
            continue;
        }
        const std::string_view key = text.substr(0, findSpace(text, 0));
        const auto firstLine = static_cast<std::size_t>(index.lookup(key));
        const bool shadowed = firstLine != i;
        if (!shadowed) {
            finder.prepare(static_cast<std::uint32_t>(i), report.missingLines);
        }
        findEmptyPhrases(text, i, shadowed, finder, report);
        if (shadowed) {
            repeated.add(key, decoderOf(table), firstLine, i);
        }
    }
    report.readsAsOneLine = table.lineCount() == 1 && !report.bareLineFeedLines.empty();
}

} // namespace

CheckVerdict CheckReport::verdict() const
{
    if (!usable()) {
        return CheckVerdict::Unusable;
    }
    return readsAsOneLine || !bareLineFeedLines.empty() || !tabTextLines.empty() ||
                   !trailingSpaceLines.empty() || undecodableBytes > 0 || nulBytes > 0 ||
                   !controlLines.empty()
               ? CheckVerdict::Suspicious
               : CheckVerdict::Usable;
}

namespace {

template <class Table> CheckReport checkTable(const Table& table)
{
    CheckReport report;
    const BasicPhraseIndex<Table> index(table);
    report.encoding = table.encoding();
    report.lineCount = table.lineCount();
    report.keyCount = index.keyCount();
    report.hasStartLine = index.contains(kEndMarker);
    report.startLine = static_cast<std::size_t>(index.lookup(kEndMarker));
    const std::string_view startLine = table.slot(report.startLine);
    listStartPhrases(startLine, decoderOf(table), report);

    EndlessWalkFinder<Table> finder(table, index);
    findLineFaults(table, index, finder, report);
    if (report.usable()) {
        report.endless = finder.find(startLine);
    }
    return report;
}

} // namespace

CheckReport checkPhraseTable(const PhraseTable& table)
{
    return checkTable(table);
}

CheckReport checkPhraseTable(const PhraseBytes& table)
{
    return checkTable(table);
}

} // namespace utahako
