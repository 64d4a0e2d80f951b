// The window's Windows paths against the system itself: the placement in the registry branch
// that VB-style programs share, About's lookup of the system-information tool in
// HKEY_LOCAL_MACHINE, and the shell opening the help page. Values this test changes are put back
// afterwards.

#include <string>
#include <vector>
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "child_placement.h"
#include "fake_services.h"
#include "platform/help.h"
#include "platform/key_value.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "ui/about/frm_about.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"
#include "ui/main/help_contents.h"
#include "ui/resources/app_info.h"

using utahako::platform::SettingsStore;
using utahako::ui::frmMain;
using utahako::ui::MessageIcon;

namespace {

const std::string kPlacementKey = "Software\\VB and VBA Program Settings\\ウタハコ\\Settings";
const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\");
const QString kPathKey = kMachine + QStringLiteral("Shared Tools\\MSINFO");
const QString kFolderKey = kMachine + QStringLiteral("Shared Tools Location");
const QString kUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

// What the program's own registry reader finds in its placement branch.
QString readPlacement(const char* key)
{
    std::string text;
    if (!utahako::platform::readKeyValue(utahako::platform::systemRegistry(),
                                         utahako::platform::kCurrentUser, kPlacementKey, key,
                                         text)) {
        return QStringLiteral("(absent)");
    }
    return QString::fromStdString(text);
}

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// One registry value kept aside while a test changes it.
struct SavedValue
{
    QString key;
    QString name;
    QVariant value;
};

} // namespace

class WindowsPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void placementGoesToTheRegistryAndBack();
    void corruptedPlacementIsMendedAtClose();
    void sysInfoFoundThroughTheMachineRegistry();
    void missingHelpPageIsTold();

private:
    void clickSysInfo();

    std::unique_ptr<utahako::test::ChildPlacementStore> m_placement;
    std::vector<SavedValue> m_machine;
    QTemporaryDir m_workDir;
    utahako::test::FakeServices m_fakes;
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
    utahako::test::RecordingStarter& m_starter = m_fakes.programs;
    // The store the program itself uses on Windows: the registry, not an INI file.
    const SettingsStore m_systemSettings;
    // The system's registry, settings and help, with the test's dialogs and program starter.
    utahako::ui::Services services()
    {
        return {m_dialogs,
                m_fakes.desktop,
                utahako::platform::systemHelpEngine(),
                m_starter,
                utahako::platform::systemRegistry(),
                m_systemSettings};
    }
};

void WindowsPathsTest::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    m_placement = std::make_unique<utahako::test::ChildPlacementStore>();
    QVERIFY(m_placement->isValid());
    for (const auto& [key, name] : {std::pair{kPathKey, QStringLiteral("PATH")},
                                    std::pair{kFolderKey, QStringLiteral("MSINFO")}}) {
        m_machine.push_back({key, name, QSettings(key, QSettings::NativeFormat).value(name)});
    }
}

void WindowsPathsTest::init()
{
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromStdString(kPlacementKey),
              QSettings::NativeFormat)
        .remove(QString());
    m_fakes.reset();
}

void WindowsPathsTest::cleanupTestCase()
{
    m_placement.reset();
    for (const SavedValue& saved : m_machine) {
        QSettings key(saved.key, QSettings::NativeFormat);
        if (saved.value.isValid()) {
            key.setValue(saved.name, saved.value);
        } else {
            key.remove(saved.name);
        }
    }
}

void WindowsPathsTest::placementGoesToTheRegistryAndBack()
{
    {
        frmMain form(services());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Above the screen's top, yet with some of the title bar on it.
        form.move(100, -5);
        QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(100, -5));
        const QRect frame = form.frameGeometry();
        QVERIFY(form.close());

        QCOMPARE(readPlacement("MainLeft"), "1500");
        QCOMPARE(readPlacement("MainTop"), "-75");
        QCOMPARE(readPlacement("MainWidth"), QString::number(frame.width() * 15));
        QCOMPARE(readPlacement("MainHeight"), QString::number(frame.height() * 15));
        QVERIFY(m_dialogs.messages.empty());
    }
    // Text values, as VB's SaveSetting writes them, and no INI file beside them.
    std::vector<unsigned char> data(64);
    DWORD type = 0;
    DWORD size = DWORD(data.size());
    QCOMPARE(RegGetValueW(HKEY_CURRENT_USER,
                          L"Software\\VB and VBA Program Settings\\ウタハコ\\Settings", L"MainLeft",
                          RRF_RT_ANY, &type, data.data(), &size),
             LSTATUS(ERROR_SUCCESS));
    QCOMPARE(type, DWORD(REG_SZ));
    QVERIFY(!QFile::exists(m_systemSettings.iniFilePath(utahako::app::kName)));

    frmMain next(services());
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.frameGeometry().topLeft(), QPoint(100, -5));
    QVERIFY(next.close());
}

void WindowsPathsTest::corruptedPlacementIsMendedAtClose()
{
    m_placement->write("MainLeft", "x1000");
    m_placement->write("MainTop", "");
    frmMain form(services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Each edge that is not a number takes the default, and the store keeps it until the close.
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(67, 67));
    QCOMPARE(readPlacement("MainLeft"), "x1000");
    QVERIFY(form.close());
    QCOMPARE(readPlacement("MainLeft"), "1005");
    QCOMPARE(readPlacement("MainTop"), "1005");
}

void WindowsPathsTest::clickSysInfo()
{
    utahako::ui::frmAbout about(services());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* button = about.findChild<QPushButton*>("cmdSysInfo");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(about.isVisible());
    about.close();
}

void WindowsPathsTest::sysInfoFoundThroughTheMachineRegistry()
{
    if (!underWine()) {
        QSKIP("writes HKEY_LOCAL_MACHINE, which is done under Wine only");
    }
    QSettings path(kPathKey, QSettings::NativeFormat);
    QSettings folder(kFolderKey, QSettings::NativeFormat);

    // Neither value: the one message, nothing started.
    path.remove("PATH");
    folder.remove("MSINFO");
    path.sync();
    folder.sync();
    clickSysInfo();
    QCOMPARE(m_dialogs.texts(), QStringList{kUnavailable});
    QCOMPARE(m_dialogs.titles(), QStringList{utahako::app::title()});
    QVERIFY(m_starter.started.isEmpty());

    // The folder alone, holding the tool: the folder's text and the tool's name.
    const QString tools = QDir::toNativeSeparators(m_workDir.filePath("システム ツール"));
    QVERIFY(QDir().mkpath(tools));
    QFile tool(tools + "\\MSINFO32.EXE");
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    folder.setValue("MSINFO", tools);
    folder.sync();
    m_dialogs.messages.clear();
    clickSysInfo();
    QCOMPARE(m_starter.started, QStringList{tools + "\\MSINFO32.EXE"});
    QVERIFY(m_dialogs.messages.empty());

    // The program's own path wins, started as it is written, spaces and all.
    const QString named = QStringLiteral("C:\\Program Files\\Common Files\\情報\\msinfo32.exe");
    path.setValue("PATH", named);
    path.sync();
    m_starter.started.clear();
    clickSysInfo();
    QCOMPARE(m_starter.started, QStringList{named});
    QVERIFY(m_dialogs.messages.empty());
}

// The shell is asked for the page; one it cannot open is told, in the help's own words.
void WindowsPathsTest::missingHelpPageIsTold()
{
    frmMain form(services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString missing = QDir::toNativeSeparators(m_workDir.filePath("ない/utahako-guide.html"));
    utahako::ui::showHelpContents(services(), &form, missing);

    QCOMPARE(m_dialogs.texts(), QStringList({"ヘルプファイル「" + missing +
                                             "」を表示するプログラムを起動できません。"}));
    QCOMPARE(m_dialogs.titles(), QStringList({"ウタハコ"}));
    QVERIFY(form.close());
}

QTEST_MAIN(WindowsPathsTest)
#include "windows_paths_test.moc"
