/*
 * Keeps a registry as two maps: full key paths to their values, and open handles to key paths.
 * Opening and filling both go through fullPath, which turns a root or open handle plus a subkey
 * into one lower-case path, so both reach the same entry. queryValue starts from the handle's
 * stored path and folds the value name just as setValue did.
 */
#include "platform/registry.h"

#include <cstring>
#include <vector>

#include "text/utf16.h"

namespace utahako::platform {
namespace {

// Changes only the bytes A to Z. Bytes of multi-byte UTF-8 characters are all above 0x7F, so they
// pass through intact.
std::string folded(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The parts of a key path between backslashes; empty parts do not count, as in the system.
std::vector<std::string> pathParts(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.push_back(folded(path.substr(start, end - start)));
        }
        // Steps past the backslash. After the last part start is size + 1, which ends the loop: in
        // the three-character path A\B the parts begin at 0 and 2, and start then becomes 4.
        start = end + 1;
    }
    return parts;
}

} // namespace

bool isTextType(std::uint32_t type)
{
    return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

bool MemoryRegistry::fullPath(RegistryKey parent, const std::string& subKey,
                              std::string* path) const
{
    if (parent == kLocalMachine) {
        *path = "hkey_local_machine";
    } else if (parent == kCurrentUser) {
        *path = "hkey_current_user";
    } else if (const auto open = m_open.find(parent); open != m_open.end()) {
        *path = open->second;
    } else {
        return false;
    }
    // An empty subKey adds nothing, so the path is the parent key itself.
    for (const std::string& part : pathParts(subKey)) {
        *path += '\\';
        *path += part;
    }
    return true;
}

long MemoryRegistry::openKey(RegistryKey parent, const std::string& subKey,
                             std::uint32_t /*options*/, std::uint32_t access, RegistryKey* result)
{
    std::string path;
    if (!fullPath(parent, subKey, &path)) {
        return kRegistryInvalidHandle;
    }
    if (!m_keys.contains(path)) {
        return kRegistryFileNotFound;
    }
    // Any bit outside kKeyRead refuses the open: 0x2001F leaves 0x6. A missing key has already
    // been reported as not found, whatever access was asked for.
    if ((access & ~kKeyRead) != 0) {
        return kRegistryAccessDenied;
    }
    // Numbers are not handed out again after closeKey or clear, so a stale handle fails the lookup
    // in m_open instead of reaching another key.
    const RegistryKey handle = m_nextHandle;
    m_nextHandle += 4;
    m_open.emplace(handle, path);
    *result = handle;
    return kRegistrySuccess;
}

long MemoryRegistry::queryValue(RegistryKey key, const std::string& valueName, std::uint32_t* type,
                                unsigned char* data, std::uint32_t* size)
{
    const auto open = m_open.find(key);
    if (open == m_open.end()) {
        return kRegistryInvalidHandle;
    }
    // at() cannot throw here: openKey checked the path, and keys are removed only by clear, which
    // drops the open handles too.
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
        // Without a size there is no telling how much data can hold, so only a query for the type
        // succeeds.
        return data ? kRegistryInvalidParameter : kRegistrySuccess;
    }
    // The room is saved before *size is overwritten. A 10-byte value queried with room for 4 sets
    // *size to 10, returns kRegistryMoreData and leaves data untouched.
    const std::uint32_t room = *size;
    *size = needed;
    if (!data) {
        return kRegistrySuccess;
    }
    if (needed > room) {
        return kRegistryMoreData;
    }
    if (needed > 0) {
        std::memcpy(data, value->second.data.data(), needed);
    }
    return kRegistrySuccess;
}

long MemoryRegistry::closeKey(RegistryKey key)
{
    return m_open.erase(key) == 1 ? kRegistrySuccess : kRegistryInvalidHandle;
}

void MemoryRegistry::addKey(RegistryKey root, const std::string& path)
{
    std::string full;
    if (!fullPath(root, path, &full)) {
        return;
    }
    // Every key on the way down exists too, as it does in a real hive.
    for (std::size_t end = full.size(); end != std::string::npos && end > 0;
         end = full.rfind('\\', end - 1)) {
        // try_emplace leaves a key that is already there, and its values, alone.
        m_keys.try_emplace(full.substr(0, end));
    }
}

void MemoryRegistry::setValue(RegistryKey root, const std::string& path,
                              const std::string& valueName, std::uint32_t type,
                              std::string_view data)
{
    addKey(root, path);
    std::string full;
    if (fullPath(root, path, &full)) {
        // Replaces a value already stored under the same folded name. With an unknown root handle
        // nothing is stored.
        m_keys[full].values[folded(valueName)] = Value{type, std::string(data)};
    }
}

void MemoryRegistry::setText(RegistryKey root, const std::string& path,
                             const std::string& valueName, std::uint32_t type,
                             std::string_view utf8)
{
    // The NUL counts towards the data size: "AB" is stored as 6 bytes.
    setValue(root, path, valueName, type, bytesFromUtf16(utf16FromUtf8(utf8) + u'\0'));
}

void MemoryRegistry::clear()
{
    m_keys.clear();
    m_open.clear();
}

} // namespace utahako::platform
