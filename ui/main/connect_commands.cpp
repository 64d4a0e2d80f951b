#include <utility>

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QToolBar>

#include "ui/common/form_table.h"
#include "ui/main/frm_main.h"

namespace utahako::ui {
namespace {

// Text boxes claim the standard Cut, Copy and Paste keys for themselves before the window's
// shortcuts are looked at. Refusing that claim for the menu entries' keys lets the entries win
// wherever the focus is; the key then never reaches the box. Every other key, Ctrl+Z included,
// stays the box's own.
class MenuKeysFirst : public QObject
{
public:
    MenuKeysFirst(QList<QKeySequence> keys, QObject* parent)
        : QObject(parent)
        , m_keys(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (m_keys.contains(QKeySequence(key->keyCombination()))) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

void frmMain::connectCommands()
{
    connect(m_tbToolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);

    QList<QKeySequence> menuKeys;
    for (const FormRow<frmMain>& row : rows()) {
        if (row.kind == RowKind::MenuEntry && row.shortcut) {
            menuKeys << QKeySequence(QString::fromLatin1(row.shortcut));
        }
    }
    auto* menuKeysFirst = new MenuKeysFirst(menuKeys, this);
    for (QWidget* widget : centralWidget()->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
            widget->installEventFilter(menuKeysFirst);
        }
    }
}

} // namespace utahako::ui
