#include "platform/help.h"

#ifndef _WIN32
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#endif

namespace utahako::platform {
namespace {

HelpEngine* g_replacement = nullptr;

#ifndef _WIN32
// No Windows help engine here: the file goes to whatever viewer the desktop has for it.
class DesktopHelpEngine : public HelpEngine
{
public:
    void showContents(WId /*window*/, const QString& helpFile) override
    {
        // Always a local file, so a name can never be taken for a link or another scheme.
        const QString path = QFileInfo(helpFile).absoluteFilePath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            throw HelpError(
                QStringLiteral("ヘルプファイル「%1」を表示するプログラムを起動できません。")
                    .arg(path));
        }
    }
};
#endif

} // namespace

HelpError::HelpError(const QString& description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}

#ifndef _WIN32
HelpEngine& systemHelpEngine()
{
    static DesktopHelpEngine desktop;
    return desktop;
}
#endif

HelpEngine& helpEngine()
{
    return g_replacement ? *g_replacement : systemHelpEngine();
}

void setHelpEngine(HelpEngine* replacement)
{
    g_replacement = replacement;
}

} // namespace utahako::platform
