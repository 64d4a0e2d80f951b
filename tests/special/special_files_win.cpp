/*
 * Lists the device names as plain paths, without creating or probing anything, then starts a named
 * pipe server under a name of its own. The server's handle stays in Held until the destructor
 * closes it, because a pipe's name lasts only while a handle to it is open.
 */
#include <random>
#include <windows.h>

#include "special/special_files.h"

namespace utahako::test {

struct SpecialFiles::Held
{
    std::vector<HANDLE> pipes;
};

SpecialFiles::SpecialFiles(const std::filesystem::path& dir)
    : m_held(std::make_unique<Held>())
{
    m_files.push_back({"NUL", L"NUL"});
    m_files.push_back({"CON", L"CON"});
    m_files.push_back({"nul.txt in a folder", dir / L"nul.txt"});
    m_files.push_back({"Con.Txt in a folder", dir / L"Con.Txt"});
    m_files.push_back({"\\\\.\\NUL", L"\\\\.\\NUL"});
    std::random_device device;
    // The random number keeps the pipes of test runs going on at the same time apart.
    const std::wstring pipe = L"\\\\.\\pipe\\utahako-test-" + std::to_wstring(device());
    // A server that waits for a client and never writes: a reader would wait for good.
    const HANDLE server =
        CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                         PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    // CreateNamedPipeW reports failure with INVALID_HANDLE_VALUE, not with null.
    if (server != INVALID_HANDLE_VALUE) {
        m_held->pipes.push_back(server);
        m_files.push_back({"named pipe", pipe});
    }
}

SpecialFiles::~SpecialFiles()
{
    for (const HANDLE pipe : m_held->pipes) {
        CloseHandle(pipe);
    }
}

} // namespace utahako::test
