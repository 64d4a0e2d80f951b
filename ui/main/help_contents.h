#pragma once

#include <QString>

#include "ui/common/services.h"

class QWidget;

namespace utahako::ui {

// Help > Contents for this help file. With no help file, says so in a message titled with the
// window's caption and calls no help viewer; otherwise opens the contents, and shows what went
// wrong when the viewer could not be called.
void showHelpContents(const Services& services, QWidget* window, const QString& helpFile);

} // namespace utahako::ui
