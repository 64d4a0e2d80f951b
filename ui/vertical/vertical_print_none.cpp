#include <QCoreApplication>

#include "ui/common/dialogs.h"
#include "ui/resources/app_info.h"
#include "ui/vertical/vertical_view.h"

namespace utahako::ui {

// This Qt has no printing: the picture is the way to paper.
void printVertically(QWidget* parent, Dialogs& dialogs, const QString&,
                     const std::vector<qsizetype>&)
{
    dialogs.message(parent,
                    QCoreApplication::translate(
                        "utahako::ui::frmVertical",
                        "このウタハコでは印刷できません。画像として保存してから、その画像を"
                        "印刷してください。"),
                    app::title(), MessageIcon::None);
}

} // namespace utahako::ui
