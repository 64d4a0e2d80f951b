#include <span>
#include <string_view>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QToolBar>

#include "generator/poem.h"
#include "ui/common/form_table.h"
#include "ui/common/twips.h"
#include "ui/main/frm_main.h"
#include "ui/resources/toolbar_images.h"

namespace utahako::ui {
namespace {

using Row = FormRow<frmMain>;
using enum RowKind;

constexpr int kClientWidth = 7260;
constexpr int kClientHeight = 4740;
// The toolbar covers the top of the client area, below the menu bar.
constexpr int kToolBarHeight = 420;
constexpr QSize kToolButtonSize(23, 22);

// The slider stands for the breadth of choice in tenths.
constexpr int kBlurCountMinimum = kMinBreadth;
constexpr int kBlurCountMaximum = kMaxBreadth;
constexpr int kBlurCountValue = kDefaultBreadth;
constexpr int kBlurCountSmallStep = 1;
constexpr int kBlurCountLargeStep = 5;

QString fromAscii(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::span<const FormRow<frmMain>> frmMain::rows()
{
    // Controls are placed in twips relative to the client area below the menu bar. The MRU
    // entries share a name and carry their index.
    // clang-format off
    static const Row table[] = {
        {.kind = Menu,      .name = "mnuFile",         .caption = QT_TR_NOOP("ﾌｧｲﾙ(&F)")},
        {.kind = MenuEntry, .name = "mnuFileNew",      .caption = QT_TR_NOOP("新規作成(&N)"),            .shortcut = "Ctrl+N", .handler = &frmMain::mnuFileNew_Click},
        {.kind = MenuEntry, .name = "mnuFileOpen",     .caption = QT_TR_NOOP("開く(&O)..."),             .handler = &frmMain::mnuFileOpen_Click},
        {.kind = Separator, .name = "mnuFileBar0"},
        {.kind = MenuEntry, .name = "mnuFileSave",     .caption = QT_TR_NOOP("上書き保存(&S)"),          .handler = &frmMain::mnuFileSave_Click},
        {.kind = MenuEntry, .name = "mnuFileSaveAs",   .caption = QT_TR_NOOP("名前を付けて保存(&A)..."), .handler = &frmMain::mnuFileSaveAs_Click},
        {.kind = Separator, .name = "mnuFileBar1"},
        {.kind = MenuEntry, .name = "mnuFileSend",     .caption = QT_TR_NOOP("送信(&D)..."),             .handler = &frmMain::mnuFileSend_Click},
        {.kind = Separator, .name = "mnuFileBar2"},
        {.kind = MenuEntry, .name = "mnuFileMRU",      .shown = false, .index = 1},
        {.kind = MenuEntry, .name = "mnuFileMRU",      .shown = false, .index = 2},
        {.kind = MenuEntry, .name = "mnuFileMRU",      .shown = false, .index = 3},
        {.kind = Separator, .name = "mnuFileBar3",     .shown = false},
        {.kind = MenuEntry, .name = "mnuFileExit",     .caption = QT_TR_NOOP("終了(&X)"),                .handler = &frmMain::mnuFileExit_Click},
        {.kind = Menu,      .name = "mnuEdit",         .caption = QT_TR_NOOP("編集(&E)")},
        {.kind = MenuEntry, .name = "mnuEditUndo",     .caption = QT_TR_NOOP("元に戻す(&U)"),            .handler = &frmMain::mnuEditUndo_Click},
        {.kind = Separator, .name = "mnuEditBar0"},
        {.kind = MenuEntry, .name = "mnuEditCut",      .caption = QT_TR_NOOP("切り取り(&T)"),            .shortcut = "Ctrl+X", .handler = &frmMain::mnuEditCut_Click},
        {.kind = MenuEntry, .name = "mnuEditCopy",     .caption = QT_TR_NOOP("ｺﾋﾟｰ(&C)"),                .shortcut = "Ctrl+C", .handler = &frmMain::mnuEditCopy_Click},
        {.kind = MenuEntry, .name = "mnuEditPaste",    .caption = QT_TR_NOOP("貼り付け(&P)"),            .shortcut = "Ctrl+V", .handler = &frmMain::mnuEditPaste_Click},
        {.kind = Menu,      .name = "mnuFormat",       .caption = QT_TR_NOOP("書式(&O)")},
        {.kind = MenuEntry, .name = "mnuFont",         .caption = QT_TR_NOOP("フォント..."),             .handler = &frmMain::mnuFont_Click},
        // The Form entries come first in the Poem menu, in a menu of their own (buildPoemMenu).
        {.kind = Menu,      .name = "mnuPoem",         .caption = QT_TR_NOOP("詩(&P)")},
        {.kind = MenuEntry, .name = "mnuPoemStart",    .caption = QT_TR_NOOP("始まりの言葉(&S)..."),    .handler = &frmMain::mnuPoemStart_Click},
        {.kind = Separator, .name = "mnuPoemBar0"},
        {.kind = MenuEntry, .name = "mnuPoemVertical", .caption = QT_TR_NOOP("縦書きで見る(&V)"),       .handler = &frmMain::mnuPoemVertical_Click},
        {.kind = Menu,      .name = "mnuHelp",         .caption = QT_TR_NOOP("ﾍﾙﾌﾟ(&H)")},
        {.kind = MenuEntry, .name = "mnuHelpContents", .caption = QT_TR_NOOP("目次(&C)"),                .handler = &frmMain::mnuHelpContents_Click},
        {.kind = Separator, .name = "mnuHelpBar0"},
        {.kind = MenuEntry, .name = "mnuHelpAbout",    .caption = QT_TR_NOOP("ﾊﾞｰｼﾞｮﾝ情報(&A)"),         .handler = &frmMain::mnuHelpAbout_Click},

        // The toolbar, left to right: the key is the button's identity, the caption its
        // tooltip, the name its picture. The buttons are File > New, File > Open (whose failures
        // the toolbar leaves unshown) and File > Save.
        {.kind = ToolButton, .name = "New",  .key = "新規作成",   .caption = QT_TR_NOOP("新規作成"),   .handler = &frmMain::mnuFileNew_Click},
        {.kind = ToolButton, .name = "Open", .key = "開く",       .caption = QT_TR_NOOP("開く"),       .handler = &frmMain::openTextFile},
        {.kind = ToolButton, .name = "Save", .key = "上書き保存", .caption = QT_TR_NOOP("上書き保存"), .handler = &frmMain::mnuFileSave_Click},

        {.kind = TextArea, .name = "txtPoem",   .caption = QT_TR_NOOP("ウタハコへようこそ。\r\n"), .geometry = {240, 600, 4695, 3135},  .tabIndex = 5},
        {.kind = Label,    .name = "Label4",    .caption = QT_TR_NOOP("語彙の選択幅"),   .geometry = {5160, 600, 1335, 255},  .tabIndex = 6},
        {.kind = Slider,   .name = "BlurCount",                                          .geometry = {5160, 840, 1815, 615},  .tabIndex = 10, .labelledBy = "Label4"},
        {.kind = Label,    .name = "Label1",    .caption = QT_TR_NOOP("最小フレーズ数"), .geometry = {5160, 1560, 1335, 255}, .tabIndex = 9},
        {.kind = TextBox,  .name = "MinWord",                                            .geometry = {6480, 1560, 495, 375},  .tabIndex = 3,  .labelledBy = "Label1"},
        {.kind = Label,    .name = "Label2",    .caption = QT_TR_NOOP("最大フレーズ数"), .geometry = {5160, 2160, 1335, 255}, .tabIndex = 8},
        {.kind = TextBox,  .name = "MaxWord",                                            .geometry = {6480, 2040, 495, 375},  .tabIndex = 2,  .labelledBy = "Label2"},
        {.kind = Label,    .name = "Label3",    .caption = QT_TR_NOOP("生成する行数"),   .geometry = {5160, 2760, 1215, 255}, .tabIndex = 7},
        {.kind = TextBox,  .name = "RowCount",                                           .geometry = {6480, 2760, 495, 375},  .tabIndex = 1,  .maxLength = 2, .labelledBy = "Label3"},
        {.kind = Button,   .name = "Command1",  .caption = QT_TR_NOOP("詩を生成する"),   .geometry = {5280, 3840, 1695, 615}, .handler = &frmMain::Command1_Click, .tabIndex = 4},
    };
    // clang-format on
    return table;
}

void frmMain::buildForm()
{
    buildMenus(this, menuBar(), rows());
    buildPoemMenu();

    m_tbToolBar = new QToolBar(this);
    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    m_tbToolBar->setFloatable(false);
    m_tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tbToolBar->setIconSize(QSize(resources::kToolbarImageSize, resources::kToolbarImageSize));
    addToolBar(Qt::TopToolBarArea, m_tbToolBar);
    buildToolButtons(m_tbToolBar, rows(), kToolButtonSize);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The toolbar's dock area takes the top of the client area, so the central widget begins
    // below it.
    buildControls(this, client, rows(), kToolBarHeight);

    m_txtPoem = client->findChild<QPlainTextEdit*>(QStringLiteral("txtPoem"));
    m_BlurCount = client->findChild<QSlider*>(QStringLiteral("BlurCount"));
    m_MinWord = client->findChild<QLineEdit*>(QStringLiteral("MinWord"));
    m_MaxWord = client->findChild<QLineEdit*>(QStringLiteral("MaxWord"));
    m_RowCount = client->findChild<QLineEdit*>(QStringLiteral("RowCount"));
    m_Command1 = client->findChild<QPushButton*>(QStringLiteral("Command1"));

    m_txtPoem->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtPoem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtPoem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in every other box of the window.
    m_txtPoem->setTabChangesFocus(true);
    // What a screen reader says for the poem box, which has no label beside it.
    m_txtPoem->setAccessibleName(tr("詩"));
    for (const Row& row : rows()) {
        if (row.kind == TextArea) {
            // CR LF in the table becomes the box's line break.
            setPoemText(rowCaption(row));
        }
    }

    m_BlurCount->setRange(kBlurCountMinimum, kBlurCountMaximum);
    m_BlurCount->setSingleStep(kBlurCountSmallStep);
    m_BlurCount->setPageStep(kBlurCountLargeStep);
    m_BlurCount->setTickPosition(QSlider::TicksBelow);
    m_BlurCount->setTickInterval(1);
    m_BlurCount->setValue(kBlurCountValue);
    // The boxes start where the command line does.
    m_MinWord->setText(fromAscii(kDefaultMinWords));
    m_MaxWord->setText(fromAscii(kDefaultMaxWords));
    m_RowCount->setText(fromAscii(kDefaultRows));

    m_Command1->setAutoDefault(false);
    m_Command1->setDefault(false);
    form_table::fitTranslatedTexts(client);

    m_tbToolBar->setFixedHeight(twipsToPixels(kToolBarHeight));
    // Design size of the client area; the menu bar comes on top of it.
    resize(twipsToPixels(kClientWidth),
           menuBar()->sizeHint().height() + twipsToPixels(kClientHeight));
}

} // namespace utahako::ui
