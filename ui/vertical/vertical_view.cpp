/*
 * Shows a text box's poem in vertical columns in a window of its own, and renders the same text as
 * a PNG picture or hands it to the printing code. The canvas keeps no text or layout: it asks the
 * window for both text and breaks whenever it measures or paints. An edit or a change of height
 * leads to a new fit, which sets the canvas's least width, and the scroll area turns that into a
 * horizontal range. Pictures are laid out separately, with a fixed column length, so the window's
 * size does not affect them.
 */
#include "ui/vertical/vertical_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAction>
#include <QImageWriter>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/common/dialogs.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"
#include "ui/vertical/vertical_layout.h"

namespace utahako::ui {
namespace {

constexpr double kMarginCells = 2.0;
// A picture's columns hold this many cells at most, and its page at least this many rows.
constexpr int kPictureCellsPerColumn = 30;
constexpr int kPictureLeastRows = 8;
constexpr double kMetresPerInch = 0.0254;

// Draws the poem in the height it is given; as wide as its columns need.
class VerticalCanvas : public QWidget
{
public:
    explicit VerticalCanvas(const frmVertical& view, QWidget* parent)
        : QWidget(parent)
        , m_view(view)
    {
        setObjectName(QStringLiteral("picVertical"));
        // The white Window colour is filled in before each paintEvent, so old glyphs are erased
        // there and the poem stays black on white under a dark theme.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
    }

    VerticalLayout layOut(int height) const
    {
        const double em = frmVertical::kScreenEm;
        // One cell of margin above and below: a height of 480 gives (480 - 56) / 28, so 15 whole
        // cells. The floor of two also covers heights smaller than the margins.
        const int cells = std::max(2, static_cast<int>((height - 2 * em) / em));
        return layOutVertically(m_view.text(), cells, m_view.breaks());
    }

    int widthFor(const VerticalLayout& layout) const
    {
        const double em = frmVertical::kScreenEm;
        // Ten columns need 10 * 1.75 * 28 + 56 = 546 pixels. The margins here and in layOut must
        // match the em taken off each side in paintEvent.
        return static_cast<int>(std::ceil(layout.columns * kColumnPitch * em + 2 * em));
    }

    // As wide as the columns its height gives need.
    void fit()
    {
        const int width = widthFor(layOut(height()));
        if (width != minimumWidth()) {
            setMinimumWidth(width);
        }
        // Needed even when the width is unchanged, as an edit can alter the characters without
        // altering the number of columns.
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        const double em = frmVertical::kScreenEm;
        const VerticalLayout layout = layOut(height());
        paintVertical(painter, layout, QRectF(rect()).adjusted(em, em, -em, -em), em);
    }

private:
    // The window owns the canvas through the scroll area.
    const frmVertical& m_view;
};

} // namespace

QImage verticalPicture(const QString& text, const std::vector<qsizetype>& breaks, int dpi)
{
    const double em = kVerticalPointSize * dpi / 72.0;
    const VerticalLayout layout = layOutVertically(text, kPictureCellsPerColumn, breaks);
    const int rows = std::max(layout.rows, kPictureLeastRows);
    const int columns = std::max(layout.columns, 1);
    // At 300 dpi a cell is about 66.7 pixels, so 10 columns of 30 rows make 1434 by 2267, rounded
    // up so that no part of a cell is lost.
    const QSize size(static_cast<int>(std::ceil((columns * kColumnPitch + 2 * kMarginCells) * em)),
                     static_cast<int>(std::ceil((rows + 2 * kMarginCells) * em)));
    QImage picture(size, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const double margin = kMarginCells * em;
    paintVertical(painter, layout,
                  QRectF(picture.rect()).adjusted(margin, margin, -margin, -margin), em);
    return picture;
}

frmVertical::frmVertical(QPlainTextEdit* source, Dialogs& dialogs, BreaksOf breaks, QWidget* owner)
    : QMainWindow(owner, Qt::Window)
    , m_source(source)
    , m_dialogs(dialogs)
    , m_breaks(std::move(breaks))
{
    setObjectName(QStringLiteral("frmVertical"));
    // Closing deletes the window, so it must be created with new and not used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("縦書き - %1").arg(app::title()));
    setWindowIcon(resources::appIcon());

    QMenu* file = menuBar()->addMenu(tr("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuVerticalFile"));
    const auto entry = [&](const char* name, const QString& caption,
                           void (frmVertical::*handler)()) {
        QAction* action = file->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    entry("mnuVerticalSave", tr("画像として保存(&S)..."), &frmVertical::mnuVerticalSave_Click);
    entry("mnuVerticalPrint", tr("印刷(&P)..."), &frmVertical::mnuVerticalPrint_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuVerticalBar0"));
    QAction* close = file->addAction(tr("閉じる(&C)"));
    close->setObjectName(QStringLiteral("mnuVerticalClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrVertical"));
    // Gives the canvas the viewport's height, which sets its column length, while its minimum
    // width makes the area scroll sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new VerticalCanvas(*this, m_scroll);
    m_scroll->setWidget(m_canvas);
    // The first column is at the right: that is where the view starts, and where it goes back to
    // when the poem grows or shrinks.
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, bar,
            [bar](int, int maximum) { bar->setValue(maximum); });
    setCentralWidget(m_scroll);
    resize(520, 480);

    if (m_source) {
        connect(m_source, &QPlainTextEdit::textChanged, this, &frmVertical::follow);
    }
    // Shows the text already in the box; it needs m_scroll and m_canvas to be set.
    follow();
}

QString frmVertical::text() const
{
    // The QPointer turns null if the box is destroyed first, and the poem is then empty.
    return m_source ? m_source->toPlainText() : QString();
}

std::vector<qsizetype> frmVertical::breaks() const
{
    // Worked out from the current text each time, so the offsets fit it. Calling an empty
    // std::function would throw, hence the test.
    return m_breaks ? m_breaks(text()) : std::vector<qsizetype>{};
}

void frmVertical::follow()
{
    static_cast<VerticalCanvas*>(m_canvas)->fit();
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // Covers an edit that leaves the range as it was, when rangeChanged is not emitted.
    bar->setValue(bar->maximum());
}

void frmVertical::mnuVerticalSave_Click()
{
    QString fileName = m_dialogs.saveFileName(this, tr("画像として保存"),
                                              tr("PNG 画像 (*.png)|*.png"), tr("詩.png"));
    if (fileName.isEmpty()) {
        return;
    }
    // "a.PNG" is kept, while "a.jpg" becomes "a.jpg.png", as the writer's format is always PNG.
    if (!fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        fileName += QStringLiteral(".png");
    }
    const QImage picture = verticalPicture(text(), breaks(), kPictureDpi);
    QImageWriter writer(fileName, "png");
    if (!writer.write(picture)) {
        m_dialogs.message(
            this, tr("「%1」に保存できませんでした。%2").arg(fileName, writer.errorString()),
            app::title(), MessageIcon::None);
    }
}

void frmVertical::mnuVerticalPrint_Click()
{
    printVertically(this, m_dialogs, text(), breaks());
}

} // namespace utahako::ui
