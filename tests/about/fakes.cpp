/*
 * Puts test values given as code page 932 bytes into an in-memory registry below kLocalMachine,
 * text types converted to UTF-16 first.
 */
#include "fakes.h"

#include "text/text.h"
#include "text/utf16.h"

namespace utahako::test {

void storeValue(platform::MemoryRegistry& hive, const QString& key, const QString& name,
                std::uint32_t type, const QByteArray& cp932)
{
    const std::string_view bytes(cp932.constData(), std::size_t(cp932.size()));
    // Unlike setText, this appends no NUL of its own; data of other types is stored byte for byte.
    hive.setValue(platform::kLocalMachine, key.toStdString(), name.toStdString(), type,
                  platform::isTextType(type) ? bytesFromUtf16(utf16FromUtf8(decodeCp932(bytes)))
                                             : std::string(bytes));
}

} // namespace utahako::test
