#include <algorithm>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QToolBar>

#include "ui/common/twips.h"
#include "ui/main/frm_main.h"

namespace utahako::ui {
namespace {

enum class Kind
{
    Label,
    TextBox,
    PoemBox,
    Slider,
    Button,
};

// Positions and sizes in twips, relative to the client area below the menu bar; the toolbar
// covers its top 420 twips.
struct Control
{
    const char* name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char16_t* text;
    int maxLength; // 0: no limit of our own
    int tabIndex;
    // The label whose caption a screen reader says for this control.
    const char* labelledBy;
};

constexpr int kClientWidth = 7260;
constexpr int kClientHeight = 4740;
constexpr int kToolBarHeight = 420;

// clang-format off
constexpr Control kControls[] = {
    {"txtPoem",   Kind::PoemBox, 240,  600,  4695, 3135, u"ウタハコへようこそ。\r\n", 0, 5,  nullptr},
    {"Label4",    Kind::Label,   5160, 600,  1335, 255,  u"語彙の選択幅",             0, 6,  nullptr},
    {"BlurCount", Kind::Slider,  5160, 840,  1815, 615,  nullptr,                    0, 10, "Label4"},
    {"Label1",    Kind::Label,   5160, 1560, 1335, 255,  u"最小フレーズ数",           0, 9,  nullptr},
    {"MinWord",   Kind::TextBox, 6480, 1560, 495,  375,  u"1",                        0, 3,  "Label1"},
    {"Label2",    Kind::Label,   5160, 2160, 1335, 255,  u"最大フレーズ数",           0, 8,  nullptr},
    {"MaxWord",   Kind::TextBox, 6480, 2040, 495,  375,  u"6",                        0, 2,  "Label2"},
    {"Label3",    Kind::Label,   5160, 2760, 1215, 255,  u"生成する行数",             0, 7,  nullptr},
    {"RowCount",  Kind::TextBox, 6480, 2760, 495,  375,  u"9",                        2, 1,  "Label3"},
    {"Command1",  Kind::Button,  5280, 3840, 1695, 615,  u"詩を生成する",             0, 4,  nullptr},
};
// clang-format on

// The slider stands for the breadth of choice in tenths.
constexpr int kBlurCountMinimum = 0;
constexpr int kBlurCountMaximum = 10;
constexpr int kBlurCountValue = 2;
constexpr int kBlurCountSmallStep = 1;
constexpr int kBlurCountLargeStep = 5;

// What a screen reader says for the poem box, which has no label beside it.
const QString kPoemAccessibleName = QStringLiteral("詩");

QWidget* createControl(const Control& control, QWidget* client)
{
    const QString text = control.text ? QString::fromUtf16(control.text) : QString();
    switch (control.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, client);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::TextBox: {
        auto* box = new QLineEdit(text, client);
        if (control.maxLength > 0) {
            // Typed and pasted text alike stop at the limit.
            box->setMaxLength(control.maxLength);
        }
        return box;
    }
    case Kind::PoemBox: {
        // Its text is set through setPoemText(), which turns CR LF into the box's line breaks.
        auto* box = new QPlainTextEdit(client);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as in every other box of the window.
        box->setTabChangesFocus(true);
        box->setAccessibleName(kPoemAccessibleName);
        return box;
    }
    case Kind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, client);
        slider->setRange(kBlurCountMinimum, kBlurCountMaximum);
        slider->setSingleStep(kBlurCountSmallStep);
        slider->setPageStep(kBlurCountLargeStep);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setValue(kBlurCountValue);
        return slider;
    }
    case Kind::Button: {
        auto* button = new QPushButton(text, client);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    }
    return nullptr;
}

} // namespace

void frmMain::buildForm()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    std::vector<const Control*> tabOrder;
    QString poemText;
    for (const Control& control : kControls) {
        QWidget* widget = createControl(control, client);
        widget->setObjectName(QString::fromLatin1(control.name));
        // The toolbar's dock area takes the top of the client area, so the central widget
        // begins below it.
        widget->setGeometry(twipsToPixels(control.left),
                            twipsToPixels(control.top - kToolBarHeight),
                            twipsToPixels(control.width), twipsToPixels(control.height));
        if (control.kind == Kind::PoemBox) {
            poemText = QString::fromUtf16(control.text);
        }
        if (widget->focusPolicy() != Qt::NoFocus) {
            tabOrder.push_back(&control);
        }
    }

    for (const Control& control : kControls) {
        if (control.labelledBy) {
            const auto* label = client->findChild<QLabel*>(QString::fromLatin1(control.labelledBy));
            client->findChild<QWidget*>(QString::fromLatin1(control.name))
                ->setAccessibleName(label->text());
        }
    }

    m_txtPoem = client->findChild<QPlainTextEdit*>(QStringLiteral("txtPoem"));
    m_BlurCount = client->findChild<QSlider*>(QStringLiteral("BlurCount"));
    m_MinWord = client->findChild<QLineEdit*>(QStringLiteral("MinWord"));
    m_MaxWord = client->findChild<QLineEdit*>(QStringLiteral("MaxWord"));
    m_RowCount = client->findChild<QLineEdit*>(QStringLiteral("RowCount"));
    m_Command1 = client->findChild<QPushButton*>(QStringLiteral("Command1"));
    setPoemText(poemText);

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(client->findChild<QWidget*>(QString::fromLatin1(tabOrder[i - 1]->name)),
                    client->findChild<QWidget*>(QString::fromLatin1(tabOrder[i]->name)));
    }
    // The focus starts on the first control in tab order.
    client->findChild<QWidget*>(QString::fromLatin1(tabOrder.front()->name))->setFocus();

    m_tbToolBar->setFixedHeight(twipsToPixels(kToolBarHeight));
    // Design size of the client area; the menu bar comes on top of it.
    resize(twipsToPixels(kClientWidth),
           menuBar()->sizeHint().height() + twipsToPixels(kClientHeight));
}

} // namespace utahako::ui
