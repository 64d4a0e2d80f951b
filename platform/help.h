#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/message.h"

namespace utahako::platform {

// The help viewer could not be reached at all. message() says why; description() is its Japanese
// text (UTF-8).
class HelpError : public MessageError
{
public:
    using MessageError::MessageError;
    // A text that is shown as it is.
    explicit HelpError(const std::string& description);

    std::string description() const { return what(); }
};

// A native window handle, as the window system gives it (an HWND on Windows).
using NativeWindow = std::uintptr_t;

// Shows the contents page of a help file.
class HelpEngine
{
public:
    virtual ~HelpEngine() = default;

    // window is the window the help belongs to; helpFile is UTF-8. Throws HelpError when the
    // viewer cannot be called; a viewer that runs and then fails reports that itself.
    virtual void showContents(NativeWindow window, const std::string& helpFile) = 0;
};

// The user's default program for the file, a browser for the HTML guide: the shell's on Windows,
// xdg-open's elsewhere.
HelpEngine& systemHelpEngine();

// Where the user's guide (its Japanese page; the English one lies beside it) is installed, as
// found from the program's own folder, in the order looked at.
std::vector<std::filesystem::path> helpPageLocations();
// The first of them that is a file; nullopt when the program runs from where it was built.
std::optional<std::filesystem::path> installedHelpPage();

} // namespace utahako::platform
