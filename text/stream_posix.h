#pragma once

#include <cstdio>

namespace utahako::detail {

// A stream over an open descriptor, which is closed when no stream can be made; nullptr with
// errno set when either fails. For the reading and the writing opens alike.
std::FILE* streamOf(int descriptor, const char* mode);

} // namespace utahako::detail
