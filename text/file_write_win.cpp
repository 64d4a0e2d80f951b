#include <atomic>
#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "text/file_read.h"
#include "text/file_write.h"
#include "text/stream_win.h"

namespace utahako {
namespace {

wchar_t g_interruptPath[32768];
std::atomic<bool> g_interruptArmed{false};

// Runs on a thread of its own when Ctrl+C, Ctrl+Break or the console's close arrives; FALSE
// hands the event on to the default handler, which ends the program.
BOOL WINAPI removeOnControl(DWORD)
{
    if (g_interruptArmed.load()) {
        DeleteFileW(g_interruptPath);
    }
    return FALSE;
}

} // namespace

std::FILE* openForWriting(const std::filesystem::path& path, WriteMode mode)
{
    const std::filesystem::path name = systemPath(path);
    if (mode == WriteMode::Truncate) {
        return _wfopen(name.c_str(), L"wb");
    }
    // CREATE_NEW is the one exclusive create; the C runtime mingw links ignores the "x" of "wbx".
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    return detail::streamOf(handle, _O_WRONLY, "wb");
}

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path)
{
    // No access asked for: enough to read the file's ID, and a folder opens too.
    const HANDLE handle = CreateFileW(systemPath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow,
                        info.nNumberOfLinks};
}

bool syncToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0) {
        return false;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (!FlushFileBuffers(handle)) {
        errno = detail::errnoFromWindows(GetLastError(), EIO);
        return false;
    }
    return true;
}

void takePermissions(std::FILE*, const std::filesystem::path&) {}

bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    const std::wstring from = systemPath(temporary).native();
    const std::wstring to = systemPath(target).native();
    // ReplaceFileW keeps the replaced file's attributes and security; a new file just moves.
    if (GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        return true;
    }
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    errno = detail::errnoFromWindows(GetLastError(), EIO);
    return false;
}

void removeOnInterrupt(const std::filesystem::path& path)
{
    const std::wstring name = systemPath(path).native();
    if (name.size() >= std::size(g_interruptPath)) {
        return;
    }
    g_interruptArmed.store(false);
    std::wmemcpy(g_interruptPath, name.c_str(), name.size() + 1);
    g_interruptArmed.store(true);
    static const bool installed = SetConsoleCtrlHandler(removeOnControl, TRUE) != 0;
    (void)installed;
}

void keepOnInterrupt()
{
    g_interruptArmed.store(false);
}

} // namespace utahako
