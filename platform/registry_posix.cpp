#include "platform/registry.h"

namespace utahako::platform {

Registry& systemRegistry()
{
    // There is no registry here: every lookup fails as it would for a missing key.
    static MemoryRegistry empty;
    return empty;
}

} // namespace utahako::platform
