// The stored window placement: the text of a value as the store gives it back, turned into a
// window position, in several locales, and the store's own round trip of a text.
//
// Input: byte 0 picks the locale, byte 1 what is checked, the rest is the stored text (UTF-8),
// or for a hand-edited store the raw bytes after "MainLeft=" in the INI file.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/settings_store.h"
#include "ui/main/placement.h"
#include "ui/resources/app_info.h"

namespace {

using utahako::platform::SettingsStore;
using utahako::ui::MainPlacement;

QTemporaryDir& storeFolder()
{
    static QTemporaryDir folder;
    return folder;
}

const SettingsStore& store()
{
    static const SettingsStore settings(storeFolder().path());
    return settings;
}

void check(bool holds, const char* what, const QString& text = {})
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n  text \"%s\" locale %s\n", what,
                     text.left(200).toUtf8().constData(), QLocale().name().toUtf8().constData());
        std::abort();
    }
}

const QLocale kLocales[] = {
    QLocale::c(),
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::Japanese, QLocale::Japan),
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::French, QLocale::France),      // a space as group separator
    QLocale(QLocale::Arabic, QLocale::Egypt),       // digits of its own
    QLocale(QLocale::Persian, QLocale::Iran),       // a sign of its own
    QLocale(QLocale::German, QLocale::Switzerland), // an apostrophe as group separator
    QLocale(QLocale::Hebrew, QLocale::Israel),      // a direction mark before the minus
    QLocale(QLocale::Hindi, QLocale::India),        // groups of two
    QLocale(QLocale::Bengali, QLocale::Bangladesh), // digits of its own
    QLocale(QLocale::Burmese, QLocale::Myanmar),
    QLocale(QLocale::Swedish, QLocale::Sweden), // a minus sign of its own
};

bool inPixelRange(const QPoint& point)
{
    return std::abs(point.x()) <= QWIDGETSIZE_MAX && std::abs(point.y()) <= QWIDGETSIZE_MAX;
}

// A value read back and written again stays what it was: the store does not drift from one run
// to the next.
void checkConversion(const QString& text)
{
    const std::optional<float> value = MainPlacement::fromText(text);
    if (!value) {
        return;
    }
    check(std::isfinite(*value), "a stored value read as infinite or NaN", text);
    const int pixels = MainPlacement::toPixels(*value);
    check(std::abs(pixels) <= QWIDGETSIZE_MAX, "a position beyond the widget range", text);
    if (std::fabs(*value) < 1e6f) {
        check(pixels == static_cast<int>(std::lround(*value / 15.0f)),
              "twips are not turned into the nearest pixel", text);
    }

    const QString written = MainPlacement::toText(*value);
    check(!written.contains(QLocale().exponential(), Qt::CaseInsensitive) &&
              !written.contains(QLatin1Char('e'), Qt::CaseInsensitive),
          "a value was written with an exponent", written);
    const std::optional<float> again = MainPlacement::fromText(written);
    check(again.has_value(), "a written value does not read back", written);
    check(std::fabs(*again - *value) <= std::fabs(*value) * 1e-6f,
          "a written value reads back as another number", written);
    // From 10^9 on a float's steps are coarser than seven digits, and a value may move by one
    // in its seventh digit; no window stands that far out.
    if (std::fabs(*value) < 1e9f) {
        check(MainPlacement::toText(*again) == written, "a value drifts from one run to the next",
              written);
    }
    // Whole pixels, as the window writes them, come back exactly below 10^7 twips, and to the
    // nearest seven digits beyond.
    const float twips = MainPlacement::toTwips(pixels);
    const std::optional<float> whole = MainPlacement::fromText(MainPlacement::toText(twips));
    check(whole.has_value(), "a whole-pixel position does not read back",
          MainPlacement::toText(twips));
    if (std::fabs(twips) < 1e7f) {
        check(*whole == twips, "a whole-pixel position does not come back exactly",
              MainPlacement::toText(twips));
    } else {
        check(std::fabs(*whole - twips) <= std::fabs(twips) * 1e-6f,
              "a far-off position comes back elsewhere", MainPlacement::toText(twips));
    }
}

void checkStored(const QString& text)
{
    check(store().save(utahako::app::kName, MainPlacement::kSection, MainPlacement::kLeftKey, text),
          "the store could not be written", text);
    const QString back = store().read(utahako::app::kName, MainPlacement::kSection,
                                      MainPlacement::kLeftKey, QStringLiteral("(absent)"));
    check(back == text, "the store gave back another text", back);
    const QPoint position = MainPlacement::readPosition(store());
    check(inPixelRange(position), "a position beyond the widget range", text);
    const float left = MainPlacement::fromText(text).value_or(MainPlacement::kDefaultEdge);
    check(position.x() == MainPlacement::toPixels(left), "the stored left edge was not applied",
          text);
}

// Whatever a hand-edited INI file holds, the window gets a position in range.
void checkHandEdited(const QByteArray& bytes)
{
    const QString path = store().iniFilePath(utahako::app::kName);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the INI file");
    file.write("[Settings]\nMainLeft=" + bytes + "\nMainTop=600\n");
    file.close();
    const QPoint position = MainPlacement::readPosition(store());
    check(inPixelRange(position), "a position beyond the widget range", QString::fromUtf8(bytes));
    const QString read = store().read(utahako::app::kName, MainPlacement::kSection,
                                      MainPlacement::kLeftKey, QString());
    const float left = MainPlacement::fromText(read).value_or(MainPlacement::kDefaultEdge);
    check(position.x() == MainPlacement::toPixels(left), "the left edge read is not the one used",
          read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!storeFolder().isValid()) {
        std::abort();
    }
    if (size < 2) {
        return 0;
    }
    QLocale::setDefault(kLocales[data[0] % std::size(kLocales)]);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2,
                           static_cast<qsizetype>(size - 2));
    const QString text = QString::fromUtf8(bytes);

    checkConversion(text);
    switch (data[1] % 3) {
    case 1:
        checkStored(text);
        break;
    case 2:
        checkHandEdited(bytes);
        break;
    default:
        break;
    }
    return 0;
}
