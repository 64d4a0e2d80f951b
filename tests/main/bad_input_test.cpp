// The window with input it does not expect: phrase files it cannot use and stored positions that
// are not positions. Each gets a message or the default, and what the user typed stays.

#include <cstdlib>
#include <string>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "fake_services.h"
#include "platform/settings_store.h"
#include "process_limits.h"
#include "text/field_reader.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"
#include "ui/main/placement.h"
#include "ui/resources/app_info.h"

using utahako::ui::frmMain;
using utahako::ui::MainPlacement;
using utahako::ui::MessageIcon;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A row carries one of these and not a ready file: Qt Test runs the _data function before the
// rows, while init empties the working folder before each row, so the file has to be made inside
// the test.
enum class PhraseFile
{
    Folder,
    Huge,
    AllNul,
    Unreadable,
    LongPhrases,
};

// Two 1 MB phrases that follow each other: a line of them would fill any memory.
QByteArray longPhrases()
{
    // Each phrase is 1,048,576 bytes. EOS leads only to a, a only to b and b only to a, so the
    // walk finds no EOS to stop at. The three lines hold five phrases, 5,242,880 bytes, and 12
    // bytes of EOS, blanks and line ends.
    const QByteArray a(1 << 20, 'a');
    const QByteArray b(1 << 20, 'b');
    return "EOS " + a + "\r\n" + a + " " + b + "\r\n" + b + " " + a + "\r\n";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The defined(__has_feature) test needs a branch of its own: a preprocessor without that operator
// could not parse the call in the same condition, even behind &&.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unusablePhraseFileKeepsTheText_data();
    void unusablePhraseFileKeepsTheText();
    void outOfMemoryKeepsTheText();
    void openOutOfMemoryKeepsTheText();
    void storedPosition_data();
    void storedPosition();

private:
    QTemporaryDir m_workDir;
    utahako::test::FakeServices m_fakes;
    // Bound to a part of m_fakes, so m_fakes has to stay declared above it: members are
    // initialised in order of declaration.
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
};

void BadInputTest::initTestCase()
{
    QVERIFY(m_fakes.settingsFolder.isValid());
    QVERIFY(m_workDir.isValid());
}

void BadInputTest::init()
{
    m_fakes.reset();
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // phrase_m may be left over as a file, or as a folder by the first row. Either would spoil a
    // later row, since mkdir fails on a name that exists and a folder cannot be opened for
    // writing.
    QDir(m_workDir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_workDir.path()));
    // On POSIX the process would still stand in the deleted folder, not in the new one of the same
    // name, so the folder has to be entered again before relative names work.
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void BadInputTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
    // Cleanup also runs after a failed or skipped row, so the permissions taken away in the
    // unreadable row come back on those paths too. Where there is no phrase_m, the call fails and
    // its result is ignored.
    QFile::setPermissions(QDir(m_workDir.path()).filePath("phrase_m"),
                          QFile::ReadOwner | QFile::WriteOwner);
}

void BadInputTest::unusablePhraseFileKeepsTheText_data()
{
    QTest::addColumn<PhraseFile>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder") << PhraseFile::Folder << "ファイルではなくフォルダーです。";
    QTest::newRow("200 MB in one line") << PhraseFile::Huge << "ファイルが大きすぎます。";
    QTest::newRow("all NUL bytes") << PhraseFile::AllNul << "開始フレーズがありません。";
    QTest::newRow("unreadable") << PhraseFile::Unreadable
                                << "読み取りの権限がないか、ほかのプログラムが使用中です。";
    // The file itself, about 5 MB, is not what gets refused here; the message comes from the
    // generation, once the poem has grown too long.
    QTest::newRow("two 1 MB phrases that follow each other")
        << PhraseFile::LongPhrases << "詩が長くなりすぎたので、生成をやめました";
}

void BadInputTest::unusablePhraseFileKeepsTheText()
{
    QFETCH(PhraseFile, file);
    QFETCH(QString, reason);

    const QString path = QDir(m_workDir.path()).filePath("phrase_m");
    if (file == PhraseFile::Folder) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile phrases(path);
        QVERIFY(phrases.open(QIODevice::WriteOnly));
        if (file == PhraseFile::Huge) {
            // Sparse: 200 MB of one line without writing them.
            QVERIFY(phrases.resize(200 * 1024 * 1024));
        } else if (file == PhraseFile::AllNul) {
            phrases.write(QByteArray(64 * 1024, '\0'));
        } else if (file == PhraseFile::LongPhrases) {
            phrases.write(longPhrases());
        } else {
            // A usable file, so that the missing permission is the only thing left that can cause
            // the refusal.
            phrases.write("EOS a\r\na EOS\r\n");
        }
    }
    if (file == PhraseFile::Unreadable) {
        // Some accounts can read a file whatever its mode, as root does on POSIX; the row could
        // not fail as expected then, and is skipped with the reason given.
        if (const QString reason = utahako::test::unreadableFileUnavailable(); !reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }

    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* poem = form.findChild<QPlainTextEdit*>("txtPoem");
    poem->setFocus();
    QTest::keyClicks(poem, "my own words");
    const QString before = poem->toPlainText();

    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(m_dialogs.texts().size(), 1);
    QVERIFY2(m_dialogs.messages[0].text.contains(reason), qPrintable(m_dialogs.messages[0].text));
    QCOMPARE(poem->toPlainText(), before);
}

void BadInputTest::outOfMemoryKeepsTheText()
{
    if (kSanitized) {
        QSKIP("the sanitizer's allocator reserves the address space this test would bound");
    }
    if (const QString reason = utahako::test::addressSpaceLimitUnavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    QFile phrases(QDir(m_workDir.path()).filePath("phrase_m"));
    QVERIFY(phrases.open(QIODevice::WriteOnly));
    phrases.write(longPhrases());
    phrases.close();

    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* poem = form.findChild<QPlainTextEdit*>("txtPoem");
    poem->setPlainText("my own words");
    auto* button = form.findChild<QPushButton*>("Command1");

    // Room for the phrase file, but not for the poem to reach its own bound.
    {
        // Only the press runs under the limit: the window, the box and the button were made and
        // found before, and the checks come after the block has ended it. At 1 MiB a phrase, 24
        // phrases would already use up the room, without counting the phrase table.
        const utahako::test::AddressSpaceLimit limit(24 * 1024 * 1024);
        QVERIFY(limit.ok());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QCOMPARE(m_dialogs.texts().size(), 1);
    QVERIFY2(m_dialogs.messages[0].text.contains("メモリが足りなくなったので"),
             qPrintable(m_dialogs.messages[0].text));
    QCOMPARE(poem->toPlainText(), QString("my own words"));
}

// A text within the bound that memory still cannot take: the menu says so, the toolbar says
// nothing, and neither leaves the box half changed or empty.
void BadInputTest::openOutOfMemoryKeepsTheText()
{
    const QString reason = utahako::test::addressSpaceLimitUnavailable();
    if (!reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    if (kAddressSanitizer) {
        QSKIP("AddressSanitizer ends the program when a large allocation fails, where new throws");
    }
    // Kanji take three bytes here, two in the box, and far more once laid out.
    QByteArray bytes;
    while (bytes.size() + 3 <= static_cast<qsizetype>(utahako::kMaxTextFileBytes)) {
        bytes += "夜";
    }
    QFile file(QDir(m_workDir.path()).filePath("large.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    bytes = QByteArray();

    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* poem = form.findChild<QPlainTextEdit*>("txtPoem");
    poem->setPlainText("my own words");
    m_dialogs.fileAnswer = file.fileName();
    auto* open = form.findChild<QAction*>("mnuFileOpen");
    QVERIFY(open);
    QAction* button = nullptr;
    for (QAction* action : form.findChildren<QAction*>()) {
        if (action->property("key").toString() == QStringLiteral("開く")) {
            button = action;
        }
    }
    QVERIFY(button);

    // The loop above stops at the largest multiple of three within the bound, so this division
    // gives the exact count: a bound of 10 would mean 9 bytes and 3 characters.
    const qsizetype characters = utahako::kMaxTextFileBytes / 3;
    int refused = 0;
    // From 4 to 96 MiB, so that the shortage can strike at different steps. Which rooms suffice
    // depends on the platform, so either outcome is accepted for each, and refused makes sure that
    // the shortage was met at least once.
    for (const std::size_t room :
         {std::size_t(4) << 20, std::size_t(12) << 20, std::size_t(24) << 20, std::size_t(48) << 20,
          std::size_t(96) << 20}) {
        m_dialogs.messages.clear();
        poem->setPlainText("my own words");
        {
            const utahako::test::AddressSpaceLimit limit(room);
            QVERIFY(limit.ok());
            open->trigger();
        }
        // Read, decoded or laid out: the whole text, or a word of why not and the box as it was.
        if (poem->toPlainText().size() == characters) {
            QVERIFY(m_dialogs.messages.empty());
            continue;
        }
        ++refused;
        QCOMPARE(m_dialogs.texts().size(), 1);
        QVERIFY2(m_dialogs.messages[0].text.contains("large.txt"),
                 qPrintable(m_dialogs.messages[0].text));
        QCOMPARE(poem->toPlainText(), QString("my own words"));
        {
            const utahako::test::AddressSpaceLimit limit(room);
            QVERIFY(limit.ok());
            button->trigger();
        }
        // Still one: that is the menu's message, not cleared in between, so the toolbar has added
        // none.
        QCOMPARE(m_dialogs.texts().size(), 1);
        QCOMPARE(poem->toPlainText(), QString("my own words"));
    }
    QVERIFY(refused > 0);
}

void BadInputTest::storedPosition_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("pixels");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const int limit = QWIDGETSIZE_MAX;
    // 1000 twips, the default, are 67 pixels.
    QTest::newRow("empty") << us << "" << 67;
    QTest::newRow("spaces") << us << "   " << 67;
    QTest::newRow("text") << us << "left" << 67;
    QTest::newRow("Japanese text") << us << "千" << 67;
    QTest::newRow("negative") << us << "-1500" << -100;
    QTest::newRow("huge") << us << "1e30" << limit;
    QTest::newRow("huge negative") << us << "-3.4e38" << -limit;
    // Single precision ends near 3.4e38. The two rows above still fit and are cut to
    // QWIDGETSIZE_MAX with their sign; 1e39 does not fit and counts as no number, which gives the
    // default.
    QTest::newRow("beyond single precision") << us << "1e39" << 67;
    // The top edge is still expected at 40 pixels, so the file as a whole is accepted and only
    // this value is refused.
    QTest::newRow("a million digits") << us << QString(1000000, QLatin1Char('9')) << 67;
    // What the window itself writes in a right-to-left locale: a direction mark, then the minus.
    QTest::newRow("Hebrew negative")
        << QLocale(QLocale::Hebrew, QLocale::Israel) << QStringLiteral("\u200E-1500") << -100;
    QTest::newRow("Arabic negative")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("\u061C-١٥٠٠") << -100;
}

void BadInputTest::storedPosition()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, left);
    QFETCH(int, pixels);

    QLocale::setDefault(locale);
    {
        QSettings ini(m_fakes.settings.iniFilePath(utahako::app::kName), QSettings::IniFormat);
        ini.setValue("Settings/MainLeft", left);
        ini.setValue("Settings/MainTop", "600");
    }
    QCOMPARE(MainPlacement::readPosition(m_fakes.settings), QPoint(pixels, 40));

    // The window opens wherever that is, and the store keeps its text until the window closes.
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(m_fakes.settings.read(utahako::app::kName, "Settings", "MainLeft", "(absent)"), left);
    // Only the rows at plus and minus QWIDGETSIZE_MAX get here; the others stay within 100 pixels.
    // So far out, the real place of the window is not compared, only that it opens and closes.
    if (std::abs(pixels) >= 100000) {
        QVERIFY(form.close());
        return;
    }
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(pixels, 40));

    // What the window writes on closing reads back as where it was.
    QVERIFY(form.close());
    // The write goes from pixels to twips and the read goes back: the default's 67 pixels become
    // 1005 twips, not 1000, and 1005 / 15 is 67 once more.
    QCOMPARE(MainPlacement::readPosition(m_fakes.settings), QPoint(pixels, 40));
}

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
