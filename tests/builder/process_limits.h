#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace utahako::test {

// Bounds the size of the files this process writes, so that a write fails part way, until the
// object ends. ok() is false where the system has no such bound.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uintmax_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
    std::uintmax_t m_saved = 0;
};

enum class Interrupt
{
    Int,  // Ctrl+C at a terminal
    Term, // kill, or the system shutting down
    Quit, // Ctrl+\ at a terminal
    Pipe, // a reader that went away
};

// In a child process: registers path with removeOnInterrupt, then interrupts itself. Empty when
// the child ended by the interrupt, or why not; "unsupported" where the test cannot do it.
// With held set, the interrupt comes while interrupts are held, after the file at path is made
// and before it is registered, as in the moment the temporary file appears.
std::string interruptWhileRegistered(const std::filesystem::path& path, Interrupt interrupt,
                                     bool held = false);

// Runs body in a child process that sees a fresh file system of the given size at folder (an
// empty tmpfs, in a mount namespace of its own), and gives what body gives: empty for success,
// else what went wrong. "unsupported" where the test cannot do it (not root, no namespaces).
std::string onSmallDisk(const std::filesystem::path& folder, std::uintmax_t bytes,
                        const std::function<std::string()>& body);

// Gives the file the hidden attribute; false where files have no such attribute (POSIX).
bool hide(const std::filesystem::path& path);
bool isHidden(const std::filesystem::path& path);

} // namespace utahako::test
