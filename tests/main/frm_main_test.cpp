/*
 * Drives the real main window through Qt Test with simulated clicks and keys, then checks its
 * widgets, its messages and the settings left on disk. Before a test runs, init() resets the
 * fakes, makes the work folder the current directory and writes a small phrase file there. The
 * tests then open a window through openMain(), which takes the shared fake services unless a test
 * passes its own. Placement tests go round a loop: text in the settings file, twips, pixels on the
 * screen, and twips written again when the window closes. One test starts the program itself as a
 * child process instead.
 */
#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "child_placement.h"
#include "fake_services.h"
#include "generator/errors.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "open_main_window.h"
#include "open_windows.h"
#include "platform/settings_store.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"
#include "ui/main/placement.h"
#include "ui/main/startup.h"
#include "ui/resources/app_info.h"
#include "utahako/version.h"

using utahako::platform::SettingsStore;
using utahako::ui::frmMain;
using utahako::ui::MainPlacement;
using utahako::ui::MessageIcon;

namespace {

// Another window, owned by the main window, that notes when it is closed.
class RecordingForm : public QWidget
{
public:
    // The list and the store are borrowed, so both must outlive the form: closeEvent() still uses
    // them.
    RecordingForm(QString name, QStringList* closed, const SettingsStore& store, QWidget* owner)
        : QWidget(owner, Qt::Window)
        , m_name(std::move(name))
        , m_closed(closed)
        , m_store(store)
    {
    }

protected:
    // Notes the form's name at the moment of closing, together with whether the main window's
    // placement was already stored by then. The event still goes to QWidget, so the window closes
    // as usual.
    void closeEvent(QCloseEvent* event) override
    {
        // The default is the null text, so a missing MainLeft reads as empty. This works only
        // while the test starts without a stored placement.
        const bool placementWritten =
            !m_store.read(utahako::app::kName, "Settings", "MainLeft", QString()).isEmpty();
        // The suffix spoils the comparison in closeUnloadsOtherWindowsFirst(), which expects the
        // bare names.
        m_closed->append(m_name + (placementWritten ? " after placement" : ""));
        QWidget::closeEvent(event);
    }

private:
    QString m_name;
    QStringList* m_closed;
    const SettingsStore& m_store;
};

// Each verse line walks 月 and 星 in turn, so its length follows the phrase budget.
const QByteArray kPhraseFile = "EOS \xe6\x9c\x88\r\n"
                               "\xe6\x9c\x88 \xe6\x98\x9f EOS\r\n"
                               "\xe6\x98\x9f \xe6\x9c\x88 EOS\r\n";

// Pixels at 15 twips each: the toolbar's 7260 twips across the whole width give 484.
constexpr int kDesignClientWidth = 484;
// The client area alone; checks of the window's height add the menu bar's height to it.
constexpr int kDesignClientHeight = 316;

// Ends the last line with a line feed as well, as the generated poem does: two lines of 月星 give
// "月星\n月星\n". A count of zero gives empty text.
QString poemLines(const QString& line, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once per row.
class FrmMainTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the first test, and init() and cleanup() around each
    // test and each data row.
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void layout_data();
    void layout();
    void clientAreaAndResizing();
    void tabOrder();
    void controlsHaveAccessibleNames();
    void rowCountTakesTwoCharacters();
    void menuStructure();

    void generateFillsAndReplaces();
    void generateReadsTheControls();
    void generateReadsTheFileAtEveryPress();
    void failedGenerationKeepsText_data();
    void failedGenerationKeepsText();
    void failedGenerationShowsRealMessageBox();

    void placementValueText_data();
    void placementValueText();
    void opensAtDefaultPlace();
    void opensAtStoredPlace_data();
    void opensAtStoredPlace();
    void closeWritesTwips();
    void closeWhileMaximizedWritesWhatItReports();
    void closeWhileMinimizedWritesNothing();
    void closeUnloadsOtherWindowsFirst();
    void closeKeepsAllFourDespiteAStrayLine();
    void closeReportsAStoreThatCannotBeWritten();
    void programStartsWithCorruptedPlacement();
    void interfaceFontWritesJapanese();

private:
    std::unique_ptr<frmMain> openMain();
    std::unique_ptr<frmMain> openMain(const utahako::ui::Services& services);
    // A null width or height leaves its key out of the file, while an empty text that is not null
    // is written as an empty value.
    void storePlacement(const QString& left, const QString& top, const QString& width = {},
                        const QString& height = {});
    QString stored(const QString& key) const;
    void writePhraseFile(const QByteArray& bytes);
    static QRect clientRect(const frmMain& form, const QWidget& widget);

    // Serves as the current directory of the tests and holds phrase_m.
    QTemporaryDir m_workDir;
    utahako::test::FakeServices m_fakes;
    // Bound to a member of m_fakes, so it has to be declared after it.
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
};

// A failed check here makes Qt Test skip the tests, which could not work without the two folders.
void FrmMainTest::initTestCase()
{
    QVERIFY(m_fakes.settingsFolder.isValid());
    QVERIFY(m_workDir.isValid());
}

void FrmMainTest::init()
{
    // Tests count messages from zero and expect no stored placement unless they write one, so
    // nothing may carry over from the test before.
    m_fakes.reset();
    // The phrase file is found through the current directory; failedGenerationKeepsText() also
    // removes it by its bare name.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // Written afresh because some tests delete the file or replace its contents.
    writePhraseFile(kPhraseFile);
    // Placement numbers are read and written by the default locale, so the decimal sign is fixed
    // here rather than taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FrmMainTest::cleanup()
{
    // Some placement rows switch the default to German, and the setting belongs to the whole
    // process.
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<frmMain> FrmMainTest::openMain()
{
    return openMain(m_fakes.services());
}

std::unique_ptr<frmMain> FrmMainTest::openMain(const utahako::ui::Services& services)
{
    return utahako::test::openMainWindow(services);
}

// Writes the texts as given, numbers or not, into the file the window's settings store reads. The
// QSettings object goes out of scope at the end, which puts the values on disk before the caller
// opens a window.
void FrmMainTest::storePlacement(const QString& left, const QString& top, const QString& width,
                                 const QString& height)
{
    QSettings ini(m_fakes.settings.iniFilePath(utahako::app::kName), QSettings::IniFormat);
    ini.beginGroup("Settings");
    ini.setValue("MainLeft", left);
    ini.setValue("MainTop", top);
    if (!width.isNull()) {
        ini.setValue("MainWidth", width);
    }
    if (!height.isNull()) {
        ini.setValue("MainHeight", height);
    }
}

QString FrmMainTest::stored(const QString& key) const
{
    // The marker tells a key that is missing from one stored with an empty value.
    return m_fakes.settings.read(utahako::app::kName, "Settings", key, "(absent)");
}

// Replaces the whole file. A failed check leaves this helper alone and not the calling test,
// though the test is still marked as failed.
void FrmMainTest::writePhraseFile(const QByteArray& bytes)
{
    QFile file(QDir(m_workDir.path()).filePath("phrase_m"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The widget's place relative to the client area, which begins below the menu bar.
QRect FrmMainTest::clientRect(const frmMain& form, const QWidget& widget)
{
    // Mapping to the form counts from its top edge, menu bar included. Taking off the bar's height
    // puts a widget directly below the bar at y = 0, which is how the design positions count.
    const QPoint topLeft = widget.mapTo(&form, QPoint(0, 0)) - QPoint(0, form.menuBar()->height());
    return {topLeft, widget.size()};
}

// Checks the window as it stands before any input: title, buttons, icon, texts, starting numbers
// and slider settings. Other tests build on these values, such as the phrase limits 1 and 6 and
// the row count 9.
void FrmMainTest::startUpState()
{
    auto form = openMain();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("ウタハコ Ver. ") + utahako::version::kText);
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QList<QSize> iconSizes = form->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));

    auto* poem = form->findChild<QPlainTextEdit*>("txtPoem");
    QVERIFY(poem);
    QCOMPARE(poem->toPlainText(), "ウタハコへようこそ。\n");
    QCOMPARE(poem->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(poem->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(poem->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!poem->isReadOnly());

    const std::pair<const char*, const char*> labels[] = {
        {"Label4", "語彙の選択幅"},
        {"Label1", "最小フレーズ数"},
        {"Label2", "最大フレーズ数"},
        {"Label3", "生成する行数"},
    };
    for (const auto& [name, text] : labels) {
        auto* label = form->findChild<QLabel*>(name);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromUtf8(text));
    }

    QCOMPARE(form->findChild<QLineEdit*>("MinWord")->text(), "1");
    QCOMPARE(form->findChild<QLineEdit*>("MaxWord")->text(), "6");
    QCOMPARE(form->findChild<QLineEdit*>("RowCount")->text(), "9");

    auto* slider = form->findChild<QSlider*>("BlurCount");
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 10);
    QCOMPARE(slider->value(), 2);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 5);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(slider->tickInterval(), 1);

    auto* button = form->findChild<QPushButton*>("Command1");
    QVERIFY(button);
    QCOMPARE(button->text(), "詩を生成する");
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());

    // Return in a text box does not press the button.
    auto* rowCount = form->findChild<QLineEdit*>("RowCount");
    // The key goes to a text box with the focus, and the unchanged welcome text shows that no poem
    // was generated.
    rowCount->setFocus();
    QTest::keyClick(rowCount, Qt::Key_Return);
    QCOMPARE(poem->toPlainText(), "ウタハコへようこそ。\n");
}

void FrmMainTest::layout_data()
{
    QTest::addColumn<QString>("name");
    // Position and size both in twips, measured from the client area's top left corner.
    QTest::addColumn<QRect>("twips");

    // At 15 twips to the pixel this is 484 by 28 pixels, the full design width.
    QTest::newRow("tbToolBar") << "tbToolBar" << QRect(0, 0, 7260, 420);
    QTest::newRow("txtPoem") << "txtPoem" << QRect(240, 600, 4695, 3135);
    QTest::newRow("Label4") << "Label4" << QRect(5160, 600, 1335, 255);
    QTest::newRow("BlurCount") << "BlurCount" << QRect(5160, 840, 1815, 615);
    QTest::newRow("Label1") << "Label1" << QRect(5160, 1560, 1335, 255);
    QTest::newRow("MinWord") << "MinWord" << QRect(6480, 1560, 495, 375);
    QTest::newRow("Label2") << "Label2" << QRect(5160, 2160, 1335, 255);
    QTest::newRow("MaxWord") << "MaxWord" << QRect(6480, 2040, 495, 375);
    QTest::newRow("Label3") << "Label3" << QRect(5160, 2760, 1215, 255);
    QTest::newRow("RowCount") << "RowCount" << QRect(6480, 2760, 495, 375);
    QTest::newRow("Command1") << "Command1" << QRect(5280, 3840, 1695, 615);
}

void FrmMainTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    auto form = openMain();
    QVERIFY(form);
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // The numbers in the table are all multiples of 15, so the integer division loses nothing. For
    // txtPoem, (240, 600, 4695, 3135) becomes (16, 40, 313, 209). A new row has to keep to such
    // multiples.
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(clientRect(*form, *widget), pixels);
}

void FrmMainTest::clientAreaAndResizing()
{
    auto form = openMain();
    QVERIFY(form);
    // The form's own height includes the menu bar, which the design height leaves out.
    QCOMPARE(form->height() - form->menuBar()->height(), kDesignClientHeight);
    QCOMPARE(form->width(), kDesignClientWidth);

    auto* toolBar = form->findChild<QToolBar*>("tbToolBar");
    auto* button = form->findChild<QWidget*>("Command1");
    auto* poem = form->findChild<QWidget*>("txtPoem");
    // Taken before the first resize, so both new sizes are compared with the design places and not
    // with one another.
    const QRect buttonPlace = clientRect(*form, *button);
    const QRect poemPlace = clientRect(*form, *poem);

    // Only the toolbar follows the width; nothing else moves or grows.
    for (const QSize size : {QSize(700, 500), QSize(300, 200)}) {
        // One size is larger and one smaller than the design. At 300 pixels the button, which
        // starts at x = 352, lies outside the window and must still keep its place.
        form->resize(size);
        // The window system may apply a new size later, so the check waits for it before
        // measuring.
        QTRY_COMPARE(form->size(), size);
        QCOMPARE(clientRect(*form, *toolBar), QRect(0, 0, size.width(), 28));
        QCOMPARE(clientRect(*form, *button), buttonPlace);
        QCOMPARE(clientRect(*form, *poem), poemPlace);
    }
}

void FrmMainTest::tabOrder()
{
    auto form = openMain();
    QVERIFY(form);
    // No widget has the keyboard focus until the window is active, and the checks below use
    // focusWidget() without testing for null.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), "RowCount");

    QStringList visited;
    // Six presses visit the six controls and end on RowCount again, which shows that the order
    // closes into a circle.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             QStringList({"MaxWord", "MinWord", "Command1", "txtPoem", "BlurCount", "RowCount"}));

    // From RowCount, going backwards must wrap round to the last control before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "BlurCount");
}

// What a screen reader says: the label's caption for a box or the slider, the tooltip for a
// toolbar button; no control of the window goes unnamed.
void FrmMainTest::controlsHaveAccessibleNames()
{
    auto form = openMain();
    QVERIFY(form);
    // Asks Qt's accessibility layer, as a screen reader would. A widget without an accessible
    // interface gives empty text, which the comparisons then reject.
    const auto spoken = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    const std::pair<const char*, const char*> labelled[] = {
        {"BlurCount", "Label4"},
        {"MinWord", "Label1"},
        {"MaxWord", "Label2"},
        {"RowCount", "Label3"},
    };
    for (const auto& [control, label] : labelled) {
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY2(widget, control);
        QCOMPARE(spoken(widget), form->findChild<QLabel*>(label)->text());
    }
    QCOMPARE(spoken(form->findChild<QPlainTextEdit*>("txtPoem")), QStringLiteral("詩"));

    auto* toolBar = form->findChild<QToolBar*>("tbToolBar");
    QStringList buttonNames;
    for (QAction* action : toolBar->actions()) {
        // The widget that shows an action is created by the toolbar, so it is looked up through
        // the action and not by name.
        QCOMPARE(spoken(toolBar->widgetForAction(action)), action->toolTip());
        buttonNames << spoken(toolBar->widgetForAction(action));
    }
    QCOMPARE(buttonNames, (QStringList{"新規作成", "開く", "上書き保存"}));

    // The search goes through all levels, so the parent test keeps out inner parts such as the
    // poem box's viewport. Widgets that cannot take the focus, such as labels, need no name of
    // their own here.
    for (QWidget* widget : form->centralWidget()->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus &&
            widget->parentWidget() == form->centralWidget()) {
            QVERIFY2(!spoken(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }
}

void FrmMainTest::rowCountTakesTwoCharacters()
{
    auto form = openMain();
    QVERIFY(form);
    auto* rowCount = form->findChild<QLineEdit*>("RowCount");
    rowCount->setFocus();

    // Selecting first makes the typed text replace the "9"; otherwise that character would count
    // towards the limit of two.
    rowCount->selectAll();
    QTest::keyClicks(rowCount, "123");
    QCOMPARE(rowCount->text(), "12");

    // Any characters, letters included; pasting stops at the limit too.
    rowCount->clear();
    // Pasting takes another way into the box than typing, so the limit is checked for both.
    QGuiApplication::clipboard()->setText("abc");
    rowCount->paste();
    QCOMPARE(rowCount->text(), "ab");

    // The other boxes have no limit of their own.
    auto* maxWord = form->findChild<QLineEdit*>("MaxWord");
    maxWord->selectAll();
    QTest::keyClicks(maxWord, "123456");
    QCOMPARE(maxWord->text(), "123456");
}

void FrmMainTest::menuStructure()
{
    auto form = openMain();
    QVERIFY(form);

    QStringList titles;
    QStringList names;
    // Walks the menu bar itself, so the lists hold the order the user sees as well as the names.
    for (QAction* action : form->menuBar()->actions()) {
        titles << action->text();
        names << action->menu()->objectName();
    }
    QCOMPARE(names, QStringList({"mnuFile", "mnuEdit", "mnuFormat", "mnuPoem", "mnuHelp"}));
    QCOMPARE(titles, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "書式(&O)", "詩(&P)", "ﾍﾙﾌﾟ(&H)"}));

    // What each menu shows: captions, "-" for a separator, shortcuts after a tab.
    auto shown = [&](const char* menuName) {
        QStringList entries;
        for (QAction* action : form->findChild<QMenu*>(menuName)->actions()) {
            // Hidden entries are left out because the user does not see them: with no recent
            // files, the File menu shows one separator before its last entry and not two.
            if (!action->isVisible()) {
                continue;
            }
            QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
            // The shortcut is written in Qt's portable form, such as Ctrl+N, so the expected texts
            // do not depend on the system.
            if (!action->shortcut().isEmpty()) {
                entry += QLatin1Char('\t') + action->shortcut().toString();
            }
            entries << entry;
        }
        return entries;
    };
    QCOMPARE(shown("mnuFile"),
             QStringList({"新規作成(&N)\tCtrl+N", "開く(&O)...", "-", "上書き保存(&S)",
                          "名前を付けて保存(&A)...", "-", "送信(&D)...", "-", "終了(&X)"}));
    QCOMPARE(shown("mnuEdit"), QStringList({"元に戻す(&U)", "-", "切り取り(&T)\tCtrl+X",
                                            "ｺﾋﾟｰ(&C)\tCtrl+C", "貼り付け(&P)\tCtrl+V"}));
    QCOMPARE(shown("mnuFormat"), QStringList({"フォント..."}));
    QCOMPARE(shown("mnuPoem"),
             QStringList({"形式(&F)", "始まりの言葉(&S)...", "-", "縦書きで見る(&V)"}));
    QCOMPARE(shown("mnuPoemForm"), QStringList({"自由詩(&F)", "俳句 (5-7-5)(&H)",
                                                "短歌 (5-7-5-7-7)(&T)", "その他(&O)..."}));
    QCOMPARE(shown("mnuHelp"), QStringList({"目次(&C)", "-", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}));

    // The three recent-file entries share one object name and are told apart by their index
    // property, which runs from 1 to 3. They exist from the start but stay hidden while there are
    // no recent files.
    const QList<QAction*> recent = form->findChildren<QAction*>("mnuFileMRU");
    QCOMPARE(recent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(recent[i]->property("index").toInt(), i + 1);
        QVERIFY(!recent[i]->isVisible());
    }
    QVERIFY(!form->findChild<QAction*>("mnuFileBar3")->isVisible());
    // The names matter in their own right: tests find the actions by object name.
    for (const char* name :
         {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileSend", "mnuFileExit",
          "mnuEditUndo", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuFont", "mnuHelpContents",
          "mnuHelpAbout"}) {
        QVERIFY2(form->findChild<QAction*>(name), name);
    }
}

void FrmMainTest::generateFillsAndReplaces()
{
    auto form = openMain();
    QVERIFY(form);
    auto* poem = form->findChild<QPlainTextEdit*>("txtPoem");
    auto* button = form->findChild<QPushButton*>("Command1");
    // 月 and 星 in turn, starting with 月; the default budget gives 2 to 7 phrases.
    const QRegularExpression verse("^月(星月)*星?$");

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_dialogs.messages.empty());
    QString text = poem->toPlainText();
    QVERIFY2(text.endsWith('\n'), qPrintable(text));
    // The text ends in a line feed, so splitting leaves an empty piece at the end: nine lines give
    // ten pieces, and the last one is dropped.
    QStringList lines = text.split('\n');
    lines.removeLast();
    QCOMPARE(lines.size(), 9);
    for (const QString& line : lines) {
        QVERIFY2(verse.match(line).hasMatch(), qPrintable(line));
        // A verse stops once it has passed its budget, so a budget of 1 gives two phrases and one
        // of 6 gives seven. Each phrase here is a single character, so the line's length counts
        // them.
        QVERIFY(line.size() >= 2 && line.size() <= 7);
    }

    // The user's own words are replaced, not appended to.
    poem->setFocus();
    // Puts text into the box that the generator cannot produce, so its absence after the second
    // press proves the replacement.
    QTest::keyClicks(poem, "my own words");
    QVERIFY(poem->toPlainText().contains("my own words"));
    QTest::mouseClick(button, Qt::LeftButton);
    text = poem->toPlainText();
    QVERIFY(!text.contains("my own words"));
    QCOMPARE(text.count('\n'), 9);
}

// A press after the phrase file changed, at the same size, uses the new file.
void FrmMainTest::generateReadsTheFileAtEveryPress()
{
    auto form = openMain();
    QVERIFY(form);
    auto* poem = form->findChild<QPlainTextEdit*>("txtPoem");
    auto* button = form->findChild<QPushButton*>("Command1");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(poem->toPlainText().startsWith(QString::fromUtf8("月")));

    // Both phrases are swapped for others of three bytes each, 月 for 花 and 星 for 雪. The length
    // stays the same, so a reload decided by file size would miss the change.
    QByteArray flowers = kPhraseFile;
    flowers.replace("\xe6\x9c\x88", "\xe8\x8a\xb1").replace("\xe6\x98\x9f", "\xe9\x9b\xaa");
    QCOMPARE(flowers.size(), kPhraseFile.size());
    writePhraseFile(flowers);
    QTest::mouseClick(button, Qt::LeftButton);
    const QString text = poem->toPlainText();
    // A new first word alone could hide a mixture of the two tables, so the old word must be gone
    // as well.
    QVERIFY2(text.startsWith(QString::fromUtf8("花")) && !text.contains(QString::fromUtf8("月")),
             qPrintable(text));
    QVERIFY(m_dialogs.messages.empty());
}

void FrmMainTest::generateReadsTheControls()
{
    auto form = openMain();
    QVERIFY(form);
    auto* slider = form->findChild<QSlider*>("BlurCount");
    slider->setFocus();
    // Home takes the slider from its starting value of 2 to its minimum.
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(slider->value(), 0);
    // Equal limits leave one possible budget, which makes the length of the poem's lines
    // predictable.
    const std::pair<const char*, const char*> values[] = {
        {"MinWord", "3"}, {"MaxWord", "3"}, {"RowCount", "2"}};
    for (const auto& [name, text] : values) {
        auto* box = form->findChild<QLineEdit*>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // A budget of exactly three phrases: the walk goes on until it passes it.
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // With a budget of 3 the verse stops at the fourth phrase, giving 月星月星, and the row count of 2
    // repeats it on a second line.
    QCOMPARE(form->findChild<QPlainTextEdit*>("txtPoem")->toPlainText(), poemLines("月星月星", 2));
}

void FrmMainTest::failedGenerationKeepsText_data()
{
    QTest::addColumn<QByteArray>("phraseFile");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("rowCount");

    QByteArray tooLong;
    // The loop includes both ends, so the file gets 30002 lines.
    for (int i = 0; i <= 30001; ++i) {
        tooLong += "EOS a\r\n";
    }
    // The bytes in this row are not used, since the test deletes the file instead of writing it.
    QTest::newRow("missing phrase file") << QByteArray() << false << "9";
    QTest::newRow("too many lines") << tooLong << true << "9";
    // EOS begins the lines that list opening phrases, and here none follows it, so a poem has
    // nothing to start with.
    QTest::newRow("no start phrases") << QByteArray("EOS\r\na EOS\r\n") << true << "9";
    // Two letters fit the box's limit, so the text reaches the generator unshortened.
    QTest::newRow("row count not a number") << kPhraseFile << true << "ab";
    QTest::newRow("empty row count") << kPhraseFile << true << "";
}

// Gets the expected message by calling the generator directly with the same file and row count,
// then checks that the window shows that text word for word, once, and leaves the poem alone.
void FrmMainTest::failedGenerationKeepsText()
{
    QFETCH(QByteArray, phraseFile);
    QFETCH(bool, fileExists);
    QFETCH(QString, rowCount);

    if (fileExists) {
        writePhraseFile(phraseFile);
    } else {
        // The bare name is enough because init() made the work folder the current directory.
        QVERIFY(QFile::remove("phrase_m"));
    }
    // What the generator itself reports for these values.
    QString expected;
    try {
        // The seed has no bearing on the result, because the call has to fail.
        utahako::SeededRandomSource random(1);
        utahako::PoemParameters parameters;
        // Passed as text, just as it stands in the box, so that "ab" and the empty text reach the
        // generator's own check.
        parameters.rows = rowCount.toStdString();
        utahako::GeneratePoem(utahako::defaultPhrasePath(), parameters, random);
        QFAIL("the generation should fail");
    } catch (const utahako::GenerationError& error) {
        expected = QString::fromStdString(error.what());
    }

    auto form = openMain();
    QVERIFY(form);
    auto* poem = form->findChild<QPlainTextEdit*>("txtPoem");
    poem->setFocus();
    // Words of the user's own are what a failed generation must not destroy; the welcome text
    // alone would prove less.
    QTest::keyClicks(poem, "typed here");
    const QString before = poem->toPlainText();
    auto* box = form->findChild<QLineEdit*>("RowCount");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, rowCount);
    // Typing an empty text presses no key, so the selected "9" would stay in the box; Delete
    // removes it.
    if (rowCount.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    }

    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].text, expected);
    QCOMPARE(m_dialogs.messages[0].title, "ウタハコ");
    QCOMPARE(m_dialogs.messages[0].icon, MessageIcon::None);
    QCOMPARE(poem->toPlainText(), before);
}

// Uses the real dialogs in place of the recording ones. The message box runs its own event loop
// inside the mouse click, so a timer started beforehand has to read the box and answer it.
void FrmMainTest::failedGenerationShowsRealMessageBox()
{
    QVERIFY(QFile::remove("phrase_m"));
    auto form = openMain(m_fakes.withRealDialogs());
    QVERIFY(form);

    QString text;
    QString title;
    // Starts with a value other than the expected one, so the check cannot pass unless the box was
    // really read.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QStringList buttons;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; it then simply tries again 10 ms later.
        if (!box) {
            return;
        }
        // Stopped before the box is answered, so the handler does not run a second time.
        answer.stop();
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        // Closes the box and so lets the mouse click below return. Everything the checks need has
        // been copied by now.
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(10);

    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(text.contains("phrase_m"));
    QCOMPARE(title, "ウタハコ");
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(form->findChild<QPlainTextEdit*>("txtPoem")->toPlainText(), "ウタハコへようこそ。\n");
}

void FrmMainTest::placementValueText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<float>("twips");
    QTest::addColumn<QString>("text");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("whole") << us << 1000.0f << "1000";
    QTest::newRow("negative") << us << -120.0f << "-120";
    // Grouping by the locale would give 1,234,567.
    QTest::newRow("no group separator") << us << 1234567.0f << "1234567";
    QTest::newRow("no group separator, German") << german << 1234567.0f << "1234567";
    QTest::newRow("decimal comma") << german << 1012.5f << "1012,5";
    QTest::newRow("decimal point") << us << 1012.5f << "1012.5";
    // The eighth digit is rounded away: 1234.5678 becomes 1234.568.
    QTest::newRow("seven significant digits") << us << 1234.5678f << "1234.568";
}

void FrmMainTest::placementValueText()
{
    QFETCH(QLocale, locale);
    QFETCH(float, twips);
    QFETCH(QString, text);

    // The conversions follow the default locale, so it is set before the first of them; cleanup()
    // puts it back.
    QLocale::setDefault(locale);
    QCOMPARE(MainPlacement::toText(twips), text);
    // Read back by the same conversion, the text stays what it was.
    const std::optional<float> back = MainPlacement::fromText(text);
    QVERIFY(back);
    // Compares texts and not numbers, because rounding to seven digits may change the number
    // slightly. A stable text means that repeated opening and closing does not make the stored
    // value drift.
    QCOMPARE(MainPlacement::toText(*back), text);
}

// No placement is stored here, so both edges take the default of 1000 twips.
void FrmMainTest::opensAtDefaultPlace()
{
    auto form = openMain();
    QVERIFY(form);
    // 1000 twips are 66.7 pixels.
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(67, 67));
    QCOMPARE(form->size(),
             QSize(kDesignClientWidth, form->menuBar()->height() + kDesignClientHeight));
}

void FrmMainTest::opensAtStoredPlace_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("pixels");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // 900 / 15 = 60 and 600 / 15 = 40.
    QTest::newRow("stored") << us << "900"
                            << "600" << QPoint(60, 40);
    // Some of the title bar is on the screen: the window stands there.
    QTest::newRow("negative") << us << "-120"
                              << "-150" << QPoint(-8, -10);
    // Rounded to the nearest pixel: 1012.5 / 15 = 67.5 becomes 68, and 607.4 / 15 = 40.49 becomes
    // 40.
    QTest::newRow("fraction") << us << "1012.5"
                              << "607.4" << QPoint(68, 40);
    // The comma is the decimal sign here, so the left edge is again 68, while -0.5 twips rounds to
    // 0.
    QTest::newRow("fraction, German") << german << "1012,5"
                                      << "-0,5" << QPoint(68, 0);
    QTest::newRow("spaces around") << us << " 900 "
                                   << "600" << QPoint(60, 40);
    // A value that is not a number counts as absent, for its own edge alone.
    QTest::newRow("letters") << us << "abc"
                             << "600" << QPoint(67, 40);
    // The left edge is still taken from the file, and the top falls back to 1000 twips, which is
    // 67 pixels.
    QTest::newRow("empty") << us << "900"
                           << "" << QPoint(60, 67);
    QTest::newRow("trailing text") << us << "900px"
                                   << "600" << QPoint(67, 40);
    QTest::newRow("other locale's decimal") << us << "900"
                                            << "1012,5,1" << QPoint(60, 67);
    // Neither text gives a usable number: one is not a number and the other is beyond the range of
    // a float.
    QTest::newRow("not finite") << us << "nan"
                                << "1e999" << QPoint(67, 67);
    // Longer than any number: unreadable, and read without a delay. A settings file over 1 MiB
    // is no settings file at all.
    QTest::newRow("100,000 digits")
        << us << QString(100'000, QLatin1Char('1')) << "600" << QPoint(67, 40);
    // With the whole file refused, the good top value of 600 is lost too, so both edges are 67. In
    // the row above, the file is small enough and its top of 40 survives.
    QTest::newRow("ten million digits")
        << us << QString(10'000'000, QLatin1Char('1')) << "600" << QPoint(67, 67);
}

void FrmMainTest::opensAtStoredPlace()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, pixels);

    // Set before the window opens, because that is when the stored texts are turned into numbers.
    QLocale::setDefault(locale);
    // Width and height are never read back.
    storePlacement(left, top, "99999", "abc");
    auto form = openMain();
    QVERIFY(form);
    QCOMPARE(form->frameGeometry().topLeft(), pixels);
    QCOMPARE(form->size(),
             QSize(kDesignClientWidth, form->menuBar()->height() + kDesignClientHeight));
}

// Moves and resizes the window, closes it, and checks the four stored numbers; a second window
// then shows that the position is used again and the size is not.
void FrmMainTest::closeWritesTwips()
{
    auto form = openMain();
    QVERIFY(form);
    // Above the screen's top, yet with some of the title bar on it.
    form->move(100, -5);
    form->resize(600, 400);
    // The window system may move and resize with a delay, and closing too early would store the
    // old place.
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(100, -5));
    QTRY_COMPARE(form->size(), QSize(600, 400));
    // Kept before closing. The stored size is that of the frame, so it can be larger than the 600
    // by 400 set above.
    const QRect frame = form->frameGeometry();
    QVERIFY(form->close());

    // 100 pixels times 15 give 1500, and -5 times 15 give -75.
    QCOMPARE(stored("MainLeft"), "1500");
    QCOMPARE(stored("MainTop"), "-75");
    QCOMPARE(stored("MainWidth"), QString::number(frame.width() * 15));
    QCOMPARE(stored("MainHeight"), QString::number(frame.height() * 15));
    QCOMPARE(utahako::test::openWindows().size(), 0);

    // The next start opens there, at the design size.
    auto next = openMain();
    QVERIFY(next);
    QCOMPARE(next->frameGeometry().topLeft(), QPoint(100, -5));
    QCOMPARE(next->width(), kDesignClientWidth);
}

void FrmMainTest::closeWhileMaximizedWritesWhatItReports()
{
    auto form = openMain();
    QVERIFY(form);
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    // The maximized state can be reported before the new size arrives, so the width is waited for
    // separately.
    QTRY_VERIFY(form->width() > kDesignClientWidth);
    const QRect frame = form->frameGeometry();
    QVERIFY(form->close());

    // The stored values are those of the maximized frame and not of the place the window would
    // return to.
    QCOMPARE(stored("MainLeft"), QString::number(frame.x() * 15));
    QCOMPARE(stored("MainTop"), QString::number(frame.y() * 15));
    QCOMPARE(stored("MainWidth"), QString::number(frame.width() * 15));
    QCOMPARE(stored("MainHeight"), QString::number(frame.height() * 15));
}

void FrmMainTest::closeWhileMinimizedWritesNothing()
{
    storePlacement("900", "600", "7000", "5000");
    auto form = openMain();
    QVERIFY(form);
    // Would be stored as 3000 for both edges, so the old 900 and 600 below show that nothing was
    // written.
    form->move(200, 200);
    form->showMinimized();
    QTRY_VERIFY(form->isMinimized());
    QVERIFY(form->close());

    QCOMPARE(stored("MainLeft"), "900");
    QCOMPARE(stored("MainTop"), "600");
    QCOMPARE(stored("MainWidth"), "7000");
    QCOMPARE(stored("MainHeight"), "5000");
    QCOMPARE(utahako::test::openWindows().size(), 0);
}

void FrmMainTest::closeReportsAStoreThatCannotBeWritten()
{
    auto form = openMain();
    QVERIFY(form);
    // A folder where the settings file should be: nothing can be written there.
    const QString ini = m_fakes.settings.iniFilePath(utahako::app::kName);
    QVERIFY(QDir().mkpath(ini));
    // The window must close even though its placement cannot be stored.
    QVERIFY(form->close());
    // Removed before the message checks, so that a failure there does not leave the folder in the
    // way of later tests. Only an empty folder can be removed, so this also shows that nothing was
    // put inside it.
    QVERIFY(QDir().rmdir(ini));

    QCOMPARE(m_dialogs.messages.size(), std::size_t{1});
    QVERIFY(m_dialogs.messages[0].text.startsWith("ウィンドウの位置を保存できませんでした。"));
    QCOMPARE(m_dialogs.messages[0].title, utahako::app::title());
    QCOMPARE(utahako::test::openWindows().size(), 0);
}

void FrmMainTest::closeKeepsAllFourDespiteAStrayLine()
{
    const QString ini = m_fakes.settings.iniFilePath(utahako::app::kName);
    // The settings file is written by hand here, so its folder has to be made first.
    QVERIFY(QDir().mkpath(QFileInfo(ini).path()));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first line belongs to no section and has no equals sign. The width of 1 and height of 2
    // could not come from the window, so finding them changed proves that all the keys were
    // written again.
    file.write("justtext\n[Settings]\nMainLeft=900\nMainTop=600\nMainWidth=1\nMainHeight=2\n");
    file.close();

    auto form = openMain();
    QVERIFY(form);
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(60, 40));
    const QRect frame = form->frameGeometry();
    QVERIFY(form->close());
    QCOMPARE(m_dialogs.messages.size(), std::size_t{0});
    // 900 twips open at 60 pixels, and 60 times 15 are 900 again.
    QCOMPARE(stored("MainLeft"), "900");
    QCOMPARE(stored("MainTop"), "600");
    QCOMPARE(stored("MainWidth"), QString::number(frame.width() * 15));
    QCOMPARE(stored("MainHeight"), QString::number(frame.height() * 15));
}

void FrmMainTest::closeUnloadsOtherWindowsFirst()
{
    auto form = openMain();
    QVERIFY(form);
    QStringList closed;
    // Both forms are children of the main window yet live on the stack. Declared after it, they
    // are destroyed first and leave its list of children, so the main window does not try to
    // delete them.
    RecordingForm first("first", &closed, m_fakes.settings, form.get());
    RecordingForm second("second", &closed, m_fakes.settings, form.get());
    for (RecordingForm* other : {&first, &second}) {
        other->show();
        QCOMPARE(other->parentWidget(), form.get());
    }
    // The main window and its two forms.
    QCOMPARE(utahako::test::openWindows().size(), 3);

    QVERIFY(form->close());
    // The window opened last closes first, and the missing suffix shows that the placement was not
    // yet stored when either form closed.
    QCOMPARE(closed, QStringList({"second", "first"}));
    QVERIFY(!first.isVisible());
    QVERIFY(!second.isVisible());
    QCOMPARE(utahako::test::openWindows().size(), 0);
    // The default of 1000 twips was rounded to 67 pixels on opening, and 67 times 15 are 1005.
    QCOMPARE(stored("MainLeft"), "1005");
}

// Starts the built program with a left edge that is not a number and an empty top edge, and
// expects it to keep running.
void FrmMainTest::programStartsWithCorruptedPlacement()
{
    utahako::test::ChildPlacementStore store;
    QVERIFY(store.isValid());
    store.write("MainLeft", "x1000");
    store.write("MainTop", "");

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the child run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Has to come before the environment is handed to the process, which would not see later
    // changes to this variable.
    store.prepare(environment);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_workDir.path());
    program.start(UTAHAKO_PROGRAM, QStringList());
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // Here a timeout is the success: the program should still be running after 1.5 seconds. If it
    // ended early, the message shows what it wrote to its error output.
    QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError().constData());
    // waitForFinished() is also false for a process that has already ended, so the state is
    // checked as well.
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    // Waits for the killed child to be gone before the process object and the placement store are
    // destroyed.
    program.waitForFinished();
}

// Defines main(), which creates the QApplication that the widgets need and runs the tests of this
// class.
QTEST_MAIN(FrmMainTest)
void FrmMainTest::interfaceFontWritesJapanese()
{
    // prepareApplication() changes the font of the whole application, so the old one is kept to
    // restore it and to compare sizes.
    const QFont before = QApplication::font();
    utahako::ui::prepareApplication();
    const QFont font = QApplication::font();
    // Restored before the checks, because a failed check leaves the function at once and later
    // windows would keep the changed font.
    QApplication::setFont(before);

    // The scripts install a Japanese font, so there is always one to prefer.
    QVERIFY2(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese),
             qPrintable(font.family()));
    // The family may change for the sake of Japanese, but the size the system chose must stay.
    QCOMPARE(font.pointSizeF(), before.pointSizeF());
    QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
    QVERIFY(!QApplication::windowIcon().isNull());
}

#include "frm_main_test.moc"
