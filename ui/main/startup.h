#pragma once

#include "ui/common/services.h"

namespace utahako::ui {

// Names the application. The settings store is addressed by these names, so this comes before
// the QApplication and before anything touches the settings.
void nameApplication();

// The icon and Qt's own Japanese texts, once the QApplication exists: the window speaks
// Japanese whatever the user's locale, so Qt's buttons and dialogs do too.
void prepareApplication();

// Creates the main window and shows it. The program ends when that window is unloaded.
void startProgram(const Services& services);

} // namespace utahako::ui
