#pragma once

namespace utahako::resources {

// Registers the compiled resources of this static library; nothing else pulls them into the
// program. Safe to call any number of times.
void registerResources();

} // namespace utahako::resources
