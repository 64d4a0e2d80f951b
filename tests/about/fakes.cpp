#include "fakes.h"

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

bool RecordingStarter::start(const QString& path)
{
    started << path;
    return succeeds && !path.isEmpty();
}

} // namespace utahako::test
