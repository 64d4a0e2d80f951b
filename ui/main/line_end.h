#pragma once

#include <QString>

namespace utahako::ui {

// The line end text files have on this system: CR LF on Windows, LF elsewhere.
QString systemLineEnd();

} // namespace utahako::ui
