#pragma once

#include <QString>

#include "text/message.h"

namespace utahako::ui {

// The text of a library's message in the language installed in the application.
QString messageString(const Message& message);

} // namespace utahako::ui
