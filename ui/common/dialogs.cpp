#include "ui/common/dialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

namespace utahako::ui {
namespace {

Dialogs* g_replacement = nullptr;

} // namespace

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title,
                        MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                     : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter));
}

bool QtDialogs::chooseFont(QWidget* parent, const QString& title, const QFont& initial,
                           QFont* chosen)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, title);
    if (ok && chosen) {
        *chosen = font;
    }
    return ok;
}

Dialogs& dialogs()
{
    static QtDialogs real;
    return g_replacement ? *g_replacement : real;
}

void setDialogs(Dialogs* replacement)
{
    g_replacement = replacement;
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The label already names its pattern; Qt reads the pattern from the parentheses.
        const QString& label = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (label.contains(QLatin1Char('(')) ? label
                                                     : label + QStringLiteral(" (") + pattern +
                                                           QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace utahako::ui
