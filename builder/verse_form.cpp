/*
 * Converts between the text of a verse form and its mora counts, one for each line. parseVerseForm
 * first folds full-width characters to ASCII, then tries the known names, and only then reads
 * counts joined by hyphens; text that fits neither gives nothing. formText goes the other way and
 * writes counts in the form the parser reads.
 */
#include "builder/verse_form.h"

#include <string>

namespace utahako::builder {
namespace {

// A Japanese keyboard gives full-width digits, hyphens and spaces as readily as ASCII ones.
std::string asciiForm(std::string_view text)
{
    static constexpr std::string_view kFullSpace = "\u3000";
    static constexpr std::string_view kFullDigits[] = {"０", "１", "２", "３", "４",
                                                       "５", "６", "７", "８", "９"};
    // The long vowel mark ー counts as a hyphen, so ７ー７ reads as 7-7. A name containing ー could
    // never match in kNamedForms, as the folding comes before the comparison.
    static constexpr std::string_view kHyphens[] = {"－", "‐", "−", "ー"};
    std::string ascii;
    std::size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (std::size_t d = 0; d < 10 && !matched; ++d) {
            if (text.substr(i).starts_with(kFullDigits[d])) {
                ascii += static_cast<char>('0' + d);
                i += kFullDigits[d].size();
                matched = true;
            }
        }
        // Tested even after a digit matched, so one turn may take a digit and the space behind it.
        // The order of the output stays right.
        if (text.substr(i).starts_with(kFullSpace)) {
            ascii += ' ';
            i += kFullSpace.size();
            matched = true;
        }
        for (const std::string_view hyphen : kHyphens) {
            if (!matched && text.substr(i).starts_with(hyphen)) {
                ascii += '-';
                i += hyphen.size();
                matched = true;
            }
        }
        if (!matched) {
            // Other characters go over byte by byte, which leaves 俳句 intact for the comparison
            // with the names.
            ascii += text[i++];
        }
    }
    return ascii;
}

} // namespace

std::optional<std::vector<std::size_t>> parseVerseForm(std::string_view text)
{
    const std::string form = asciiForm(text);
    const std::size_t first = form.find_first_not_of(' ');
    // Empty text and text of spaces alone end here, so the trimming below always has a character
    // to find.
    if (first == std::string::npos) {
        return std::nullopt;
    }
    std::string lower = form.substr(first, form.find_last_not_of(' ') + 1 - first);
    for (char& c : lower) {
        // Only ASCII letters change; the bytes of Japanese characters lie outside A to Z.
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const NamedForm& named : kNamedForms) {
        if (lower == named.name || lower == named.japanese) {
            return std::vector<std::size_t>(named.mora.begin(), named.mora.end());
        }
    }
    const auto skipSpaces = [&](std::size_t& at) {
        while (at < form.size() && form[at] == ' ') {
            ++at;
        }
    };
    std::vector<std::size_t> mora;
    std::size_t i = 0;
    while (true) {
        skipSpaces(i);
        std::size_t value = 0;
        const std::size_t start = i;
        // Three digits are enough to see that a count is too large and keep value from
        // overflowing: 1000 is read as 100 and refused.
        while (i < form.size() && form[i] >= '0' && form[i] <= '9' && i - start < 3) {
            value = value * 10 + static_cast<std::size_t>(form[i] - '0');
            ++i;
        }
        // No digit where a count must stand refuses "7-" and "5--7" alike. The number of lines is
        // checked before the push, so the list never exceeds kMaxFormLines.
        if (i == start || value == 0 || value > kMaxFormMora || mora.size() == kMaxFormLines) {
            return std::nullopt;
        }
        mora.push_back(value);
        skipSpaces(i);
        if (i == form.size()) {
            return mora;
        }
        // A space alone does not separate counts: "5 7" is refused.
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
        // The hyphen goes before every count but the first, so no counts give an empty string.
        if (!text.empty()) {
            text += '-';
        }
        text += std::to_string(count);
    }
    return text;
}

} // namespace utahako::builder
