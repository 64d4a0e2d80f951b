#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "text/message.h"

namespace utahako {

// A phrase file that could not be written; message() names the file and the reason.
class WriteError : public MessageError
{
public:
    using MessageError::MessageError;
};

// Replaces the file only once the new contents are completely on disk (flushed to the device),
// so that a failed write never leaves a phrase file cut short; the replaced file's permissions
// stay. The temporary file beside it goes again when writing fails or the program is
// interrupted. A file with several hard links is written over in place once the complete copy
// is on disk, so that all its names see the new contents. A path that exists but is no regular
// file (a device, a pipe) is written to directly. Throws WriteError naming the path.
void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes);

// The pieces writeFileReplacing is made of, one implementation for each system.

// How openForWriting opens a file, always in binary mode.
enum class WriteMode
{
    Truncate,  // made empty, or created; a pipe with no reader fails with ENXIO, never waits
    CreateNew, // created, and never a file that is already there: fails with EEXIST then
};

// Opens a file for writing by its path as the system names it, as openForReading does.
// nullptr with errno set when it fails.
std::FILE* openForWriting(const std::filesystem::path& path, WriteMode mode);

// Which file a path names, whatever name and links lead to it: the device and inode on POSIX,
// the volume serial number and file ID on Windows.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint32_t links = 1; // names the file has (hard links)

    bool sameFile(const FileIdentity& other) const
    {
        return device == other.device && file == other.file;
    }
};

// The file a path names, following symbolic links; nothing when it does not exist or cannot be
// asked.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

// Flushes the C stream and the system's buffers, so that the file is on the disk. False with
// errno set when it failed.
bool syncToDisk(std::FILE* file);

// Gives the new file the permissions of the file it is about to replace, and its owner where
// the system lets this process do so. Nothing where the replacing keeps them itself (Windows).
void takePermissions(std::FILE* file, const std::filesystem::path& replaced);

// Puts the complete file at temporary in the place of target, in one step: the target is
// never missing or cut short. An existing target keeps its attributes and security on Windows.
// False with errno set when it failed; the temporary file is then still there.
bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& target);

// While a path is registered, an interrupt (SIGINT, SIGTERM or SIGHUP; a console's Ctrl+C or
// close) removes that file before the program ends as the interrupt would end it. One path at a
// time.
void removeOnInterrupt(const std::filesystem::path& path);
void keepOnInterrupt();

} // namespace utahako
