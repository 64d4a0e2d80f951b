/*
 * Gives the single line feed that ends lines on POSIX systems.
 */
#include "ui/main/line_end.h"

namespace utahako::ui {

QString systemLineEnd()
{
    return QStringLiteral("\n");
}

} // namespace utahako::ui
