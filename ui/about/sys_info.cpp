#include "ui/about/sys_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include <QDir>

#include "text/text.h"
#include "platform/program_start.h"
#include "ui/common/dialogs.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

constexpr std::size_t kValueBufferSize = 1024;

class KeyCloser
{
public:
    KeyCloser(platform::Registry& registry, platform::RegistryKey key)
        : m_registry(registry)
        , m_key(key)
    {
    }
    ~KeyCloser() { m_registry.closeKey(m_key); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    platform::Registry& m_registry;
    platform::RegistryKey m_key;
};

} // namespace

RegistryValueError::RegistryValueError()
    : std::runtime_error("レジストリの値が NUL で終わっていません")
{
}

bool GetKeyValue(platform::RegistryKey KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                 QString& KeyVal)
{
    platform::Registry& registry = platform::registry();
    platform::RegistryKey key = 0;
    // Reading is all we do; asking for write rights too would be refused to a standard user
    // below HKEY_LOCAL_MACHINE.
    if (registry.openKey(KeyRoot, KeyName, 0, platform::kKeyRead, &key) !=
        platform::kRegistrySuccess) {
        KeyVal.clear();
        return false;
    }
    const KeyCloser closer(registry, key);

    // Cleared first, so text stored without its NUL still ends where the data ends.
    std::array<unsigned char, kValueBufferSize> buffer{};
    auto size = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t type = 0;
    if (registry.queryValue(key, SubKeyRef, &type, buffer.data(), &size) !=
        platform::kRegistrySuccess) {
        KeyVal.clear();
        return false;
    }

    // A NUL byte is never part of a code page 932 character, so the bytes can be cut before
    // decoding.
    const auto end = std::find(buffer.begin(), buffer.end(), 0);
    if (end == buffer.end()) {
        throw RegistryValueError();
    }

    switch (type) {
    case platform::kRegSz: {
        const std::string_view text(reinterpret_cast<const char*>(buffer.data()),
                                    static_cast<std::size_t>(end - buffer.begin()));
        KeyVal = QString::fromStdString(decodeCp932(text));
        break;
    }
    case platform::kRegDword: {
        // Stored least significant byte first. The type is unsigned, so it is shown unsigned.
        const std::uint32_t number = std::uint32_t(buffer[0]) | (std::uint32_t(buffer[1]) << 8) |
                                     (std::uint32_t(buffer[2]) << 16) |
                                     (std::uint32_t(buffer[3]) << 24);
        KeyVal = QString::number(number);
        break;
    }
    default:
        break;
    }
    return true;
}

namespace {

// False when the tool is not named in the registry, not found or does not start.
bool startSysInfoProgram()
{
    QString sysInfoPath;
    // This value names the program itself; whether it exists is left to the start.
    if (!GetKeyValue(platform::kLocalMachine,
                     QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                     QStringLiteral("PATH"), sysInfoPath)) {
        // This one names the folder that holds it.
        if (!GetKeyValue(platform::kLocalMachine,
                         QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                         QStringLiteral("MSINFO"), sysInfoPath)) {
            return false;
        }
        // The folder text is used as read: a trailing separator is neither removed nor added.
        const QString program = sysInfoPath + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        if (!platform::isOrdinaryFile(program)) {
            return false;
        }
        sysInfoPath = program;
    }
    return platform::programStarter().start(sysInfoPath);
}

} // namespace

void StartSysInfo(QWidget* owner)
{
    try {
        if (startSysInfoProgram()) {
            return;
        }
    } catch (const std::exception&) {
        // An unreadable value ends in the same message as a missing one.
    }
    dialogs().message(owner, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), app::kTitle,
                      MessageIcon::None);
}

} // namespace utahako::ui
