#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include "platform/help.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "ui/common/desktop.h"
#include "ui/common/dialogs.h"
#include "ui/common/services.h"

namespace utahako::test {

struct ShownMessage
{
    QPointer<QWidget> parent;
    QString text;
    QString title;
    ui::MessageIcon icon = ui::MessageIcon::None;
};

struct FontRequest
{
    QString title;
    QFont initial;
};

// Answers every dialog at once with what the test has set up, and remembers what was asked.
class RecordingDialogs : public ui::Dialogs
{
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 ui::MessageIcon icon) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& suggested) override;
    bool chooseFont(QWidget* parent, const QString& title, const QFont& initial,
                    QFont* chosen) override;
    std::optional<QString> textInput(QWidget* parent, const QString& title, const QString& label,
                                     const QString& initial) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer) override;

    // The messages' texts and titles, in the order shown.
    QStringList texts() const;
    QStringList titles() const;
    void reset();

    std::vector<ShownMessage> messages;
    QStringList fileRequests; // "title|filter"
    QStringList saveRequests; // "title|filter|suggested"
    std::vector<FontRequest> fontRequests;
    QString fileAnswer;
    QString saveAnswer;
    std::optional<QFont> fontAnswer;
    QStringList textRequests; // "title|label|initial"
    std::optional<QString> textAnswer;
    // Sets the printer up as the user would in the dialog; no answer is a cancel.
    int printRequests = 0;
    std::function<void(QPrinter*)> printerAnswer;
    // A message box that fails as it opens.
    bool failMessages = false;
};

// Remembers each address; answers as opens says.
class RecordingDesktop : public ui::Desktop
{
public:
    bool openUrl(const QUrl& url) override;

    QList<QUrl> opened;
    bool opens = true;
};

// Remembers each call; throws HelpError with failure when that is set.
class RecordingHelp : public platform::HelpEngine
{
public:
    void showContents(platform::NativeWindow window, const std::string& helpFile) override;

    std::vector<std::pair<WId, QString>> calls;
    QString failure;
};

// Remembers what it was asked to start; fails for the empty path, as a real start does.
class RecordingStarter : public platform::ProgramStarter
{
public:
    bool start(const std::string& path) override;

    QStringList started;
    bool succeeds = true;
};

// The one set of fakes the window tests hand to the windows: recording dialogs, help and program
// starter, an in-memory registry, and a settings store in a folder of its own.
class FakeServices
{
public:
    FakeServices();

    ui::Services services();
    // Qt's own dialogs, the other fakes as they are.
    ui::Services withRealDialogs();
    // Forgets what was recorded, empties the registry and removes the stored settings.
    void reset();

    RecordingDialogs dialogs;
    RecordingDesktop desktop;
    RecordingHelp help;
    RecordingStarter programs;
    platform::MemoryRegistry registry;
    QTemporaryDir settingsFolder;
    platform::SettingsStore settings;

private:
    ui::QtDialogs m_realDialogs;
};

} // namespace utahako::test
