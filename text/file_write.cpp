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

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

[[noreturn]] void fail(const std::filesystem::path& path, Message reason)
{
    throw WriteError({MessageId::PhraseFileCannotWrite, {utf8Path(path)}, {std::move(reason)}});
}

[[noreturn]] void fail(const std::filesystem::path& path, int error)
{
    fail(path, systemErrorMessage(error));
}

// Why no file could be made in the folder: the folder is named when it is the problem.
Message folderReason(const std::filesystem::path& folder, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {MessageId::WriteFolderNotFound, {shownPath(folder)}};
    case EACCES:
    case EPERM:
        return {MessageId::WriteFolderAccessDenied, {shownPath(folder)}};
    default:
        return systemErrorMessage(error);
    }
}

// A failure once the temporary file is there, with the reason alone; writeFileReplacing says
// what became of the files.
struct Failed
{
    Message reason;
};

[[noreturn]] void failed(int error)
{
    throw Failed{systemErrorMessage(error)};
}

void writeAll(std::FILE* file, const std::string& bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        failed(errno);
    }
}

// The file that is written: through a symbolic link the file it points to, and the link stays.
// A link that leads nowhere is refused, as cp refuses it: the file would be made wherever it
// points.
std::filesystem::path targetOf(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(systemPath(path), error))) {
        return path;
    }
    const std::filesystem::path target = std::filesystem::canonical(systemPath(path), error);
    if (!error) {
        return target;
    }
    if (error.value() == ENOENT) {
        std::filesystem::path points = std::filesystem::read_symlink(systemPath(path), error);
        if (points.is_relative()) {
            points = folderOf(path) / points;
        }
        fail(path, {MessageId::WriteDanglingLink, {shownPath(points)}});
    }
    fail(path, error.value());
}

// A name beside target that no file has, kept within the longest name the folder takes.
std::filesystem::path temporaryName(const std::filesystem::path& target, unsigned number)
{
    const std::filesystem::path folder = folderOf(target);
    std::filesystem::path name = target.filename();
    const std::string suffix = ".tmp" + std::to_string(number);
    if (name.native().size() + suffix.size() > longestFileName(folder)) {
        name = "utahako";
    }
    name += suffix;
    return folder / name;
}

struct HeldInterrupts
{
    HeldInterrupts() { holdInterrupts(); }
    ~HeldInterrupts() { releaseInterrupts(); }
    HeldInterrupts(const HeldInterrupts&) = delete;
    HeldInterrupts& operator=(const HeldInterrupts&) = delete;
};

// Writes bytes over the file at target where it stands, for all its names. Only once the room
// for them is secured is anything written over; until then a failure leaves it whole, and
// untouched stays true.
void writeInPlace(const std::filesystem::path& target, const std::string& bytes, bool& untouched)
{
    std::error_code error;
    const std::uintmax_t oldSize = std::filesystem::file_size(systemPath(target), error);
    File original(openForWriting(target, WriteMode::InPlace));
    if (!original) {
        failed(errno);
    }
    if (!reserveSpace(original.get(), bytes.size())) {
        // Where the room is claimed by writing zeros past the end, those that got there go.
        const int reason = errno;
        if (!error) {
            (void)setFileSize(original.get(), oldSize);
        }
        failed(reason);
    }
    untouched = false;
    writeAll(original.get(), bytes);
    if (!setFileSize(original.get(), bytes.size()) || !syncToDisk(original.get()) ||
        std::fclose(original.release()) != 0) {
        failed(errno);
    }
}

// A file that is no regular file (a device, a FIFO) is written through where it stands.
void writeThrough(const std::filesystem::path& path, std::filesystem::file_status status,
                  const std::string& bytes)
{
    if (std::filesystem::is_directory(status)) {
        fail(path, EISDIR);
    }
    File file(openForWriting(path, WriteMode::Truncate));
    if (!file) {
        fail(path, errno);
    }
    try {
        writeAll(file.get(), bytes);
    } catch (const Failed& failure) {
        fail(path, failure.reason);
    }
}

struct Temporary
{
    std::filesystem::path path;
    File file;
};

// A new file beside target, which an interrupt removes from now on.
Temporary createTemporary(const std::filesystem::path& path, const std::filesystem::path& target)
{
    std::random_device device;
    Temporary temporary;
    // An interrupt between making the file and registering it would leave it behind.
    const HeldInterrupts held;
    for (int attempt = 0; attempt < 16 && !temporary.file; ++attempt) {
        temporary.path = temporaryName(target, device());
        // Never take over a file that happens to carry the same name.
        errno = 0;
        temporary.file.reset(openForWriting(temporary.path, WriteMode::CreateNew));
        if (!temporary.file && errno != EEXIST) {
            fail(path, folderReason(folderOf(target), errno));
        }
    }
    if (!temporary.file) {
        fail(path, EEXIST);
    }
    removeOnInterrupt(temporary.path);
    return temporary;
}

// The whole new contents in the temporary file, on the disk, the file closed; with the
// permissions of the file it replaces.
void fillTemporary(Temporary& temporary, const std::filesystem::path& target, bool replacing,
                   const std::string& bytes)
{
    if (replacing) {
        takePermissions(temporary.file.get(), target);
    }
    // A full disk shows here, before a byte is written.
    if (!reserveSpace(temporary.file.get(), bytes.size())) {
        failed(errno);
    }
    writeAll(temporary.file.get(), bytes);
    if (!syncToDisk(temporary.file.get())) {
        failed(errno);
    }
    if (std::fclose(temporary.file.release()) != 0) {
        failed(errno);
    }
}

// The new contents where the old stood: the temporary file takes the target's name, or, for a
// file with other names (hard links), the contents are written over it in place, so that every
// name reads the new phrases, as editors do; the complete copy stands by meanwhile, and no
// interrupt ends the program half way.
void putInPlace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                const std::optional<FileIdentity>& replaced, const std::string& bytes,
                bool& untouched)
{
    if (!replaced || replaced->links <= 1) {
        if (!replaceWith(temporary, target)) {
            failed(errno);
        }
        return;
    }
    const HeldInterrupts held;
    try {
        writeInPlace(target, bytes, untouched);
    } catch (const Failed&) {
        // Once the old contents are partly written over, an interrupt that waited must not take
        // the one whole copy.
        if (!untouched) {
            keepOnInterrupt();
        }
        throw;
    }
    keepOnInterrupt();
    std::error_code error;
    std::filesystem::remove(systemPath(temporary), error);
}

// The error of a failure once the temporary file was made, saying what became of the files.
[[noreturn]] void failAfterTemporary(const std::filesystem::path& path,
                                     const std::filesystem::path& temporary, bool whole,
                                     bool untouched, const Message& reason)
{
    if (!whole) {
        std::error_code error;
        std::filesystem::remove(systemPath(temporary), error);
        fail(path, {MessageId::WriteTemporaryRemoved, {}, {reason}});
    }
    // The temporary file is the one whole copy of the new contents now: it stays.
    if (untouched) {
        fail(path, {MessageId::WriteOldContentsKept, {shownPath(temporary)}, {reason}});
    }
    throw WriteError({MessageId::NewContentsKeptIn,
                      {shownPath(temporary)},
                      {{MessageId::PhraseFileCannotWrite, {utf8Path(path)}, {reason}}}});
}

} // namespace

void refuseUnreplaceable(const std::filesystem::path& path)
{
    if (namesDevice(path)) {
        fail(path, {MessageId::WriteDeviceName, {utf8Path(path.filename())}});
    }
    std::error_code error;
    const auto status = std::filesystem::status(systemPath(path), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return;
    }
    const std::filesystem::path target = targetOf(path);
    if (const int refusal = writeRefusal(target)) {
        fail(path,
             refusal == EACCES ? Message(MessageId::WriteProtected) : systemErrorMessage(refusal));
    }
    const std::filesystem::path folder = folderOf(target);
    if (const int refusal = folderRefusal(folder)) {
        fail(path, folderReason(folder, refusal));
    }
}

void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes)
{
    refuseUnreplaceable(path);
    std::error_code error;
    const auto status = std::filesystem::status(systemPath(path), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        writeThrough(path, status, bytes);
        return;
    }

    const std::filesystem::path target = targetOf(path);
    const std::optional<FileIdentity> replaced = fileIdentity(target);
    Temporary temporary = createTemporary(path, target);
    // Whether the temporary file holds the whole new contents, and whether the old ones are
    // still whole.
    bool whole = false;
    bool untouched = true;
    try {
        fillTemporary(temporary, target, replaced.has_value(), bytes);
        whole = true;
        putInPlace(temporary.path, target, replaced, bytes, untouched);
    } catch (const Failed& failure) {
        keepOnInterrupt();
        temporary.file.reset();
        failAfterTemporary(path, temporary.path, whole, untouched, failure.reason);
    } catch (...) {
        keepOnInterrupt();
        temporary.file.reset();
        std::filesystem::remove(systemPath(temporary.path), error);
        throw;
    }
    keepOnInterrupt();
}

} // namespace utahako
