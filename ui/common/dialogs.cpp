#include "ui/common/dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace utahako::ui {
namespace {

// Qt's file dialog keeps its last folder and history in a store every Qt program of the user
// shares (QtProject, group FileDialog; in the registry on Windows). This program keeps nothing
// but its window's place, so what the dialog wrote there is put back as it was once it is gone.
class FileDialogMemoryKept
{
public:
    FileDialogMemoryKept()
    {
        const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        m_fileExisted = QFile::exists(settings.fileName());
        m_groupExisted = settings.childGroups().contains(kGroup);
        for (const QString& key : settings.allKeys()) {
            if (key.startsWith(kGroup + QLatin1Char('/'))) {
                m_values.append({key, settings.value(key)});
            }
        }
    }
    ~FileDialogMemoryKept()
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.remove(kGroup);
        for (const auto& [key, value] : m_values) {
            settings.setValue(key, value);
        }
        settings.sync();
        // A settings file made for the dialog alone goes too (there is none on Windows).
        if (!m_fileExisted && !m_groupExisted && settings.allKeys().isEmpty() &&
            QFile::exists(settings.fileName())) {
            QFile::remove(settings.fileName());
        }
    }
    FileDialogMemoryKept(const FileDialogMemoryKept&) = delete;
    FileDialogMemoryKept& operator=(const FileDialogMemoryKept&) = delete;

private:
    static inline const QString kGroup = QStringLiteral("FileDialog");
    bool m_fileExisted = false;
    bool m_groupExisted = false;
    QList<std::pair<QString, QVariant>> m_values;
};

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
    const FileDialogMemoryKept memory;
    return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter));
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& suggested)
{
    const FileDialogMemoryKept memory;
    QFileDialog dialog(parent, title, suggested, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending is a text file.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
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

std::optional<QString> QtDialogs::textInput(QWidget* parent, const QString& title,
                                            const QString& label, const QString& initial)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    return text;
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
