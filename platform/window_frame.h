#pragma once

#include <optional>

#include "platform/help.h"

namespace utahako::platform {

// A window's outer rectangle in the system's own pixels, frame and all.
struct OuterRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The rectangle the system itself gives for a top-level window (GetWindowRect on Windows, whose
// invisible resize borders the toolkit leaves out of its frame); nothing where the toolkit's own
// frame is all there is.
std::optional<OuterRect> outerRect(NativeWindow window);

// Whether outerRect and moveOuter speak for the system, so that a window is best made before it
// is first placed.
bool hasOuterRect();

// Puts the window's outer top-left corner there, in the system's pixels, keeping its size. False
// where the toolkit's own move serves.
bool moveOuter(NativeWindow window, int left, int top);

} // namespace utahako::platform
