/*
 * Joins lines into the bytes of a file and writes them so that a failure leaves the old file in
 * place. writeFileReplacing fills a temporary file beside the target and renames it over the
 * target only once it is written and closed. Targets that are not regular files are written
 * directly. Failures to open, write or rename end in a WriteError.
 */
#include "builder/writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "text/file_read.h"

namespace utahako::builder {
namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const std::filesystem::path& path, int error)
{
    throw WriteError("フレーズファイル「" + utf8Path(path) +
                     "」に書き込めません: " + std::strerror(error));
}

void writeAll(std::FILE* file, const std::filesystem::path& path, const std::string& bytes)
{
    // The flush brings out errors in buffered bytes here, since FileCloser ignores the result of
    // fclose.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        fail(path, errno);
    }
}

} // namespace

std::string joinLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // Two more for the "\r\n" that ends each line, the last one included.
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(systemPath(path), error);
    // A device or a pipe must be written to, as a rename would put a plain file in its place.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) {
            fail(path, EISDIR);
        }
        File file(openFile(path, OpenMode::Write));
        if (!file) {
            fail(path, errno);
        }
        writeAll(file.get(), path, bytes);
        return;
    }

    // Through a symbolic link the file it points to is replaced, and the link stays.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(systemPath(path), error))) {
        // canonical needs an existing file, so a dangling link is an error.
        target = std::filesystem::canonical(systemPath(path), error);
        if (error) {
            fail(path, error.value());
        }
    }
    // Being in the same directory keeps the rename within one file system.
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    std::random_device device;
    std::filesystem::path temporary;
    File file;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = directory / target.filename();
        temporary += ".tmp" + std::to_string(device());
        // Never take over a file that happens to carry the same name.
        errno = 0;
        file.reset(openFile(temporary, OpenMode::CreateNew));
        // Only a name already taken is worth another try with a new random number.
        if (!file && errno != EEXIST) {
            fail(path, errno);
        }
    }
    if (!file) {
        fail(path, EEXIST);
    }
    try {
        writeAll(file.get(), path, bytes);
        // Closed by hand to see a late write error; release() keeps FileCloser from closing it
        // again.
        if (std::fclose(file.release()) != 0) {
            fail(path, errno);
        }
        std::filesystem::rename(systemPath(temporary), systemPath(target), error);
        if (error) {
            fail(path, error.value());
        }
    } catch (...) {
        // Takes an error code, so a failed removal does not replace the error being rethrown.
        std::filesystem::remove(systemPath(temporary), error);
        throw;
    }
}

} // namespace utahako::builder
