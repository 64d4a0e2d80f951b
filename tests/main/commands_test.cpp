#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrlQuery>

#include "fake_services.h"
#include "open_main_window.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"

using utahako::ui::frmMain;

namespace {

const QString kWelcome = QStringLiteral("ウタハコへようこそ。\n");

// The line end a text file has on the system the test runs on.
QByteArray systemLineEnd()
{
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows
               ? QByteArray("\r\n")
               : QByteArray("\n");
}

} // namespace

// File > New, Save, Save As and Send, and the Edit menu, used as a user uses them.
class CommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void copyThenPasteBetweenBoxes();
    void clipboardHoldsTheLines();
    void newThenUndo();

    void saveAndOpenAgain_data();
    void saveAndOpenAgain();
    void saveAsSuggestsTheFileAndKeepsItsEncoding();
    void saveCancelWritesNothing();
    void saveFailureKeepsEverything_data();
    void saveFailureKeepsEverything();

    void sendGivesThePoemToTheMailProgram();
    void sendWithoutMailProgramSaysSo();

    void fileDialogsLeaveQtsMemoryAsItWas_data();
    void fileDialogsLeaveQtsMemoryAsItWas();

private:
    std::unique_ptr<frmMain> openMain();
    void pickFromMenu(frmMain& form, const char* entry);
    QString filePath(const QString& name) const;
    static QByteArray readBytes(const QString& path);
    static bool writeBytes(const QString& path, const QByteArray& bytes);
    static QPlainTextEdit* poemBox(frmMain& form);

    QTemporaryDir m_dir;
    utahako::test::FakeServices m_fakes;
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
};

void CommandsTest::initTestCase()
{
    // Qt's own settings (its file dialog's memory) go to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QVERIFY(m_fakes.settingsFolder.isValid());
}

void CommandsTest::init()
{
    m_fakes.reset();
    QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
}

std::unique_ptr<frmMain> CommandsTest::openMain()
{
    auto form = utahako::test::openMainWindow(m_fakes.services());
    if (!form) {
        return nullptr;
    }
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

// Opens the entry's menu from the menu bar and clicks the entry; the focus stays where it was.
void CommandsTest::pickFromMenu(frmMain& form, const char* entry)
{
    auto* action = form.findChild<QAction*>(entry);
    QVERIFY2(action, entry);
    QMenu* menu = nullptr;
    for (QMenu* candidate : form.menuBar()->findChildren<QMenu*>()) {
        if (candidate->actions().contains(action)) {
            menu = candidate;
        }
    }
    QVERIFY2(menu, entry);
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

QString CommandsTest::filePath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray CommandsTest::readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool CommandsTest::writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QPlainTextEdit* CommandsTest::poemBox(frmMain& form)
{
    return form.findChild<QPlainTextEdit*>("txtPoem");
}

void CommandsTest::copyThenPasteBetweenBoxes()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    auto* minWord = form->findChild<QLineEdit*>("MinWord");
    auto* maxWord = form->findChild<QLineEdit*>("MaxWord");

    // Copy two characters of the poem from the menu, paste them over the fewest phrases.
    poem->setFocus();
    QTextCursor cursor = poem->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    poem->setTextCursor(cursor);
    pickFromMenu(*form, "mnuEditCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), "ウタ");
    minWord->setFocus();
    minWord->selectAll();
    pickFromMenu(*form, "mnuEditPaste");
    QCOMPARE(minWord->text(), "ウタ");
    QCOMPARE(poem->toPlainText(), kWelcome);

    // Cut the most phrases with the key, paste it at the poem's end from the menu.
    maxWord->setFocus();
    maxWord->selectAll();
    QTest::keyClick(maxWord, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(maxWord->text(), "");
    QCOMPARE(QGuiApplication::clipboard()->text(), "6");
    poem->setFocus();
    poem->moveCursor(QTextCursor::End);
    pickFromMenu(*form, "mnuEditPaste");
    QCOMPARE(poem->toPlainText(), kWelcome + "6");

    // Undo takes back the last edit of the box with the focus, and only of that one.
    pickFromMenu(*form, "mnuEditUndo");
    QCOMPARE(poem->toPlainText(), kWelcome);
    QCOMPARE(maxWord->text(), "");
    maxWord->setFocus();
    pickFromMenu(*form, "mnuEditUndo");
    QCOMPARE(maxWord->text(), "6");
    QVERIFY(m_dialogs.messages.empty());
}

// Lines go to the clipboard as lines (Qt gives other programs CR LF on Windows), and lines from
// another program, with CR LF ends, arrive as the same lines.
void CommandsTest::clipboardHoldsTheLines()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    poem->setFocus();
    poem->setPlainText("春の海\nひねもす\n");
    poem->selectAll();
    QTest::keyClick(poem, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "春の海\nひねもす\n");

    QGuiApplication::clipboard()->setText("のたり\r\nのたり\r\n");
    poem->moveCursor(QTextCursor::End);
    QTest::keyClick(poem, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(poem->toPlainText(), "春の海\nひねもす\nのたり\nのたり\n");
}

void CommandsTest::newThenUndo()
{
    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    poem->setFocus();
    poem->moveCursor(QTextCursor::End);
    QTest::keyClicks(poem, "abc");
    const QString written = poem->toPlainText();

    // From a number box: New empties the poem and puts the focus there, so Undo finds it.
    form->findChild<QLineEdit*>("RowCount")->setFocus();
    pickFromMenu(*form, "mnuFileNew");
    QCOMPARE(poem->toPlainText(), "");
    QCOMPARE(QApplication::focusWidget(), poem);
    pickFromMenu(*form, "mnuEditUndo");
    QCOMPARE(poem->toPlainText(), written);

    QTest::keyClick(poem, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(poem->toPlainText(), "");
    QTest::keyClick(poem, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(poem->toPlainText(), written);
    QVERIFY(m_dialogs.messages.empty());
}

void CommandsTest::saveAndOpenAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("opened"); // the file opened first; empty for a new poem
    QTest::addColumn<QString>("added");     // written at the poem's end
    QTest::addColumn<QByteArray>("saved");  // "\n" standing for the system's line end
    QTest::addColumn<bool>("toldUtf8");

    QTest::newRow("new poem, UTF-8")
        << "poem.txt" << QByteArray() << "春の海\nひねもす"
        << QByteArray("\xe3\x82\xa6\xe3\x82\xbf\xe3\x83\x8f\xe3\x82\xb3\xe3\x81\xb8\xe3\x82\x88"
                      "\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d\xe3\x80\x82\n\xe6\x98\xa5\xe3\x81\xae"
                      "\xe6\xb5\xb7\n\xe3\x81\xb2\xe3\x81\xad\xe3\x82\x82\xe3\x81\x99")
        << false;
    QTest::newRow("Japanese file name")
        << "春の詩.txt" << QByteArray("abc") << "\nde" << QByteArray("abc\nde") << false;
    // あい,う then え, in code page 932.
    QTest::newRow("code page 932")
        << "sjis.txt" << QByteArray("\x82\xa0\x82\xa2,\x82\xa4\r\n") << "\n\xe3\x81\x88"
        << QByteArray("\x82\xa0\x82\xa2\x82\xa4\n\x82\xa6") << false;
    // 𠮷 has no place in code page 932: nothing is left out, the file becomes UTF-8.
    QTest::newRow("code page 932, a character it cannot hold")
        << "sjis-yoshi.txt" << QByteArray("\x82\xa0") << "𠮷"
        << QByteArray("\xe3\x81\x82\xf0\xa0\xae\xb7") << true;
    QTest::newRow("UTF-8") << "utf8.txt" << QByteArray("\xe6\x98\xa5") << "\n\xe5\xa4\x8f"
                           << QByteArray("\xe6\x98\xa5\n\xe5\xa4\x8f") << false;
    QTest::newRow("UTF-8 with a byte-order mark")
        << "bom.txt" << QByteArray("\xef\xbb\xbf\xe6\x98\xa5") << "!"
        << QByteArray("\xef\xbb\xbf\xe6\x98\xa5!") << false;
}

// Saved as the file was read, with the system's line ends; opened again it reads the same, and
// saving that once more gives the same bytes without the line ends the opening joins.
void CommandsTest::saveAndOpenAgain()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, opened);
    QFETCH(QString, added);
    QFETCH(QByteArray, saved);
    QFETCH(bool, toldUtf8);

    auto form = openMain();
    QVERIFY(form);
    QPlainTextEdit* poem = poemBox(*form);
    const QString path = filePath(name);
    if (!opened.isEmpty()) {
        QVERIFY(writeBytes(path, opened));
        m_dialogs.fileAnswer = path;
        pickFromMenu(*form, "mnuFileOpen");
    }
    poem->setFocus();
    poem->moveCursor(QTextCursor::End);
    poem->insertPlainText(added);
    const QString text = poem->toPlainText();

    m_dialogs.saveAnswer = path;
    pickFromMenu(*form, "mnuFileSave");
    // A file already opened is saved where it came from, without a question.
    QCOMPARE(m_dialogs.saveRequests.size(), opened.isEmpty() ? 1 : 0);
    QByteArray expected = saved;
    expected.replace("\n", systemLineEnd());
    QCOMPARE(readBytes(path), expected);
    QCOMPARE(poem->toPlainText(), text);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(toldUtf8 ? 1 : 0));
    if (toldUtf8) {
        QVERIFY2(m_dialogs.messages[0].text.contains("UTF-8"),
                 qPrintable(m_dialogs.messages[0].text));
    }

    m_dialogs.messages.clear();
    m_dialogs.fileAnswer = path;
    pickFromMenu(*form, "mnuFileOpen");
    QString joined = text;
    QCOMPARE(poem->toPlainText(), joined.remove(QLatin1Char('\n')));
    QTest::keyClick(poem, Qt::Key_S, Qt::ControlModifier); // no key: nothing happens
    pickFromMenu(*form, "mnuFileSave");
    QCOMPARE(readBytes(path), QByteArray(saved).replace("\n", ""));
    QVERIFY(m_dialogs.messages.empty());
}

void CommandsTest::saveAsSuggestsTheFileAndKeepsItsEncoding()
{
    auto form = openMain();
    QVERIFY(form);
    const QString first = filePath("first.txt");
    const QString second = filePath("second.txt");
    QVERIFY(writeBytes(first, "\x82\xa0"));
    m_dialogs.fileAnswer = first;
    pickFromMenu(*form, "mnuFileOpen");

    m_dialogs.saveAnswer = second;
    pickFromMenu(*form, "mnuFileSaveAs");
    QCOMPARE(m_dialogs.saveRequests,
             QStringList({"名前を付けて保存|テキストファイル (*.txt)|*.txt|" + first}));
    QCOMPARE(readBytes(second), QByteArray("\x82\xa0"));

    // From now on Save writes the new name; the first file stays as it was.
    poemBox(*form)->moveCursor(QTextCursor::End);
    poemBox(*form)->insertPlainText("い");
    pickFromMenu(*form, "mnuFileSave");
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QCOMPARE(readBytes(second), QByteArray("\x82\xa0\x82\xa2"));
    QCOMPARE(readBytes(first), QByteArray("\x82\xa0"));

    // After New there is no file again.
    pickFromMenu(*form, "mnuFileNew");
    m_dialogs.saveAnswer.clear();
    pickFromMenu(*form, "mnuFileSave");
    QCOMPARE(m_dialogs.saveRequests.size(), 2);
    QCOMPARE(m_dialogs.saveRequests[1], "名前を付けて保存|テキストファイル (*.txt)|*.txt|");
}

void CommandsTest::saveCancelWritesNothing()
{
    auto form = openMain();
    QVERIFY(form);
    pickFromMenu(*form, "mnuFileSave");
    pickFromMenu(*form, "mnuFileSaveAs");
    QCOMPARE(m_dialogs.saveRequests.size(), 2);
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).filter("cancel").isEmpty());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(poemBox(*form)->toPlainText(), kWelcome);
}

void CommandsTest::saveFailureKeepsEverything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder that is not there") << "missing";
    QTest::newRow("name of a folder") << "folder";
    QTest::newRow("read-only folder") << "read-only";
}

// The user is told in Japanese; the box and any file already there stay as they were.
void CommandsTest::saveFailureKeepsEverything()
{
    QFETCH(QString, kind);

    QString target;
    QString folder;
    if (kind == "missing") {
        target = filePath("not-there/poem.txt");
    } else if (kind == "folder") {
        target = filePath("a-folder.txt");
        QVERIFY(QDir(m_dir.path()).mkpath("a-folder.txt"));
    } else {
        folder = filePath("read-only");
        QVERIFY(QDir(m_dir.path()).mkpath("read-only"));
        target = QDir(folder).filePath("poem.txt");
        QVERIFY(writeBytes(target, "before"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(target, QFileDevice::ReadOwner);
        QFile probe(QDir(folder).filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            QSKIP("this process may write into a read-only folder (it runs as root, or the "
                  "system keeps no such permission)");
        }
    }
    auto form = openMain();
    QVERIFY(form);
    m_dialogs.saveAnswer = target;
    pickFromMenu(*form, "mnuFileSaveAs");
    if (!folder.isEmpty()) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(readBytes(target), QByteArray("before"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"poem.txt"}));
    }
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    const QString text = m_dialogs.messages[0].text;
    QVERIFY2(
        text.startsWith("「" + QDir::toNativeSeparators(target) + "」に保存できませんでした。"),
        qPrintable(text));
    QCOMPARE(m_dialogs.messages[0].title, "ウタハコ");
    QCOMPARE(poemBox(*form)->toPlainText(), kWelcome);

    // Nothing was saved, so Save asks for a name again.
    m_dialogs.saveAnswer.clear();
    pickFromMenu(*form, "mnuFileSave");
    QCOMPARE(m_dialogs.saveRequests.size(), 2);
}

void CommandsTest::sendGivesThePoemToTheMailProgram()
{
    auto form = openMain();
    QVERIFY(form);
    const QString poem = "春の海\nひねもす & のたり=100%\n";
    poemBox(*form)->setPlainText(poem);
    pickFromMenu(*form, "mnuFileSend");

    QCOMPARE(m_fakes.desktop.opened.size(), 1);
    const QUrl url = m_fakes.desktop.opened[0];
    QCOMPARE(url.scheme(), "mailto");
    QCOMPARE(url.path(), "");
    // The body whole, each line ending in CR LF as mail has it.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded),
             "春の海\r\nひねもす & のたり=100%\r\n");
    QVERIFY(m_dialogs.messages.empty());
}

void CommandsTest::sendWithoutMailProgramSaysSo()
{
    m_fakes.desktop.opens = false;
    auto form = openMain();
    QVERIFY(form);
    pickFromMenu(*form, "mnuFileSend");
    QCOMPARE(m_fakes.desktop.opened.size(), 1);
    QCOMPARE(m_dialogs.texts(),
             QStringList({"メールを送るプログラムが見つかりません。既定のメール プログラムを設定し"
                          "てから、もう一度試してください。"}));
    QCOMPARE(m_dialogs.titles(), QStringList({"ウタハコ"}));
    QCOMPARE(poemBox(*form)->toPlainText(), kWelcome);
}

void CommandsTest::fileDialogsLeaveQtsMemoryAsItWas_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("remembered"); // another Qt program's memory is there already
    QTest::newRow("open, nothing there") << false << false;
    QTest::newRow("save, nothing there") << true << false;
    QTest::newRow("open, another program's") << false << true;
    QTest::newRow("save, another program's") << true << true;
}

// Qt's file dialog keeps its folder and history in a store all Qt programs share; the program's
// dialogs leave it as they found it, so that nothing of them stays behind.
void CommandsTest::fileDialogsLeaveQtsMemoryAsItWas()
{
    QFETCH(bool, save);
    QFETCH(bool, remembered);

    const QString group = QStringLiteral("FileDialog");
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.remove(group);
        if (remembered) {
            qt.setValue(group + "/lastVisited", "file:///another/program");
            qt.setValue(group + "/history", QStringList({"file:///another/program"}));
        }
    }
    const auto cleanUp = qScopeGuard([&] {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.remove(group);
    });
    QSettings before(QSettings::UserScope, QStringLiteral("QtProject"));
    const QStringList keysBefore = before.allKeys();
    const bool fileBefore = QFile::exists(before.fileName());

    // The real dialog, chosen in and then cancelled as a user would.
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->setDirectory(m_dir.path());
            dialog->reject();
        }
    });
    closer.start();
    utahako::ui::QtDialogs dialogs;
    const QString chosen =
        save ? dialogs.saveFileName(nullptr, "名前を付けて保存", "テキストファイル (*.txt)|*.txt",
                                    filePath("poem.txt"))
             : dialogs.openFileName(nullptr, "開く", "テキストファイル (*.txt)|*.txt");
    closer.stop();
    QCOMPARE(chosen, QString());

    QSettings after(QSettings::UserScope, QStringLiteral("QtProject"));
    QCOMPARE(after.allKeys(), keysBefore);
    if (remembered) {
        QCOMPARE(after.value(group + "/lastVisited").toString(), "file:///another/program");
    }
    QCOMPARE(QFile::exists(after.fileName()), fileBefore);
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
