#include "generator/poem_request.h"

#include <algorithm>
#include <numeric>
#include <span>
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

namespace {

// A phrase found near a text: by its rank (lower first), then its length (shorter first), then
// its place in the file.
struct Ranked
{
    std::size_t rank;
    std::size_t length;
    std::size_t position;
};

std::vector<std::size_t> positionsInOrder(std::vector<Ranked> found)
{
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.length < b.length;
    });
    std::vector<std::size_t> positions;
    for (const Ranked& r : found) {
        positions.push_back(r.position);
    }
    return positions;
}

// Hiragana as katakana, so that a text in either reads the same without a dictionary.
std::string katakana(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8Char(text.substr(i), BrokenUtf8::EachByte);
        if (c.code >= U'\u3041' && c.code <= U'\u3096') {
            appendUtf8(out, c.code + 0x60);
        } else {
            out.append(text.substr(i, c.length));
        }
        i += c.length;
    }
    return out;
}

bool isHiragana(std::string_view character)
{
    const char32_t c = readUtf8Char(character, BrokenUtf8::EachByte).code;
    return (c >= U'\u3041' && c <= U'\u309F') || c == U'\u30FC';
}

bool isMark(std::string_view character)
{
    const char32_t c = readUtf8Char(character, BrokenUtf8::EachByte).code;
    return c < 0x80 ? !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                    : (c >= U'\u3000' && c <= U'\u303F') || (c >= U'\uFF01' && c <= U'\uFF0F');
}

// A part worth naming phrases for: not one hiragana or mark alone, which nearly every phrase
// holds.
bool tellingPart(std::span<const std::string_view> part)
{
    return part.size() > 1 ? !std::all_of(part.begin(), part.end(), isMark)
                           : !isHiragana(part[0]) && !isMark(part[0]);
}

// The phrases whose readings hold the text's, those that sound the same first, then the shorter.
std::vector<std::size_t> soundingLike(const std::vector<std::string>& phrases,
                                      const std::vector<std::size_t>& distinct,
                                      std::string_view text, const ReadingOf& reading)
{
    const auto read = [&reading](std::string_view t) -> std::optional<std::string> {
        if (!reading) {
            return katakana(t);
        }
        const std::optional<std::string> kana = reading(t);
        return kana ? std::optional<std::string>(katakana(*kana)) : std::nullopt;
    };
    const std::optional<std::string> wanted = read(text);
    if (!wanted || wanted->empty()) {
        return {};
    }
    std::vector<Ranked> heard;
    for (std::size_t n = 0; n < distinct.size() && n < kMaxReadStartPhrases; ++n) {
        const std::size_t i = distinct[n];
        const std::optional<std::string> sound = read(phrases[i]);
        if (sound && sound->find(*wanted) != std::string::npos) {
            heard.push_back(
                {*sound == *wanted ? std::size_t{0} : std::size_t{1}, sound->size(), i});
        }
    }
    return positionsInOrder(std::move(heard));
}

// The phrases holding the longest telling part of the text that any phrase holds, the parts
// in the text's order, the shorter phrases first.
std::vector<std::size_t> holdingLongestPart(const std::vector<std::string>& phrases,
                                            const std::vector<std::size_t>& distinct,
                                            const std::vector<std::string_view>& wanted)
{
    // A theme word is a few characters; a pasted paragraph is not searched part by part.
    constexpr std::size_t kMaxSearched = 32;
    std::vector<std::vector<std::string_view>> characterLists;
    characterLists.reserve(distinct.size());
    for (const std::size_t i : distinct) {
        characterLists.push_back(characters(phrases[i]));
    }
    for (std::size_t length = std::min(wanted.size(), kMaxSearched + 1) - 1; length > 0; --length) {
        std::vector<Ranked> held;
        for (std::size_t from = 0; from + length <= wanted.size(); ++from) {
            const std::span<const std::string_view> part(wanted.data() + from, length);
            // A part of a third of a long word says little of it (発 of ソフトウェア開発).
            if (!tellingPart(part) || length * 3 < wanted.size()) {
                continue;
            }
            for (std::size_t n = 0; n < distinct.size(); ++n) {
                const std::vector<std::string_view>& phrase = characterLists[n];
                if (std::search(phrase.begin(), phrase.end(), part.begin(), part.end()) !=
                    phrase.end()) {
                    held.push_back({from, phrase.size(), distinct[n]});
                }
            }
        }
        if (!held.empty()) {
            return positionsInOrder(std::move(held));
        }
    }
    return {};
}

// The nearest by spelling: fewest characters to change, the shorter phrase among equals.
std::vector<std::size_t> nearestBySpelling(const std::vector<std::string>& phrases,
                                           const std::vector<std::size_t>& distinct,
                                           const std::vector<std::string_view>& wanted)
{
    // Below half the text changed, a phrase still shows what was meant; beyond it, any phrase
    // would come as near.
    const std::size_t bound = wanted.size() / 2;
    std::vector<Ranked> near;
    for (const std::size_t i : distinct) {
        const std::vector<std::string_view> phrase = characters(phrases[i]);
        const std::size_t distance = distanceToHold(wanted, phrase);
        if (distance <= bound) {
            near.push_back({distance, phrase.size(), i});
        }
    }
    return positionsInOrder(std::move(near));
}

} // namespace

std::vector<std::string> nearestStartPhrases(const std::vector<std::string>& phrases,
                                             std::string_view text, std::size_t limit,
                                             const ReadingOf& reading)
{
    const std::vector<std::string_view> wanted = characters(text);
    std::vector<std::string> result;
    if (wanted.empty()) {
        return result;
    }
    std::vector<std::size_t> distinct;
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (!phrases[i].empty() && seen.insert(phrases[i]).second) {
            distinct.push_back(i);
        }
    }
    std::vector<std::size_t> order = soundingLike(phrases, distinct, text, reading);
    if (order.empty()) {
        order = nearestBySpelling(phrases, distinct, wanted);
    }
    const std::vector<std::size_t> parts = holdingLongestPart(phrases, distinct, wanted);
    order.insert(order.end(), parts.begin(), parts.end());
    std::unordered_set<std::size_t> named;
    for (const std::size_t i : order) {
        if (result.size() == limit) {
            break;
        }
        if (named.insert(i).second) {
            result.push_back(phrases[i]);
        }
    }
    return result;
}

} // namespace utahako
