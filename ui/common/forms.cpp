#include "ui/common/forms.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace utahako::ui {

void closeOwnedWindows(QWidget* owner)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            windows.prepend(child);
        }
    }
    // A window may delete another as it closes.
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            window->close();
        }
    }
}

} // namespace utahako::ui
