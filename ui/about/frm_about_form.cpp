#include "ui/about/frm_about_form.h"

#include <algorithm>
#include <array>

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "ui/common/twips.h"
#include "ui/resources/app_icon.h"

namespace utahako::ui {
namespace {

constexpr int kClientWidth = 5865;
constexpr int kClientHeight = 3630;

enum class Kind
{
    Picture,
    Label,
    Button,
};

enum class TextColour
{
    Default,
    Black,
};

struct ControlRow
{
    QLabel* AboutForm::*label;
    QPushButton* AboutForm::*button;
    const char* name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text;
    TextColour colour;
    int tabIndex;
};

// lblTitle and lblVersion hold placeholders until the dialog loads.
const std::array<ControlRow, 7> kControls{{
    {&AboutForm::picIcon, nullptr, "picIcon", Kind::Picture, 240, 240, 540, 540, "",
     TextColour::Default, 2},
    {&AboutForm::lblTitle, nullptr, "lblTitle", Kind::Label, 1050, 240, 4092, 480,
     "アプリケーション タイトル", TextColour::Black, 5},
    {&AboutForm::lblVersion, nullptr, "lblVersion", Kind::Label, 1050, 780, 4092, 225, "バージョン",
     TextColour::Default, 4},
    {&AboutForm::lblDescription, nullptr, "lblDescription", Kind::Label, 1050, 1125, 4092, 1170,
     "ウタハコは、語句のつながりを記した語句ファイルをたどり、偶然の選択を重ねて自由詩を紡ぐ"
     "プログラムです。語彙の幅、一行の語句の数と行数を決めて、詩を生成してください。",
     TextColour::Black, 6},
    {&AboutForm::lblDisclaimer, nullptr, "lblDisclaimer", Kind::Label, 255, 2625, 3870, 825,
     "このプログラムはフリーソフトウェアです。", TextColour::Black, 3},
    {nullptr, &AboutForm::cmdOK, "cmdOK", Kind::Button, 4245, 2625, 1467, 345, "OK",
     TextColour::Default, 0},
    {nullptr, &AboutForm::cmdSysInfo, "cmdSysInfo", Kind::Button, 4260, 3075, 1452, 345,
     "ｼｽﾃﾑ情報(&S)...", TextColour::Default, 1},
}};

struct LineRow
{
    QFrame* AboutForm::*line;
    const char* name;
    int x1;
    int y1;
    int x2;
    int y2;
    QRgb colour;
    int widthPixels;
};

// Drawn from the left point up to, not including, the right one; a wider line grows downwards.
const std::array<LineRow, 2> kLines{{
    {&AboutForm::Line1_1, "Line1_1", 225, 2430, 5657, 2430, qRgb(128, 128, 128), 1},
    {&AboutForm::Line1_0, "Line1_0", 240, 2445, 5657, 2445, qRgb(255, 255, 255), 2},
}};

const QColor kPictureBackColour(192, 192, 192);
constexpr int kIconPixels = 32;

// Rounding both edges keeps the buttons' shared right edge shared in pixels.
QRect pixelRect(int left, int top, int width, int height)
{
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

void AboutForm::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("frmAbout"));
    dialog->setWindowTitle(QStringLiteral("バージョン情報"));
    dialog->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    std::array<QWidget*, kControls.size()> byTabIndex{};
    for (const ControlRow& row : kControls) {
        QWidget* widget = nullptr;
        if (row.kind == Kind::Button) {
            auto* button = new QPushButton(QString::fromUtf8(row.text), dialog);
            this->*row.button = button;
            widget = button;
        } else {
            auto* label = new QLabel(QString::fromUtf8(row.text), dialog);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            this->*row.label = label;
            widget = label;
        }
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(pixelRect(row.left, row.top, row.width, row.height));
        if (row.colour == TextColour::Black) {
            setColour(widget, QPalette::WindowText, Qt::black);
        }
        byTabIndex[static_cast<std::size_t>(row.tabIndex)] = widget;
    }

    // A sunken 2-pixel border round the 32-pixel icon fills the 36-pixel box exactly.
    picIcon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setWordWrap(false);
    picIcon->setAutoFillBackground(true);
    setColour(picIcon, QPalette::Window, kPictureBackColour);
    picIcon->setPixmap(resources::appIcon().pixmap(kIconPixels, kIconPixels));

    for (const LineRow& row : kLines) {
        auto* line = new QFrame(dialog);
        line->setObjectName(QString::fromLatin1(row.name));
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        setColour(line, QPalette::Window, QColor::fromRgb(row.colour));
        const int x = twipsToPixels(row.x1);
        line->setGeometry(x, twipsToPixels(row.y1), twipsToPixels(row.x2) - x, row.widthPixels);
        this->*row.line = line;
    }

    cmdOK->setDefault(true);
    // Labels and the picture take no focus, so the order holds among the buttons.
    for (std::size_t index = 1; index < byTabIndex.size(); ++index) {
        QWidget::setTabOrder(byTabIndex[index - 1], byTabIndex[index]);
    }
}

} // namespace utahako::ui
