/*
 * Reads and moves a window's outer rectangle through the Win32 calls, in the system's own
 * coordinates; a null window gives nothing or false.
 */
#include <windows.h>

#include "platform/window_frame.h"

namespace utahako::platform {

bool hasOuterRect()
{
    return true;
}

std::optional<OuterRect> outerRect(NativeWindow window)
{
    RECT rect;
    if (!window || !GetWindowRect(reinterpret_cast<HWND>(window), &rect)) {
        return std::nullopt;
    }
    return OuterRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool moveOuter(NativeWindow window, int left, int top)
{
    // The flags make the system ignore the null insert-after handle and the two zero sizes, and
    // keep the window from being activated.
    return window && SetWindowPos(reinterpret_cast<HWND>(window), nullptr, left, top, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

} // namespace utahako::platform
