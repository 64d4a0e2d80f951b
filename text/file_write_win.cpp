#include <atomic>
#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <mutex>
#include <windows.h>

#include "text/file_read.h"
#include "text/file_write.h"
#include "text/stream_win.h"

namespace utahako {
namespace {

wchar_t g_interruptPath[32768];
std::atomic<bool> g_interruptArmed{false};
// Held by holdInterrupts; the console's handler runs on a thread of its own and waits for it.
std::mutex g_interruptHeld;

// Runs on a thread of its own when Ctrl+C, Ctrl+Break or the console's close arrives; FALSE
// hands the event on to the default handler, which ends the program.
BOOL WINAPI removeOnControl(DWORD)
{
    const std::lock_guard<std::mutex> held(g_interruptHeld);
    if (g_interruptArmed.load()) {
        DeleteFileW(g_interruptPath);
    }
    return FALSE;
}

void installControlHandler()
{
    static const bool installed = SetConsoleCtrlHandler(removeOnControl, TRUE) != 0;
    (void)installed;
}

} // namespace

std::FILE* openForWriting(const std::filesystem::path& path, WriteMode mode)
{
    const std::filesystem::path name = systemPath(path);
    if (mode == WriteMode::Truncate) {
        return _wfopen(name.c_str(), L"wb");
    }
    if (mode == WriteMode::InPlace) {
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return detail::streamOf(handle, _O_WRONLY, "wb");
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

namespace {

HANDLE handleOf(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

bool failWith(int otherwise)
{
    errno = detail::errnoFromWindows(GetLastError(), otherwise);
    return false;
}

} // namespace

bool reserveSpace(std::FILE* file, std::uintmax_t size)
{
    if (size == 0) {
        return true;
    }
    if (std::fflush(file) != 0) {
        return false;
    }
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handleOf(file), FileAllocationInfo, &allocation,
                                    sizeof allocation)) {
        return failWith(ENOSPC);
    }
    return true;
}

bool setFileSize(std::FILE* file, std::uintmax_t size)
{
    if (std::fflush(file) != 0) {
        return false;
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end)) {
        return failWith(EIO);
    }
    return true;
}

int writeRefusal(const std::filesystem::path& path)
{
    const std::filesystem::path name = systemPath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return EACCES;
    }
    // The file's security says whether this user may write it: ask for the right.
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_ACCESS_DENIED ? EACCES : error == ERROR_WRITE_PROTECT ? EROFS : 0;
    }
    CloseHandle(handle);
    return 0;
}

int folderRefusal(const std::filesystem::path& folder)
{
    const DWORD attributes = GetFileAttributesW(systemPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return detail::errnoFromWindows(GetLastError(), ENOENT);
    }
    // The folder's security is learnt by making the file; the read-only attribute of a folder
    // means nothing to Windows.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

std::size_t longestFileName(const std::filesystem::path&)
{
    return 255;
}

void takePermissions(std::FILE*, const std::filesystem::path&) {}

bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    const std::wstring from = systemPath(temporary).native();
    const std::wstring to = systemPath(target).native();
    // ReplaceFileW keeps the replaced file's security; a new file just moves. The attributes
    // (hidden, system, archive) are put back by hand, since not every system keeps them.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        if ((attributes & kKept) != 0) {
            SetFileAttributesW(to.c_str(),
                               (GetFileAttributesW(to.c_str()) & ~kKept) | (attributes & kKept));
        }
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
    installControlHandler();
}

void keepOnInterrupt()
{
    g_interruptArmed.store(false);
}

void holdInterrupts()
{
    installControlHandler();
    g_interruptHeld.lock();
}

void releaseInterrupts()
{
    g_interruptHeld.unlock();
}

} // namespace utahako
