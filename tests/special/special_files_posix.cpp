/*
 * Makes the special files in dir with POSIX calls and lists each under a label, but only when the
 * call that makes it succeeded. A system or folder that refuses one gives a shorter list, not an
 * error. The descriptors that keep the writer and the socket alive are kept in Held until the
 * destructor closes them; the names made in dir stay on disk for the owner of dir to remove.
 */
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "special/special_files.h"

namespace utahako::test {

struct SpecialFiles::Held
{
    std::vector<int> descriptors;
};

SpecialFiles::SpecialFiles(const std::filesystem::path& dir)
    : m_held(std::make_unique<Held>())
{
    const auto fifo = dir / "fifo.txt";
    if (::mkfifo(fifo.c_str(), 0600) == 0) {
        m_files.push_back({"FIFO without a writer", fifo});
    }
    const auto written = dir / "written-fifo.txt";
    // The open below asks for O_RDWR because a write-only open with O_NONBLOCK fails with ENXIO
    // while the FIFO has no reader.
    if (::mkfifo(written.c_str(), 0600) == 0) {
        // Held open for writing and never written: a reader would wait for good.
        const int writer = ::open(written.c_str(), O_RDWR | O_NONBLOCK);
        if (writer >= 0) {
            m_held->descriptors.push_back(writer);
            m_files.push_back({"FIFO whose writer never writes", written});
        }
    }
    const auto socketPath = dir / "socket.txt";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, so that the path and its closing NUL fit: where sun_path has 108 bytes,
    // 107 is the longest path taken. A deeper dir leaves the socket out of the list.
    if (listener >= 0 && socketPath.native().size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.native().size() + 1);
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            m_files.push_back({"socket", socketPath});
        }
        // Kept even when bind failed, so that the destructor closes it either way.
        m_held->descriptors.push_back(listener);
    }
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        if (::access(device, R_OK) == 0) {
            m_files.push_back({device, device});
        }
    }
    const auto link = dir / "zero.txt";
    std::error_code error;
    // The overload with an error code does not throw for a refused link, which is then left out.
    std::filesystem::create_symlink("/dev/zero", link, error);
    if (!error) {
        m_files.push_back({"symbolic link to /dev/zero", link});
    }
}

SpecialFiles::~SpecialFiles()
{
    for (const int descriptor : m_held->descriptors) {
        ::close(descriptor);
    }
}

} // namespace utahako::test
