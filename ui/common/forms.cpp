#include "ui/common/forms.h"

namespace utahako::ui {
namespace {

QList<QPointer<QWidget>>& forms()
{
    static QList<QPointer<QWidget>> list;
    list.removeIf([](const QPointer<QWidget>& form) { return form.isNull(); });
    return list;
}

} // namespace

void LoadedForms::add(QWidget* form)
{
    if (!forms().contains(form)) {
        forms().append(form);
    }
}

void LoadedForms::remove(QWidget* form)
{
    forms().removeAll(form);
}

qsizetype LoadedForms::count()
{
    return forms().size();
}

QWidget* LoadedForms::at(qsizetype index)
{
    return forms().value(index);
}

void LoadedForms::unloadAllButFirst()
{
    // The count is read once; each window removes itself from the list as it closes.
    for (qsizetype index = count() - 1; index >= 1; --index) {
        if (QWidget* form = at(index)) {
            form->close();
            remove(form);
        }
    }
}

} // namespace utahako::ui
