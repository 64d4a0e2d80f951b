/*
 * Words the refusal of an argument by its kind and throws it as a UsageError that quotes the
 * argument.
 */
#include "cli/usage_error.h"

#include "cli/language.h"

namespace utahako::cli {

void refuseArgument(const Argument& argument)
{
    switch (argument.kind) {
    case Argument::Kind::MissingValue:
        throw UsageError{say(MessageId::CliMissingValue, {std::string(argument.name)})};
    case Argument::Kind::ValueNotTaken:
        throw UsageError{say(MessageId::CliValueNotTaken, {std::string(argument.name)})};
    case Argument::Kind::Operand:
        throw UsageError{say(MessageId::CliExtraArgument, {std::string(argument.text)})};
    // An Option is not expected here, but both kinds break out to the final throw, so that no path
    // returns from a function declared [[noreturn]].
    case Argument::Kind::Option:
    case Argument::Kind::Unknown:
        break;
    }
    throw UsageError{say(MessageId::CliUnknownOption, {std::string(argument.text)})};
}

} // namespace utahako::cli
