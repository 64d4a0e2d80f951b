#include "ui/about/sys_info.h"

#include <exception>
#include <string>

#include <QCoreApplication>
#include <QDir>

#include "platform/program_start.h"
#include "ui/common/dialogs.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {

bool GetKeyValue(platform::Registry& registry, platform::RegistryKey KeyRoot,
                 const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    std::string value = KeyVal.toStdString();
    const bool read = platform::readKeyValue(registry, KeyRoot, KeyName.toStdString(),
                                             SubKeyRef.toStdString(), value);
    KeyVal = QString::fromStdString(value);
    return read;
}

namespace {

// False when the tool is not named in the registry, not found or does not start.
bool startSysInfoProgram(const Services& services)
{
    QString sysInfoPath;
    // This value names the program itself; whether it exists is left to the start.
    if (!GetKeyValue(services.registry, platform::kLocalMachine,
                     QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                     QStringLiteral("PATH"), sysInfoPath)) {
        // This one names the folder that holds it.
        if (!GetKeyValue(services.registry, platform::kLocalMachine,
                         QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                         QStringLiteral("MSINFO"), sysInfoPath)) {
            return false;
        }
        // The folder text is used as read: a trailing separator is neither removed nor added.
        const QString program = sysInfoPath + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        if (!platform::isOrdinaryFile(program.toStdString())) {
            return false;
        }
        sysInfoPath = program;
    }
    return services.programs.start(sysInfoPath.toStdString());
}

} // namespace

void StartSysInfo(const Services& services, QWidget* owner)
{
    try {
        if (startSysInfoProgram(services)) {
            return;
        }
    } catch (const std::exception&) {
        // An unreadable value ends in the same message as a missing one.
    }
    services.dialogs.message(
        owner,
        QCoreApplication::translate("utahako::ui::frmAbout", "現時点ではｼｽﾃﾑ情報を使用できません"),
        app::title(), MessageIcon::None);
}

} // namespace utahako::ui
