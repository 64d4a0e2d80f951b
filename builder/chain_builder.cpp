#include "builder/chain_builder.h"

#include <algorithm>
#include <numeric>

#include "generator/walk_rules.h"

namespace utahako::builder {
namespace {

bool usablePhrase(std::string_view phrase)
{
    return !phrase.empty() && phrase != kEndMarker &&
           phrase.find_first_of(std::string_view(" \t\r\n", 4)) == std::string_view::npos;
}

// Successor lists by line number; entry 0 is the end marker.
using Lists = std::vector<std::vector<std::uint32_t>>;

// Strongly connected components of the graph given as adjacency lists (iterative Tarjan, since
// a chain of 30,000 phrases is too deep for recursion). Returns the component of every node.
std::vector<std::uint32_t> components(const std::vector<std::vector<std::uint32_t>>& edges)
{
    constexpr std::uint32_t kUnseen = UINT32_MAX;
    const std::size_t n = edges.size();
    std::vector<std::uint32_t> index(n, kUnseen);
    std::vector<std::uint32_t> low(n, 0);
    std::vector<std::uint32_t> component(n, kUnseen);
    std::vector<bool> onStack(n, false);
    std::vector<std::uint32_t> stack;
    std::vector<std::pair<std::uint32_t, std::size_t>> calls; // node, next edge to follow
    std::uint32_t nextIndex = 0;
    std::uint32_t nextComponent = 0;

    for (std::uint32_t root = 0; root < n; ++root) {
        if (index[root] != kUnseen) {
            continue;
        }
        calls.push_back({root, 0});
        index[root] = low[root] = nextIndex++;
        stack.push_back(root);
        onStack[root] = true;
        while (!calls.empty()) {
            auto& [v, next] = calls.back();
            if (next < edges[v].size()) {
                const std::uint32_t w = edges[v][next++];
                if (index[w] == kUnseen) {
                    index[w] = low[w] = nextIndex++;
                    stack.push_back(w);
                    onStack[w] = true;
                    calls.push_back({w, 0});
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            const std::uint32_t done = v;
            calls.pop_back();
            if (!calls.empty()) {
                const std::uint32_t parent = calls.back().first;
                low[parent] = std::min(low[parent], low[done]);
            }
            if (low[done] == index[done]) {
                std::uint32_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component[w] = nextComponent;
                } while (w != done);
                ++nextComponent;
            }
        }
    }
    return component;
}

// The lines each line can reach at this breadth, each once. The start line is never walked
// from: drawing "EOS" ends the verse line.
void reachableAt(const Lists& lists, int breadth, std::vector<std::vector<std::uint32_t>>& edges)
{
    std::vector<std::uint32_t> seen(lists.size(), UINT32_MAX);
    for (std::uint32_t line = 0; line < lists.size(); ++line) {
        edges[line].clear();
        if (line == 0) {
            continue;
        }
        const auto& list = lists[line];
        const std::size_t k = widestPosition(list.size(), breadth);
        for (std::size_t i = 0; i < k; ++i) {
            const std::uint32_t to = list[i];
            if (to != 0 && seen[to] != line) {
                seen[to] = line;
                edges[line].push_back(to);
            }
        }
    }
}

// A set of lines that leads only to itself and none of whose lines lists "EOS": its most
// frequent line, and its most frequent line that does not wait for more, if any.
struct ClosedSet
{
    std::uint32_t component;
    std::uint32_t first;
    std::uint32_t firstEnding = UINT32_MAX;
};

std::vector<ClosedSet> closedSets(const std::vector<std::vector<std::uint32_t>>& edges,
                                  const std::vector<std::uint32_t>& component,
                                  const std::vector<bool>& listsEnd, const std::vector<bool>& waits)
{
    const std::size_t n = edges.size();
    const std::uint32_t count =
        n == 0 ? 0 : *std::max_element(component.begin(), component.end()) + 1;
    std::vector<bool> closed(count, true);
    std::vector<bool> safe(count, false);
    std::vector<std::uint32_t> first(count, UINT32_MAX);
    std::vector<std::uint32_t> firstEnding(count, UINT32_MAX);
    for (std::uint32_t line = 1; line < n; ++line) {
        const std::uint32_t c = component[line];
        first[c] = std::min(first[c], line);
        if (!waits[line]) {
            firstEnding[c] = std::min(firstEnding[c], line);
        }
        if (listsEnd[line]) {
            safe[c] = true;
        }
        for (const std::uint32_t to : edges[line]) {
            if (component[to] != c) {
                closed[c] = false;
            }
        }
    }
    std::vector<ClosedSet> sets;
    for (std::uint32_t c = 0; c < count; ++c) {
        if (closed[c] && !safe[c] && first[c] != UINT32_MAX) {
            sets.push_back({c, first[c], firstEnding[c]});
        }
    }
    return sets;
}

// Puts first in the list a successor outside the component, one that does not wait where the
// list has one. False when every successor is inside.
bool leadOut(std::vector<std::uint32_t>& list, std::uint32_t c,
             const std::vector<std::uint32_t>& component, const std::vector<bool>& waits)
{
    std::size_t out = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::uint32_t to = list[i];
        if (to != 0 && component[to] != c && (out == 0 || !waits[to])) {
            out = i;
            if (!waits[to]) {
                break;
            }
        }
    }
    if (out == 0) {
        return false;
    }
    std::rotate(list.begin(), list.begin() + std::ptrdiff_t(out),
                list.begin() + std::ptrdiff_t(out) + 1);
    return true;
}

// A verse line ends when the walk draws "EOS", and, once the line is longer than its budget, at
// any phrase whose line lists "EOS". A walk that wanders into a set of phrases that only lead to
// each other, none of whose lines lists "EOS", would go on forever. Such sets arise when the
// breadth confines the draw to the front of each list (at breadth 0 only the first successor
// counts) or when dropped phrases cut sentences short. Each such closed set, at any breadth from
// 0 to 10, gets "EOS" at the end of its most frequent line that does not wait for more, where it
// changes the draw least and the verse line can stop well. Appending only ever adds ways out, so
// the sets already made safe stay safe. A set of phrases that all wait for more gets no end: one
// of its lines puts a successor outside the set first, once, which the loop then checks again,
// or else leads first to a phrase that can end a line; only a text with no such phrase at all
// ends a line on a phrase that waits.
std::size_t ensureEnds(Lists& lists, const std::vector<bool>& waits)
{
    const std::size_t n = lists.size();
    std::vector<bool> listsEnd(n, false);
    for (std::size_t line = 1; line < n; ++line) {
        listsEnd[line] = std::find(lists[line].begin(), lists[line].end(), 0u) != lists[line].end();
    }

    std::size_t added = 0;
    std::vector<bool> ledOut(n, false); // a line whose list was turned once to lead out
    std::vector<std::vector<std::uint32_t>> edges(n);
    for (bool changed = true; changed;) {
        changed = false;
        for (int breadth = 0; breadth <= 10; ++breadth) {
            reachableAt(lists, breadth, edges);
            const auto component = components(edges);
            for (const ClosedSet& set : closedSets(edges, component, listsEnd, waits)) {
                changed = true;
                // Every phrase of the set waits for more, and an end would stop a verse line
                // mid-phrase: its most frequent line leads out of the set first instead.
                if (set.firstEnding == UINT32_MAX && !ledOut[set.first] &&
                    leadOut(lists[set.first], set.component, component, waits)) {
                    ledOut[set.first] = true;
                    continue;
                }
                // No way out in the text: straight on to the commonest phrase that can end a line,
                // outside the set since none of its phrases can.
                if (set.firstEnding == UINT32_MAX) {
                    std::uint32_t exit = 1;
                    while (exit < n && (waits[exit] || !listsEnd[exit])) {
                        ++exit;
                    }
                    if (exit < n) {
                        lists[set.first].insert(lists[set.first].begin(), exit);
                        continue;
                    }
                }
                const std::uint32_t line =
                    set.firstEnding != UINT32_MAX ? set.firstEnding : set.first;
                lists[line].push_back(0);
                listsEnd[line] = true;
                ++added;
            }
        }
    }
    return added;
}

} // namespace

std::uint32_t ChainBuilder::intern(const Phrase& phrase)
{
    const auto [it, inserted] =
        m_ids.try_emplace(phrase.text, static_cast<std::uint32_t>(m_nodes.size()));
    if (inserted) {
        std::uint32_t tail = 0;
        if (!phrase.tail.empty()) {
            const auto [entry, added] =
                m_tails.try_emplace(phrase.tail, static_cast<std::uint32_t>(m_tails.size() + 1));
            tail = entry->second;
            if (added) {
                m_nounTails.push_back(phrase.tail.starts_with("名詞,"));
            }
        }
        // Map nodes do not move, so the node can point at the key. A text keeps the tail it was
        // first seen with.
        Node node;
        node.text = &it->first;
        node.tail = tail;
        node.waits = phrase.waits;
        node.closes = phrase.closes;
        node.plainForm = phrase.plainForm;
        node.endsSentence = phrase.endsSentence;
        node.latin = phrase.latin;
        node.headless = phrase.headless;
        node.predicateHead = phrase.predicateHead;
        node.longPhrase = (phrase.characters > 0 ? phrase.characters
                                                 : utf8Characters(phrase.text)) >= kLongPhrase;
        for (const std::string& word : phrase.words) {
            node.words.push_back(
                m_words.try_emplace(word, static_cast<std::uint32_t>(m_words.size()))
                    .first->second);
        }
        m_nodes.push_back(std::move(node));
    }
    return it->second;
}

void ChainBuilder::link(std::uint32_t from, std::uint32_t to)
{
    const std::uint64_t key = (std::uint64_t(from) << 32) | to;
    auto& successors = m_nodes[from].successors;
    const auto [it, inserted] =
        m_edges.try_emplace(key, static_cast<std::uint32_t>(successors.size()));
    if (inserted) {
        successors.push_back({to, 0});
    }
    ++successors[it->second].count;
}

void ChainBuilder::addSentence(const std::vector<std::string>& texts)
{
    std::vector<Phrase> phrases;
    for (const std::string& text : texts) {
        phrases.emplace_back().text = text;
    }
    addPhrases(phrases);
}

void ChainBuilder::addPhrases(const std::vector<Phrase>& phrases)
{
    std::uint32_t previous = 0;
    bool any = false;
    for (const Phrase& phrase : phrases) {
        if (!usablePhrase(phrase.text)) {
            continue;
        }
        const std::uint32_t id = intern(phrase);
        ++m_nodes[id].count;
        ++m_phrases;
        link(previous, id);
        previous = id;
        any = true;
    }
    if (any) {
        link(previous, 0);
        ++m_nodes[previous].sentenceEnds;
        ++m_nodes[0].count;
        ++m_sentences;
    }
}

bool ChainBuilder::waitsForMore(const Node& node)
{
    return node.waits ||
           (node.plainForm && !node.endsSentence && node.sentenceEnds * 2 < node.count);
}

ChainBuilder::KeptLines ChainBuilder::keepLines(std::size_t maxLines) const
{
    const std::size_t distinct = m_nodes.size() - 1;
    // Ids are given in the order first seen, so a stable sort breaks ties by first appearance.
    std::vector<std::uint32_t> order(distinct);
    std::iota(order.begin(), order.end(), 1u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return m_nodes[a].count > m_nodes[b].count;
    });
    const std::size_t kept = std::min(distinct, std::max<std::size_t>(maxLines, 1) - 1);

    KeptLines lines;
    lines.ids = {0};
    lines.ids.insert(lines.ids.end(), order.begin(), order.begin() + std::ptrdiff_t(kept));
    lines.lineOf.assign(m_nodes.size(), kNoLine);
    for (std::uint32_t line = 0; line < lines.ids.size(); ++line) {
        lines.lineOf[lines.ids[line]] = line;
    }
    return lines;
}

std::vector<bool> ChainBuilder::hubLines(const KeptLines& kept) const
{
    std::vector<std::uint64_t> counts(m_words.size(), 0);
    for (const Node& node : m_nodes) {
        for (const std::uint32_t word : node.words) {
            counts[word] += node.count;
        }
    }
    std::vector<bool> hubs(kept.ids.size(), false);
    for (std::size_t line = 1; line < kept.ids.size(); ++line) {
        for (const std::uint32_t word : m_nodes[kept.ids[line]].words) {
            if (counts[word] >= kHubMinimum && counts[word] * kHubOneIn >= m_phrases) {
                hubs[line] = true;
            }
        }
    }
    return hubs;
}

std::vector<std::vector<ChainBuilder::Successor>>
ChainBuilder::sharedSuccessors(const KeptLines& kept, const std::vector<bool>& hubs) const
{
    std::vector<std::vector<Successor>> shared(m_tails.size() + 1);
    std::vector<std::unordered_map<std::uint32_t, std::uint32_t>> counts(shared.size());
    for (std::size_t line = 1; line < kept.ids.size(); ++line) {
        const Node& node = m_nodes[kept.ids[line]];
        if (node.tail == 0) {
            continue;
        }
        // A verb, an adjective or an adverb straight after a bare noun (言語|ある) is lent to no
        // other noun.
        const bool noun = m_nounTails[node.tail];
        for (const Successor& successor : node.successors) {
            if (successor.id != 0 && kept.lineOf[successor.id] != kNoLine &&
                !m_nodes[successor.id].latin && !m_nodes[successor.id].headless &&
                !(noun && m_nodes[successor.id].predicateHead) &&
                !hubs[kept.lineOf[successor.id]]) {
                counts[node.tail][kept.lineOf[successor.id]] += successor.count;
            }
        }
    }
    for (std::size_t tail = 1; tail < shared.size(); ++tail) {
        auto& list = shared[tail];
        for (const auto& [to, count] : counts[tail]) {
            list.push_back({to, count});
        }
        // Phrases that can close a verse line first, so that a composed line comes to an end
        // about as soon as one of the text; then the most frequent first. Ties by line, which is
        // by frequency, so that the same text gives the same file.
        const auto waits = [&](const Successor& s) {
            return waitsForMore(m_nodes[kept.ids[s.id]]);
        };
        std::sort(list.begin(), list.end(), [&](const Successor& a, const Successor& b) {
            if (waits(a) != waits(b)) {
                return waits(b);
            }
            return a.count != b.count ? a.count > b.count : a.id < b.id;
        });
        // One more than is shown, since a line's own key is left out of its list.
        if (list.size() > kSharedSuccessors + 1) {
            list.resize(kSharedSuccessors + 1);
        }
    }
    return shared;
}

std::vector<ChainBuilder::Successor>
ChainBuilder::seenSuccessors(std::uint32_t line, const KeptLines& kept, bool waits) const
{
    std::vector<Successor> successors;
    for (const Successor& successor : m_nodes[kept.ids[line]].successors) {
        const std::uint32_t to = kept.lineOf[successor.id];
        // After a phrase that waits, neither an end nor the phrase itself, which would end
        // the verse line as a repeat.
        if (to != kNoLine && !(waits && (to == 0 || to == line))) {
            successors.push_back({to, successor.count});
        }
    }
    if (line == 0) {
        std::erase_if(successors,
                      [&](const Successor& s) { return m_nodes[kept.ids[s.id]].headless; });
        const auto latin = [&](const Successor& s) {
            return m_nodes[kept.ids[s.id]].latin;
        };
        if (!std::all_of(successors.begin(), successors.end(), latin)) {
            std::erase_if(successors, latin);
        }
    }
    std::stable_sort(successors.begin(), successors.end(),
                     [](const Successor& a, const Successor& b) { return a.count > b.count; });
    return successors;
}

std::vector<std::uint32_t> ChainBuilder::successorList(std::uint32_t line, const KeptLines& kept,
                                                       bool waits,
                                                       const std::vector<Successor>& shared,
                                                       const std::vector<bool>& hubs,
                                                       std::vector<std::uint32_t>& inList) const
{
    const Node& node = m_nodes[kept.ids[line]];
    const std::vector<Successor> successors = seenSuccessors(line, kept, waits);
    // A list too long for the walk's 16-bit count gets a lower cap; at cap 1 every list fits,
    // since no list can hold more than 30,001 distinct phrases.
    std::size_t cap = kWeightCap;
    auto length = [&](std::size_t c) {
        std::size_t total = 0;
        for (const Successor& successor : successors) {
            total += std::min<std::size_t>(successor.count, c);
        }
        return total;
    };
    const std::size_t room = kMaxListLength - (line > 0 ? kSharedSuccessors : 0);
    while (cap > 1 && length(cap) > room) {
        --cap;
    }
    std::vector<std::uint32_t> list;
    std::vector<Successor> latinSuccessors;
    for (const Successor& successor : successors) {
        // After the shared successors, so that only a wide breadth strays into Latin script
        // from a Japanese phrase.
        if (line > 0 && !node.latin && successor.id != 0 && m_nodes[kept.ids[successor.id]].latin) {
            latinSuccessors.push_back(successor);
            continue;
        }
        inList[successor.id] = line;
        // A hub keeps its place among what the text has after this phrase, so that a narrow
        // breadth still reaches it (7 before 月), but stands once: it is drawn less often.
        const std::size_t weight = hubs[successor.id] ? 1 : cap;
        list.insert(list.end(), std::min<std::size_t>(successor.count, weight), successor.id);
    }
    if (line > 0 && node.tail != 0 && !node.endsSentence) {
        std::size_t added = 0;
        for (const Successor& successor : shared) {
            if (added == kSharedSuccessors) {
                break;
            }
            if (successor.id != line && inList[successor.id] != line) {
                list.push_back(successor.id);
                inList[successor.id] = line;
                ++added;
            }
        }
    }
    for (const Successor& successor : latinSuccessors) {
        list.insert(list.end(), std::min<std::size_t>(successor.count, cap), successor.id);
    }
    // A phrase known not to wait for more can close a verse line that has reached its budget,
    // as a sentence closes there: "EOS" last, where it changes no draw at a narrow breadth.
    if (line > 0 && node.tail != 0 && !waits && !list.empty() && inList[0] != line) {
        // Where a clause closes, or after a phrase about as long as a line of verse, the line may
        // stop even before its budget: "EOS" first, and as often as it takes for a narrow
        // breadth to end about every other line there.
        if (node.closes || node.longPhrase) {
            list.insert(list.begin(), (list.size() + kClauseEndShare - 1) / kClauseEndShare, 0);
        } else {
            list.push_back(0);
        }
        inList[0] = line;
    }
    if (list.empty() && line > 0) {
        if (!waits) {
            list.push_back(0);
        } else {
            // Nothing was ever seen after it but an end: go on with the commonest phrases.
            for (std::uint32_t to = 1; to < kept.ids.size() && list.size() < 4; ++to) {
                if (to != line) {
                    list.push_back(to);
                }
            }
            if (list.empty()) {
                list.push_back(0);
            }
        }
    }
    return list;
}

PhraseLines ChainBuilder::finish(std::size_t maxLines) const
{
    const KeptLines kept = keepLines(maxLines);
    const std::vector<bool> hubs = hubLines(kept);
    const std::vector<std::vector<Successor>> shared = sharedSuccessors(kept, hubs);

    Lists lists(kept.ids.size());
    std::vector<bool> waits(kept.ids.size(), false);
    std::vector<std::uint32_t> inList(kept.ids.size(), UINT32_MAX);
    for (std::uint32_t line = 0; line < kept.ids.size(); ++line) {
        const Node& node = m_nodes[kept.ids[line]];
        waits[line] = line > 0 && waitsForMore(node);
        lists[line] =
            successorList(line, kept, waits[line], shared[line > 0 ? node.tail : 0], hubs, inList);
    }
    // Every start phrase may have lost its line, or lean on a word before it: the most frequent
    // phrase that does not then starts the verse.
    if (lists[0].empty() && lists.size() > 1) {
        std::uint32_t start = 1;
        while (start < lists.size() && m_nodes[kept.ids[start]].headless) {
            ++start;
        }
        lists[0].push_back(start < lists.size() ? start : 1);
    }

    PhraseLines result;
    result.droppedPhrases = m_nodes.size() - kept.ids.size();
    result.endsAdded = ensureEnds(lists, waits);

    auto text = [&](std::uint32_t line) -> std::string_view {
        return line == 0 ? kEndMarker : std::string_view(*m_nodes[kept.ids[line]].text);
    };
    result.lines.reserve(lists.size());
    for (std::uint32_t line = 0; line < lists.size(); ++line) {
        std::string out(text(line));
        for (const std::uint32_t to : lists[line]) {
            out += ' ';
            out += text(to);
        }
        result.lines.push_back(std::move(out));
    }
    return result;
}

} // namespace utahako::builder
