#include "ui/main/placement.h"

#include <algorithm>
#include <cmath>

#include <QLocale>
#include <QWidget>

#include "platform/settings_store.h"
#include "ui/common/twips.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

using platform::SettingsStore;

float readEdge(const QString& key)
{
    // The default takes the same road as a stored value: to text and back.
    const QString text = SettingsStore::read(app::kTitle, MainPlacement::kSection, key,
                                             MainPlacement::toText(MainPlacement::kDefaultEdge));
    return MainPlacement::fromText(text).value_or(MainPlacement::kDefaultEdge);
}

bool writeValue(const QString& key, int pixels)
{
    return SettingsStore::save(app::kTitle, MainPlacement::kSection, key,
                               MainPlacement::toText(MainPlacement::toTwips(pixels)));
}

} // namespace

QPoint MainPlacement::readPosition()
{
    const float left = readEdge(kLeftKey);
    const float top = readEdge(kTopKey);
    return {toPixels(left), toPixels(top)};
}

bool MainPlacement::write(const QRect& frame)
{
    return writeValue(kLeftKey, frame.x()) && writeValue(kTopKey, frame.y()) &&
           writeValue(kWidthKey, frame.width()) && writeValue(kHeightKey, frame.height());
}

QString MainPlacement::toText(float twips)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(twips), 'g', 7);
}

std::optional<float> MainPlacement::fromText(const QString& text)
{
    // Right-to-left locales write a direction mark before the minus sign (Hebrew U+200E, Arabic
    // U+061C) that their own conversion then refuses; the marks carry no value.
    QString digits = text;
    digits.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
    bool ok = false;
    const float value = QLocale().toFloat(digits, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int MainPlacement::toPixels(float twips)
{
    // Far beyond any screen, but kept where pixel arithmetic cannot overflow.
    const float limit = static_cast<float>(QWIDGETSIZE_MAX);
    return static_cast<int>(std::lround(std::clamp(twips / kTwipsPerPixel, -limit, limit)));
}

float MainPlacement::toTwips(int pixels)
{
    return static_cast<float>(pixels) * kTwipsPerPixel;
}

} // namespace utahako::ui
