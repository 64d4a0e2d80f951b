/*
 * Gathers the system-backed services into one bundle for the windows.
 */
#include "ui/common/services.h"

#include "platform/help.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "ui/common/desktop.h"
#include "ui/common/dialogs.h"

namespace utahako::ui {

Services systemServices()
{
    // The bundle holds references, so these must outlive it; as statics they are shared by
    // repeated calls.
    static QtDialogs dialogs;
    static QtDesktop desktop;
    static platform::DetachedProgramStarter programs;
    static const platform::SettingsStore settings;
    return {dialogs, desktop, platform::systemHelpEngine(), programs, platform::systemRegistry(),
            settings};
}

} // namespace utahako::ui
