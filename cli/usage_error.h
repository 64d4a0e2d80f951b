#pragma once

#include <string>

namespace utahako::cli {

// A command line that asks for what the program cannot do; the message says which argument.
struct UsageError
{
    std::string message;
};

} // namespace utahako::cli
