/*
 * Lays out the About dialog from a static table of controls, with positions and sizes in twips.
 * The constructor calls buildForm once: it has the controls made from the rows, finds by name
 * those the class works with later, then sets what the table does not hold, such as word wrap, the
 * icon and the default button. Form_Load puts in the real title and version at each showing.
 */
#include <span>

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui/about/frm_about.h"
#include "ui/common/form_table.h"
#include "ui/common/twips.h"
#include "ui/resources/app_icon.h"

namespace utahako::ui {
namespace {

using Row = FormRow<frmAbout>;
using enum RowKind;

// In twips: the 540 of picIcon comes to 36 pixels, so 15 twips make a pixel and the client area is
// 391 by 242.
constexpr int kClientWidth = 5865;
constexpr int kClientHeight = 3630;

constexpr QRgb kBlack = qRgb(0, 0, 0);
const QColor kPictureBackColour(192, 192, 192);
constexpr int kIconPixels = 32;

} // namespace

// The span points into a function-local static, so it stays valid after the return. Being a member
// lets the table name the private click handlers.
std::span<const FormRow<frmAbout>> frmAbout::rows()
{
    // lblTitle and lblVersion hold placeholders until the dialog loads. The etched rule Line1 is
    // drawn from its left point up to, not including, the right one: index 1 the grey line,
    // index 0 the white one below it; a thicker line grows downwards.
    // clang-format off
    static const Row table[] = {
        {.kind = Picture, .name = "picIcon",        .geometry = {240, 240, 540, 540},    .tabIndex = 2},
        {.kind = Label,   .name = "lblTitle",       .caption = QT_TR_NOOP("アプリケーション タイトル"), .geometry = {1050, 240, 4092, 480}, .tabIndex = 5, .colour = kBlack},
        {.kind = Label,   .name = "lblVersion",     .caption = QT_TR_NOOP("バージョン"), .geometry = {1050, 780, 4092, 225},  .tabIndex = 4},
        {.kind = Label,   .name = "lblDescription",
         .caption = QT_TR_NOOP("ウタハコは、フレーズのつながりを記したフレーズファイルをたどり、偶然の選択を重ねて自由詩を"
                               "紡ぐプログラムです。語彙の幅、一行のフレーズ数と行数を決めて、詩を生成してください。"),
                                                    .geometry = {1050, 1125, 4092, 1170}, .tabIndex = 6, .colour = kBlack},
        {.kind = Label,   .name = "lblDisclaimer",  .caption = QT_TR_NOOP("このプログラムはフリーソフトウェアです。"), .geometry = {255, 2625, 3870, 825}, .tabIndex = 3, .colour = kBlack},
        {.kind = Button,  .name = "cmdOK",          .caption = QT_TR_NOOP("OK"),            .geometry = {4245, 2625, 1467, 345}, .handler = &frmAbout::cmdOK_Click,      .tabIndex = 0},
        {.kind = Button,  .name = "cmdSysInfo",     .caption = QT_TR_NOOP("ｼｽﾃﾑ情報(&S)..."), .geometry = {4260, 3075, 1452, 345}, .handler = &frmAbout::cmdSysInfo_Click, .tabIndex = 1},
        {.kind = Line,    .name = "Line1_1",        .geometry = {225, 2430, 5657 - 225, 0}, .colour = qRgb(128, 128, 128), .linePixels = 1},
        {.kind = Line,    .name = "Line1_0",        .geometry = {240, 2445, 5657 - 240, 0}, .colour = qRgb(255, 255, 255), .linePixels = 2},
    };
    // clang-format on
    return table;
}

void frmAbout::buildForm()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("バージョン情報"));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    buildControls(this, this, rows());

    // These names must match the table's: findChild gives null for an unknown one, and the
    // pointers are used unchecked here and in Form_Load.
    m_picIcon = findChild<QLabel*>(QStringLiteral("picIcon"));
    m_lblTitle = findChild<QLabel*>(QStringLiteral("lblTitle"));
    m_lblVersion = findChild<QLabel*>(QStringLiteral("lblVersion"));
    m_cmdOK = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // The picture is a QLabel too, so the search also finds it and it has to be left out.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setWordWrap(label != m_picIcon);
    }

    // A sunken 2-pixel border round the 32-pixel icon fills the 36-pixel box exactly.
    m_picIcon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_picIcon->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the grey behind the icon would
    // be missing.
    m_picIcon->setAutoFillBackground(true);
    QPalette palette = m_picIcon->palette();
    palette.setColor(QPalette::Window, kPictureBackColour);
    m_picIcon->setPalette(palette);
    m_picIcon->setPixmap(resources::appIcon().pixmap(kIconPixels, kIconPixels));

    m_cmdOK->setDefault(true);
    form_table::fitTranslatedTexts(this);
}

} // namespace utahako::ui
