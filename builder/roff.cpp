#include "builder/roff.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "builder/prose_text.h"

namespace utahako::builder::prose {
namespace {

// Skips a quoted argument such as 'abc' of \w'abc'.
std::size_t skipDelimited(std::string_view line, std::size_t i)
{
    if (i >= line.size()) {
        return i;
    }
    // The delimiter is a character, which may take more than a byte.
    const std::size_t length = codePointAt(line, i).second;
    const std::size_t close = line.find(line.substr(i, length), i + length);
    return close == std::string_view::npos ? line.size() : close + length;
}

// A name after an escape: one character, "(xx" or "[name]".
std::size_t skipName(std::string_view line, std::size_t i)
{
    if (i >= line.size()) {
        return i;
    }
    if (line[i] == '(') {
        // Two characters, each of which may take more than a byte.
        std::size_t end = i + 1;
        for (int n = 0; n < 2 && end < line.size(); ++n) {
            end += codePointAt(line, end).second;
        }
        return std::min(line.size(), end);
    }
    if (line[i] == '[') {
        const std::size_t close = line.find(']', i);
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    return i + codePointAt(line, i).second;
}

// Skips the argument of \s: a sign, then "(nn", "[n]" or digits.
std::size_t skipSize(std::string_view line, std::size_t i)
{
    while (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        ++i;
    }
    if (i < line.size() && (line[i] == '(' || line[i] == '[')) {
        return skipName(line, i);
    }
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        ++i;
    }
    return i;
}

// What a named character such as \(em prints: dashes and quotes in their ASCII forms.
std::string_view namedCharacter(std::string_view name)
{
    // Only the beginning is compared, because unescapeRoff passes the name in \[em] with its
    // closing bracket, as "em]".
    const auto any = [name](std::initializer_list<std::string_view> prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [name](std::string_view prefix) { return name.starts_with(prefix); });
    };
    if (any({"em", "en", "hy", "mi"})) {
        return "-";
    }
    if (any({"lq", "rq", "dq"})) {
        return "\"";
    }
    if (any({"aq", "oq", "cq"})) {
        return "'";
    }
    return {};
}

// What an escape without an argument prints; \& \| \^ \c \{ \} and the rest print nothing.
std::string_view printedAs(char escape)
{
    switch (escape) {
    case '-':
        return "-";
    case 'e':
    case '\\':
        return "\\";
    case ' ':
    case '~':
    case '0':
    case 't':
        return " ";
    default:
        return {};
    }
}

// Escapes by what follows them: a font, size or colour name, a quoted argument, or the name
// of a string or number register.
constexpr std::string_view kNamedArgument = "fFkmMgY";
constexpr std::string_view kQuotedArgument = "hvwlLobDXxNRZABC";
constexpr std::string_view kValueName = "*n$";

// The text of a roff line with the escapes resolved.
std::string unescapeRoff(std::string_view line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i++];
            continue;
        }
        const char e = line[i + 1];
        i += 2;
        if (e == '"' || e == '#') {
            return out; // a comment to the end of the line
        }
        if (kNamedArgument.find(e) != std::string_view::npos) {
            i = skipName(line, i);
        } else if (kQuotedArgument.find(e) != std::string_view::npos) {
            i = skipDelimited(line, i);
        } else if (kValueName.find(e) != std::string_view::npos) {
            if (e == 'n' && i < line.size() && (line[i] == '+' || line[i] == '-')) {
                ++i;
            }
            i = skipName(line, i);
            out += kUnknownValue;
        } else if (e == 's') {
            i = skipSize(line, i);
        } else if (e == '(' || e == '[') {
            const std::size_t end = skipName(line, i - 1);
            out += namedCharacter(line.substr(i, end - i));
            i = end;
        } else if (static_cast<unsigned char>(e) >= 0x80) {
            // An escape that means nothing prints its character, which may take more than a
            // byte.
            const std::size_t length = codePointAt(line, i - 1).second;
            out.append(line.substr(i - 1, length));
            i += length - 1;
        } else {
            out += printedAs(e);
        }
    }
    return out;
}

// The arguments of a request; quoted ones may hold spaces.
std::vector<std::string> requestArguments(std::string_view rest)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) {
            ++i;
        }
        if (i >= rest.size()) {
            break;
        }
        std::string argument;
        if (rest[i] == '"') {
            ++i;
            while (i < rest.size()) {
                if (rest[i] == '"') {
                    // A doubled quote inside a quoted argument stands for one quote: "a ""b"""
                    // gives a "b".
                    if (i + 1 < rest.size() && rest[i + 1] == '"') {
                        argument += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                argument += rest[i++];
            }
        } else {
            while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') {
                argument += rest[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace

bool looksLikeRoff(const std::vector<std::string_view>& lines)
{
    std::size_t text = 0;
    std::size_t requests = 0;
    for (const std::string_view line : lines) {
        if (trimmed(line).empty()) {
            continue;
        }
        ++text;
        if (line.size() >= 2 && (line[0] == '.' || line[0] == '\'') &&
            (isAsciiWord(line[1]) || line[1] == '\\' || line[1] == ' ')) {
            ++requests;
        }
    }
    // At least three requests, and at least one to every twenty lines that are not blank: 3 are
    // enough for 60 lines, but 61 need 4.
    return requests >= 3 && requests * 20 >= text;
}
void readRoff(const std::vector<std::string_view>& lines, Flow& flow)
{
    bool fill = true;
    bool tagNext = false; // the line after .TP is the tag of a paragraph
    std::string skipUntil;
    for (const std::string_view line : lines) {
        // Nothing inside a skipped block is read, not even requests. If its end line never comes,
        // the rest of the page is dropped.
        if (!skipUntil.empty()) {
            if (trimmed(line) == skipUntil) {
                skipUntil.clear();
            }
            continue;
        }
        std::string text;
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            std::string_view rest = line.substr(1);
            while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) {
                rest.remove_prefix(1);
            }
            // Leaving before flow.end() lets a sentence run on across a comment line.
            if (rest.starts_with("\\\"") || rest.starts_with("\\#")) {
                continue; // a comment line
            }
            const std::size_t nameEnd = std::min(rest.find_first_of(" \t"), rest.size());
            const std::string_view name = rest.substr(0, nameEnd);
            rest.remove_prefix(nameEnd);
            static constexpr std::string_view kFonts[] = {"B",  "I",  "R",  "BI", "IB", "BR",
                                                          "RB", "IR", "RI", "SM", "SB"};
            const bool font =
                std::find(std::begin(kFonts), std::end(kFonts), name) != std::end(kFonts);
            if (font) {
                // Pairs such as BR switch fonts between arguments and set no space: .BR ls (1)
                // gives ls(1), while .B a b gives "a b". SM and SB have two letters but join like
                // single fonts.
                const bool alternating = name.size() == 2 && name != "SM" && name != "SB";
                for (const std::string& argument : requestArguments(rest)) {
                    if (!text.empty() && !alternating) {
                        text += ' ';
                    }
                    text += argument;
                }
            } else {
                // A request that is no font ends the running text and loses its arguments, a
                // heading's title included. It also clears a pending tag, unless it is TP itself.
                flow.end();
                tagNext = name == "TP";
                if (name == "nf" || name == "EX") {
                    fill = false;
                } else if (name == "fi" || name == "EE") {
                    fill = true;
                } else if (name == "de" || name == "de1" || name == "am" || name == "ig") {
                    // A definition may name its own end: .de XX YY runs to .YY, and .de XX to
                    // "..". Since ig defines no name, one argument is enough to give its end.
                    const auto arguments = requestArguments(rest);
                    const bool named = name == "ig" ? !arguments.empty() : arguments.size() > 1;
                    skipUntil = named ? "." + arguments.back() : "..";
                } else if (name == "TS") {
                    skipUntil = ".TE";
                }
                continue;
            }
        } else {
            text = line;
        }
        // Escapes are resolved after the arguments are split; otherwise a quote printed by \(dq
        // could be taken for the start of a quoted argument.
        flow.add(unescapeRoff(text));
        // Unfilled lines stand on their own, and a tag must not run into the paragraph it labels.
        // The tag may come from a font request, as when .B follows .TP.
        if (!fill || tagNext) {
            flow.end();
            tagNext = false;
        }
    }
}

} // namespace utahako::builder::prose
