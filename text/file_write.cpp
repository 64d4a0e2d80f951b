/*
 * Writes new contents to a temporary file in the target's own folder, flushes it to disk, and then
 * either puts it in the target's place or copies the contents over a target with several hard
 * links. Errors go through fail, which throws a WriteError naming the path the caller gave, not
 * the temporary one. removeOnInterrupt is armed once the temporary file exists, and
 * keepOnInterrupt disarms it on success and on failure.
 */
#include "text/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include "text/file_read.h"

namespace utahako {
namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const std::filesystem::path& path, int error)
{
    // The system's own text says why, in its own language.
    Message reason = error == ENXIO ? Message(MessageId::PipeWithoutReader)
                                    : Message(MessageId::Verbatim, {std::strerror(error)});
    throw WriteError({MessageId::PhraseFileCannotWrite, {utf8Path(path)}, {std::move(reason)}});
}

void writeAll(std::FILE* file, const std::filesystem::path& path, const std::string& bytes)
{
    // fwrite may only fill the stream's buffer; the flush makes a full disk show up here, while
    // errno still holds the reason.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        fail(path, errno);
    }
}

} // namespace

void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(systemPath(path), error);
    // A path that does not exist goes on to the replacing below, which creates it. A device or
    // pipe must not, or a regular file would take its place.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) {
            fail(path, EISDIR);
        }
        File file(openForWriting(path, WriteMode::Truncate));
        if (!file) {
            fail(path, errno);
        }
        writeAll(file.get(), path, bytes);
        return;
    }

    // Through a symbolic link the file it points to is replaced, and the link stays.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(systemPath(path), error))) {
        // canonical needs the file to exist, so a link that points nowhere fails here.
        target = std::filesystem::canonical(systemPath(path), error);
        if (error) {
            fail(path, error.value());
        }
    }
    // Renaming in one step works only within one file system, hence the same folder. A bare name
    // such as "a.txt" has no parent and uses ".".
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::optional<FileIdentity> replaced = fileIdentity(target);

    std::random_device device;
    std::filesystem::path temporary;
    File file;
    // Only a name already taken is tried again, with a new random number; any other error ends the
    // search at once.
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = directory / target.filename();
        temporary += ".tmp" + std::to_string(device());
        // Never take over a file that happens to carry the same name.
        errno = 0;
        file.reset(openForWriting(temporary, WriteMode::CreateNew));
        if (!file && errno != EEXIST) {
            fail(path, errno);
        }
    }
    if (!file) {
        fail(path, EEXIST);
    }
    // Registered only after CreateNew succeeded, so an interrupt cannot remove a file that was
    // there before.
    removeOnInterrupt(temporary);
    bool keepTemporary = false;
    try {
        if (replaced) {
            takePermissions(file.get(), target);
        }
        writeAll(file.get(), path, bytes);
        // Synced before the replacing; otherwise a crash could leave the target's name on contents
        // that never reached the disk.
        if (!syncToDisk(file.get())) {
            fail(path, errno);
        }
        // fclose ends the stream even when it fails, so release keeps the deleter from closing it
        // twice. Windows opens the temporary file unshared, so it must be closed before it can be
        // moved.
        if (std::fclose(file.release()) != 0) {
            fail(path, errno);
        }
        if (replaced && replaced->links > 1) {
            // A file with other names (hard links) is written over in place, so that every name
            // reads the new phrases, as editors do; the complete copy stands by meanwhile.
            File original(openForWriting(target, WriteMode::Truncate));
            if (!original) {
                fail(path, errno);
            }
            // The original is already empty here, so until it is rewritten the temporary file
            // holds the only complete copy and must survive a failure.
            keepTemporary = true;
            writeAll(original.get(), path, bytes);
            if (!syncToDisk(original.get()) || std::fclose(original.release()) != 0) {
                fail(path, errno);
            }
            keepTemporary = false;
            std::filesystem::remove(systemPath(temporary), error);
        } else if (!replaceWith(temporary, target)) {
            fail(path, errno);
        }
    } catch (const WriteError& failure) {
        // Disarmed first, so that an interrupt cannot delete a copy the error message is about to
        // point to.
        keepOnInterrupt();
        if (keepTemporary) {
            throw WriteError(
                {MessageId::NewContentsKeptIn, {utf8Path(temporary)}, {failure.message()}});
        }
        std::filesystem::remove(systemPath(temporary), error);
        throw;
    } catch (...) {
        keepOnInterrupt();
        std::filesystem::remove(systemPath(temporary), error);
        throw;
    }
    keepOnInterrupt();
}

} // namespace utahako
