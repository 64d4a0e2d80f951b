#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace utahako {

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
