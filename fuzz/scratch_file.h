#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace utahako::fuzz {

// One file per fuzzer process, named for what it holds, removed again when the fuzzer ends.
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& stem)
        : m_path(std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid())))
    {
    }
    ~ScratchFile()
    {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace utahako::fuzz
