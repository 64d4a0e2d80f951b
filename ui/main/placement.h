#pragma once

#include <optional>

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace utahako::platform {
class SettingsStore;
}

namespace utahako::ui {

// Where the main window stands between runs: its outer left and top edges and its outer width
// and height, in twips, in the settings store under the application title, section Settings.
// Width and height are kept but never read back: the window always opens at its design size.
class MainPlacement
{
public:
    static constexpr float kDefaultEdge = 1000.0f;

    static inline const QString kSection = QStringLiteral("Settings");
    static inline const QString kLeftKey = QStringLiteral("MainLeft");
    static inline const QString kTopKey = QStringLiteral("MainTop");
    static inline const QString kWidthKey = QStringLiteral("MainWidth");
    static inline const QString kHeightKey = QStringLiteral("MainHeight");

    // The outer top-left corner in pixels. An edge that is absent, or not a number, takes the
    // default.
    static QPoint readPosition(const platform::SettingsStore& store);
    // The same to the fraction of a pixel the twips give, which the system's own pixels may
    // need (10 twips a pixel at 150 %).
    static QPointF readExactPosition(const platform::SettingsStore& store);
    // Writes left, top, width and height, in that order, from the outer frame in Qt's pixels
    // (fractions kept). Stops at the first value the store refuses and returns false.
    static bool write(const platform::SettingsStore& store, const QRectF& frame);

    // A value as the store holds it: the user's number format without group separators or an
    // exponent, at most 7 significant digits; ASCII digits where the user's format would not
    // read back.
    static QString toText(float twips);
    // The same conversion back, which also takes ASCII digits; nothing when the text is not a
    // finite number, or is longer than any number toText writes.
    static std::optional<float> fromText(const QString& text);

    static int toPixels(float twips);
    static float toTwips(int pixels);
};

} // namespace utahako::ui
