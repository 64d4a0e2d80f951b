/*
 * Drives the main window's menus, tool bar and shortcut keys with mouse clicks, key presses and
 * triggered actions, and checks what reaches the text boxes, the clipboard, the settings and the
 * dialogs. The usual path is that init resets the shared fakes, openMain builds a window on their
 * services, the test sets the answer the fake dialog will give, picks an entry, and then reads
 * back the recorded requests and messages. Answers therefore have to be set before the entry is
 * picked. Three tests use real dialogs or forms instead, and for those whenModal inspects and
 * closes the modal widget from inside its own event loop.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "fake_services.h"
#include "open_main_window.h"
#include "open_windows.h"
#include "platform/help.h"
#include "platform/settings_store.h"
#include "special/special_files.h"
#include "text/field_reader.h"
#include "ui/about/frm_about.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"
#include "ui/main/help_contents.h"
#include "ui/resources/app_info.h"
#include "ui/resources/toolbar_images.h"
#include "utahako/version.h"

using utahako::platform::SettingsStore;
using utahako::ui::frmMain;
using utahako::ui::MessageIcon;

namespace {

// What the poem box holds in a newly opened window. The comparisons are exact, so the line break
// at the end counts.
const QString kWelcome = QStringLiteral("ウタハコへようこそ。\n");
// init puts this on the clipboard before each test. Its first two characters, "on", are what a
// paste into the two-character RowCount box leaves.
const QString kClipboard = QStringLiteral("on the clipboard");
// The main window's own title, version included. The missing-help message takes its title from the
// window, while other messages are titled with the bare application name.
const QString kCaption = QStringLiteral("ウタハコ Ver. ") + utahako::version::kText;
const QString kNoHelp =
    QStringLiteral("ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。");

// The font txtPoem has each time its font changes.
class FontChanges : public QObject
{
public:
    // Reads the font back from the widget, which already has the new one when the event arrives.
    // The cast needs the watched object to be a widget, so install this only on widgets.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            const QFont font = static_cast<QWidget*>(watched)->font();
            seen << QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSizeF());
        }
        // False lets the event go on to the widget. Returning true would swallow it, and the box
        // would not react to its new font.
        return false;
    }

    // One "family size" entry for each change, in order, such as "DejaVu Serif 11.5". A fractional
    // size keeps its fraction.
    QStringList seen;
};

// Runs inspect on the first modal widget of type T that opens, from the event loop the modal
// widget itself runs.
template <typename T, typename Inspect> std::unique_ptr<QTimer> whenModal(Inspect inspect)
{
    // The caller owns the timer and has to keep it until the modal widget has closed, because
    // destroying it ends the polling. The inspect functions used here capture local variables by
    // reference, so those must live as long too.
    auto timer = std::make_unique<QTimer>();
    QTimer* raw = timer.get();
    // The timer is also the context object of the connection, so the lambda cannot run after the
    // timer is gone. Modal widgets of another type are passed over and polling goes on.
    QObject::connect(raw, &QTimer::timeout, raw, [raw, inspect] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stops before inspecting, because inspect may itself process events, and a further
            // timeout would then inspect the same widget twice.
            raw->stop();
            inspect(widget);
        }
    });
    // Ten milliseconds between looks. The timer starts before the dialog exists, since the call
    // that opens the dialog does not return until it has closed.
    timer->start(10);
    return timer;
}

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase once at the start,
// init before each test and again before each data row. A slot ending in _data only supplies rows
// for the test of the same name. The tests share the temporary folder and the fakes, but a window
// belongs to the test that opened it.
class MenusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void menuTree_data();
    void menuTree();
    void hiddenEntriesNeverAppear();
    void accessKeysPickEntries();

    void realMessageBoxes_data();
    void realMessageBoxes();

    void toolbarButtons();
    void toolbarImages_data();
    void toolbarImages();
    void toolbarCommands();
    void toolbarChoosesByKeyAlone();
    void toolbarIgnoresFailures();

    void shortcutsWin_data();
    void shortcutsWin();
    void undoKeyStaysWithTheTextBox();
    void undoEntryHasNoKey();

    void openChosenFile_data();
    void openChosenFile();
    void openCancelChangesNothing();
    void openUnreadableFile_data();
    void openUnreadableFile();
    void openFileThatIsNoFile();
    void openFileBeyondTheBound();

    void fontAppliesNameThenSize();
    void fontCancelKeepsFont();
    void realFontDialog();

    void helpContentsWithoutHelpFile();
    void helpContentsOpensTheGuide();
    void helpContentsWithHelpFile();

    void aboutIsModalOverMain();
    void exitSavesPlacement();

private:
    std::unique_ptr<frmMain> openMain();
    std::unique_ptr<frmMain> openMain(const utahako::ui::Services& services);
    bool activate(frmMain& form);
    void pickFromMenu(frmMain& form, const QString& entry);
    void clickToolButton(frmMain& form, int position);
    QString writeFile(const QString& name, const QByteArray& bytes);
    static QPlainTextEdit* poemBox(frmMain& form);

    // Lives as long as the test object and is not emptied between tests, so files written by an
    // earlier test or row are still there. It is removed with its contents at the end.
    QTemporaryDir m_filesDir;
    utahako::test::FakeServices m_fakes;
    // These two references are shorthands into m_fakes and have to be declared after it, since
    // members are initialised in the order of their declaration.
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
    utahako::test::RecordingHelp& m_help = m_fakes.help;
};

void MenusTest::initTestCase()
{
    // Without these folders later tests would fail in misleading ways. A failure in initTestCase
    // stops the whole run before the first test.
    QVERIFY(m_fakes.settingsFolder.isValid());
    QVERIFY(m_filesDir.isValid());
}

void MenusTest::init()
{
    m_fakes.reset();
    // Shortcut tests overwrite the clipboard, so every test and data row begins again from the
    // same known text.
    QGuiApplication::clipboard()->setText(kClipboard);
}

std::unique_ptr<frmMain> MenusTest::openMain()
{
    return openMain(m_fakes.services());
}

std::unique_ptr<frmMain> MenusTest::openMain(const utahako::ui::Services& services)
{
    // Taking the services as a parameter lets a test swap in the real dialogs while the other
    // fakes stay. Callers check the returned pointer before they use it.
    return utahako::test::openMainWindow(services);
}

bool MenusTest::activate(frmMain& form)
{
    form.activateWindow();
    // Activation is granted by the window system and may come late, so this waits for it and
    // returns false if the wait runs out. Shortcuts and Alt keys only reach the active window,
    // which is why tests of those call this first.
    return QTest::qWaitForWindowActive(&form);
}

QPlainTextEdit* MenusTest::poemBox(frmMain& form)
{
    return form.findChild<QPlainTextEdit*>("txtPoem");
}

// Opens the entry's menu from the menu bar and clicks the entry, as the user does.
void MenusTest::pickFromMenu(frmMain& form, const QString& entry)
{
    // Failed checks in this helper only return from the helper, not from the test that called it.
    // Callers that go on to index into recorded messages or requests therefore look at
    // currentTestFailed first.
    auto* action = form.findChild<QAction*>(entry);
    QVERIFY2(action, qPrintable(entry));
    QMenu* menu = nullptr;
    // Looks for the menu that directly holds the entry. The search also finds submenus, but the
    // click below needs the menu's title on the bar, so only entries of the top-level menus can be
    // picked this way.
    for (QMenu* candidate : form.menuBar()->findChildren<QMenu*>()) {
        if (candidate->actions().contains(action)) {
            menu = candidate;
        }
    }
    QVERIFY2(menu, qPrintable(entry));
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The geometry of an entry is only dependable once the menu has been laid out, so the second
    // click waits until the menu is showing.
    QTRY_VERIFY(menu->isVisible());
    // The command runs within this click. When it opens a modal dialog, the call does not return
    // until that dialog has closed.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

void MenusTest::clickToolButton(frmMain& form, int position)
{
    auto* toolBar = form.findChild<QToolBar*>("tbToolBar");
    // Positions count from 1, so button 1 is the action at index 0. The click goes to the widget
    // the tool bar made for the action, which tests the button and not just the action.
    QWidget* button = toolBar->widgetForAction(toolBar->actions().at(position - 1));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString MenusTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(m_filesDir.path()).filePath(name);
    QFile file(path);
    // Opened without text mode, so "\r\n" reaches the disk as those two bytes on every platform.
    // An old file of the same name is cut to nothing first, which lets data rows reuse one name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        // A short write counts as a failure too. The empty path then ends up as the fake dialog's
        // answer unless the caller checks it.
        return {};
    }
    return path;
}

void MenusTest::menuTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("shown");

    // The place of an entry is not a field, because it is counted from the order of the rows. Rows
    // of one menu must stay together and in menu order, and a new entry belongs at the exact spot
    // where the menu shows it.
    struct Row
    {
        const char* name;
        int index;
        const char* menu;
        const char* caption;
        const char* shortcut;
        bool shown;
    };
    // clang-format off
    const Row rows[] = {
        {"mnuFileNew",      0, "mnuFile",   "新規作成(&N)",            "Ctrl+N", true},
        {"mnuFileOpen",     0, "mnuFile",   "開く(&O)...",             "",       true},
        {"mnuFileBar0",     0, "mnuFile",   "-",                       "",       true},
        {"mnuFileSave",     0, "mnuFile",   "上書き保存(&S)",          "",       true},
        {"mnuFileSaveAs",   0, "mnuFile",   "名前を付けて保存(&A)...", "",       true},
        {"mnuFileBar1",     0, "mnuFile",   "-",                       "",       true},
        {"mnuFileSend",     0, "mnuFile",   "送信(&D)...",             "",       true},
        {"mnuFileBar2",     0, "mnuFile",   "-",                       "",       true},
        {"mnuFileMRU",      1, "mnuFile",   "",                        "",       false},
        {"mnuFileMRU",      2, "mnuFile",   "",                        "",       false},
        {"mnuFileMRU",      3, "mnuFile",   "",                        "",       false},
        {"mnuFileBar3",     0, "mnuFile",   "-",                       "",       false},
        {"mnuFileExit",     0, "mnuFile",   "終了(&X)",                "",       true},
        {"mnuEditUndo",     0, "mnuEdit",   "元に戻す(&U)",            "",       true},
        {"mnuEditBar0",     0, "mnuEdit",   "-",                       "",       true},
        {"mnuEditCut",      0, "mnuEdit",   "切り取り(&T)",            "Ctrl+X", true},
        {"mnuEditCopy",     0, "mnuEdit",   "ｺﾋﾟｰ(&C)",                "Ctrl+C", true},
        {"mnuEditPaste",    0, "mnuEdit",   "貼り付け(&P)",            "Ctrl+V", true},
        {"mnuFont",         0, "mnuFormat", "フォント...",             "",       true},
        {"mnuPoemForm",     0, "mnuPoem",   "形式(&F)",                "",       true},
        {"mnuPoemStart",    0, "mnuPoem",   "始まりの言葉(&S)...",     "",       true},
        {"mnuPoemBar0",     0, "mnuPoem",   "-",                       "",       true},
        {"mnuPoemVertical", 0, "mnuPoem",   "縦書きで見る(&V)",        "",       true},
        {"mnuPoemFormFree", 0, "mnuPoemForm", "自由詩(&F)",            "",       true},
        {"mnuPoemFormHaiku", 0, "mnuPoemForm", "俳句 (5-7-5)(&H)",     "",       true},
        {"mnuPoemFormTanka", 0, "mnuPoemForm", "短歌 (5-7-5-7-7)(&T)", "",       true},
        {"mnuPoemFormOther", 0, "mnuPoemForm", "その他(&O)...",        "",       true},
        {"mnuHelpContents", 0, "mnuHelp",   "目次(&C)",                "",       true},
        {"mnuHelpBar0",     0, "mnuHelp",   "-",                       "",       true},
        {"mnuHelpAbout",    0, "mnuHelp",   "ﾊﾞｰｼﾞｮﾝ情報(&A)",         "",       true},
    };
    // clang-format on
    QString menu;
    // Starts again at 0 whenever the menu name changes. mnuFileNew gets 0, mnuFileSave 3 and
    // mnuFileExit 12, with the hidden entries at 8 to 11 counted as well, since they exist in the
    // menu even when not shown.
    int position = 0;
    for (const Row& row : rows) {
        if (menu != QLatin1String(row.menu)) {
            menu = QLatin1String(row.menu);
            position = 0;
        }
        // Three entries share the name mnuFileMRU, so a nonzero index is added to tell the rows
        // apart, as in "mnuFileMRU(1)". Index 0 leaves the bare name.
        const QString tag = row.index ? QStringLiteral("%1(%2)").arg(row.name).arg(row.index)
                                      : QString::fromLatin1(row.name);
        QTest::newRow(qPrintable(tag))
            << row.name << row.index << row.menu << position++ << QString::fromUtf8(row.caption)
            << row.shortcut << row.shown;
    }
}

void MenusTest::menuTree()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, shown);

    auto form = openMain();
    QVERIFY(form);
    const QStringList titles = {"mnuFile", "mnuEdit", "mnuFormat", "mnuPoem", "mnuHelp"};
    // Counts the titles on the bar only. mnuPoemForm is a submenu of mnuPoem and so is not among
    // the five, though its entries have rows of their own.
    QCOMPARE(form->menuBar()->actions().size(), titles.size());

    auto* owner = form->findChild<QMenu*>(menu);
    QVERIFY(owner);
    // Checked before the access below, since a menu with too few entries would otherwise be read
    // past its end.
    QVERIFY(position < owner->actions().size());
    QAction* action = owner->actions().at(position);
    QCOMPARE(action->objectName(), name);
    // An entry that has no index property reads as 0 here, so the zeros in the table fit entries
    // outside an array.
    QCOMPARE(action->property("index").toInt(), index);
    // A "-" in the table stands for a separator, whose text is not compared.
    if (caption == QLatin1String("-")) {
        QVERIFY(action->isSeparator());
    } else {
        QVERIFY(!action->isSeparator());
        QCOMPARE(action->text(), caption);
    }
    // Portable text is the same in every language and on every platform, so "Ctrl+N" can be
    // compared literally. An entry without a shortcut gives an empty string.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->isVisible(), shown);
    // Qt counts a hidden entry as disabled too, so that no key can choose it.
    QCOMPARE(action->isEnabled(), shown);
    // The forms are a choice of one, free verse first.
    QCOMPARE(action->isCheckable(), menu == QLatin1String("mnuPoemForm"));
    QCOMPARE(action->isChecked(), name == QLatin1String("mnuPoemFormFree"));
    // Nothing after the last entry of the table.
    if (name == "mnuFileExit" || name == "mnuEditPaste" || name == "mnuFont" ||
        name == "mnuPoemVertical" || name == "mnuPoemFormOther" || name == "mnuHelpAbout") {
        // Runs only for the last row of each menu. For mnuFileExit at position 12 the menu must
        // hold exactly 13 entries, so an extra one at the end is caught although no row looks for
        // it.
        QCOMPARE(owner->actions().size(), position + 1);
    }
}

void MenusTest::hiddenEntriesNeverAppear()
{
    auto form = openMain();
    QVERIFY(form);
    auto* file = form->findChild<QMenu*>("mnuFile");
    QMenuBar* bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());

    // The entries the open menu draws, top to bottom.
    QStringList drawn;
    // Starts above any possible position, so that the first entry passes even when it is drawn at
    // the very top.
    int lastTop = -1;
    for (QAction* action : file->actions()) {
        const QRect place = file->actionGeometry(action);
        // The menu gives an entry it does not draw an empty rectangle. This drops the three
        // mnuFileMRU entries and mnuFileBar3, and leaves 9 of the 13.
        if (place.isEmpty()) {
            continue;
        }
        QVERIFY(place.top() > lastTop);
        lastTop = place.top();
        drawn << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(drawn, QStringList({"新規作成(&N)", "開く(&O)...", "-", "上書き保存(&S)",
                                 "名前を付けて保存(&A)...", "-", "送信(&D)...", "-", "終了(&X)"}));
    // An open popup holds the mouse and keyboard, so it is closed before the window goes away.
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
}

void MenusTest::accessKeysPickEntries()
{
    auto form = openMain();
    QVERIFY(form);
    // Alt+F is matched by the active window only, so without this the key press could go nowhere.
    QVERIFY(activate(*form));

    auto* file = form->findChild<QMenu*>("mnuFile");
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    // Inside an open menu the underlined letter works alone, without Alt. It is sent to the menu
    // because the menu has the keyboard while it is open.
    QTest::keyClick(file, Qt::Key_S);
    QTRY_VERIFY(!file->isVisible());
    // A new poem has no file yet: Save asks for a name.
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QVERIFY(m_dialogs.messages.empty());

    auto* help = form->findChild<QMenu*>("mnuHelp");
    // Activated again, since the menu that has just closed may have left the window without the
    // activation that Alt+H needs.
    QVERIFY(activate(*form));
    QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_C);
    QTRY_VERIFY(!help->isVisible());
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].text, kNoHelp);
}

void MenusTest::realMessageBoxes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("no mail program") << "mnuFileSend"
                                     << "メールを送るプログラムが見つかりません。既定のメール "
                                        "プログラムを設定してから、もう一度試"
                                        "してください。"
                                     << "ウタハコ" << QMessageBox::NoIcon;
    QTest::newRow("no help file") << "mnuHelpContents" << kNoHelp << kCaption
                                  << QMessageBox::Information;
}

// The real message box, not the test's stand-in: its text, title, icon and one OK button.
void MenusTest::realMessageBoxes()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);

    // Makes the fake desktop fail to open anything, which is what leads the mail row to its
    // message.
    m_fakes.desktop.opens = false;
    auto form = openMain(m_fakes.withRealDialogs());
    QVERIFY(form);

    QString shownText;
    QString shownTitle;
    // Neither row expects a critical icon. With the empty texts and the null owner, this makes the
    // comparisons fail if no box ever appeared.
    QMessageBox::Icon shownIcon = QMessageBox::Critical;
    QStringList buttons;
    bool modal = false;
    QWidget* owner = nullptr;
    // Everything is copied out while the box is open, because it may no longer exist once trigger
    // returns. The click on OK then ends the box's event loop and lets the test go on.
    auto answer = whenModal<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        modal = box->isModal();
        owner = box->parentWidget();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        QVERIFY(box->button(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });

    // Blocks until the lambda above has answered the box, so the comparisons that follow see the
    // copied values. The timer has to be running before this line.
    form->findChild<QAction*>(entry)->trigger();
    QCOMPARE(shownText, text);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons.size(), 1);
    QVERIFY(modal);
    QCOMPARE(owner, form.get());
}

void MenusTest::toolbarButtons()
{
    auto form = openMain();
    QVERIFY(form);
    auto* toolBar = form->findChild<QToolBar*>("tbToolBar");
    QVERIFY(toolBar);
    QCOMPARE(toolBar->height(), 28);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);

    const struct
    {
        const char* key;
        const char* image;
    } expected[] = {{"新規作成", "New"}, {"開く", "Open"}, {"上書き保存", "Save"}};
    const QList<QAction*> buttons = toolBar->actions();
    QCOMPARE(buttons.size(), 3);
    // Each button has to lie further right than the one before it, so the order on screen is
    // checked as well as the order of the actions.
    int lastLeft = -1;
    for (int i = 0; i < 3; ++i) {
        QAction* action = buttons[i];
        const QString key = QString::fromUtf8(expected[i].key);
        QVERIFY(!action->isSeparator());
        // The key property is what a click is decided by, and the tool tip shows the same text.
        // The action's own text stays empty.
        QCOMPARE(action->property("key").toString(), key);
        QCOMPARE(action->toolTip(), key);
        QVERIFY(action->text().isEmpty());
        QVERIFY(action->isEnabled());
        QVERIFY(!action->isCheckable());

        // An action is not a widget. Size, place and pressed state can only be read from the
        // button the tool bar made for it.
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QVERIFY(!button->isDown());
        QCOMPARE(button->size(), QSize(23, 22));
        QVERIFY(button->x() > lastLeft);
        lastLeft = button->x();
        QCOMPARE(button->toolTip(), key);

        // The button shows its picture from the image list, transparency and all.
        const QImage shown = action->icon()
                                 .pixmap(QSize(16, 16), 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage listed = utahako::resources::toolbarPixmap(expected[i].image)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, listed);
    }
}

void MenusTest::toolbarImages_data()
{
    QTest::addColumn<QString>("key");
    // Colours the picture must hold, and pixels that must show the background.
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<QList<QPoint>>("seeThrough");

    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb olive = qRgb(128, 128, 0);
    // Each row gives the image key, colours that must occur somewhere in the picture, and points
    // that must come out fully transparent. The picture may hold other colours as well.
    QTest::newRow("New") << "New" << QList<QRgb>{black, white}
                         << QList<QPoint>{{0, 0}, {12, 1}, {13, 2}};
    QTest::newRow("Open") << "Open" << QList<QRgb>{black, white, yellow, olive}
                          << QList<QPoint>{{0, 0}, {15, 15}};
    // The label and the opening in the shutter.
    QTest::newRow("Save") << "Save" << QList<QRgb>{black, olive}
                          << QList<QPoint>{{0, 0}, {7, 3}, {8, 11}};
}

void MenusTest::toolbarImages()
{
    QFETCH(QString, key);
    QFETCH(QList<QRgb>, colours);
    QFETCH(QList<QPoint>, seeThrough);

    // The list is compared in order, so a new image or a change of order has to be made here too.
    QCOMPARE(utahako::resources::toolbarImageKeys(), QStringList({"New", "Open", "Save"}));
    const QImage image = utahako::resources::toolbarImage(key);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(16, 16));

    QSet<QRgb> used;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The alpha byte is forced to 255 because qRgb sets it that way. Olive, for example,
            // is 0xff808000 in both, and a pixel without alpha would otherwise never match.
            used.insert(image.pixel(x, y) | 0xff000000u);
        }
    }
    // The pictures keep to a palette of 16 colours at most, the mask colour included.
    QVERIFY2(used.size() <= 16, qPrintable(QString::number(used.size())));
    for (const QRgb colour : colours) {
        QVERIFY2(used.contains(colour), qPrintable(QString::number(colour, 16)));
    }
    // The mask colour has to be present in the raw image, or the transparency check below would
    // have nothing to find.
    QVERIFY(used.contains(utahako::resources::kToolbarMaskColour));

    // Light grey, and only light grey, is drawn transparent.
    const QImage masked =
        utahako::resources::toolbarPixmap(key).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool grey =
                (image.pixel(x, y) | 0xff000000u) == utahako::resources::kToolbarMaskColour;
            // Alpha is either 0 or 255 with nothing between, so a picture with soft edges fails
            // here.
            QCOMPARE(qAlpha(masked.pixel(x, y)), grey ? 0 : 255);
        }
    }
    for (const QPoint point : seeThrough) {
        QCOMPARE(qAlpha(masked.pixel(point)), 0);
    }
    // A key that is not in the list gives a null image.
    QVERIFY(utahako::resources::toolbarImage("Print").isNull());
}

void MenusTest::toolbarCommands()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);

    // Button 1 is File > New: the box empties, and Edit > Undo brings the poem back.
    poem->setFocus();
    clickToolButton(*form, 1);
    QCOMPARE(poem->toPlainText(), "");
    form->findChild<QAction*>("mnuEditUndo")->trigger();
    QCOMPARE(poem->toPlainText(), kWelcome);
    // Button 3 is File > Save, which asks for a name first.
    m_dialogs.saveAnswer = QDir(m_filesDir.path()).filePath("toolbar-save.txt");
    clickToolButton(*form, 3);
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QFile saved(m_dialogs.saveAnswer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Carriage returns are dropped before comparing, so the check holds whichever form of line end
    // the file was written with.
    QCOMPARE(QString::fromUtf8(saved.readAll()).remove(QLatin1Char('\r')), kWelcome);
    QVERIFY(m_dialogs.messages.empty());

    // Button 2 is File > Open.
    m_dialogs.messages.clear();
    // The reader splits the text at commas and line ends and joins the fields with nothing between
    // them, so "tool,bar" arrives as "toolbar".
    m_dialogs.fileAnswer = writeFile("toolbar.txt", "tool,bar\r\n");
    clickToolButton(*form, 2);
    QCOMPARE(m_dialogs.fileRequests, QStringList({"開く|テキストファイル (*.txt)|*.txt"}));
    QCOMPARE(poemBox(*form)->toPlainText(), "toolbar");
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::toolbarChoosesByKeyAlone()
{
    auto form = openMain();
    QVERIFY(form);
    QAction* first = form->findChild<QToolBar*>("tbToolBar")->actions().at(0);
    m_dialogs.fileAnswer = writeFile("key.txt", "by key");

    // The first button keeps its place and picture and only its key changes. That it now opens a
    // file shows that the key is read at the time of the click.
    first->setProperty("key", QStringLiteral("開く"));
    clickToolButton(*form, 1);
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(poemBox(*form)->toPlainText(), "by key");

    // Save writes back to the file just opened.
    first->setProperty("key", QStringLiteral("上書き保存"));
    // setPlainText changes the box without touching the file name the window remembers, so Save
    // can write without asking. The empty saveRequests below confirms that it did not ask.
    poemBox(*form)->setPlainText("saved");
    clickToolButton(*form, 1);
    QFile saved(m_dialogs.fileAnswer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), "saved");

    // Keys compare exactly: no other key does anything.
    for (const char* key : {"", "新規作成 ", "New", "開"}) {
        first->setProperty("key", QString::fromUtf8(key));
        clickToolButton(*form, 1);
    }
    QCOMPARE(poemBox(*form)->toPlainText(), "saved");
    QVERIFY(m_dialogs.saveRequests.isEmpty());
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::toolbarIgnoresFailures()
{
    auto form = openMain();
    QVERIFY(form);

    // A file that cannot be read: no message, the box keeps its text.
    for (const QString& name :
         {QDir(m_filesDir.path()).filePath("missing.txt"), m_filesDir.path()}) {
        m_dialogs.fileAnswer = name;
        clickToolButton(*form, 2);
    }
    QCOMPARE(m_dialogs.fileRequests.size(), 2);
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(poemBox(*form)->toPlainText(), kWelcome);

    // Even a message that fails to show stops at the button's handler: here the one of a save
    // into a folder that is not there.
    m_dialogs.failMessages = true;
    m_dialogs.saveAnswer = QDir(m_filesDir.path()).filePath("no-such-folder/poem.txt");
    clickToolButton(*form, 3);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QVERIFY(form->isVisible());
}

void MenusTest::shortcutsWin_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("after");     // the focused box's text afterwards
    QTest::addColumn<QString>("clipboard"); // and the clipboard's

    // The box holds "some words" (the poem box) or its number, all of it selected.
    QTest::newRow("Ctrl+X in txtPoem") << "txtPoem" << Qt::Key_X << ""
                                       << "some words";
    QTest::newRow("Ctrl+C in txtPoem") << "txtPoem" << Qt::Key_C << "some words"
                                       << "some words";
    QTest::newRow("Ctrl+V in txtPoem") << "txtPoem" << Qt::Key_V << kClipboard << kClipboard;
    QTest::newRow("Ctrl+N in txtPoem") << "txtPoem" << Qt::Key_N << "" << kClipboard;
    QTest::newRow("Ctrl+X in MinWord") << "MinWord" << Qt::Key_X << ""
                                       << "1";
    QTest::newRow("Ctrl+C in MaxWord") << "MaxWord" << Qt::Key_C << "6"
                                       << "6";
    // The row count takes two characters at most, pasted or typed.
    QTest::newRow("Ctrl+V in RowCount") << "RowCount" << Qt::Key_V << "on" << kClipboard;
    // The last two rows press the keys on widgets that are not text boxes. Their text is given as
    // empty, which is what textOf returns for such a widget.
    QTest::newRow("Ctrl+C on BlurCount") << "BlurCount" << Qt::Key_C << "" << kClipboard;
    QTest::newRow("Ctrl+V on Command1") << "Command1" << Qt::Key_V << "" << kClipboard;
}

// Real key presses: the menu entry's command runs, once, on the box with the focus.
void MenusTest::shortcutsWin()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);

    auto form = openMain();
    QVERIFY(form);
    QVERIFY(activate(*form));
    auto* widget = form->findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus();
    // The focus change may arrive a little later, and a key sent before it would act on the wrong
    // box.
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    // Handles the two kinds of text box and gives an empty string for any other widget.
    auto textOf = [&] {
        if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
            return box->toPlainText();
        }
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            return box->text();
        }
        return QString();
    };
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->clear();
        QTest::keyClicks(box, "some words");
        // All of the text is selected, so a paste replaces it. If both the menu entry and the box
        // itself handled Ctrl+V, the clipboard text would appear twice and the comparison would
        // fail.
        box->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        box->selectAll();
    }
    // Taken after the box has been filled and before the key press, so a command that wrongly goes
    // to the poem box shows up as a difference.
    const QString poemBefore = poemBox(*form)->toPlainText();

    QTest::keyClick(widget, key, Qt::ControlModifier);
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(textOf(), after);
    if (focus != "txtPoem") {
        QCOMPARE(poemBox(*form)->toPlainText(), poemBefore);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void MenusTest::undoKeyStaysWithTheTextBox()
{
    auto form = openMain();
    QVERIFY(form);
    QVERIFY(activate(*form));
    QPlainTextEdit* poem = poemBox(*form);
    poem->setFocus();
    // Typing goes in at the cursor, so the cursor is moved behind the final line break to make the
    // expected text kWelcome followed by "xyz".
    poem->moveCursor(QTextCursor::End);
    QTest::keyClicks(poem, "xyz");
    QCOMPARE(poem->toPlainText(), kWelcome + "xyz");

    // The three letters were typed in one go and form one undo step, so a single Ctrl+Z takes them
    // all back.
    QTest::keyClick(poem, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(poem->toPlainText(), kWelcome);
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::undoEntryHasNoKey()
{
    auto form = openMain();
    QVERIFY(form);
    QVERIFY(form->findChild<QAction*>("mnuEditUndo")->shortcut().isEmpty());
    // Picked from the menu, it takes back the last edit of the box with the focus.
    QLineEdit* rows = form->findChild<QLineEdit*>("RowCount");
    rows->setFocus();
    rows->selectAll();
    QTest::keyClicks(rows, "12");
    QCOMPARE(rows->text(), "12");
    // Opening the menu must not make the window forget which box had the focus. One undo restores
    // the "9" that was there, since typing "12" over the selection is taken back as a whole.
    pickFromMenu(*form, "mnuEditUndo");
    QCOMPARE(rows->text(), "9");
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::openChosenFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Line ends separate fields just as commas do and are not kept, so two lines come out as
    // "abcdef".
    QTest::newRow("two lines") << QByteArray("abc\r\ndef\r\n") << "abcdef";
    // Blanks in front of a field are skipped, both at the start of the line and after the comma.
    QTest::newRow("spaces and a comma") << QByteArray("  abc, def") << "abcdef";
    // A comma inside quotes is part of the field, so the fields are "a,b" and "c", and joined they
    // give "a,bc".
    QTest::newRow("quoted comma") << QByteArray("\"a,b\",c") << "a,bc";
    QTest::newRow("empty file") << QByteArray() << "";
    // あい, う in code page 932.
    QTest::newRow("code page 932") << QByteArray("\x82\xa0\x82\xa2,\x82\xa4\r\n") << "あいう";
    // Only the ASCII comma separates fields. The Japanese comma at the end of the first line is
    // ordinary text and stays, as does the quoted ASCII comma.
    QTest::newRow("UTF-8") << QByteArray("春の海、\r\n\"ひねもす,のたり\"")
                           << "春の海、ひねもす,のたり";
}

void MenusTest::openChosenFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    auto form = openMain();
    QVERIFY(form);
    m_dialogs.fileAnswer = writeFile("poem.txt", bytes);
    // An empty path would mean that the file could not be written, and the test would then say
    // nothing about opening.
    QVERIFY(!m_dialogs.fileAnswer.isEmpty());

    pickFromMenu(*form, "mnuFileOpen");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_dialogs.fileRequests, QStringList({"開く|テキストファイル (*.txt)|*.txt"}));
    QCOMPARE(poemBox(*form)->toPlainText(), text);
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::openCancelChangesNothing()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    // Kept because opening could change more than the text. No answer is set in this test, so the
    // dialog is left with what reset gave it, which stands for a cancel.
    const QFont font = poem->font();
    pickFromMenu(*form, "mnuFileOpen");
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(poem->toPlainText(), kWelcome);
    QCOMPARE(poem->font(), font);
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::openUnreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing.txt"
                             << "ファイルが見つかりません。";
    QTest::newRow("missing folder") << "gone/poem.txt"
                                    << "ファイルが見つかりません。";
    QTest::newRow("a folder") << "folder.txt"
                              << "ファイルではなくフォルダーです。";
}

void MenusTest::openUnreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    // A folder with a text file's name, so that the extension cannot give it away. mkpath also
    // succeeds when the folder exists, so each row can run it again.
    QDir(m_filesDir.path()).mkpath("folder.txt");
    const QString path = QDir(m_filesDir.path()).filePath(name);
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    // Makes the text differ from the welcome text, so a box that was reset would not pass for one
    // that was left alone.
    QTest::keyClicks(poem, "kept");
    const QString before = poem->toPlainText();
    m_dialogs.fileAnswer = path;

    pickFromMenu(*form, "mnuFileOpen");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    const utahako::test::ShownMessage& shown = m_dialogs.messages[0];
    // The path as the system writes it: with backslashes on Windows.
    QVERIFY2(shown.text.contains(QDir::toNativeSeparators(QDir::cleanPath(path))),
             qPrintable(shown.text));
    QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
    QCOMPARE(shown.title, "ウタハコ");
    QCOMPARE(shown.icon, MessageIcon::None);
    QCOMPARE(poem->toPlainText(), before);

    // From the toolbar the same file is passed over in silence.
    clickToolButton(*form, 2);
    QCOMPARE(m_dialogs.fileRequests.size(), 2);
    // Still the one message from the menu, while the two file requests show that the toolbar click
    // did get as far as asking.
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(poem->toPlainText(), before);
}

// A FIFO nobody writes to, a device, a named pipe, CON: refused at once, from the menu with the
// reason and from the toolbar in silence, and the box keeps its text.
void MenusTest::openFileThatIsNoFile()
{
    // Creates the special files inside the temporary folder. The path is passed as UTF-16 so that
    // characters outside ASCII survive on every platform.
    const utahako::test::SpecialFiles special(
        std::filesystem::path(m_filesDir.path().toStdU16String()));
    QVERIFY(!special.files().empty());
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    QTest::keyClicks(poem, "kept");
    const QString before = poem->toPlainText();
    for (const utahako::test::SpecialFile& file : special.files()) {
        // Cleared for each file, so that a count of 1 refers to the current file and not to the
        // ones before it.
        m_dialogs.messages.clear();
        m_dialogs.fileAnswer = QString::fromStdU16String(file.path.u16string());
        pickFromMenu(*form, "mnuFileOpen");
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(m_dialogs.messages.size() == 1, file.kind.c_str());
        QVERIFY2(m_dialogs.messages[0].text.contains("ふつうのファイルではありません"),
                 qPrintable(m_dialogs.messages[0].text));
        QCOMPARE(poem->toPlainText(), before);
        // The click must return promptly as well. Reading from a FIFO without a writer would wait
        // for ever and hang the test here.
        clickToolButton(*form, 2);
        QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
        QCOMPARE(poem->toPlainText(), before);
    }
}

void MenusTest::openFileBeyondTheBound()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    const QString before = poem->toPlainText();
    // One byte more than the limit is the smallest size that has to be refused.
    const auto size = static_cast<qsizetype>(utahako::kMaxTextFileBytes) + 1;
    m_dialogs.fileAnswer = writeFile("large.txt", QByteArray(size, 'a'));
    pickFromMenu(*form, "mnuFileOpen");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QVERIFY2(m_dialogs.messages[0].text.contains("大きすぎて開けません"),
             qPrintable(m_dialogs.messages[0].text));
    QCOMPARE(poem->toPlainText(), before);
    clickToolButton(*form, 2);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(poem->toPlainText(), before);
}

void MenusTest::fontAppliesNameThenSize()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    QFont start = poem->font();
    start.setFamily("DejaVu Sans");
    start.setPointSizeF(11.5);
    // A known starting font that shares neither family nor size with the chosen one, so that each
    // of the two steps is visible. The half sizes would show any rounding to whole points.
    poem->setFont(start);

    QFont chosen("DejaVu Serif");
    chosen.setPointSizeF(20.5);
    // These four effects are set only to show that they are dropped. Family and size are all that
    // is taken over from the answer.
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    m_dialogs.fontAnswer = chosen;
    FontChanges changes;
    // Installed after the starting font has been set, so that change is not recorded. Qt removes
    // the filter by itself when changes is destroyed, which happens before the window goes.
    poem->installEventFilter(&changes);

    pickFromMenu(*form, "mnuFont");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_dialogs.fontRequests.size(), std::size_t(1));
    QCOMPARE(m_dialogs.fontRequests[0].title, "フォント");
    QCOMPARE(m_dialogs.fontRequests[0].initial.family(), "DejaVu Sans");
    QCOMPARE(m_dialogs.fontRequests[0].initial.pointSizeF(), 11.5);

    const QFont font = poem->font();
    QCOMPARE(font.family(), "DejaVu Serif");
    QCOMPARE(font.pointSizeF(), 20.5);
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
    // The name goes in first, with the old size of 11.5, and the size follows as a second change.
    // Setting both at once would record only one entry.
    QCOMPARE(changes.seen, QStringList({"DejaVu Serif 11.5", "DejaVu Serif 20.5"}));
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::fontCancelKeepsFont()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    const QFont before = poem->font();

    pickFromMenu(*form, "mnuFont");
    QCOMPARE(m_dialogs.fontRequests.size(), std::size_t(1));
    // The dialog must start from the font the box has now, even when the user then cancels.
    QCOMPARE(m_dialogs.fontRequests[0].initial.family(), before.family());
    QCOMPARE(m_dialogs.fontRequests[0].initial.pointSizeF(), before.pointSizeF());
    QCOMPARE(poem->font(), before);
    QCOMPARE(poem->toPlainText(), kWelcome);
}

// Qt's dialog itself: its title, the preset font, no effects on offer, and a cancel.
void MenusTest::realFontDialog()
{
    auto form = openMain(m_fakes.withRealDialogs());
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    const QFont before = poem->font();

    QString title;
    QString family;
    qreal size = 0;
    // Stays at -1 if the dialog never opens, so the comparison with 0 cannot pass by accident.
    int effects = -1;
    auto answer = whenModal<QFontDialog>([&](QFontDialog* dialog) {
        title = dialog->windowTitle();
        family = dialog->currentFont().family();
        size = dialog->currentFont().pointSizeF();
        effects = 0;
        // Qt's font dialog offers its effects as check boxes. They exist even when hidden, so only
        // visible ones are counted, and this has to happen while the dialog is still open.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            effects += box->isVisible() ? 1 : 0;
        }
        dialog->reject();
    });

    form->findChild<QAction*>("mnuFont")->trigger();
    QCOMPARE(title, "フォント");
    // The family asked for, or where it is not installed (the offscreen platform on Windows has
    // only the fonts of one folder) the family it is drawn in.
    QVERIFY2(family == before.family() || family == QFontInfo(before).family(), qPrintable(family));
    QCOMPARE(size, QFontInfo(before).pointSizeF());
    QCOMPARE(effects, 0);
    QCOMPARE(poem->font(), before);
}

void MenusTest::helpContentsWithoutHelpFile()
{
    // The test programs run from where they were built: no guide is installed beside them.
    QVERIFY(!utahako::platform::installedHelpPage());
    auto form = openMain();
    QVERIFY(form);

    pickFromMenu(*form, "mnuHelpContents");
    // The title is the caption as it stands at the time.
    form->setWindowTitle("別の題");
    // The second round runs under a new window title. Comparing both messages shows that the title
    // is read when the message is shown and not remembered from the first time.
    form->findChild<QAction*>("mnuHelpContents")->trigger();

    QCOMPARE(m_dialogs.messages.size(), std::size_t(2));
    QCOMPARE(m_dialogs.messages[0].text, kNoHelp);
    QCOMPARE(m_dialogs.messages[0].title, kCaption);
    QCOMPARE(m_dialogs.messages[0].icon, MessageIcon::Information);
    QCOMPARE(m_dialogs.messages[1].title, "別の題");
    QVERIFY(m_help.calls.empty());
}

// The guide as it lies installed beside the program, opened by the desktop's own program for it.
void MenusTest::helpContentsOpensTheGuide()
{
    const std::vector<std::filesystem::path> places = utahako::platform::helpPageLocations();
    QVERIFY(!places.empty());
    // Only the first place is tried here. It lies outside the temporary folder, so the page has to
    // be taken away again afterwards.
    const std::filesystem::path page = places.front();
    std::filesystem::create_directories(page.parent_path());
    const QString pageName = QString::fromStdU16String(page.u16string());
    {
        QFile file(pageName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><title>ウタハコ</title>");
    }
    // Runs on every way out, failed checks included. A page left behind would break
    // helpContentsWithoutHelpFile on the next run.
    const auto removePage = qScopeGuard([&] { QFile::remove(pageName); });

    auto form = openMain();
    QVERIFY(form);
    pickFromMenu(*form, "mnuHelpContents");
    QCOMPARE(m_help.calls.size(), std::size_t(1));
    // Each recorded call holds the id of the owning window and the file to show.
    QCOMPARE(m_help.calls[0].first, form->winId());
    // Compared as normalised paths, since the listed place may contain parts such as ".." that the
    // opened path no longer has.
    QCOMPARE(std::filesystem::path(m_help.calls[0].second.toStdU16String()),
             page.lexically_normal());
    QVERIFY(m_dialogs.messages.empty());
}

void MenusTest::helpContentsWithHelpFile()
{
    auto form = openMain();
    QVERIFY(form);

    // Called directly, because the menu entry itself passes no such help file in these tests.
    utahako::ui::showHelpContents(m_fakes.services(), form.get(), "utahako.hlp");
    QCOMPARE(m_help.calls.size(), std::size_t(1));
    QCOMPARE(m_help.calls[0].first, form->winId());
    QCOMPARE(m_help.calls[0].second, "utahako.hlp");
    QVERIFY(m_dialogs.messages.empty());

    // A viewer that cannot be called: its description, no icon, the application title.
    m_help.failure = "no viewer for this file";
    // The window gets another title so that the check below can tell the application's name from
    // the window's caption.
    form->setWindowTitle("別の題");
    utahako::ui::showHelpContents(m_fakes.services(), form.get(), "utahako.hlp");
    // The fake records the call even though it fails, so the first, successful call and this one
    // make two.
    QCOMPARE(m_help.calls.size(), std::size_t(2));
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].text, "no viewer for this file");
    QCOMPARE(m_dialogs.messages[0].title, "ウタハコ");
    QCOMPARE(m_dialogs.messages[0].icon, MessageIcon::None);
}

void MenusTest::aboutIsModalOverMain()
{
    auto form = openMain();
    QVERIFY(form);

    bool seen = false;
    QWidget* owner = nullptr;
    bool modal = false;
    qsizetype loaded = 0;
    QString title;
    auto answer = whenModal<utahako::ui::frmAbout>([&](utahako::ui::frmAbout* about) {
        seen = true;
        owner = about->parentWidget();
        modal = about->isModal();
        // Counted while the dialog is open, which gives two windows. The count after closing must
        // be back to one.
        loaded = utahako::test::openWindows().size();
        title = about->findChild<QLabel*>("lblTitle")->text();
        QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });

    // Returns only after the lambda has clicked OK, so the values it stored are ready to compare.
    pickFromMenu(*form, "mnuHelpAbout");
    // The handler returns once the dialog has closed.
    QVERIFY(seen);
    QCOMPARE(owner, form.get());
    QVERIFY(modal);
    QCOMPARE(loaded, 2);
    QCOMPARE(title, "ウタハコ");
    QCOMPARE(utahako::test::openWindows().size(), 1);
    // The dialog must be destroyed and not just hidden, or each use of the entry would leave
    // another one under the main window.
    QVERIFY(!form->findChild<utahako::ui::frmAbout*>());
    QVERIFY(form->isVisible());
}

void MenusTest::exitSavesPlacement()
{
    auto form = openMain();
    QVERIFY(form);
    form->move(100, 50);
    // The window system may carry out the move later. The frame is measured only after it has
    // arrived, because the saved numbers are derived from it.
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(100, 50));
    const QRect frame = form->frameGeometry();

    pickFromMenu(*form, "mnuFileExit");
    QTRY_VERIFY(!form->isVisible());
    auto stored = [this](const char* key) {
        // The last argument is a text that no saved number can equal, so a missing entry shows up
        // clearly in the failure.
        return m_fakes.settings.read(utahako::app::kName, "Settings", key, "(absent)");
    };
    // Positions and sizes are stored as 15 times the pixels of the outer frame, so left 100
    // becomes 1500 and top 50 becomes 750.
    QCOMPARE(stored("MainLeft"), "1500");
    QCOMPARE(stored("MainTop"), "750");
    QCOMPARE(stored("MainWidth"), QString::number(frame.width() * 15));
    QCOMPARE(stored("MainHeight"), QString::number(frame.height() * 15));
    QCOMPARE(utahako::test::openWindows().size(), 0);
    QVERIFY(m_dialogs.messages.empty());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MenusTest)
#include "menus_test.moc"
