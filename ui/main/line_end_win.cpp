/*
 * Gives the carriage return and line feed pair Windows uses.
 */
#include "ui/main/line_end.h"

namespace utahako::ui {

QString systemLineEnd()
{
    return QStringLiteral("\r\n");
}

} // namespace utahako::ui
