#include "generator/poem_shape.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "text/utf8.h"

namespace utahako {
namespace {

// The characters of a UTF-8 text, each as its bytes. A byte that starts no character stands for
// itself, so that any text can be compared.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = readUtf8Char(text.substr(i), BrokenUtf8::EachByte).length;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// The fewest characters to insert, delete or change in text so that phrase holds it somewhere:
// an edit distance in which the phrase's characters before and after the match are free.
std::size_t distanceToHold(const std::vector<std::string_view>& text,
                           const std::vector<std::string_view>& phrase)
{
    // column[i]: the cost of matching the first i characters of text ending here in phrase.
    std::vector<std::size_t> column(text.size() + 1);
    std::iota(column.begin(), column.end(), std::size_t{0});
    std::size_t best = column.back();
    for (const std::string_view c : phrase) {
        std::size_t diagonal = column[0]; // a match may start anywhere: row 0 stays 0
        for (std::size_t i = 1; i <= text.size(); ++i) {
            const std::size_t above = column[i];
            column[i] =
                std::min({column[i] + 1, column[i - 1] + 1, diagonal + (text[i - 1] == c ? 0 : 1)});
            diagonal = above;
        }
        best = std::min(best, column.back());
    }
    return best;
}

} // namespace

std::vector<std::size_t> startPhrasesFor(const std::vector<std::string>& phrases,
                                         std::string_view text)
{
    std::vector<std::size_t> found;
    if (text.empty()) {
        return found;
    }
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (phrases[i] == text) {
            return {i};
        }
    }
    // The search is by whole characters, so that a byte sequence inside one never matches.
    const std::vector<std::string_view> wanted = characters(text);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const std::vector<std::string_view> phrase = characters(phrases[i]);
        if (std::search(phrase.begin(), phrase.end(), wanted.begin(), wanted.end()) !=
            phrase.end()) {
            found.push_back(i);
        }
    }
    return found;
}

std::vector<std::string> nearestStartPhrases(const std::vector<std::string>& phrases,
                                             std::string_view text, std::size_t limit)
{
    const std::vector<std::string_view> wanted = characters(text);
    // Below half the text changed, a phrase still shows what was meant; beyond it, any phrase
    // would come as near.
    const std::size_t bound = wanted.size() / 2;
    struct Near
    {
        std::size_t distance;
        std::size_t length;
        std::size_t position;
    };
    std::vector<Near> near;
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < phrases.size() && !wanted.empty(); ++i) {
        if (phrases[i].empty() || !seen.insert(phrases[i]).second) {
            continue;
        }
        const std::vector<std::string_view> phrase = characters(phrases[i]);
        const std::size_t distance = distanceToHold(wanted, phrase);
        if (distance <= bound) {
            near.push_back({distance, phrase.size(), i});
        }
    }
    // The closest first; among equals the shorter phrase, which differs less in all, then the
    // file's order.
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.length < b.length;
    });
    std::vector<std::string> result;
    for (std::size_t i = 0; i < near.size() && i < limit; ++i) {
        result.push_back(phrases[near[i].position]);
    }
    return result;
}

} // namespace utahako
