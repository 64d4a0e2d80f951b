#pragma once

#include <string_view>

namespace utahako::cli {

// What a user of this system does to get a utahako-cli whose build works, when this one was
// made without MeCab.
std::string_view mecabBuildAdvice();

} // namespace utahako::cli
