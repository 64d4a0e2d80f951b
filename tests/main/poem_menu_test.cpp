// The Poem menu as a poet uses it: a form chosen and a poem made in it, every line's mora counted
// by the builder's own counter; a theme word; the entries where MeCab cannot read.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "builder/mecab_segmenter.h"
#include "builder/mora.h"
#include "fake_services.h"
#include "open_main_window.h"
#include "text/text.h"
#include "ui/main/frm_main.h"

using utahako::ui::frmMain;

namespace {

// A file that gives haiku and tanka, copied from the bundled one.
const QString kBundledPhrases = QStringLiteral(UTAHAKO_BUNDLED_PHRASES);

// Gives the text box's lines without the blank ones, so a size check counts only lines that hold
// text, and an empty box gives an empty list.
QStringList poemLines(frmMain& form)
{
    return form.findChild<QPlainTextEdit*>("txtPoem")->toPlainText().split(QLatin1Char('\n'),
                                                                           Qt::SkipEmptyParts);
}

} // namespace

// Each test opens its own window, while the working directory, the fakes and the mora counter are
// shared by all of them. A test sets the fake dialog's answer first, then picks a menu entry,
// presses the button and reads the text box or the recorded messages.
class PoemMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formsGiveTheirMora_data();
    void formsGiveTheirMora();
    void freeVerseAgainTakesTheRowCount();
    void formTheFileCannotGiveKeepsTheBox();
    void otherFormThatIsNoForm();
    void otherFormCancelledKeepsTheChoice();
    void themeWordFound();
    void themeWordNotFound();
    void emptyThemeWordClears();
    void formsDisabledWithoutDictionary();

private:
    std::unique_ptr<frmMain> openMain();
    void pick(frmMain& form, const QStringList& path);
    void press(frmMain& form);
    // Skips the test where this build cannot count mora.
    bool mecabReads();

    // Destroyed after the members below it, and its directory is deleted with it.
    QTemporaryDir m_workDir;
    utahako::test::FakeServices m_fakes;
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
    // Declared before the counter that is built from it, so it is destroyed after the counter.
    std::unique_ptr<utahako::builder::Segmenter> m_reader;
    std::unique_ptr<utahako::builder::MoraCounter> m_counter;
};

void PoemMenuTest::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    // The phrase file is opened by its bare name, so the temporary directory has to be the current
    // one before the copy is made.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // QFile::copy does not overwrite, so a phrase_m already there would make it fail.
    QFile::remove(QStringLiteral("phrase_m"));
    QVERIFY2(QFile::copy(kBundledPhrases, QStringLiteral("phrase_m")), qPrintable(kBundledPhrases));
    // A build without MeCab and a missing dictionary both leave m_counter null, which skips the
    // tests that count mora instead of failing them.
    if (utahako::builder::mecabBuiltIn()) {
        try {
            m_reader = utahako::builder::createMecabSegmenter();
            m_counter = std::make_unique<utahako::builder::MoraCounter>(*m_reader);
        } catch (const utahako::builder::SegmenterUnavailable&) {
        }
    }
}

void PoemMenuTest::init()
{
    // Qt Test calls this before every test and every data row, so no row starts with what the
    // previous one left in the fakes.
    m_fakes.reset();
}

bool PoemMenuTest::mecabReads()
{
    // The counter is made last, so when it is there the reader is too.
    return m_counter != nullptr;
}

std::unique_ptr<frmMain> PoemMenuTest::openMain()
{
    return utahako::test::openMainWindow(m_fakes.services());
}

// Opens each menu of the path in turn, as the mouse does, and clicks the last entry.
void PoemMenuTest::pick(frmMain& form, const QStringList& path)
{
    QMenuBar* bar = form.menuBar();
    auto* menu = form.findChild<QMenu*>(path.first());
    QVERIFY2(menu, qPrintable(path.first()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    // Only the open menu's own entries are searched, so an entry that moved to another menu is not
    // found. An entry with a submenu makes that submenu the next one to search; one without is
    // simply clicked.
    for (qsizetype i = 1; i < path.size(); ++i) {
        QAction* action = nullptr;
        for (QAction* candidate : menu->actions()) {
            if (candidate->objectName() == path[i]) {
                action = candidate;
            }
        }
        QVERIFY2(action, qPrintable(path[i]));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (action->menu()) {
            menu = action->menu();
            QTRY_VERIFY(menu->isVisible());
        }
    }
    // Waits until the menus are gone, so that the next click reaches the window and not an open
    // popup.
    QTRY_VERIFY(!form.findChild<QMenu*>(path.first())->isVisible());
}

// The tests read the box and the messages straight after this returns, so they rely on the poem
// being made within the click.
void PoemMenuTest::press(frmMain& form)
{
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
}

void PoemMenuTest::formsGiveTheirMora_data()
{
    QTest::addColumn<QString>("entry");
    // What the user types for mnuPoemFormOther; the fixed forms leave it empty.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("mora");
    QTest::newRow("haiku") << "mnuPoemFormHaiku"
                           << "" << QList<int>{5, 7, 5};
    QTest::newRow("tanka") << "mnuPoemFormTanka"
                           << "" << QList<int>{5, 7, 5, 7, 7};
    QTest::newRow("7-7") << "mnuPoemFormOther"
                         << "7-7" << QList<int>{7, 7};
    // Full-width digits and a full-width hyphen must be read as 5-7.
    QTest::newRow("full-width") << "mnuPoemFormOther"
                                << "５－７" << QList<int>{5, 7};
}

void PoemMenuTest::formsGiveTheirMora()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QList<int>, mora);
    if (!mecabReads()) {
        QSKIP("MeCab or its dictionary is not installed");
    }
    auto form = openMain();
    QVERIFY(form);
    auto* rowCount = form->findChild<QLineEdit*>("RowCount");
    m_dialogs.textAnswer = typed;
    pick(*form, {"mnuPoem", "mnuPoemForm", entry});
    QVERIFY(form->findChild<QAction*>(entry)->isChecked());
    // The row count is the form's: the box is not read, and says so.
    QVERIFY(!rowCount->isEnabled());
    QVERIFY(!rowCount->toolTip().isEmpty());
    QCOMPARE(rowCount->text(), "9");

    // Several presses: each poem is the form's, with the slider and boxes as they stand.
    for (int press = 0; press < 3; ++press) {
        // The loop variable hides the method of the same name, hence this->.
        this->press(*form);
        QVERIFY2(m_dialogs.messages.empty(), qPrintable(m_dialogs.texts().join('\n')));
        const QStringList lines = poemLines(*form);
        QCOMPARE(lines.size(), mora.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The count is optional: a line that cannot be counted fails here with its text, apart
            // from one with the wrong number.
            const std::optional<std::size_t> count = m_counter->count(lines[i].toStdString());
            QVERIFY2(count, qPrintable(lines[i]));
            QVERIFY2(static_cast<int>(*count) == mora[i], qPrintable(lines[i]));
            // The right count is not enough; the counter must also accept the line's ending.
            QVERIFY(m_counter->mayEnd(lines[i].toStdString()));
        }
    }
}

void PoemMenuTest::freeVerseAgainTakesTheRowCount()
{
    if (!mecabReads()) {
        QSKIP("MeCab or its dictionary is not installed");
    }
    auto form = openMain();
    QVERIFY(form);
    // Haiku comes first so that the row count box is really disabled before free verse has to
    // enable it again.
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormHaiku"});
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormFree"});
    auto* rowCount = form->findChild<QLineEdit*>("RowCount");
    QVERIFY(rowCount->isEnabled());
    QVERIFY(rowCount->toolTip().isEmpty());
    // Four is neither the initial 9 nor the haiku's 3, so four lines can only come from the box.
    rowCount->setText("4");
    press(*form);
    QCOMPARE(poemLines(*form).size(), 4);
}

void PoemMenuTest::formTheFileCannotGiveKeepsTheBox()
{
    if (!mecabReads()) {
        QSKIP("MeCab or its dictionary is not installed");
    }
    auto form = openMain();
    QVERIFY(form);
    auto* box = form->findChild<QPlainTextEdit*>("txtPoem");
    // Text no poem would produce, so any overwriting by the failed press shows in the last check.
    box->setPlainText("手で書いた詩");
    // A well-formed answer, so it is accepted as a form; the failure comes when the first line of
    // one mora cannot be made.
    m_dialogs.textAnswer = "1-1";
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormOther"});
    press(*form);
    QCOMPARE(m_dialogs.texts(),
             QStringList({"1 行目に 1 音の行を作れませんでした (20000 回引いても合いません)。"
                          "このフレーズファイルではこの形は作れないようです。"}));
    QCOMPARE(m_dialogs.titles(), QStringList({"ウタハコ"}));
    QCOMPARE(box->toPlainText(), "手で書いた詩");
}

void PoemMenuTest::otherFormThatIsNoForm()
{
    if (!mecabReads()) {
        QSKIP("MeCab or its dictionary is not installed");
    }
    auto form = openMain();
    QVERIFY(form);
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormHaiku"});
    // In turn: a part that is no number, nothing at all, a zero, a number that is too large, and
    // an empty part between two hyphens.
    for (const char* typed : {"5-x", "", "0-7", "100", "5--7"}) {
        // Clears the previous round's message, so the count of exactly one belongs to this answer.
        m_dialogs.reset();
        m_dialogs.textAnswer = QString::fromUtf8(typed);
        pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormOther"});
        QCOMPARE(m_dialogs.messages.size(), std::size_t{1});
        QVERIFY(m_dialogs.texts().first().startsWith(QStringLiteral("形式「%1」は").arg(typed)));
        // The haiku stays chosen.
        QVERIFY2(form->findChild<QAction*>("mnuPoemFormHaiku")->isChecked(), typed);
    }
    m_dialogs.reset();
    // The checked entry alone would not prove the form is still used; three lines do.
    press(*form);
    QCOMPARE(poemLines(*form).size(), 3);
}

void PoemMenuTest::otherFormCancelledKeepsTheChoice()
{
    if (!mecabReads()) {
        QSKIP("MeCab or its dictionary is not installed");
    }
    auto form = openMain();
    QVERIFY(form);
    m_dialogs.textAnswer = "7-7";
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormOther"});
    // No answer at all stands for cancelling. An empty string is an answer, and
    // otherFormThatIsNoForm expects a message for it.
    m_dialogs.textAnswer.reset();
    // A request is recorded as title, prompt and offered text joined by bars, so section 2 below
    // is the offered text.
    pick(*form, {"mnuPoem", "mnuPoemForm", "mnuPoemFormOther"});
    // Asked with the form it holds.
    QCOMPARE(m_dialogs.textRequests.last().section('|', 2), "7-7");
    QVERIFY(form->findChild<QAction*>("mnuPoemFormOther")->isChecked());
    QVERIFY(m_dialogs.messages.empty());
    press(*form);
    QCOMPARE(poemLines(*form).size(), 2);
}

// Needs no mora counting, so it runs without a dictionary too. The expected phrases are worked out
// from the phrase file itself.
void PoemMenuTest::themeWordFound()
{
    auto form = openMain();
    QVERIFY(form);
    m_dialogs.textAnswer = "海";
    pick(*form, {"mnuPoem", "mnuPoemStart"});
    QCOMPARE(m_dialogs.textRequests.size(), 1);
    // The start phrases that hold the word, from the file's EOS line.
    QFile file("phrase_m");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromStdString(
        utahako::decodeText(std::string_view(bytes.constData(), bytes.size())).text);
    QStringList holding;
    // The lines end in CR LF; splitting on the pair keeps a stray CR off the last token.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        // Splitting a blank line still gives one empty token, so first() is valid on every line.
        const QStringList tokens = line.split(' ');
        if (tokens.first() == "EOS") {
            for (const QString& token : tokens.mid(1)) {
                // A composite phrase is written without its tab.
                if (token.contains("海")) {
                    holding << QString(token).remove('\t');
                }
            }
            break;
        }
    }
    // Without a phrase holding the word the checks below could not pass; this names the cause.
    QVERIFY(!holding.isEmpty());
    // The start phrase may differ from press to press, so one good poem would prove little.
    for (int press = 0; press < 5; ++press) {
        this->press(*form);
        QVERIFY(m_dialogs.messages.empty());
        // value(0) gives an empty string when the box has no lines, which fails the check below
        // instead of indexing out of range.
        const QString first = poemLines(*form).value(0);
        bool begins = false;
        for (const QString& phrase : holding) {
            // The line may run on after its start phrase, so only its beginning is compared.
            begins = begins || first.startsWith(phrase);
        }
        QVERIFY2(begins, qPrintable(first));
        QCOMPARE(poemLines(*form).size(), 9);
    }
}

void PoemMenuTest::themeWordNotFound()
{
    auto form = openMain();
    QVERIFY(form);
    auto* box = form->findChild<QPlainTextEdit*>("txtPoem");
    // Whatever the new window shows must survive the failed press.
    const QString before = box->toPlainText();
    m_dialogs.textAnswer = "海岸";
    pick(*form, {"mnuPoem", "mnuPoemStart"});
    press(*form);
    // The message utahako-cli --start gives, with the nearest start phrases.
    QCOMPARE(m_dialogs.texts(),
             QStringList({"「海岸」という開始フレーズも、「海岸」を含む開始フレーズもありません。"
                          "近いもの: 「海の」、「海は」、「海が」、「海を」、「海に」"}));
    QCOMPARE(box->toPlainText(), before);
}

void PoemMenuTest::emptyThemeWordClears()
{
    auto form = openMain();
    QVERIFY(form);
    // A word that gives a message when pressed, which proves it was set before the second dialog
    // clears it.
    m_dialogs.textAnswer = "宇宙人";
    pick(*form, {"mnuPoem", "mnuPoemStart"});
    press(*form);
    QCOMPARE(m_dialogs.messages.size(), std::size_t{1});
    m_dialogs.reset();
    m_dialogs.textAnswer = "";
    pick(*form, {"mnuPoem", "mnuPoemStart"});
    QCOMPARE(m_dialogs.textRequests, QStringList({"始まりの言葉|最初の行を始める言葉を入力してく"
                                                  "ださい (空にすると取り消します)。|宇宙人"}));
    press(*form);
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(poemLines(*form).size(), 9);
}

void PoemMenuTest::formsDisabledWithoutDictionary()
{
    if (UTAHAKO_TEST_WINDOWS) {
        QSKIP("on Windows MeCab is given the mecabrc beside the program, not MECABRC");
    }
    // MeCab is pointed at a settings file that is not there, as where no dictionary is installed.
    const QByteArray before = qgetenv("MECABRC");
    // The variable stays set until the menu has been opened and closed, so the window meets the
    // missing file both when it is built and when the menu is shown.
    qputenv("MECABRC", QDir(m_workDir.path()).filePath("no-such-mecabrc").toLocal8Bit());
    auto form = openMain();
    QVERIFY(form);
    auto* poem = form->findChild<QMenu*>("mnuPoem");
    QMenuBar* bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(poem->menuAction()).center());
    QTRY_VERIFY(poem->isVisible());
    poem->close();
    // A null array means the variable was unset, so it is removed again; one set to an empty value
    // is put back as empty.
    if (before.isNull()) {
        qunsetenv("MECABRC");
    } else {
        qputenv("MECABRC", before);
    }
    QVERIFY(form->findChild<QAction*>("mnuPoemFormFree")->isEnabled());
    QVERIFY(form->findChild<QAction*>("mnuPoemFormFree")->isChecked());
    for (const char* name : {"mnuPoemFormHaiku", "mnuPoemFormTanka", "mnuPoemFormOther"}) {
        QAction* entry = form->findChild<QAction*>(name);
        QVERIFY2(!entry->isEnabled(), name);
        // It says what to install.
        QVERIFY2(entry->toolTip().contains("MeCab"), qPrintable(entry->toolTip()));
        // The name of what to install is expected only where MeCab is built in; other builds need
        // only mention MeCab.
        if (utahako::builder::mecabBuiltIn()) {
            QVERIFY2(entry->toolTip().contains(UTAHAKO_TEST_WINDOWS ? "インストーラー"
                                                                    : "mecab-ipadic-utf8"),
                     qPrintable(entry->toolTip()));
        }
    }
    // QMenu does not show its entries' tooltips unless this is switched on, and the reason would
    // stay hidden.
    QVERIFY(form->findChild<QMenu*>("mnuPoemForm")->toolTipsVisible());
    // Free verse is made as before.
    press(*form);
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(poemLines(*form).size(), 9);
}

// Creates the QApplication the widgets need and runs the private slots; the moc include is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PoemMenuTest)
#include "poem_menu_test.moc"
