#include "platform/registry.h"

#include <cstring>

#include <QStringList>

namespace utahako::platform {
namespace {

Registry* g_replacement = nullptr;

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

QString MemoryRegistry::fullPath(RegistryKey parent, const QString& subKey, bool* known) const
{
    QString base;
    if (parent == kLocalMachine) {
        base = QStringLiteral("hkey_local_machine");
    } else if (const auto open = m_open.find(parent); open != m_open.end()) {
        base = open->second;
    } else {
        *known = false;
        return {};
    }
    *known = true;
    QStringList parts{base};
    for (const QString& part : subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        parts << folded(part);
    }
    return parts.join(QLatin1Char('\\'));
}

long MemoryRegistry::openKey(RegistryKey parent, const QString& subKey, std::uint32_t /*options*/,
                             std::uint32_t access, RegistryKey* result)
{
    bool known = false;
    const QString path = fullPath(parent, subKey, &known);
    if (!known) {
        return kRegistryInvalidHandle;
    }
    if (!m_keys.contains(path)) {
        return kRegistryFileNotFound;
    }
    if ((access & ~kKeyRead) != 0) {
        return kRegistryAccessDenied;
    }
    const RegistryKey handle = m_nextHandle;
    m_nextHandle += 4;
    m_open.emplace(handle, path);
    *result = handle;
    return kRegistrySuccess;
}

long MemoryRegistry::queryValue(RegistryKey key, const QString& valueName, std::uint32_t* type,
                                unsigned char* data, std::uint32_t* size)
{
    const auto open = m_open.find(key);
    if (open == m_open.end()) {
        return kRegistryInvalidHandle;
    }
    const Key& found = m_keys.at(open->second);
    const auto value = found.values.find(folded(valueName));
    if (value == found.values.end()) {
        return kRegistryFileNotFound;
    }
    if (type) {
        *type = value->second.type;
    }
    const auto needed = static_cast<std::uint32_t>(value->second.data.size());
    if (!size) {
        return data ? kRegistryInvalidParameter : kRegistrySuccess;
    }
    const std::uint32_t room = *size;
    *size = needed;
    if (!data) {
        return kRegistrySuccess;
    }
    if (needed > room) {
        return kRegistryMoreData;
    }
    if (needed > 0) {
        std::memcpy(data, value->second.data.constData(), needed);
    }
    return kRegistrySuccess;
}

long MemoryRegistry::closeKey(RegistryKey key)
{
    return m_open.erase(key) == 1 ? kRegistrySuccess : kRegistryInvalidHandle;
}

void MemoryRegistry::addKey(RegistryKey root, const QString& path)
{
    bool known = false;
    const QString full = fullPath(root, path, &known);
    if (!known) {
        return;
    }
    // Every key on the way down exists too, as it does in a real hive.
    QStringList parts = full.split(QLatin1Char('\\'));
    while (!parts.isEmpty()) {
        m_keys.try_emplace(parts.join(QLatin1Char('\\')));
        parts.removeLast();
    }
}

void MemoryRegistry::setValue(RegistryKey root, const QString& path, const QString& valueName,
                              std::uint32_t type, const QByteArray& data)
{
    addKey(root, path);
    bool known = false;
    const QString full = fullPath(root, path, &known);
    if (known) {
        m_keys[full].values[folded(valueName)] = Value{type, data};
    }
}

void MemoryRegistry::clear()
{
    m_keys.clear();
    m_open.clear();
}

#ifndef _WIN32
Registry& systemRegistry()
{
    // There is no registry here: every lookup fails as it would for a missing key.
    static MemoryRegistry empty;
    return empty;
}
#endif

Registry& registry()
{
    return g_replacement ? *g_replacement : systemRegistry();
}

void setRegistry(Registry* replacement)
{
    g_replacement = replacement;
}

} // namespace utahako::platform
