/*
 * Sorts a span of argument strings into Argument values, one for each call of next(). The index
 * m_next moves past the argument itself and past a value taken from the one after it, so results
 * come in command-line order. They hold views into the caller's strings and pointers into its
 * option table, so both must outlive the reader and its results.
 */
#include "cli/arguments.h"

namespace utahako::cli {

ArgumentReader::ArgumentReader(Arguments arguments, std::span<const OptionSpec> options,
                               ArgumentSyntax syntax)
    : m_arguments(arguments)
    , m_options(options)
    , m_syntax(syntax)
{
}

const OptionSpec* ArgumentReader::find(std::string_view name) const
{
    for (const OptionSpec& option : m_options) {
        if ((!option.shortName.empty() && name == option.shortName) || name == option.longName) {
            return &option;
        }
    }
    return nullptr;
}

std::optional<Argument> ArgumentReader::next()
{
    if (atEnd()) {
        return std::nullopt;
    }
    Argument argument;
    argument.text = m_arguments[m_next++];
    const std::string_view text = argument.text;
    // An empty argument and "-" are too short to be options.
    if (m_optionsEnded || text.size() < 2 || text[0] != '-') {
        argument.kind = Argument::Kind::Operand;
        return argument;
    }
    if (m_syntax.endOfOptions && text == "--") {
        m_optionsEnded = true;
        // Goes one level deep at most, since the flag now makes whatever follows an operand.
        return next();
    }

    std::string_view name = text;
    std::optional<std::string_view> attached;
    if (text.starts_with("--")) {
        // Splits at the first "=": "--output=a=b" has the value "a=b", and "--output=" has an
        // empty one, which still counts as given.
        if (const auto equals = text.find('=');
            m_syntax.attachedLong && equals != std::string_view::npos) {
            name = text.substr(0, equals);
            attached = text.substr(equals + 1);
        }
    } else if (m_syntax.attachedShort && text.size() > 2) {
        name = text.substr(0, 2);
        attached = text.substr(2);
    }
    argument.name = name;
    argument.option = find(name);
    if (!argument.option) {
        argument.kind = Argument::Kind::Unknown;
    } else if (!argument.option->takesValue) {
        argument.kind = attached ? Argument::Kind::ValueNotTaken : Argument::Kind::Option;
    } else if (attached) {
        argument.kind = Argument::Kind::Option;
        argument.value = *attached;
    } else if (atEnd()) {
        argument.kind = Argument::Kind::MissingValue;
    } else {
        argument.kind = Argument::Kind::Option;
        argument.value = m_arguments[m_next++];
    }
    return argument;
}

} // namespace utahako::cli
