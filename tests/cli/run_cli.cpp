/*
 * Evens out line ends in captured output, and names the temporary files that catch it, deleting
 * them on destruction.
 */
#include "cli/run_cli.h"

#include <random>
#include <string>
#include <system_error>

namespace utahako::test {

std::string withLinuxLineEnds(std::string bytes)
{
    if (kRedirectedLineEnd == "\n") {
        return bytes;
    }
    std::size_t out = 0;
    // Compacts in place: out never passes in, so no unread byte is overwritten. A CR goes only
    // directly before an LF, so CR CR LF becomes CR LF.
    for (std::size_t in = 0; in < bytes.size(); ++in) {
        if (bytes[in] == '\r' && in + 1 < bytes.size() && bytes[in + 1] == '\n') {
            continue;
        }
        bytes[out++] = bytes[in];
    }
    bytes.resize(out);
    return bytes;
}

} // namespace utahako::test

namespace utahako::test::detail {

// A random name: test programs run side by side, each with children of its own.
CaptureFiles::CaptureFiles()
{
    std::random_device random;
    const std::string name =
        "utahako-run-" + std::to_string(random()) + "-" + std::to_string(random());
    const auto base = std::filesystem::temp_directory_path() / name;
    out = base;
    out += ".stdout";
    err = base;
    err += ".stderr";
}

CaptureFiles::~CaptureFiles()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    std::filesystem::remove(err, ignored);
}

} // namespace utahako::test::detail
