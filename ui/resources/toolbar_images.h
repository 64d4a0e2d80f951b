#pragma once

#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QStringList>

namespace utahako::resources {

// imlToolbarIcons: the toolbar's pictures, 16 × 16 in 16 colours, on a light grey background
// that is drawn transparent.
inline constexpr QRgb kToolbarMaskColour = qRgb(192, 192, 192);
inline constexpr int kToolbarImageSize = 16;

// The image keys in list order: "New", "Open", "Save".
QStringList toolbarImageKeys();
// The picture as drawn, mask colour included; a null image for an unknown key.
QImage toolbarImage(const QString& key);
// The picture with the mask colour transparent, ready for a button.
QPixmap toolbarPixmap(const QString& key);

} // namespace utahako::resources
