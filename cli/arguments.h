#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace utahako::cli {

using Arguments = std::span<const std::string>;

// One option a command knows. id is the command's own number for it.
struct OptionSpec
{
    int id = 0;
    std::string_view shortName; // "-x", or empty
    std::string_view longName;  // "--name"
    bool takesValue = false;
};

// The forms a command accepts besides "-x VALUE" and "--name VALUE".
struct ArgumentSyntax
{
    bool attachedLong = false;  // "--name=VALUE"
    bool attachedShort = false; // "-xVALUE"
    bool endOfOptions = false;  // "--" makes every argument after it an operand
};

struct Argument
{
    enum class Kind
    {
        Option,        // a known option, with its value if it takes one
        Operand,       // not an option: a file, or one too many
        Unknown,       // looks like an option but is none of the command's
        MissingValue,  // a known option that takes a value, last on the line
        ValueNotTaken, // a known option that takes no value, given one
    };
    Kind kind = Kind::Operand;
    const OptionSpec* option = nullptr; // for Option, MissingValue and ValueNotTaken
    std::string_view text;              // the argument as given
    std::string_view name;              // the option's name as given, without a value
    std::string_view value;
};

// Reads a command's arguments one at a time, so that each command decides what an argument
// means where it stands (a help that ends the reading at once, a file too many). The first
// argument is the program's or the subcommand's name and is skipped. "-" alone is an operand,
// standard input's name by custom. A value is taken from the next argument whatever it starts
// with, so that "--min -3" reads as it looks.
class ArgumentReader
{
public:
    ArgumentReader(Arguments arguments, std::span<const OptionSpec> options, ArgumentSyntax syntax);

    // The next argument, or nothing after the last.
    std::optional<Argument> next();

private:
    const OptionSpec* find(std::string_view name) const;
    bool atEnd() const { return m_next >= m_arguments.size(); }

    Arguments m_arguments;
    std::span<const OptionSpec> m_options;
    ArgumentSyntax m_syntax;
    std::size_t m_next = 1;
    bool m_optionsEnded = false;
};

} // namespace utahako::cli
