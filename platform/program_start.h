#pragma once

#include <string>

namespace utahako::platform {

// Starts another program and does not wait for it.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    // path (UTF-8) is the program itself, never a command line: it is not split at spaces and
    // no shell sees it. False when the program could not be started.
    virtual bool start(const std::string& path) = 0;
};

// Starts the program detached, with no arguments, its window shown normally.
class DetachedProgramStarter : public ProgramStarter
{
public:
    bool start(const std::string& path) override;
};

// True when path names an ordinary file: one that exists and is not a folder, not hidden and not
// a system file. The path is taken literally, without wildcards.
bool isOrdinaryFile(const std::string& path);

} // namespace utahako::platform
