#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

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

// The system's help viewer: WinHelpW on Windows, the desktop's viewer for the file elsewhere.
HelpEngine& systemHelpEngine();

} // namespace utahako::platform
