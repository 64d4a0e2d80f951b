#pragma once

namespace utahako::ui {

// Creates the main window, keeps the one reference to it and shows it. The program ends when
// that window is unloaded.
void startProgram();

} // namespace utahako::ui
