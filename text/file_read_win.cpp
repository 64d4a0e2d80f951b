#include <cerrno>
#include <cwctype>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "text/file_read.h"
#include "text/stream_win.h"

namespace utahako {
namespace {

// Shared so that an editor holding the file open does not stop the reading.
std::FILE* openShared(const std::filesystem::path& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return detail::streamOf(handle, _O_RDONLY, "rb");
}

} // namespace

namespace detail {

// Takes ownership of the handle, also on failure. GetLastError is read first, so no other system
// call may come between the one that made the handle and this one.
std::FILE* streamOf(HANDLE handle, int access, const char* mode)
{
    if (handle == INVALID_HANDLE_VALUE) {
        errno = detail::errnoFromWindows(GetLastError(), EINVAL);
        return nullptr;
    }
    // From here the descriptor owns the handle: closing the descriptor closes both, so CloseHandle
    // is right only when this call fails.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), access | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, mode);
    if (!file) {
        // _close may overwrite errno, so the reason for the failure is saved across it.
        const int error = errno;
        _close(descriptor);
        errno = error;
    }
    return file;
}

// The fallback is the caller's choice: EINVAL for a failed open. A file locked by another program
// becomes EACCES, so it is reported as access denied.
int errnoFromWindows(DWORD error, int otherwise)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return otherwise;
    }
}

} // namespace detail

// Opening some of them waits or reads for ever.
bool namesDevice(const std::filesystem::path& path)
{
    const std::wstring& whole = path.native();
    if (whole.starts_with(L"\\\\.\\") || whole.starts_with(L"//./") ||
        whole.starts_with(L"\\\\?\\pipe\\")) {
        return true;
    }
    // Reduced to the bare name before comparing: "con .txt" is cut at its first dot to "con ",
    // loses the blank and becomes CON, so it counts as a device.
    std::wstring name = path.filename().native();
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && (name.back() == L' ' || name.back() == L':')) {
        name.pop_back();
    }
    for (wchar_t& c : name) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL" || name == L"CONIN$" ||
        name == L"CONOUT$") {
        return true;
    }
    // The size test comes first, so name[3] exists. COM10 has five characters and COM0 falls
    // outside the digits, so both count as ordinary names.
    return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) &&
           name[3] >= L'1' && name[3] <= L'9';
}

std::FILE* openForReading(const std::filesystem::path& path)
{
    // Tested before opening, because the opening itself is what may wait.
    if (namesDevice(path)) {
        errno = ENODEV;
        return nullptr;
    }
    return openShared(systemPath(path));
}

std::filesystem::path systemPath(const std::filesystem::path& path)
{
    const std::wstring& name = path.native();
    // MAX_PATH is 260, so an absolute path of up to 247 characters passes unchanged. A relative
    // path goes on, as its full length is not known yet.
    if (name.size() < MAX_PATH - 12 && !path.is_relative()) {
        return path;
    }
    if (name.starts_with(L"\\\\?\\")) {
        return path;
    }
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) {
        return path;
    }
    // The prefix turns off the system's own handling of ".", ".." and forward slashes, so they
    // must be resolved here and in the loop below.
    full = full.lexically_normal();
    std::wstring wide = full.native();
    // MAX_PATH counts the terminating null; a folder must leave room for an 8.3 name beside it.
    if (wide.size() < MAX_PATH - 12) {
        return path;
    }
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    // A network path needs its own form: \\server\share\a becomes \\?\UNC\server\share\a, with the
    // two leading backslashes dropped.
    if (wide.starts_with(L"\\\\")) {
        return std::filesystem::path(L"\\\\?\\UNC\\" + wide.substr(2));
    }
    return std::filesystem::path(L"\\\\?\\" + wide);
}

OpenFileStatus openFileStatus(std::FILE* file)
{
    struct _stat64 info
    {
    };
    // The empty status is neither folder nor regular file, so readers refuse the file with ENODEV.
    if (_fstat64(_fileno(file), &info) != 0) {
        return {};
    }
    OpenFileStatus status;
    status.directory = (info.st_mode & _S_IFMT) == _S_IFDIR;
    // A named pipe or a console can pass for a file in the C runtime's eyes; the handle knows.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    status.regular = !status.directory && (info.st_mode & _S_IFMT) == _S_IFREG &&
                     GetFileType(handle) == FILE_TYPE_DISK;
    if (status.regular) {
        status.size = static_cast<std::uintmax_t>(info.st_size);
    }
    return status;
}

bool isDirectory(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace utahako
