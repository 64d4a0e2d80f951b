/*
 * Turns a help request into either a call to the platform's help viewer or a message box, both
 * reached through the services passed in; a HelpError ends here as a message and does not reach
 * the caller.
 */
#include "ui/main/help_contents.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/help.h"
#include "ui/common/dialogs.h"
#include "ui/common/library_messages.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {

void showHelpContents(const Services& services, QWidget* window, const QString& helpFile)
{
    if (helpFile.isEmpty()) {
        services.dialogs.message(
            window,
            QCoreApplication::translate("utahako::ui::frmMain",
                                        "ﾍﾙﾌﾟの目次を表示できません。 "
                                        "このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。"),
            window->windowTitle(), MessageIcon::Information);
        return;
    }
    try {
        // winId() makes Qt create the native window if there is none yet, so window must not be
        // null.
        services.help.showContents(platform::NativeWindow(window->winId()), helpFile.toStdString());
    } catch (const platform::HelpError& error) {
        services.dialogs.message(window, messageString(error.message()), app::title(),
                                 MessageIcon::None);
    }
}

} // namespace utahako::ui
