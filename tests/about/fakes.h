#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

#include "platform/registry.h"

namespace utahako::test {

// Stores a value below HKEY_LOCAL_MACHINE as the registry holds it, given in the code page 932
// form that GetKeyValue's limits count: text types become UTF-16, other data stays as it is.
void storeValue(platform::MemoryRegistry& hive, const QString& key, const QString& name,
                std::uint32_t type, const QByteArray& cp932);

} // namespace utahako::test
