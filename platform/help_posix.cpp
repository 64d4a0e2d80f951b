#include <filesystem>
#include <system_error>

#include "platform/help.h"
#include "platform/installed_files.h"
#include "platform/spawn_posix.h"

namespace utahako::platform {
namespace {

// No Windows help engine here: the file goes to whatever viewer the desktop has for it.
class DesktopHelpEngine : public HelpEngine
{
public:
    void showContents(NativeWindow /*window*/, const std::string& helpFile) override
    {
        // Always an absolute local path, so a name can never be taken for an option, a link or
        // another scheme.
        std::error_code error;
        const std::string path = std::filesystem::absolute(helpFile, error).string();
        const std::string opener = findOnPath("xdg-open");
        if (error || opener.empty() || !startDetachedProcess(opener, {opener, path})) {
            throw HelpError(Message{MessageId::HelpViewerUnavailable, {path}});
        }
    }
};

} // namespace

std::vector<std::filesystem::path> helpPageLocations()
{
    const std::filesystem::path program = programPath();
    if (!program.has_parent_path()) {
        return {};
    }
    // PREFIX/bin/utahako beside PREFIX/share/utahako/guide/.
    return {program.parent_path().parent_path() / "share" / "utahako" / "guide" /
            "utahako-guide.html"};
}

HelpEngine& systemHelpEngine()
{
    static DesktopHelpEngine desktop;
    return desktop;
}

} // namespace utahako::platform
