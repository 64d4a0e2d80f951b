#pragma once

#include <cstdint>
#include <string>

namespace utahako::test {

// The highest memory the process has held so far, in bytes.
std::uint64_t peakMemory();

// Why a test cannot take a file's read permission away here, or the empty text when it can.
std::string unreadableFileUnavailable();

// Whether the process reads every file whatever its permissions (root).
bool readsEveryFile();

// Turns the process into an ordinary user; false when it could not.
bool becomeOrdinaryUser();

} // namespace utahako::test
