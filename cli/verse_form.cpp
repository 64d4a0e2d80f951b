/*
 * Reads a verse form into the mora count of each line, and writes such counts back as text.
 * parseVerseForm tries the known names first and then reads numbers from the copy asciiForm makes,
 * so the number loop deals with ASCII alone. formText joins counts in the shape that loop reads.
 */
#include "cli/verse_form.h"

#include <string>

namespace utahako::cli {
namespace {

// A Japanese keyboard gives full-width digits and hyphens as readily as ASCII ones.
std::string asciiForm(std::string_view text)
{
    static constexpr std::string_view kFullDigits[] = {"０", "１", "２", "３", "４",
                                                       "５", "６", "７", "８", "９"};
    static constexpr std::string_view kHyphens[] = {"－", "‐", "−", "ー"};
    std::string ascii;
    std::size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (std::size_t d = 0; d < 10 && !matched; ++d) {
            // Compares whole UTF-8 sequences and skips all their bytes at once. A byte that starts
            // none of them is copied unchanged, for parseVerseForm to judge.
            if (text.substr(i).starts_with(kFullDigits[d])) {
                ascii += static_cast<char>('0' + d);
                i += kFullDigits[d].size();
                matched = true;
            }
        }
        for (const std::string_view hyphen : kHyphens) {
            if (!matched && text.substr(i).starts_with(hyphen)) {
                ascii += '-';
                i += hyphen.size();
                matched = true;
            }
        }
        if (!matched) {
            ascii += text[i++];
        }
    }
    return ascii;
}

} // namespace

std::optional<std::vector<std::size_t>> parseVerseForm(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const NamedForm& named : kNamedForms) {
        if (lower == named.name || text == named.japanese) {
            return std::vector<std::size_t>(named.mora.begin(), named.mora.end());
        }
    }
    const std::string form = asciiForm(text);
    std::vector<std::size_t> mora;
    std::size_t i = 0;
    while (true) {
        std::size_t value = 0;
        const std::size_t start = i;
        // Three digits at most, so value cannot overflow: "1000" stops at 100, which is over the
        // bound, while "007" reads as 7.
        while (i < form.size() && form[i] >= '0' && form[i] <= '9' && i - start < 3) {
            value = value * 10 + static_cast<std::size_t>(form[i] - '0');
            ++i;
        }
        // No digit at this place covers an empty text, "5--7" and the end of "5-". The size is
        // tested before the push, so the line after the last one allowed is refused.
        if (i == start || value == 0 || value > kMaxFormMora || mora.size() == kMaxFormLines) {
            return std::nullopt;
        }
        mora.push_back(value);
        // The only way to succeed is for the text to end right after a number.
        if (i == form.size()) {
            return mora;
        }
        if (form[i] != '-') {
            return std::nullopt;
        }
        ++i;
    }
}

std::string formText(std::span<const std::size_t> mora)
{
    std::string text;
    for (const std::size_t count : mora) {
        if (!text.empty()) {
            text += '-';
        }
        text += std::to_string(count);
    }
    return text;
}

} // namespace utahako::cli
