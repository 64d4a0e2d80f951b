/*
 * Checks how ui::StartSysInfo finds and starts the system information tool, and the platform
 * functions for finding files and starting programs. The PATH value is tried first and, if it
 * cannot be found, the folder value joined with MSINFO32.EXE; when nothing can be started, one
 * message appears. Fakes record starts and messages, while files are real ones in a temporary
 * folder that init empties before each test. The last two tests use the real starter instead.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "about_tests.h"
#include "fake_services.h"
#include "fakes.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "ui/about/sys_info.h"
#include "ui/resources/app_info.h"

using namespace utahako;

namespace {

// The value in the first key names the program itself; the value in the second names only the
// folder that holds it.
const QString kPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

// write() returns the number of bytes written or -1, so a partial write counts as failure. The
// file is closed on return, which lets a script written here be run straight away.
bool writeFile(const QString& path, const QByteArray& contents = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class SysInfoTest : public QObject
{
    Q_OBJECT

private:
    test::FakeServices m_fakes;
    platform::MemoryRegistry& m_hive = m_fakes.registry;
    test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
    test::RecordingStarter& m_starter = m_fakes.programs;
    // One folder serves the whole suite, so its path stays the same while init replaces its
    // contents.
    QTemporaryDir m_dir;

    // Goes through storeValue so that a test controls the exact bytes, including their number and
    // a missing NUL.
    void setPath(const QByteArray& path, uint type = platform::kRegSz)
    {
        test::storeValue(m_hive, kPathKey, QStringLiteral("PATH"), type, path);
    }
    void setFolder(const QString& folder)
    {
        m_hive.setText(platform::kLocalMachine, kFolderKey.toStdString(), "MSINFO",
                       platform::kRegSz, folder.toStdString());
    }
    // Requires exactly one message, so a fallback that reported its own failure as well would be
    // caught. The owner may be null.
    void expectUnavailable(QWidget* owner)
    {
        QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
        QCOMPARE(m_dialogs.messages[0].text, kUnavailable);
        QCOMPARE(m_dialogs.messages[0].title, app::title());
        QCOMPARE(m_dialogs.messages[0].icon, ui::MessageIcon::None);
        QCOMPARE(m_dialogs.messages[0].parent.data(), owner);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        m_fakes.reset();
        // Needed because tests leave entries of the same name but different kinds: folderValue can
        // leave MSINFO32.EXE as a folder, where another test has to write a file.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void startsThePathValueAsIs()
    {
        // Spaces stay inside the one program path, and nothing checks that it exists.
        const QByteArray path(
            "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe");
        setPath(path);
        // The folder value is set as well, so the single recorded start shows that PATH wins.
        setFolder(m_dir.path());
        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        QCOMPARE(m_starter.started, QStringList{QString::fromLatin1(path)});
        QVERIFY(m_dialogs.messages.empty());
    }

    // The starter records the attempt even though it reports failure. One entry means the start is
    // not repeated.
    void failedStartShowsTheMessage()
    {
        setPath("C:\\nowhere\\msinfo32.exe");
        m_starter.succeeds = false;
        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        QCOMPARE(m_starter.started.size(), 1);
        expectUnavailable(&owner);
    }

    void pathOfAnotherTypeStartsNothingUseful()
    {
        // Read successfully but left empty, so the folder value is never asked for.
        setPath("%ProgramFiles%\\msinfo32.exe", platform::kRegExpandSz);
        setFolder(m_dir.path());
        // With this file and the folder value in place the fallback would work, so its absence
        // from the recorded starts shows that it was not used.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("MSINFO32.EXE"))));
        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        QCOMPARE(m_starter.started, QStringList{QString()});
        expectUnavailable(&owner);
    }

    // 1024 bytes without a NUL make GetKeyValue raise RegistryValueError. StartSysInfo turns that
    // into the message and does not go on to the folder, although the folder would have led to a
    // program.
    void pathValueWithoutNulShowsTheMessageAndTriesNoFolder()
    {
        setPath(QByteArray(1024, 'a'));
        setFolder(m_dir.path());
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("MSINFO32.EXE"))));
        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        QVERIFY(m_starter.started.isEmpty());
        expectUnavailable(&owner);
        QCOMPARE(m_hive.openKeyCount(), 0);
    }

    void folderValue_data()
    {
        QTest::addColumn<QString>("entry"); // what MSINFO32.EXE is in the folder
        QTest::addColumn<bool>("trailingSeparator");
        QTest::addColumn<bool>("starts");

        QTest::newRow("ordinary file") << QStringLiteral("file") << false << true;
        QTest::newRow("folder ending in a separator") << QStringLiteral("file") << true << true;
        QTest::newRow("no such file") << QString() << false << false;
        QTest::newRow("a folder of that name") << QStringLiteral("folder") << false << false;
    }
    // PATH is not set in these rows, which is what brings the folder value into use.
    void folderValue()
    {
        QFETCH(QString, entry);
        QFETCH(bool, trailingSeparator);
        QFETCH(bool, starts);

        const QString program = m_dir.filePath(QStringLiteral("MSINFO32.EXE"));
        if (entry == QLatin1String("file")) {
            QVERIFY(writeFile(program));
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(program));
        }
        // The value is written with the platform's separators because the expected path is
        // compared as text.
        QString folder = QDir::toNativeSeparators(m_dir.path());
        if (trailingSeparator) {
            folder += QDir::separator();
        }
        setFolder(folder);

        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        if (starts) {
            // Joined as read: a folder ending in a separator gives two of them.
            const QString expected = folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
            QCOMPARE(m_starter.started, QStringList{expected});
            QVERIFY(m_dialogs.messages.empty());
        } else {
            QVERIFY(m_starter.started.isEmpty());
            expectUnavailable(&owner);
        }
    }

    void neitherValueShowsTheMessageOnce()
    {
        QWidget owner;
        ui::StartSysInfo(m_fakes.services(), &owner);
        QVERIFY(m_starter.started.isEmpty());
        expectUnavailable(&owner);
    }

    // Here both keys exist but hold no values, a different way to fail than the missing keys of
    // neitherValueShowsTheMessageOnce. It also covers a call without an owner window.
    void emptyKeysShowTheMessageOnce()
    {
        m_hive.addKey(platform::kLocalMachine, kPathKey.toStdString());
        m_hive.addKey(platform::kLocalMachine, kFolderKey.toStdString());
        ui::StartSysInfo(m_fakes.services(), nullptr);
        QVERIFY(m_starter.started.isEmpty());
        expectUnavailable(nullptr);
    }

    void ordinaryFileSearch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ordinary");
        QTest::newRow("file") << QStringLiteral("MSINFO32.EXE") << true;
        QTest::newRow("folder") << QStringLiteral("sub") << false;
        QTest::newRow("missing") << QStringLiteral("missing.exe") << false;
        // MSINFO32.EXE exists and would match this name if it were treated as a pattern.
        QTest::newRow("wildcards are not patterns") << QStringLiteral("MSINFO*.EXE") << false;
        if (!UTAHAKO_TEST_WINDOWS) {
            // Windows hides by attribute, not by a leading dot.
            QTest::newRow("hidden file") << QStringLiteral(".hidden") << false;
        }
    }
    // All the entries are created for each row, so a false result comes from the kind of entry or
    // its name and not from an empty folder.
    void ordinaryFileSearch()
    {
        QFETCH(QString, name);
        QFETCH(bool, ordinary);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("MSINFO32.EXE"))));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral(".hidden"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("sub"))));
        QCOMPARE(platform::isOrdinaryFile(m_dir.filePath(name).toStdString()), ordinary);
        QVERIFY(!platform::isOrdinaryFile(std::string()));
    }

    void realStarterFailsForNoProgram()
    {
        platform::DetachedProgramStarter starter;
        QVERIFY(!starter.start(std::string()));
        QVERIFY(!starter.start(m_dir.filePath(QStringLiteral("missing")).toStdString()));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("not a program"))));
        // This file exists but holds only the letter x and was never made executable, so the start
        // has to fail at running it, not at finding it.
        QVERIFY(!starter.start(m_dir.filePath(QStringLiteral("not a program")).toStdString()));
    }

    // The path contains a space on purpose. Each script writes its own word to the marker file, so
    // the file's content tells which of the two ran.
    void realStarterRunsThePathAsOneProgram()
    {
        if (UTAHAKO_TEST_WINDOWS) {
            QSKIP("uses POSIX shell scripts; the Windows starter has its own test with real "
                  "programs");
        }
        // "run" is the program a command line cut at the space would start instead.
        const QString marker = m_dir.filePath(QStringLiteral("marker"));
        const auto script = [&](const QString& name, const QByteArray& word) {
            const QString path = m_dir.filePath(name);
            // The marker path is quoted for the shell, and echo ends the word with a newline,
            // which is why "right\n" is expected below.
            QVERIFY(writeFile(path, "#!/bin/sh\necho " + word + " > '" + marker.toUtf8() + "'\n"));
            // Without the execute permission the starter would refuse the script, as the test
            // above shows.
            QVERIFY(QFile::setPermissions(path,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        };
        script(QStringLiteral("run"), "wrong");
        script(QStringLiteral("run me"), "right");

        platform::DetachedProgramStarter starter;
        QVERIFY(starter.start(m_dir.filePath(QStringLiteral("run me")).toStdString()));
        const auto written = [&] {
            QFile file(marker);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The program runs detached, so start() can return before the marker is written. A missing
        // file reads as empty and the check is repeated until the text matches or the time runs
        // out.
        QTRY_COMPARE(written(), QByteArray("right\n"));
    }
};

// Returns the number of failed tests, like the other two suites.
int utahako::test::runSysInfoTests(int argc, char** argv)
{
    SysInfoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sys_info_test.moc"
