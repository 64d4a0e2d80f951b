#include "cli/usage_error.h"

namespace utahako::cli {

void refuseArgument(const Argument& argument)
{
    switch (argument.kind) {
    case Argument::Kind::MissingValue:
        throw UsageError{std::string(argument.name) + " には値が要ります。"};
    case Argument::Kind::ValueNotTaken:
        throw UsageError{std::string(argument.name) + " は値を取りません。"};
    case Argument::Kind::Operand:
        throw UsageError{"余分な引数です: " + std::string(argument.text)};
    case Argument::Kind::Option:
    case Argument::Kind::Unknown:
        break;
    }
    throw UsageError{"知らないオプションです: " + std::string(argument.text)};
}

} // namespace utahako::cli
