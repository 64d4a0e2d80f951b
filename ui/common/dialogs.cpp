#include "ui/common/dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QStringList>

namespace utahako::ui {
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
    // Qt's own dialog on every platform, so that it can be kept to name, style and size.
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    // Only the name and the size of the choice are used, so the dialog offers no effects
    // (strike-out, underline): their group is the one that holds check boxes. The sample beside
    // it keeps the height the two shared.
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    for (QGroupBox* group : groups) {
        if (group->findChildren<QCheckBox*>().isEmpty()) {
            continue;
        }
        const int height = group->sizeHint().height();
        group->hide();
        for (QGroupBox* other : groups) {
            if (other != group && !other->isHidden()) {
                other->setMinimumHeight(std::max(other->minimumHeight(), height));
            }
        }
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (chosen) {
        *chosen = dialog.selectedFont();
    }
    return true;
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The label already names its pattern; Qt reads the pattern from the parentheses.
        const QString& label = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (label.contains(QLatin1Char('('))
                        ? label
                        : label + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace utahako::ui
