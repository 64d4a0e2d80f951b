#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QToolBar>

#include "ui/main/frm_main.h"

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
        // Owned by the window, so that every entry is found by name from it.
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setSeparator(caption == QLatin1String("-"));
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
    addToolBar(Qt::TopToolBarArea, m_tbToolBar);
}

void frmMain::connectCommands()
{
    // The menu entries and the toolbar get their commands here.
}

} // namespace utahako::ui
