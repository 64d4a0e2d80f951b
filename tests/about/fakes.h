#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/program_start.h"
#include "platform/registry.h"
#include "ui/common/dialogs.h"

namespace utahako::test {

struct ShownMessage
{
    QPointer<QWidget> parent;
    QString text;
    QString title;
    ui::MessageIcon icon = ui::MessageIcon::None;
};

// Answers every dialog at once and remembers the messages.
class RecordingDialogs : public ui::Dialogs
{
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 ui::MessageIcon icon) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    bool chooseFont(QWidget* parent, const QString& title, const QFont& initial,
                    QFont* chosen) override;

    QList<ShownMessage> messages;
};

// Remembers what it was asked to start; fails for the empty path, as a real start does.
class RecordingStarter : public platform::ProgramStarter
{
public:
    bool start(const std::string& path) override;

    QStringList started;
    bool succeeds = true;
};

// Stores a value below HKEY_LOCAL_MACHINE as the registry holds it, given in the code page 932
// form that GetKeyValue's limits count: text types become UTF-16, other data stays as it is.
void storeValue(platform::MemoryRegistry& hive, const QString& key, const QString& name,
                std::uint32_t type, const QByteArray& cp932);

} // namespace utahako::test
