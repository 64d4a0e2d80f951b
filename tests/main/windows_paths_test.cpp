// The window's Windows paths against the system itself: the placement in the registry branch
// that VB-style programs share, About's lookup of the system-information tool in
// HKEY_LOCAL_MACHINE, and the help engine. Values this test changes are put back afterwards.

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
    void helpEngineIsCalledForAMissingFile();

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
        form.move(100, -50);
        QTRY_COMPARE(form.frameGeometry().topLeft(), QPoint(100, -50));
        const QRect frame = form.frameGeometry();
        QVERIFY(form.close());

        QCOMPARE(readPlacement("MainLeft"), "1500");
        QCOMPARE(readPlacement("MainTop"), "-750");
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
    QCOMPARE(next.frameGeometry().topLeft(), QPoint(100, -50));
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

// Stands in for the help engine's window, which WinHelpA looks for before it starts the engine,
// and notes the requests that reach it.
struct HelpRequest
{
    int command = -1;
    QByteArray file;
};
std::vector<HelpRequest> g_helpRequests;

LRESULT CALLBACK helpWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        // The engine's request: size, command, data, reserved, then the offset of the file name.
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const unsigned char*>(copy->lpData);
        HelpRequest request;
        if (copy->cbData >= 16) {
            request.command = bytes[2] | (bytes[3] << 8);
            const unsigned offset = bytes[12] | (bytes[13] << 8);
            if (offset > 0 && offset < copy->cbData) {
                request.file = QByteArray(reinterpret_cast<const char*>(bytes + offset));
            }
        }
        g_helpRequests.push_back(request);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void WindowsPathsTest::helpEngineIsCalledForAMissingFile()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = helpWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MS_WINHELP";
    QVERIFY(RegisterClassW(&windowClass) != 0);
    HWND engine = CreateWindowExW(0, L"MS_WINHELP", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    QVERIFY(engine != nullptr);
    g_helpRequests.clear();

    frmMain form(services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The engine is found and called with the contents command; a help file it cannot open is
    // its own to report, so the window shows nothing.
    const QString missing = QDir::toNativeSeparators(m_workDir.filePath("none.hlp"));
    utahako::ui::showHelpContents(services(), &form, missing);
    DestroyWindow(engine);
    UnregisterClassW(L"MS_WINHELP", windowClass.hInstance);

    QVERIFY2(m_dialogs.messages.empty(), qPrintable(m_dialogs.texts().join('\n')));
    QCOMPARE(g_helpRequests.size(), std::size_t(1));
    QCOMPARE(g_helpRequests[0].command, HELP_CONTENTS);
    QCOMPARE(QString::fromLocal8Bit(g_helpRequests[0].file), missing);
    QVERIFY(form.close());
}

QTEST_MAIN(WindowsPathsTest)
#include "windows_paths_test.moc"
