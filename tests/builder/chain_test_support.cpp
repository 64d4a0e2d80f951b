/*
 * Checks finished chain lines without the builder's help, by reading them back into a map from
 * each key to its successors. One check proves that the map is closed and that a walk can come to
 * an end, searching backwards from the ends once per breadth. The other matches a text byte by
 * byte against the successors. Each call parses its own map, so the checks share no state.
 */
#include "chain_test_support.h"

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "text/text.h"

namespace utahako::builder::test {
namespace {

using Graph = std::map<std::string, std::vector<std::string>, std::less<>>;

Graph parse(const std::vector<std::string>& lines)
{
    Graph graph;
    for (const std::string& line : lines) {
        const auto tokens = splitAtSpaces(line);
        if (!tokens.empty()) {
            // emplace keeps the first of two lines with the same key, so a repeated key, like an
            // empty line, leaves the map smaller than the input. findChainFault detects both by
            // that difference.
            graph.emplace(std::string(tokens[0]),
                          std::vector<std::string>(tokens.begin() + 1, tokens.end()));
        }
    }
    return graph;
}

} // namespace

std::string findChainFault(const std::vector<std::string>& lines)
{
    const Graph graph = parse(lines);
    if (graph.size() != lines.size()) {
        return "a key stands on two lines, or a line is empty";
    }
    for (const auto& [key, successors] : graph) {
        for (const std::string& successor : successors) {
            if (successor != "EOS" && !graph.contains(successor)) {
                return "successor " + successor + " of " + key + " has no line";
            }
        }
    }
    // Walk backwards from the lines that list "EOS": whatever is not reached cannot end.
    for (int breadth = 0; breadth <= 10; ++breadth) {
        std::map<std::string, std::vector<std::string>> predecessors;
        std::deque<std::string> queue;
        std::set<std::string> ends;
        for (const auto& [key, successors] : graph) {
            if (key == "EOS") {
                continue;
            }
            const double t = static_cast<double>(successors.size()) * (breadth / 10.0);
            const double largest = std::nextafter(1.0f, 0.0f);
            // Counts the successors a draw just below 1 can reach. Five successors at breadth 5
            // give t = 2.5, floor 2, so 3; at breadth 10 the floor is 4, so all 5. Breadth 0 gives
            // 1, and min keeps an empty list at 0.
            const std::size_t reach =
                std::min(successors.size(), static_cast<std::size_t>(std::floor(t * largest)) + 1);
            for (std::size_t i = 0; i < reach; ++i) {
                predecessors[successors[i]].push_back(key);
            }
            // The whole list is scanned, not just the part within reach: "b c EOS" counts as an
            // end even at breadth 0.
            for (const std::string& successor : successors) {
                if (successor == "EOS" && ends.insert(key).second) {
                    queue.push_back(key);
                }
            }
        }
        while (!queue.empty()) {
            const std::string phrase = queue.front();
            queue.pop_front();
            for (const std::string& before : predecessors[phrase]) {
                // Only a first visit is queued, so circles of phrases cannot keep the search
                // running.
                if (ends.insert(before).second) {
                    queue.push_back(before);
                }
            }
        }
        for (const auto& [key, successors] : graph) {
            if (key != "EOS" && !ends.contains(key)) {
                return "at breadth " + std::to_string(breadth) + " the walk from " + key +
                       " never meets EOS";
            }
        }
    }
    return {};
}

bool isWalk(std::string_view text, const std::vector<std::string>& lines)
{
    const Graph graph = parse(lines);
    // reachable[i]: phrases that can end exactly at byte i.
    std::vector<std::set<std::string>> reachable(text.size() + 1);
    reachable[0].insert("EOS");
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const std::string& phrase : reachable[at]) {
            const auto line = graph.find(phrase);
            if (line == graph.end()) {
                continue;
            }
            for (const std::string& next : line->second) {
                if (next != "EOS" && text.substr(at).starts_with(next)) {
                    // The index stays in range because the match has shown that next fits in the
                    // rest of the text.
                    reachable[at + next.size()].insert(next);
                }
            }
        }
    }
    // Position 0 holds the start mark, so without the first test an empty text would pass as a
    // walk.
    return !text.empty() && !reachable[text.size()].empty();
}

} // namespace utahako::builder::test
