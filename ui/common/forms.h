#pragma once

class QWidget;

namespace utahako::ui {

// Closes the open windows that owner owns, the most recently made first. The windows a window
// opens are its children, so Qt keeps them in the order they were made.
void closeOwnedWindows(QWidget* owner);

} // namespace utahako::ui
