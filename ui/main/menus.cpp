#include <utility>

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QToolButton>

#include "ui/main/frm_main.h"
#include "ui/resources/toolbar_images.h"

namespace utahako::ui {
namespace {

// One row per menu (level 0) or entry (level 1), top to bottom. A caption "-" is a separator.
// Entries of one array share a name and carry their index (0: not an array).
struct MenuEntry
{
    int level;
    const char* name;
    const char16_t* caption;
    const char* shortcut;
    bool shown;
    int index;
};

// clang-format off
constexpr MenuEntry kMenuTree[] = {
    {0, "mnuFile",         u"ﾌｧｲﾙ(&F)",                nullptr,  true,  0},
    {1, "mnuFileNew",      u"新規作成(&N)",            "Ctrl+N", true,  0},
    {1, "mnuFileOpen",     u"開く(&O)...",             nullptr,  true,  0},
    {1, "mnuFileBar0",     u"-",                       nullptr,  true,  0},
    {1, "mnuFileSave",     u"上書き保存(&S)",          nullptr,  true,  0},
    {1, "mnuFileSaveAs",   u"名前を付けて保存(&A)...", nullptr,  true,  0},
    {1, "mnuFileBar1",     u"-",                       nullptr,  true,  0},
    {1, "mnuFileSend",     u"送信(&D)...",             nullptr,  true,  0},
    {1, "mnuFileBar2",     u"-",                       nullptr,  true,  0},
    {1, "mnuFileMRU",      u"",                        nullptr,  false, 1},
    {1, "mnuFileMRU",      u"",                        nullptr,  false, 2},
    {1, "mnuFileMRU",      u"",                        nullptr,  false, 3},
    {1, "mnuFileBar3",     u"-",                       nullptr,  false, 0},
    {1, "mnuFileExit",     u"終了(&X)",                nullptr,  true,  0},
    {0, "mnuEdit",         u"編集(&E)",                nullptr,  true,  0},
    {1, "mnuEditUndo",     u"元に戻す(&U)",            nullptr,  true,  0},
    {1, "mnuEditBar0",     u"-",                       nullptr,  true,  0},
    {1, "mnuEditCut",      u"切り取り(&T)",            "Ctrl+X", true,  0},
    {1, "mnuEditCopy",     u"ｺﾋﾟｰ(&C)",                "Ctrl+C", true,  0},
    {1, "mnuEditPaste",    u"貼り付け(&P)",            "Ctrl+V", true,  0},
    {0, "mnuFormat",       u"書式(&O)",                nullptr,  true,  0},
    {1, "mnuFont",         u"フォント...",             nullptr,  true,  0},
    {0, "mnuHelp",         u"ﾍﾙﾌﾟ(&H)",                nullptr,  true,  0},
    {1, "mnuHelpContents", u"目次(&C)",                nullptr,  true,  0},
    {1, "mnuHelpBar0",     u"-",                       nullptr,  true,  0},
    {1, "mnuHelpAbout",    u"ﾊﾞｰｼﾞｮﾝ情報(&A)",         nullptr,  true,  0},
};
// clang-format on

// The toolbar's buttons, left to right. The key is the button's identity: the click handler
// chooses the command by it alone.
struct ToolButton
{
    const char16_t* key;
    const char16_t* toolTip;
    const char* image;
};

// clang-format off
constexpr ToolButton kToolButtons[] = {
    {u"新規作成",   u"新規作成",   "New"},
    {u"開く",       u"開く",       "Open"},
    {u"上書き保存", u"上書き保存", "Save"},
};
// clang-format on

constexpr QSize kToolButtonSize(23, 22);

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

void frmMain::buildMenuBar()
{
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : kMenuTree) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromUtf16(entry.caption);
        if (entry.level == 0) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            continue;
        }
        // Owned by the window, so that every entry is found by name from it. A separator keeps
        // no text: some styles would draw it as a section title.
        const bool separator = caption == QLatin1String("-");
        auto* action = new QAction(separator ? QString() : caption, this);
        action->setObjectName(name);
        action->setSeparator(separator);
        if (entry.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        }
        if (entry.index > 0) {
            action->setProperty("index", entry.index);
        }
        action->setVisible(entry.shown);
        menu->addAction(action);
    }
}

void frmMain::buildToolBar()
{
    m_tbToolBar = new QToolBar(this);
    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    m_tbToolBar->setFloatable(false);
    m_tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tbToolBar->setIconSize(QSize(resources::kToolbarImageSize, resources::kToolbarImageSize));
    addToolBar(Qt::TopToolBarArea, m_tbToolBar);

    int index = 1;
    for (const ToolButton& entry : kToolButtons) {
        // No caption: the picture and the tooltip say what the button does.
        auto* button = new QAction(resources::toolbarPixmap(QString::fromLatin1(entry.image)),
                                   QString(), m_tbToolBar);
        button->setProperty("key", QString::fromUtf16(entry.key));
        button->setProperty("index", index++);
        button->setToolTip(QString::fromUtf16(entry.toolTip));
        m_tbToolBar->addAction(button);
        QWidget* widget = m_tbToolBar->widgetForAction(button);
        widget->setFixedSize(kToolButtonSize);
        // With no caption, the tooltip is what a screen reader says.
        widget->setAccessibleName(button->toolTip());
    }
}

void frmMain::connectCommands()
{
    using Handler = void (frmMain::*)();
    const std::pair<const char*, Handler> commands[] = {
        {"mnuFileNew", &frmMain::mnuFileNew_Click},
        {"mnuFileOpen", &frmMain::mnuFileOpen_Click},
        {"mnuFileSave", &frmMain::mnuFileSave_Click},
        {"mnuFileSaveAs", &frmMain::mnuFileSaveAs_Click},
        {"mnuFileSend", &frmMain::mnuFileSend_Click},
        {"mnuFileExit", &frmMain::mnuFileExit_Click},
        {"mnuEditUndo", &frmMain::mnuEditUndo_Click},
        {"mnuEditCut", &frmMain::mnuEditCut_Click},
        {"mnuEditCopy", &frmMain::mnuEditCopy_Click},
        {"mnuEditPaste", &frmMain::mnuEditPaste_Click},
        {"mnuFont", &frmMain::mnuFont_Click},
        {"mnuHelpContents", &frmMain::mnuHelpContents_Click},
        {"mnuHelpAbout", &frmMain::mnuHelpAbout_Click},
    };
    for (const auto& [name, handler] : commands) {
        auto* action = findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        connect(action, &QAction::triggered, this, handler);
    }
    connect(m_tbToolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);

    QList<QKeySequence> menuKeys;
    for (const MenuEntry& entry : kMenuTree) {
        if (entry.shortcut) {
            menuKeys << QKeySequence(QString::fromLatin1(entry.shortcut));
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
