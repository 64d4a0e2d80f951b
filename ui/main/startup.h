#pragma once

#include <QString>

#include "ui/common/services.h"

namespace utahako::ui {

// Names the application. The settings store is addressed by these names, so this comes before
// the QApplication and before anything touches the settings.
void nameApplication();

// The icon and the texts in the user's language (platform::userLanguage), once the
// QApplication exists: installTranslations for it.
void prepareApplication();

// Installs the program's translation into language, when there is one, and Qt's own texts
// (dialog buttons, context menus) in the language the window then speaks: Japanese, the texts'
// own language, for every language the program has no translation for. Returns whether the
// program's translation was installed.
bool installTranslations(const QString& language);

// Creates the main window and shows it. The program ends when that window is unloaded.
void startProgram(const Services& services);

} // namespace utahako::ui
