#include "ui/main/placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QLocale>
#include <QWidget>

#include "platform/settings_store.h"
#include "ui/common/twips.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

using platform::SettingsStore;

float readEdge(const SettingsStore& store, const QString& key)
{
    // The default takes the same road as a stored value: to text and back.
    const QString text = store.read(app::kName, MainPlacement::kSection, key,
                                    MainPlacement::toText(MainPlacement::kDefaultEdge));
    return MainPlacement::fromText(text).value_or(MainPlacement::kDefaultEdge);
}

// The value rounded to seven significant digits, in plain ASCII decimals without an exponent
// or trailing zeros: "1000", "-120", "0.000000008", "251658200".
std::string sevenDigitsFixed(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::scientific, 6);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // [-]d.dddddde[+-]XX
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // digits[0] stands at 10^exponent.
    // Made of one '0' rather than assigned "0": GCC 12 takes that assignment, inlined, for an
    // overlapping copy (bug 105651).
    std::string whole(1, '0');
    std::string fraction;
    if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        whole = digits.substr(0, std::min(wholeDigits, digits.size()));
        whole.append(wholeDigits - whole.size(), '0');
        fraction = digits.size() > wholeDigits ? digits.substr(wholeDigits) : std::string();
    } else {
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string text = negative ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

bool writeValue(const SettingsStore& store, const QString& key, qreal pixels)
{
    return store.save(app::kName, MainPlacement::kSection, key,
                      MainPlacement::toText(static_cast<float>(pixels * kTwipsPerPixel)));
}

// A stored edge in Qt's pixels, kept where pixel arithmetic cannot overflow.
qreal exactPixels(float twips)
{
    const qreal limit = QWIDGETSIZE_MAX;
    return std::clamp(static_cast<qreal>(twips) / kTwipsPerPixel, -limit, limit);
}

} // namespace

QPoint MainPlacement::readPosition(const SettingsStore& store)
{
    const float left = readEdge(store, kLeftKey);
    const float top = readEdge(store, kTopKey);
    return {toPixels(left), toPixels(top)};
}

QPointF MainPlacement::readExactPosition(const SettingsStore& store)
{
    const float left = readEdge(store, kLeftKey);
    const float top = readEdge(store, kTopKey);
    return {exactPixels(left), exactPixels(top)};
}

bool MainPlacement::write(const SettingsStore& store, const QRectF& frame)
{
    return writeValue(store, kLeftKey, frame.x()) && writeValue(store, kTopKey, frame.y()) &&
           writeValue(store, kWidthKey, frame.width()) &&
           writeValue(store, kHeightKey, frame.height());
}

QString MainPlacement::toText(float twips)
{
    if (!std::isfinite(twips)) {
        return QLocale().toString(static_cast<double>(twips), 'g', 7);
    }
    // Seven significant digits, always without an exponent: some locales (Persian) write one
    // that they cannot read back. Below 10^7 and down to 10^-4 this is what the locale's own
    // seven-digit form gives.
    const std::string ascii = sevenDigitsFixed(twips);
    const std::size_t point = ascii.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(ascii.size() - point - 1);
    const double rounded = std::strtod(ascii.c_str(), nullptr);

    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const QString text = locale.toString(rounded, 'f', decimals);
    const float expected = static_cast<float>(rounded);
    if (fromText(text) == expected) {
        return text;
    }
    // A locale whose own digits do not come back is written in ASCII, which fromText reads in
    // every locale.
    return QString::fromLatin1(ascii);
}

std::optional<float> MainPlacement::fromText(const QString& text)
{
    // No number written by toText comes near this; Qt's conversion of a text of megabytes takes
    // seconds, which a damaged settings file must not cost at every start.
    constexpr qsizetype kLongestNumber = 64;
    if (text.size() > kLongestNumber) {
        return std::nullopt;
    }
    // Right-to-left locales write a direction mark before the minus sign (Hebrew U+200E, Arabic
    // U+061C) that their own conversion then refuses; the marks carry no value.
    QString digits = text;
    digits.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
    bool ok = false;
    float value = QLocale().toFloat(digits, &ok);
    if (!ok) {
        // What toText writes when the locale's own form would not read back.
        value = QLocale::c().toFloat(digits, &ok);
    }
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
