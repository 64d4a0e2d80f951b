#include "fake_services.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

#include "ui/resources/app_info.h"

namespace utahako::test {

void RecordingDialogs::message(QWidget* parent, const QString& text, const QString& title,
                               ui::MessageIcon icon)
{
    messages.push_back({parent, text, title, icon});
    if (failMessages) {
        throw std::runtime_error("the message box failed");
    }
}

QString RecordingDialogs::openFileName(QWidget*, const QString& title, const QString& filter)
{
    // The title "Open" with the filter "*.txt" is stored as "Open|*.txt".
    fileRequests << title + QLatin1Char('|') + filter;
    return fileAnswer;
}

QString RecordingDialogs::saveFileName(QWidget*, const QString& title, const QString& filter,
                                       const QString& suggested)
{
    saveRequests << title + QLatin1Char('|') + filter + QLatin1Char('|') + suggested;
    return saveAnswer;
}

bool RecordingDialogs::chooseFont(QWidget*, const QString& title, const QFont& initial,
                                  QFont* chosen)
{
    fontRequests.push_back({title, initial});
    // No answer set stands for a cancelled dialog: the result is false and *chosen keeps its
    // value.
    if (!fontAnswer) {
        return false;
    }
    *chosen = *fontAnswer;
    return true;
}

std::optional<QString> RecordingDialogs::textInput(QWidget*, const QString& title,
                                                   const QString& label, const QString& initial)
{
    textRequests << title + QLatin1Char('|') + label + QLatin1Char('|') + initial;
    return textAnswer;
}

bool RecordingDialogs::choosePrinter(QWidget*, QPrinter* printer)
{
    ++printRequests;
    if (!printerAnswer) {
        return false;
    }
    printerAnswer(printer);
    return true;
}

QStringList RecordingDialogs::texts() const
{
    QStringList list;
    for (const ShownMessage& message : messages) {
        list << message.text;
    }
    return list;
}

QStringList RecordingDialogs::titles() const
{
    QStringList list;
    for (const ShownMessage& message : messages) {
        list << message.title;
    }
    return list;
}

void RecordingDialogs::reset()
{
    messages.clear();
    fileRequests.clear();
    fontRequests.clear();
    fileAnswer.clear();
    saveRequests.clear();
    saveAnswer.clear();
    fontAnswer.reset();
    textRequests.clear();
    textAnswer.reset();
    printRequests = 0;
    printerAnswer = nullptr;
    failMessages = false;
}

bool RecordingDesktop::openUrl(const QUrl& url)
{
    opened << url;
    return opens;
}

void RecordingHelp::showContents(platform::NativeWindow window, const std::string& helpFile)
{
    calls.push_back({WId(window), QString::fromStdString(helpFile)});
    if (!failure.isEmpty()) {
        throw platform::HelpError(failure.toStdString());
    }
}

bool RecordingStarter::start(const std::string& path)
{
    started << QString::fromStdString(path);
    // The path is recorded either way; an empty one fails even while succeeds is true.
    return succeeds && !path.empty();
}

// Needs settingsFolder declared before settings in the class, since members are built in that
// order and the store takes the folder's path.
FakeServices::FakeServices()
    : settings(settingsFolder.path())
{
}

ui::Services FakeServices::services()
{
    return {dialogs, desktop, help, programs, registry, settings};
}

ui::Services FakeServices::withRealDialogs()
{
    return {m_realDialogs, desktop, help, programs, registry, settings};
}

void FakeServices::reset()
{
    dialogs.reset();
    desktop.opened.clear();
    desktop.opens = true;
    help.calls.clear();
    help.failure.clear();
    programs.started.clear();
    programs.succeeds = true;
    registry.clear();
    QFile::remove(settings.iniFilePath(app::kName));
}

} // namespace utahako::test
