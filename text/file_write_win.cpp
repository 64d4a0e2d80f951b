#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <mutex>
#include <vector>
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
    if (SetFileInformationByHandle(handleOf(file), FileAllocationInfo, &allocation,
                                   sizeof allocation)) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
        errno = ENOSPC;
        return false;
    }
    if (error != ERROR_CALL_NOT_IMPLEMENTED && error != ERROR_INVALID_PARAMETER &&
        error != ERROR_NOT_SUPPORTED) {
        errno = detail::errnoFromWindows(error, EIO);
        return false;
    }
    // Where no allocation size can be set (Wine), zeros written past the end claim the room, as
    // posix_fallocate does where the file system cannot; what the file holds stays. A disk
    // that is full leaves the file as it was.
    const HANDLE handle = handleOf(file);
    LARGE_INTEGER end{};
    if (!GetFileSizeEx(handle, &end)) {
        return failWith(EIO);
    }
    const LARGE_INTEGER start = end;
    if (!SetFilePointerEx(handle, end, nullptr, FILE_BEGIN)) {
        return failWith(EIO);
    }
    static const std::vector<char> zeros(std::size_t{1} << 16);
    while (end.QuadPart < static_cast<LONGLONG>(size)) {
        const auto piece = static_cast<DWORD>(std::min<std::uintmax_t>(
            zeros.size(), size - static_cast<std::uintmax_t>(end.QuadPart)));
        DWORD written = 0;
        if (!WriteFile(handle, zeros.data(), piece, &written, nullptr) || written != piece) {
            const int failure = detail::errnoFromWindows(GetLastError(), ENOSPC);
            (void)setFileSize(file, static_cast<std::uintmax_t>(start.QuadPart));
            std::fseek(file, 0, SEEK_SET);
            errno = failure;
            return false;
        }
        end.QuadPart += piece;
    }
    // The stream writes from the start again.
    return std::fseek(file, 0, SEEK_SET) == 0;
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
