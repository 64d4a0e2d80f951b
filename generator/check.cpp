#include "generator/check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "generator/line_tokens.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/walk_rules.h"
#include "text/utf8_vector.h"

namespace utahako {
namespace {

constexpr std::size_t kListLimit = kCheckListLimit;

bool sameText(std::string_view a, std::string_view b)
{
    return sameShortText(a, b);
}

// Phrases that are no key, by their text.
struct PhraseHash
{
    std::size_t operator()(std::string_view text) const
    {
        return static_cast<std::size_t>(hashShortText(text));
    }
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
// circles, so each breadth is examined on its own.
class EndlessWalkFinder
{
public:
    EndlessWalkFinder(const PhraseTable& table, const PhraseIndex& index)
        : m_table(table)
        , m_index(index)
        , m_lines(std::max<std::size_t>(table.lineCount(), 1))
        , m_keyIds(table.lineCount(), 0)
    {
    }

    // startLine: the text of the start line, whose tokens after the key are the start list.
    EndlessWalk find(std::string_view startLine)
    {
        // Each start phrase once, in the order of first appearance: reaching one again adds
        // nothing.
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
        EndlessWalk result;
        for (int breadth = kMinBreadth; breadth <= kMaxBreadth; ++breadth) {
            const std::vector<std::uint32_t> circle = circleAt(breadth, startIds);
            if (circle.empty()) {
                continue;
            }
            result.breadths.push_back(breadth);
            if (result.circle.empty()) {
                for (const std::uint32_t phrase : circle) {
                    result.circle.emplace_back(m_phrases[phrase].text);
                }
            }
        }
        return result;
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
    // What drawing a successor position does.
    struct Draw
    {
        enum Kind : std::uint8_t
        {
            Ends,      // EOS, or a composite whose second part is empty or EOS
            Composite, // goes on from the second part, whatever the count
            Plain,     // goes on, unless the budget is used up and the line holds EOS
        } kind;
        std::uint32_t next = 0;
        // The first position, from 1, that draws it; a file within its 64 MiB has fewer phrases.
        std::uint32_t position = 0;
    };

    struct Line
    {
        bool prepared = false;
        bool holdsEndMarker = false;
        bool emptyBeforeLast = false; // two spaces in a row
        std::size_t successors = 0;   // m
        // Each different draw once, at its first position, in the order of those positions:
        // a breadth reaching position w reaches exactly the draws up to w. A line of millions
        // of successors keeps only as many draws as it has different phrases.
        std::vector<Draw> draws;
    };

    struct Phrase
    {
        std::string_view text;
        std::uint32_t line = 0;
        std::size_t ownPosition = 0; // first plain position of the phrase in its own line, or 0
    };

    std::uint32_t phraseId(std::string_view text)
    {
        // Long lines often repeat a phrase right after itself.
        if (m_lastId && sameText(text, m_lastText)) {
            return *m_lastId;
        }
        m_lastText = text;
        // A line draws again and again from a few phrases: those met lately are kept by a hash
        // cheaper than the index's search.
        KnownPhrase& known = m_known[hashShortText(text) % m_known.size()];
        if (!known.valid || !sameText(known.text, text)) {
            known = {text, lookUpPhrase(text), true};
        }
        m_lastId = known.id;
        return known.id;
    }

    std::uint32_t lookUpPhrase(std::string_view text)
    {
        // A key is known by its line, through the index's own hash; other phrases by their text.
        const std::int32_t keyLine = m_index.lineOf(text);
        if (keyLine >= 0) {
            std::uint32_t& id = m_keyIds[static_cast<std::size_t>(keyLine)];
            if (id == 0) {
                m_phrases.push_back({text, static_cast<std::uint32_t>(keyLine), 0});
                id = static_cast<std::uint32_t>(m_phrases.size());
            }
            return id - 1;
        }
        const auto [it, added] =
            m_phraseIds.try_emplace(text, static_cast<std::uint32_t>(m_phrases.size()));
        if (added) {
            m_phrases.push_back({text, 0, 0}); // no key: the walk goes on from line 0
            // The end marker and the empty phrase end a verse line or are reported on their own.
            if (m_missing && !text.empty() && text != kEndMarker) {
                m_missing->push_back({std::string(text), m_missingLine});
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
                entry.successors = position;
                entry.emptyBeforeLast = entry.emptyBeforeLast || lastEmpty;
                lastEmpty = token.text.empty();
                // Long lines often repeat a phrase right after itself, which adds no draw.
                if (position > 1 && !token.tab && sameText(token.text, previous)) {
                    return;
                }
                previous = token.tab ? std::string_view() : token.text;
                addDraw(entry.draws, token, position, stamp, ends);
            },
            [&](std::size_t copies) {
                // Each copy would only move the count on, the token being the one seen last.
                entry.successors += copies;
                entry.emptyBeforeLast = entry.emptyBeforeLast || lastEmpty;
            });
        entry.prepared = true;
        entry.holdsEndMarker = text.find(kEndMarker) != std::string_view::npos;
        entry.draws.shrink_to_fit();
        return entry;
    }

    // The draw of the token at position, unless the line has the same draw already: one that
    // ends the line once, each phrase it goes on from once for each kind.
    void addDraw(std::vector<Draw>& draws, Token token, std::size_t position, std::uint32_t stamp,
                 bool& ends)
    {
        const auto composite = token.composite();
        const bool ending = composite ? composite->second.empty() || composite->second == kEndMarker
                                      : token.text == kEndMarker;
        if (ending) {
            if (!ends) {
                ends = true;
                draws.push_back({Draw::Ends, 0, static_cast<std::uint32_t>(position)});
            }
            return;
        }
        const Draw::Kind kind = composite ? Draw::Composite : Draw::Plain;
        const std::uint32_t next = phraseId(composite ? composite->second : token.text);
        std::vector<std::uint32_t>& taken = kind == Draw::Plain ? m_plainTaken : m_compositeTaken;
        if (next >= taken.size()) {
            taken.resize(m_phrases.size(), 0);
        }
        if (taken[next] != stamp) {
            taken[next] = stamp;
            draws.push_back({kind, next, static_cast<std::uint32_t>(position)});
        }
    }

    // Drawing p from p's own line repeats the phrase written last; where p stands first there.
    std::size_t ownPosition(std::uint32_t phrase)
    {
        if (phrase >= m_ownKnown.size()) {
            m_ownKnown.resize(m_phrases.size(), 0);
        }
        if (!m_ownKnown[phrase]) {
            const Line& entry = line(m_phrases[phrase].line);
            std::size_t position = 0;
            for (std::size_t k = 0; k < entry.draws.size() && position == 0; ++k) {
                if (entry.draws[k].kind == Draw::Plain && entry.draws[k].next == phrase) {
                    position = entry.draws[k].position;
                }
            }
            m_phrases[phrase].ownPosition = position;
            m_ownKnown[phrase] = 1;
        }
        return m_phrases[phrase].ownPosition;
    }

    // A circle of phrases from which the line never ends, or nothing.
    std::vector<std::uint32_t> circleAt(int breadth, const std::vector<std::uint32_t>& starts)
    {
        const std::vector<std::uint32_t> reachable = reachableAt(breadth, starts);
        const std::vector<char> ends = endingAt(breadth, reachable);
        const auto trapped = std::find_if(reachable.begin(), reachable.end(),
                                          [&](std::uint32_t phrase) { return !ends[phrase]; });
        if (trapped == reachable.end()) {
            return {};
        }
        return circleFrom(*trapped);
    }

    // The largest successor position of the line that a draw at this breadth can give.
    static std::size_t widestAt(const Line& entry, int breadth)
    {
        return entry.successors == 0 ? 0 : widestPosition(entry.successors, breadth);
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
            for (const Draw& draw : entry.draws) {
                if (draw.position > widest) {
                    break;
                }
                if (draw.kind != Draw::Ends) {
                    visit(draw.next);
                }
            }
        }
        return reachable;
    }

    // After the budget: which phrases can still end the line, found backwards from the draws
    // that end it. The reachable phrases' lines are prepared, so no phrase is added here.
    std::vector<char> endingAt(int breadth, const std::vector<std::uint32_t>& reachable)
    {
        const std::size_t count = m_phrases.size();
        std::vector<char> ends(count, 0);
        std::vector<std::uint32_t> pending;
        // The phrases each phrase can be drawn from, one list after another in one array (its
        // room counted first), kept from breadth to breadth: no list of its own for each phrase.
        m_beforeStart.assign(count + 1, 0);
        // Calls onward(next) for each draw from the phrase within the breadth that goes on, and
        // says whether one of them ends the line.
        auto draws = [&](std::uint32_t phrase, auto&& onward) {
            const Line& entry = line(m_phrases[phrase].line);
            const std::size_t widest = widestAt(entry, breadth);
            const std::size_t own = ownPosition(phrase);
            bool ending = entry.successors == 0 || (own != 0 && own <= widest);
            for (const Draw& draw : entry.draws) {
                if (draw.position > widest) {
                    break;
                }
                if (draw.kind == Draw::Ends || (draw.kind == Draw::Plain && entry.holdsEndMarker)) {
                    ending = true;
                } else {
                    onward(draw.next);
                }
            }
            return ending;
        };
        for (const std::uint32_t phrase : reachable) {
            if (draws(phrase, [&](std::uint32_t next) { ++m_beforeStart[next + 1]; })) {
                ends[phrase] = 1;
                pending.push_back(phrase);
            }
        }
        for (std::size_t i = 1; i <= count; ++i) {
            m_beforeStart[i] += m_beforeStart[i - 1];
        }
        m_before.resize(m_beforeStart[count]);
        m_beforeFill.assign(m_beforeStart.begin(), m_beforeStart.end() - 1);
        for (const std::uint32_t phrase : reachable) {
            draws(phrase, [&](std::uint32_t next) { m_before[m_beforeFill[next]++] = phrase; });
        }
        while (!pending.empty()) {
            const std::uint32_t phrase = pending.back();
            pending.pop_back();
            for (std::size_t k = m_beforeStart[phrase]; k < m_beforeStart[phrase + 1]; ++k) {
                const std::uint32_t earlier = m_before[k];
                if (!ends[earlier]) {
                    ends[earlier] = 1;
                    pending.push_back(earlier);
                }
            }
        }
        return ends;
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
            phrase = line(m_phrases[phrase].line).draws.front().next;
        }
        std::vector<std::uint32_t> circle(
            path.begin() + static_cast<std::ptrdiff_t>(position[phrase]), path.end());
        circle.push_back(phrase);
        return circle;
    }

    const PhraseTable& m_table;
    const PhraseIndex& m_index;
    std::vector<Line> m_lines;
    std::vector<std::uint32_t> m_keyIds; // by a key's line: its phrase plus 1, or 0
    std::unordered_map<std::string_view, std::uint32_t, PhraseHash> m_phraseIds; // no key
    std::vector<Phrase> m_phrases;
    std::vector<char> m_ownKnown; // by phrase: whether its ownPosition is found

    std::vector<std::uint32_t> m_plainTaken;
    std::vector<std::uint32_t> m_compositeTaken;
    std::vector<std::size_t> m_beforeStart; // where each phrase's list starts in m_before
    std::vector<std::size_t> m_beforeFill;
    std::vector<std::uint32_t> m_before;
    std::string_view m_lastText;
    std::optional<std::uint32_t> m_lastId;
    struct KnownPhrase
    {
        std::string_view text;
        std::uint32_t id = 0;
        bool valid = false;
    };
    std::array<KnownPhrase, 256> m_known{};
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
// and LF, DEL, or U+0080 to U+009F (C2 80 to C2 9F). Words without such a byte are passed over
// eight bytes at a time.
struct Controls
{
    std::size_t nuls = 0;
    bool others = false;
};

Controls controlsIn(std::string_view text)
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
                   (c == 0xC2 && at + 1 < text.size() &&
                    static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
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

// The start line's phrases: how many, and the first kListLimit of them.
void readStartPhrases(CheckReport& report, std::string_view startLine)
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
                report.startPhrases.emplace_back(start.text);
            }
            last = start.text;
        },
        [&](std::size_t copies) {
            report.startPhraseCount += copies;
            for (std::size_t k = 0; k < copies && report.startPhrases.size() < kListLimit; ++k) {
                report.startPhrases.emplace_back(last);
            }
        });
}

// What line i holds that its writer would not see: a bare line feed, bytes neither reading could
// take (each became one U+FFFD).
void noteLineBreaksAndBytes(CheckReport& report, const PhraseTable& table, std::size_t i)
{
    if (table.slot(i).find('\n') != std::string_view::npos) {
        report.bareLineFeedLines.push_back(i);
    }
    const std::size_t undecodable = table.undecodableBytes(i);
    if (undecodable > 0) {
        report.undecodableLines.push_back(i);
        report.undecodableBytes += undecodable;
    }
}

// NUL bytes, other control characters and tabs written out as text in line i.
void noteControls(CheckReport& report, std::size_t i, std::string_view text)
{
    const Controls controls = controlsIn(text);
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

// Each repeated key and the lines it shadows, in the order the keys are first repeated.
class RepeatedKeys
{
public:
    explicit RepeatedKeys(const PhraseIndex& index)
        : m_index(index)
    {
    }

    void add(CheckReport& report, std::string_view key, std::size_t shadowedLine)
    {
        auto [it, added] = m_entries.try_emplace(key, report.repeatedKeys.size());
        if (added) {
            report.repeatedKeys.push_back(
                {std::string(key), static_cast<std::size_t>(m_index.lookup(key)), {}});
        }
        report.repeatedKeys[it->second].shadowedLines.push_back(shadowedLine);
    }

private:
    const PhraseIndex& m_index;
    std::unordered_map<std::string_view, std::size_t> m_entries; // key -> entry in repeatedKeys
};

} // namespace

CheckReport checkPhraseTable(const PhraseTable& table)
{
    CheckReport report;
    const PhraseIndex index(table);
    report.encoding = table.encoding();
    report.lineCount = table.lineCount();
    report.keyCount = index.keyCount();
    report.hasStartLine = index.contains(kEndMarker);
    report.startLine = static_cast<std::size_t>(index.lookup(kEndMarker));
    const std::string_view startLine = table.slot(report.startLine);
    readStartPhrases(report, startLine);

    RepeatedKeys repeated(index);
    // Each line the walk can use is cut into phrases once, for the phrases missing here and for
    // the walk's circles below.
    EndlessWalkFinder finder(table, index);
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        noteLineBreaksAndBytes(report, table, i);
        const std::string_view text = table.slot(i);
        if (text.empty()) {
            continue;
        }
        noteControls(report, i, text);
        const std::string_view key = text.substr(0, findSpace(text, 0));
        const bool shadowed = static_cast<std::size_t>(index.lookup(key)) != i;
        if (!shadowed) {
            finder.prepare(static_cast<std::uint32_t>(i), report.missingLines);
        }
        if (text.back() == ' ') {
            report.trailingSpaceLines.push_back(i);
        } else if (text.front() == ' ' ||
                   (shadowed ? holdsDoubleSpace(text)
                             : finder.emptyBeforeLast(static_cast<std::uint32_t>(i)))) {
            report.emptyPhraseLines.push_back(i);
        }
        if (shadowed) {
            repeated.add(report, key, i);
        }
    }
    report.readsAsOneLine = table.lineCount() == 1 && !report.bareLineFeedLines.empty();

    if (report.usable()) {
        report.endless = finder.find(startLine);
    }
    return report;
}

} // namespace utahako
