#pragma once

#include <cstdio>
#include <windows.h>

namespace utahako::detail {

// A stream over a handle from CreateFileW, which is closed when no stream can be made; nullptr
// with errno set when either fails. For the reading and the writing opens alike.
std::FILE* streamOf(HANDLE handle, int access, const char* mode);

// The errno value for a Windows error code, for the reading and the writing side alike;
// otherwise for a code neither expects.
int errnoFromWindows(DWORD error, int otherwise);

} // namespace utahako::detail
