#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/program_start.h"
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
    bool start(const QString& path) override;

    QStringList started;
    bool succeeds = true;
};

} // namespace utahako::test
