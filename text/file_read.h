#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/message.h"

namespace utahako {

// Why a file could not be read: an errno value, and whether the file was opened at all.
struct FileReadError
{
    int error;
    bool opened;
};

// Opens a file for reading in binary mode, by its path as the system names it: by the wide
// path on Windows, where no ANSI code page stands between the name and the file. It never
// waits: a pipe with no writer or a device opens at once, to be refused by readFileInPieces; on
// Windows a device name (CON, NUL, \\.\...) fails with ENODEV. nullptr with errno set when it
// fails. Opening for writing is in text/file_write.h.
std::FILE* openForReading(const std::filesystem::path& path);

// The path to hand to the file system: on Windows a path too long for the plain form (248
// characters or more once made absolute, the limit for a folder) is made absolute and gets the
// \\?\ prefix, which lifts the limit without the system's long-path setting; unchanged
// everywhere else.
std::filesystem::path systemPath(const std::filesystem::path& path);

// What the system knows of an open file: whether it is a folder or a regular file (on a disk,
// not a pipe, socket or device), and its size when it is a regular file.
struct OpenFileStatus
{
    bool directory = false;
    bool regular = false;
    std::optional<std::uintmax_t> size;
};
OpenFileStatus openFileStatus(std::FILE* file);

// Whether the path names a folder, for the reason given when a folder cannot be opened.
bool isDirectory(const std::filesystem::path& path);

// A path from UTF-8 text, such as a command-line argument, and back; the narrow forms of
// std::filesystem::path would go through the ANSI code page on Windows.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8Path(const std::filesystem::path& path);

// Reads a file in pieces of 64 KiB and hands each to piece; the size the file system reports
// goes to size first. Only a regular file is read: a folder fails with EISDIR, and a pipe, a
// socket or a device with ENODEV before anything is read, so that nothing waits for a writer or
// reads without end. More than maxBytes in all, announced or read, fails with EFBIG. The file is
// closed in every case. Throws FileReadError.
void readFileInPieces(const std::filesystem::path& path, std::uintmax_t maxBytes,
                      const std::function<void(std::size_t)>& size,
                      const std::function<void(std::string_view)>& piece);

// The whole file at once, with the errors of readFileInPieces, read straight into a buffer of
// the size the file system reports rather than copied on piece by piece: buffer(size) gives the
// room for that many bytes, and what the file holds beyond them, when it grew or its size was
// not known, goes to more in pieces. Returns how many bytes went into the buffer: fewer than its
// size when the file shrank.
std::size_t readFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         const std::function<char*(std::size_t)>& buffer,
                         const std::function<void(std::string_view)>& more);
std::string readFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes);
std::string readWholeFile(const std::filesystem::path& path);

// Why a file could not be opened or read, from an errno value: the message, and its Japanese
// sentence.
Message fileErrorMessage(int error);
std::string fileErrorReason(int error);

// The system's reason for an errno value in the user's language: the common ones (no such file,
// permission, no space, name too long, read-only drive, too many open files, out of memory, the
// file-size limit) from the catalogue, any other in the system's own words.
Message systemErrorMessage(int error);

// Whether the path names a device rather than a file: on Windows CON, NUL, COM1 and the rest in
// any folder and with any extension, and the \\.\ namespace; never on POSIX, where a device is
// a file of its own kind.
bool namesDevice(const std::filesystem::path& path);

// The path as messages show it: made absolute, so the user sees which folder was searched.
std::string shownPath(const std::filesystem::path& path);

} // namespace utahako
