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
// and attributes stay. A file the user may not write (no write permission, the read-only
// attribute) is refused, as cp refuses it. The temporary file beside it goes again when writing
// fails or the program is interrupted, unless it is the only copy of the new contents, which the
// message then names. A file with several hard links is written over in place once the complete
// copy is on disk and the room for the new contents is reserved, so that all its names see the
// new contents and a full disk leaves the old ones whole. A path that exists but is no regular
// file (a device, a pipe) is written to directly. Throws WriteError naming the path.
void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes);

// Throws the WriteError writeFileReplacing would throw before it writes anything: a file the
// user may not write, a dangling symbolic link, a folder that is not there, a device name on
// Windows. So that a long build is refused before its work.
void refuseUnreplaceable(const std::filesystem::path& path);

// The pieces writeFileReplacing is made of, one implementation for each system.

// How openForWriting opens a file, always in binary mode.
enum class WriteMode
{
    Truncate,  // made empty, or created; a pipe with no reader fails with ENXIO, never waits
    CreateNew, // created, and never a file that is already there: fails with EEXIST then
    InPlace,   // an existing file, its contents left as they are until written over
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

// Secures the room for size bytes of the file on the disk, so that writing them cannot run out
// of space. False with errno set when the disk has not the room or the file may not grow.
bool reserveSpace(std::FILE* file, std::uintmax_t size);

// Cuts or extends the file to size bytes. False with errno set when it failed.
bool setFileSize(std::FILE* file, std::uintmax_t size);

// 0 when the user may write the existing file at path, else why not: EACCES for a file without
// write permission (for anyone, the owner and root included, or for this user by its mode or
// ACL) or with the read-only attribute, EROFS on a read-only file system.
int writeRefusal(const std::filesystem::path& path);

// 0 when files can be made in the folder, else why not (EACCES, EROFS, ENOENT, ENOTDIR).
int folderRefusal(const std::filesystem::path& folder);

// The longest file name the folder's file system takes, in the units of path::native().
std::size_t longestFileName(const std::filesystem::path& folder);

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

// While a path is registered, an interrupt (SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE; a
// console's Ctrl+C or close) removes that file before the program ends as the interrupt would
// end it. One path at a time. A file-size limit (SIGXFSZ) makes writing fail instead of ending
// the program.
void removeOnInterrupt(const std::filesystem::path& path);
void keepOnInterrupt();

// Holds interrupts back until releaseInterrupts, which lets those that came meanwhile act: so
// that no interrupt falls between making a file and registering it, or ends the program while a
// file is written over in place. Not nested.
void holdInterrupts();
void releaseInterrupts();

} // namespace utahako
