#pragma once

#include <string>

namespace utahako::cli {

// `utahako-cli --help`: the poem options, check and the exit statuses.
std::string poemHelp();

// `utahako-cli build --help`, and after a usage error of build.
std::string buildHelp();

} // namespace utahako::cli
