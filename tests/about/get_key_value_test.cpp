/*
 * Checks how ui::GetKeyValue turns registry data into text, using an in-memory hive that is
 * cleared before each test. A test stores bytes with storeValue or setText, calls GetKeyValue with
 * a text variable that usually holds a marker, and looks at the result, the text and the number of
 * keys left open. Three outcomes are told apart: found, not found with the text emptied, and a
 * RegistryValueError. The last tests check the hive itself and the program's own registry.
 */
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QTest>

#include "about_tests.h"
#include "fakes.h"
#include "platform/registry.h"
#include "ui/about/sys_info.h"

using namespace utahako;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kValue = QStringLiteral("PATH");
// The hive takes std::string names while GetKeyValue takes QString, so both forms are kept. These
// must stay below kKey and kValue, since globals of one file are initialised in order.
const std::string kKeyName = kKey.toStdString();
const std::string kValueName = kValue.toStdString();

// Keeps zero bytes, which a QByteArray made from a plain string literal would end at. The element
// type is unsigned, so values such as 0x83 need no cast in the rows.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char byte : list) {
        out.append(static_cast<char>(byte));
    }
    return out;
}

} // namespace

class GetKeyValueTest : public QObject
{
    Q_OBJECT

private:
    platform::MemoryRegistry m_hive;

private slots:
    void init() { m_hive.clear(); }

    // A row gives the registry type, the stored bytes, the expected return value and the expected
    // text. Rows that expect "caller's text" state that the variable is left as readsValue filled
    // it, although the value counts as found.
    void readsValue_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");

        const QByteArray path("C:\\Program Files\\MSInfo\\msinfo32.exe");
        QTest::newRow("text with its NUL")
            << uint(platform::kRegSz) << path + '\0' << true << QString::fromLatin1(path);
        QTest::newRow("text stored without NUL")
            << uint(platform::kRegSz) << path << true << QString::fromLatin1(path);
        // The explicit length 6 keeps both NULs; without it the data would end after "ab" and the
        // row would test nothing new.
        QTest::newRow("text cut at the first NUL")
            << uint(platform::kRegSz) << QByteArray("ab\0cd\0", 6) << true << QStringLiteral("ab");
        QTest::newRow("empty text") << uint(platform::kRegSz) << QByteArray() << true << QString();
        // システム情報 in code page 932.
        QTest::newRow("code page 932 text")
            << uint(platform::kRegSz)
            << bytes({0x83, 0x56, 0x83, 0x58, 0x83, 0x65, 0x83, 0x80, 0x8F, 0xEE, 0x95, 0xF1})
            << true << QStringLiteral("システム情報");
        QTest::newRow("half-width katakana")
            << uint(platform::kRegSz) << bytes({0xBC, 0xBD, 0xC3, 0xD1}) << true
            << QStringLiteral("ｼｽﾃﾑ");
        // 0x05 + 0x01 * 256 = 261. Read in the other byte order the number would be 83951616.
        QTest::newRow("dword least significant byte first")
            << uint(platform::kRegDword) << bytes({0x05, 0x01, 0x00, 0x00}) << true
            << QStringLiteral("261");
        QTest::newRow("dword zero")
            << uint(platform::kRegDword) << bytes({0, 0, 0, 0}) << true << QStringLiteral("0");
        // The bytes form 0x80000000, which is 2147483648 unsigned but negative as a signed 32-bit
        // number.
        QTest::newRow("dword top bit set is shown unsigned")
            << uint(platform::kRegDword) << bytes({0x00, 0x00, 0x00, 0x80}) << true
            << QStringLiteral("2147483648");
        QTest::newRow("dword all bits set")
            << uint(platform::kRegDword) << bytes({0xFF, 0xFF, 0xFF, 0xFF}) << true
            << QStringLiteral("4294967295");
        // The buffer was cleared, so missing high bytes read as zero.
        QTest::newRow("dword of one byte")
            << uint(platform::kRegDword) << bytes({0x2A}) << true << QStringLiteral("42");
        QTest::newRow("expandable text keeps the caller's text")
            << uint(platform::kRegExpandSz) << QByteArray("%SystemRoot%\\msinfo32.exe") << true
            << QStringLiteral("caller's text");
        QTest::newRow("binary keeps the caller's text")
            << uint(platform::kRegBinary) << bytes({1, 2, 3, 0}) << true
            << QStringLiteral("caller's text");
        // The limit counts the NUL: 1023 letters and one NUL make exactly 1024 bytes and fit. One
        // letter more in the next row makes 1025, which gives false and an empty text.
        QTest::newRow("1024 bytes ending in NUL")
            << uint(platform::kRegSz) << QByteArray(1023, 'a') + '\0' << true
            << QString(1023, QLatin1Char('a'));
        QTest::newRow("1025 bytes do not fit")
            << uint(platform::kRegSz) << QByteArray(1024, 'a') + '\0' << false << QString();
        QTest::newRow("far too large dword data")
            << uint(platform::kRegDword) << QByteArray(4096, '\x01') << false << QString();
    }
    void readsValue()
    {
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, found);
        QFETCH(QString, expected);

        test::storeValue(m_hive, kKey, kValue, type, data);
        // Neither empty nor equal to any stored text, so it shows whether GetKeyValue replaced,
        // emptied or kept the variable.
        QString keyVal = QStringLiteral("caller's text");
        QCOMPARE(ui::GetKeyValue(m_hive, platform::kLocalMachine, kKey, kValue, keyVal), found);
        QCOMPARE(keyVal, expected);
        // Holds for every row: the key is closed again whether the value was converted, left alone
        // or too large.
        QCOMPARE(m_hive.openKeyCount(), 0);
    }

    void missingKeyOrValueEmptiesTheText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("missing key") << QStringLiteral("SOFTWARE\\Nobody") << kValue;
        QTest::newRow("missing value") << kKey << QStringLiteral("Other");
        // PATH exists only in the deeper key, and a lookup in its parent must not find it there.
        QTest::newRow("parent of the key only") << QStringLiteral("SOFTWARE\\Microsoft") << kValue;
    }
    void missingKeyOrValueEmptiesTheText()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        m_hive.setText(platform::kLocalMachine, kKeyName, kValueName, platform::kRegSz, "x");

        QString keyVal = QStringLiteral("caller's text");
        QVERIFY(!ui::GetKeyValue(m_hive, platform::kLocalMachine, key, value, keyVal));
        QVERIFY(keyVal.isEmpty());
        QCOMPARE(m_hive.openKeyCount(), 0);
    }

    void namesCompareWithoutCase()
    {
        m_hive.setText(platform::kLocalMachine, kKeyName, kValueName, platform::kRegSz, "x");
        QString keyVal;
        QVERIFY(ui::GetKeyValue(m_hive, platform::kLocalMachine,
                                QStringLiteral("software\\microsoft\\shared tools\\msinfo"),
                                QStringLiteral("Path"), keyVal));
        QCOMPARE(keyVal, QStringLiteral("x"));
    }

    // 1024 bytes fill the buffer exactly, so unlike the 1025-byte row the read succeeds, but no
    // cleared byte is left to act as the terminating NUL. That case raises an error instead of
    // returning false, and callers have to handle it separately.
    void fullBufferWithoutNulRaisesAfterClosingTheKey()
    {
        test::storeValue(m_hive, kKey, kValue, platform::kRegSz, QByteArray(1024, 'a'));
        QString keyVal = QStringLiteral("caller's text");
        QVERIFY_THROWS_EXCEPTION(
            ui::RegistryValueError,
            ui::GetKeyValue(m_hive, platform::kLocalMachine, kKey, kValue, keyVal));
        QCOMPARE(m_hive.openKeyCount(), 0);
        // A DWORD of that size has no NUL to cut at either.
        test::storeValue(m_hive, kKey, kValue, platform::kRegDword, QByteArray(1024, '\x01'));
        QVERIFY_THROWS_EXCEPTION(
            ui::RegistryValueError,
            ui::GetKeyValue(m_hive, platform::kLocalMachine, kKey, kValue, keyVal));
        QCOMPARE(m_hive.openKeyCount(), 0);
    }

    // The hive can only be read, as HKEY_LOCAL_MACHINE is for a standard user: asking for
    // write rights is refused, and GetKeyValue asks for none.
    void hiveRefusesWriteAccess()
    {
        // The key must exist, or the refusal below could be taken for a missing key.
        m_hive.addKey(platform::kLocalMachine, kKeyName);
        platform::RegistryKey key = 0;
        QCOMPARE(m_hive.openKey(platform::kLocalMachine, kKeyName, 0, 0x2003F, &key),
                 platform::kRegistryAccessDenied);
        QCOMPARE(m_hive.openKey(platform::kLocalMachine, kKeyName, 0, platform::kKeyRead, &key),
                 platform::kRegistrySuccess);
        QCOMPARE(m_hive.closeKey(key), platform::kRegistrySuccess);
        // A handle is good for one close; the second is reported as invalid, so a double close
        // does not go unnoticed.
        QCOMPARE(m_hive.closeKey(key), platform::kRegistryInvalidHandle);
    }

    // setValue stores the six bytes of "abcdef" as given. A buffer of 4 is too small, so the query
    // reports more data, sets size to the needed 6, still gives the type and leaves the buffer
    // untouched.
    void hiveReportsMoreDataAndTheSizeNeeded()
    {
        m_hive.setValue(platform::kLocalMachine, kKeyName, kValueName, platform::kRegSz, "abcdef");
        platform::RegistryKey key = 0;
        QCOMPARE(m_hive.openKey(platform::kLocalMachine, kKeyName, 0, platform::kKeyRead, &key),
                 platform::kRegistrySuccess);
        unsigned char buffer[4] = {0, 0, 0, 0};
        std::uint32_t size = sizeof buffer;
        std::uint32_t type = 0;
        QCOMPARE(m_hive.queryValue(key, kValueName, &type, buffer, &size),
                 platform::kRegistryMoreData);
        QCOMPARE(size, 6u);
        QCOMPARE(type, platform::kRegSz);
        QCOMPARE(buffer[0], 0);
        // With no buffer the query only asks for the size. That counts as success, not as more
        // data, even though size starts at 0.
        size = 0;
        QCOMPARE(m_hive.queryValue(key, kValueName, nullptr, nullptr, &size),
                 platform::kRegistrySuccess);
        QCOMPARE(size, 6u);
        m_hive.closeKey(key);
    }

    // Off Windows the lookup ends like a missing key, with false and an emptied text, so callers
    // need no platform case of their own.
    void programRegistryIsEmptyOffWindows()
    {
        if (UTAHAKO_TEST_WINDOWS) {
            QSKIP("Windows has a registry of its own");
        }
        QString keyVal = QStringLiteral("caller's text");
        QVERIFY(!ui::GetKeyValue(platform::systemRegistry(), platform::kLocalMachine, kKey, kValue,
                                 keyVal));
        QVERIFY(keyVal.isEmpty());
    }
};

// Returns the number of failed tests.
int utahako::test::runGetKeyValueTests(int argc, char** argv)
{
    GetKeyValueTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "get_key_value_test.moc"
