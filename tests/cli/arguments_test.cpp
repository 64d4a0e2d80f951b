/*
 * Tests ArgumentReader by turning everything it yields into short strings and comparing the lists.
 * Every command line is read twice, once with all optional syntax allowed and once with none, so a
 * case shows what each form becomes when a command does not accept it. The reader reports mistakes
 * as kinds of argument, in order with the rest, and goes on to the next.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace utahako::cli {
namespace {

enum
{
    Flag,
    Value,
    // Has an empty short name. An empty argument must still read as an operand and not match it.
    LongOnly,
};

constexpr OptionSpec kOptions[] = {
    {Flag, "-f", "--flag", false},
    {Value, "-v", "--value", true},
    {LongOnly, "", "--long", true},
};

// Each argument read, as "kind:name=value" or "kind:text".
std::vector<std::string> read(std::vector<std::string> arguments, ArgumentSyntax syntax)
{
    // The reader gets the whole command line and is expected to pass over the first entry, so one
    // is put in front.
    arguments.insert(arguments.begin(), "command");
    std::vector<std::string> seen;
    ArgumentReader reader(arguments, kOptions, syntax);
    while (const auto argument = reader.next()) {
        switch (argument->kind) {
        case Argument::Kind::Option: {
            // The long name is used whichever form was typed, so -f and --flag both show as
            // option:--flag.
            std::string text = "option:" + std::string(argument->option->longName);
            // The equals sign is added even for an empty value, so --value= shows as
            // "option:--value=".
            if (argument->option->takesValue) {
                text.append("=").append(argument->value);
            }
            seen.push_back(text);
            break;
        }
        case Argument::Kind::Operand:
            seen.push_back("operand:" + std::string(argument->text));
            break;
        case Argument::Kind::Unknown:
            seen.push_back("unknown:" + std::string(argument->text));
            break;
        case Argument::Kind::MissingValue:
            // Here the name is the one typed, not the long one: a lone -v gives missing:-v. An
            // attached text is not part of it, so -fx gives "not taken:-f".
            seen.push_back("missing:" + std::string(argument->name));
            break;
        case Argument::Kind::ValueNotTaken:
            seen.push_back("not taken:" + std::string(argument->name));
            break;
        }
    }
    return seen;
}

using Seen = std::vector<std::string>;

// With attachedShort, -flag is read as -f with "lag" attached, which -f does not take. Without it
// the whole argument is unknown.
constexpr ArgumentSyntax kEverything = {
    .attachedLong = true, .attachedShort = true, .endOfOptions = true};
constexpr ArgumentSyntax kSeparateOnly = {};

TEST(ArgumentReader, ReadsEachFormItsSyntaxAllows)
{
    struct Case
    {
        std::vector<std::string> arguments;
        Seen everything;
        // With no optional syntax, a value can come only from the next argument.
        Seen separateOnly;
    };
    const Case cases[] = {
        {{"-f", "--flag"}, {"option:--flag", "option:--flag"}, {"option:--flag", "option:--flag"}},
        {{"-v", "1", "--value", "2"},
         {"option:--value=1", "option:--value=2"},
         {"option:--value=1", "option:--value=2"}},
        // A value is the next argument whatever it looks like.
        {{"-v", "-3", "--long", "--flag"},
         {"option:--value=-3", "option:--long=--flag"},
         {"option:--value=-3", "option:--long=--flag"}},
        {{"--value=", "--long=a=b"},
         {"option:--value=", "option:--long=a=b"},
         {"unknown:--value=", "unknown:--long=a=b"}},
        {{"-v9", "-fx"}, {"option:--value=9", "not taken:-f"}, {"unknown:-v9", "unknown:-fx"}},
        {{"--flag=1"}, {"not taken:--flag"}, {"unknown:--flag=1"}},
        {{"-v"}, {"missing:-v"}, {"missing:-v"}},
        {{"file", "-", ""},
         {"operand:file", "operand:-", "operand:"},
         {"operand:file", "operand:-", "operand:"}},
        {{"-x", "--other", "--flagx"},
         {"unknown:-x", "unknown:--other", "unknown:--flagx"},
         {"unknown:-x", "unknown:--other", "unknown:--flagx"}},
        // A short name is no long one, nor a long name a short one.
        {{"--f", "-flag"}, {"unknown:--f", "not taken:-f"}, {"unknown:--f", "unknown:-flag"}},
        // After "--" everything is an operand, "--" again included; without the syntax it is an
        // option no command knows.
        {{"--", "-f", "--"},
         {"operand:-f", "operand:--"},
         {"unknown:--", "option:--flag", "unknown:--"}},
        {{"--"}, {}, {"unknown:--"}},
    };
    for (const Case& c : cases) {
        // Both readings of a case share this text, so a failure shows which command line was read.
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(read(c.arguments, kEverything), c.everything) << shown;
        EXPECT_EQ(read(c.arguments, kSeparateOnly), c.separateOnly) << shown;
    }
}

} // namespace
} // namespace utahako::cli
