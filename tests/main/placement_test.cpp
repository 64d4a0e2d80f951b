// The stored position's values in locales that write numbers their own way: whatever is written
// reads back, in every locale, and the locale's own form stays where it already did.

#include <cmath>
#include <optional>

#include <QFile>
#include <QLocale>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/settings_store.h"
#include "ui/main/placement.h"
#include "ui/resources/app_info.h"

using utahako::platform::SettingsStore;
using utahako::ui::MainPlacement;

namespace {

const QLocale kLocales[] = {
    QLocale::c(),
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::Persian, QLocale::Iran), // digits, sign and exponent of its own
    QLocale(QLocale::Arabic, QLocale::Egypt), // digits of its own, a mark before the minus
    QLocale(QLocale::Arabic, QLocale::SaudiArabia),
    QLocale(QLocale::German, QLocale::Germany), // decimal comma, full stop between groups
    QLocale(QLocale::German, QLocale::Switzerland),
    QLocale(QLocale::French, QLocale::France),
    QLocale(QLocale::Japanese, QLocale::Japan),
    QLocale(QLocale::Hindi, QLocale::India), // groups of two
    QLocale(QLocale::Bengali, QLocale::Bangladesh),
    QLocale(QLocale::Marathi, QLocale::India),
    QLocale(QLocale::Burmese, QLocale::Myanmar),
    QLocale(QLocale::Hebrew, QLocale::Israel),
    QLocale(QLocale::Russian, QLocale::Russia),
    QLocale(QLocale::Swedish, QLocale::Sweden), // a minus sign of its own
};

// Twips the window can write (whole pixels times 15, out to the clamped far-off position) and
// values a hand-edited store may hold.
const float kValues[] = {
    0.0f,         1000.0f,       -120.0f,     1012.5f,    1234.5678f, 8e-9f,
    1e-45f,       1e-4f,         0.00012345f, 9999999.0f, 1e7f,       12345678.0f,
    251658225.0f, -251658225.0f, -1e9f,       3e38f,      -3e38f,
};

bool hasExponent(const QString& text, const QLocale& locale)
{
    return text.contains(locale.exponential(), Qt::CaseInsensitive) ||
           text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ||
           text.contains(QChar(0x00D7)); // the multiplication sign of "×10^"
}

QString localeName(const QLocale& locale)
{
    return locale == QLocale::c() ? QStringLiteral("C") : locale.name();
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void valueReadsBack_data();
    void valueReadsBack();
    void everyLocaleReadsBackWhatItWrites();
    void positionComesBack_data();
    void positionComesBack();

private:
    QTemporaryDir m_settingsDir;
    SettingsStore m_store{m_settingsDir.path()};
};

void PlacementTest::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
}

void PlacementTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
    QFile::remove(m_store.iniFilePath(utahako::app::kName));
}

void PlacementTest::valueReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<float>("twips");
    for (const QLocale& locale : kLocales) {
        for (const float twips : kValues) {
            QTest::addRow("%s %g", qPrintable(localeName(locale)), static_cast<double>(twips))
                << locale << twips;
        }
    }
}

void PlacementTest::valueReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(float, twips);
    QLocale::setDefault(locale);

    const QString text = MainPlacement::toText(twips);
    const std::optional<float> back = MainPlacement::fromText(text);
    QVERIFY2(back.has_value(), qPrintable(text));
    // Seven significant digits of it.
    QVERIFY2(std::fabs(*back - twips) <= std::fabs(twips) * 5e-7f, qPrintable(text));
    // Read and written again at the next close, the text stays as it was.
    QCOMPARE(MainPlacement::toText(*back), text);
    // An exponent is read in some locales and not in others.
    QVERIFY2(!hasExponent(text, locale), qPrintable(text));

    // Where the locale's own seven-digit form has no exponent and reads back, it is kept, so
    // what earlier runs stored is what is written now.
    QLocale own = locale;
    own.setNumberOptions(own.numberOptions() | QLocale::OmitGroupSeparator);
    const QString today = own.toString(static_cast<double>(twips), 'g', 7);
    if (!hasExponent(today, locale) && MainPlacement::fromText(today) == back) {
        QCOMPARE(text, today);
    }
}

// Beyond the table: every locale Qt knows, with the same values.
void PlacementTest::everyLocaleReadsBackWhatItWrites()
{
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : all) {
        QLocale::setDefault(locale);
        for (const float twips : kValues) {
            const QString text = MainPlacement::toText(twips);
            const std::optional<float> back = MainPlacement::fromText(text);
            QVERIFY2(back && std::fabs(*back - twips) <= std::fabs(twips) * 5e-7f &&
                         !hasExponent(text, locale),
                     qPrintable(localeName(locale) + QStringLiteral(": ") + text));
        }
    }
    QVERIFY(all.size() > 100);
}

void PlacementTest::positionComesBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QPoint>("position");
    const int far = QWIDGETSIZE_MAX;
    for (const QLocale& locale : kLocales) {
        const QString name = localeName(locale);
        QTest::addRow("%s near", qPrintable(name)) << locale << QPoint(60, 40);
        QTest::addRow("%s negative", qPrintable(name)) << locale << QPoint(-1920, -8);
        QTest::addRow("%s far off", qPrintable(name)) << locale << QPoint(far, -far);
        QTest::addRow("%s 10^7 twips", qPrintable(name)) << locale << QPoint(666667, 700000);
        QTest::addRow("%s 2 x 10^8 twips", qPrintable(name))
            << locale << QPoint(13620464, -13620464);
    }
}

// The whole road: written on close, read at the next start, in the same locale.
void PlacementTest::positionComesBack()
{
    QFETCH(QLocale, locale);
    QFETCH(QPoint, position);
    QLocale::setDefault(locale);

    QVERIFY(MainPlacement::write(m_store, QRect(position, QSize(484, 336))));
    const QPoint read = MainPlacement::readPosition(m_store);
    // Seven digits of some 2 x 10^8 twips are within 50 twips of them, under 4 pixels.
    QVERIFY2(std::abs(read.x() - position.x()) < 4 && std::abs(read.y() - position.y()) < 4,
             qPrintable(QStringLiteral("%1,%2").arg(read.x()).arg(read.y())));
    if (std::abs(position.x()) < 100000) {
        QCOMPARE(read, position);
    }
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
