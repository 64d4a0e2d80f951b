/*
 * Prints the poem by measuring the chosen printer's page in cells, laying the text out once for
 * that height and painting it in runs of columns, one run a page.
 */
#include <algorithm>

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

#include "ui/common/dialogs.h"
#include "ui/resources/app_info.h"
#include "ui/vertical/vertical_layout.h"
#include "ui/vertical/vertical_view.h"

namespace utahako::ui {

void printVertically(QWidget* parent, Dialogs& dialogs, const QString& text,
                     const std::vector<qsizetype>& breaks)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(app::title());
    if (!dialogs.choosePrinter(parent, &printer)) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.message(
            parent,
            QCoreApplication::translate("utahako::ui::frmVertical", "印刷を始められませんでした。"),
            app::title(), MessageIcon::None);
        return;
    }
    // Taken after the dialog, where the resolution may change: 600 dots an inch make 16 * 600 /
    // 72, about 133 pixels.
    const double em = kVerticalPointSize * printer.resolution() / 72.0;
    // The page's printable area, less a cell all round.
    const QRectF page =
        QRectF(QPointF(0, 0),
               printer.pageLayout().paintRectPixels(printer.resolution()).size().toSizeF())
            .adjusted(em, em, -em, -em);
    const int cells = std::max(2, static_cast<int>(page.height() / em));
    const VerticalLayout layout = layOutVertically(text, cells, breaks);
    // A page 20 cells wide holds 20 / 1.75, so 11 columns; at least one keeps the loop advancing.
    const int perPage = std::max(1, static_cast<int>(page.width() / (kColumnPitch * em)));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    // An empty poem still gets one page. With 25 columns, 11 a page, pages start at 0, 11 and 22;
    // begin() has already opened the first.
    for (int first = 0; first < std::max(layout.columns, 1); first += perPage) {
        if (first > 0) {
            printer.newPage();
        }
        paintVertical(painter, layout, page, em, first, perPage);
    }
    painter.end();
}

} // namespace utahako::ui
