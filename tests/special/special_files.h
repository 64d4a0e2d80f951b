#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace utahako::test {

struct SpecialFile
{
    std::string kind; // for the test's messages
    std::filesystem::path path;
};

// Paths that name no regular file, as this system has them: on POSIX a FIFO nobody writes to, a
// FIFO whose writer never writes, a socket, devices and a symbolic link to one; on Windows the
// device names (NUL, CON, also with an extension and in a folder) and a named pipe whose server
// never writes. Each would hang or read without end if opened and read as a file. The object
// keeps the writers and servers until it ends.
class SpecialFiles
{
public:
    explicit SpecialFiles(const std::filesystem::path& dir);
    ~SpecialFiles();
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    const std::vector<SpecialFile>& files() const { return m_files; }

private:
    struct Held;
    std::vector<SpecialFile> m_files;
    std::unique_ptr<Held> m_held;
};

} // namespace utahako::test
