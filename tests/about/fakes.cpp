#include "fakes.h"

#include "platform/utf16.h"
#include "text/text.h"

namespace utahako::test {

void RecordingDialogs::message(QWidget* parent, const QString& text, const QString& title,
                               ui::MessageIcon icon)
{
    messages.append({parent, text, title, icon});
}

QString RecordingDialogs::openFileName(QWidget*, const QString&, const QString&)
{
    return {};
}

bool RecordingDialogs::chooseFont(QWidget*, const QString&, const QFont&, QFont*)
{
    return false;
}

bool RecordingStarter::start(const std::string& path)
{
    started << QString::fromStdString(path);
    return succeeds && !path.empty();
}

void storeValue(platform::MemoryRegistry& hive, const QString& key, const QString& name,
                std::uint32_t type, const QByteArray& cp932)
{
    const std::string_view bytes(cp932.constData(), std::size_t(cp932.size()));
    hive.setValue(platform::kLocalMachine, key.toStdString(), name.toStdString(), type,
                  platform::isTextType(type)
                      ? platform::bytesFromUtf16(platform::utf16FromUtf8(decodeCp932(bytes)))
                      : std::string(bytes));
}

} // namespace utahako::test
