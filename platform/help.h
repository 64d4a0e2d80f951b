#pragma once

namespace utahako::platform {
} // namespace utahako::platform
