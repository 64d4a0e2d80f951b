#include "ui/resources/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a global symbol, so it cannot stand inside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace utahako::resources {

void registerResources()
{
    static const bool registered = [] {
        initResources();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace utahako::resources
