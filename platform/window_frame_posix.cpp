#include "platform/window_frame.h"

namespace utahako::platform {

bool hasOuterRect()
{
    return false;
}

std::optional<OuterRect> outerRect(NativeWindow /*window*/)
{
    return std::nullopt;
}

bool moveOuter(NativeWindow /*window*/, int /*left*/, int /*top*/)
{
    return false;
}

} // namespace utahako::platform
