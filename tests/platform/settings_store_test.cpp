#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "platform/settings_store.h"

using utahako::platform::SettingsStore;

namespace {

const QString kApplication = QStringLiteral("ウタハコ");
const QString kSection = QStringLiteral("Settings");

class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    void writeIni(const QByteArray& text)
    {
        const QString path = m_store.iniFilePath(kApplication);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_folder;
    const SettingsStore m_store{m_folder.path()};
};

TEST_F(SettingsStoreTest, AbsentApplicationSectionOrKeyGiveTheDefault)
{
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");

    ASSERT_TRUE(m_store.save(kApplication, "Other", "MainLeft", "5"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");

    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainTop", "7"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");
    EXPECT_EQ(m_store.read("他のアプリ", kSection, "MainTop", "x"), "x");
}

TEST_F(SettingsStoreTest, SavedTextComesBackUnchanged)
{
    // Texts an INI file could take for something else: lists, variants, spaces, other scripts.
    const QString texts[] = {"1000", "-120",        "1012,5", "1,2,3",          " 900 ",
                             "",     "@Variant(1)", "a=b;c",  "ウタハコ\tです", "\"quoted\""};
    for (const QString& text : texts) {
        ASSERT_TRUE(m_store.save(kApplication, kSection, "Value", text));
        EXPECT_EQ(m_store.read(kApplication, kSection, "Value", "(absent)"), text)
            << text.toStdString();
    }
}

TEST_F(SettingsStoreTest, SaveOverwritesAndKeepsTheOtherKeys)
{
    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainTop", "600"));
    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainLeft", "-15"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "-15");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "600");
}

TEST_F(SettingsStoreTest, OneFilePerApplicationInItsOwnFolder)
{
    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    const QString expected = QDir(m_folder.path()).filePath("ウタハコ/ウタハコ.ini");
    EXPECT_EQ(m_store.iniFilePath(kApplication), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
}

TEST_F(SettingsStoreTest, ReadsHandEditedValues)
{
    // An unquoted comma makes QSettings see a list; the text is what the user wrote.
    writeIni("[Settings]\nMainLeft=1012,5\nMainTop=  600\nMainWidth=\n");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1012,5");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "600");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainWidth", "1000"), "");
}

TEST_F(SettingsStoreTest, SaveReportsAStoreThatCannotBeWritten)
{
    // A plain file where the application's folder should be.
    QFile blocker(QDir(m_folder.path()).filePath(kApplication));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");
}

TEST(SettingsStoreLocation, DefaultsToTheUsersConfigurationFolder)
{
    const QString path = SettingsStore().iniFilePath(kApplication);
    EXPECT_TRUE(path.endsWith("/ウタハコ/ウタハコ.ini")) << path.toStdString();
    EXPECT_FALSE(path.startsWith("ウタハコ")) << "a relative path: " << path.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
