#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "platform/settings_store.h"

using utahako::platform::SettingsStore;

namespace {

// The command ends with 0 when the user's id is 0, and std::system passes that on as 0. It starts
// a shell, so it is asked just for the cases that need root.
bool isRoot()
{
    return std::system("test \"$(id -u)\" = 0") == 0;
}

const QString kApplication = QStringLiteral("ウタハコ");
const QString kSection = QStringLiteral("Settings");

class SettingsStoreTest : public ::testing::Test
{
protected:
    // QTemporaryDir reports a failure through isValid and does not throw. A failed ASSERT here
    // keeps the test's body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Puts the text in byte for byte, without QSettings in between. The folder is made first
    // because QFile does not create one, and the file is closed when the helper returns, so a read
    // afterwards sees the whole text.
    void writeIni(const QByteArray& text)
    {
        const QString path = m_store.iniFilePath(kApplication);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Must stay above m_store: members are built in the order of declaration, and the store takes
    // this folder's path.
    QTemporaryDir m_folder;
    const SettingsStore m_store{m_folder.path()};
};

TEST_F(SettingsStoreTest, AbsentApplicationSectionOrKeyGiveTheDefault)
{
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");

    // The same key in another section must not answer for the one asked for.
    ASSERT_TRUE(m_store.save(kApplication, "Other", "MainLeft", "5"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");

    ASSERT_TRUE(m_store.save(kApplication, kSection, "MainTop", "7"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");
    // Another application has its own file, so the MainTop saved above is not found there.
    EXPECT_EQ(m_store.read("他のアプリ", kSection, "MainTop", "x"), "x");
}

TEST_F(SettingsStoreTest, SavedTextComesBackUnchanged)
{
    // Texts an INI file could take for something else: lists, variants, spaces, other scripts.
    const QString texts[] = {"1000", "-120",        "1012,5", "1,2,3",          " 900 ",
                             "",     "@Variant(1)", "a=b;c",  "ウタハコ\tです", "\"quoted\""};
    for (const QString& text : texts) {
        // One key serves for the whole list, so a save must also replace the text before it. The
        // default "(absent)" is not in the list, which keeps a lost value from passing as the
        // empty text.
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
    // Spaces after the equals sign of a hand-written line are dropped, whereas a saved " 900 "
    // keeps its own.
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "600");
    // The key is there with nothing behind it, so the answer is the empty text and not the
    // default.
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainWidth", "1000"), "");
}

TEST_F(SettingsStoreTest, SaveReportsAStoreThatCannotBeWritten)
{
    // A plain file where the application's folder should be.
    QFile blocker(QDir(m_folder.path()).filePath(kApplication));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // It is the file's existence that stands in the way, not an open handle.
    blocker.close();
    EXPECT_FALSE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1000");
}

TEST_F(SettingsStoreTest, StrayLinesKeepEveryValueAndSavesSucceed)
{
    // The stray line has no equals sign and stands before the first section; the four values after
    // it must still be found.
    writeIni("justtext\n[Settings]\nMainLeft=1\nMainTop=2\nMainWidth=3\nMainHeight=4\n");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "1");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainHeight", "1000"), "4");
    // The first save rewrites the file without the stray line; it is no failure.
    EXPECT_TRUE(m_store.save(kApplication, kSection, "MainLeft", "15"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainLeft", "1000"), "15");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "2");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainWidth", "1000"), "3");
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainHeight", "1000"), "4");
    // This save works on the file as the first one rewrote it.
    EXPECT_TRUE(m_store.save(kApplication, kSection, "MainTop", "30"));
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "30");
}

// What can stand where the settings file should be, made by a shell command with {} for its
// path (a folder is made without one); none of it is a settings file.
struct NotAFile
{
    const char* name;
    // Null for the plain folder, which the test makes through QDir. The {} may occur more than
    // once, as in the links, which first make their target beside the path.
    const char* make;
    bool posixOnly;
    // Making a device node needs root, so for other users the case is skipped rather than failed.
    bool rootOnly;

    friend void PrintTo(const NotAFile& thing, std::ostream* out) { *out << thing.name; }
};

class SettingsFileKinds : public SettingsStoreTest, public ::testing::WithParamInterface<NotAFile>
{
};

// Looks at a link itself and not at its target, so a link replaced by a regular file shows as a
// change. With the error code passed in, a missing path gives a file type of its own instead of an
// exception.
std::filesystem::file_type kindOf(const QString& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path.toStdU16String(), error).type();
}

TEST_P(SettingsFileKinds, AreNeitherReadNorWritten)
{
    const NotAFile& thing = GetParam();
    // The order matters: on Windows a posixOnly case is settled before isRoot would start a shell.
    if ((thing.posixOnly && UTAHAKO_TEST_WINDOWS) || (thing.rootOnly && !isRoot())) {
        GTEST_SKIP() << "not on this system";
    }
    const QString path = m_store.iniFilePath(kApplication);
    // Makes just the parent folder; the path itself must stay free for the command.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    if (thing.make) {
        // The quotes keep the shell from splitting the path at spaces: "mkfifo {}" becomes mkfifo
        // '<path>'.
        std::string quoted(1, '\'');
        quoted.append(path.toStdString()).push_back('\'');
        const std::string make = thing.make;
        std::string command;
        // The step is left out of the loop's head because {} moves on by two characters and
        // anything else by one. The scan runs over make and not over command, so an inserted path
        // is not searched again.
        for (std::size_t i = 0; i < make.size();) {
            if (make.compare(i, 2, "{}") == 0) {
                command += quoted;
                i += 2;
            } else {
                command += make[i++];
            }
        }
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    } else {
        ASSERT_TRUE(QDir().mkpath(path));
    }
    const auto before = kindOf(path);

    // A FIFO nobody writes to would hold the read for good: it must come back at once.
    auto read = std::make_shared<std::promise<QString>>();
    std::future<QString> answer = read->get_future();
    // A detached thread with its own share of the promise, because the future of std::async would
    // wait in its destructor for a read that hangs. The share keeps the promise alive for as long
    // as the thread needs it.
    std::thread([this, read] {
        read->set_value(m_store.read(kApplication, kSection, "MainLeft", "1000"));
    }).detach();
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "reading the settings waits on " << thing.name;
        // The stuck thread still uses m_store, so the fixture must not be destroyed under it.
        // _Exit ends the process without running destructors.
        std::_Exit(1);
    }
    // The value is set after read has returned, so from here on the thread no longer uses m_store.
    EXPECT_EQ(answer.get(), "1000");
    EXPECT_FALSE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    EXPECT_EQ(kindOf(path), before) << "the save replaced the " << thing.name;
}

INSTANTIATE_TEST_SUITE_P(
    Things, SettingsFileKinds,
    ::testing::Values(
        NotAFile{"folder", nullptr, false, false}, NotAFile{"FIFO", "mkfifo {}", true, false},
        NotAFile{
            "socket",
            "python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' {}",
            true, false},
        NotAFile{"device", "mknod {} c 1 3", true, true},
        NotAFile{"link to a device", "mknod {}.node c 1 3 && ln -s \"$(basename {}).node\" {}",
                 true, true},
        NotAFile{"link to a FIFO", "mkfifo {}.fifo && ln -s \"$(basename {}).fifo\" {}", true,
                 false},
        NotAFile{"link to nothing", "ln -s nowhere.ini {}", true, false}),
    [](const ::testing::TestParamInfo<NotAFile>& info) {
        // GoogleTest takes letters, digits and underscores in a case's name: "link to a FIFO"
        // becomes link_to_a_FIFO.
        std::string name = info.param.name;
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for negative values other than EOF,
            // which a plain char may hold.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST_F(SettingsStoreTest, AFileOverOneMebibyteIsNeitherReadNorWritten)
{
    // MainTop stands before the long value, so a reader that merely stopped at the limit would
    // still find 600; the default shows that the whole file is refused. The 1048576 digits and the
    // text around them put it just over the limit.
    QByteArray text = "[Settings]\nMainTop=600\nMainLeft=";
    text.append(QByteArray(1024 * 1024, '1'));
    text.append("\n");
    writeIni(text);
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "1000");
    EXPECT_FALSE(m_store.save(kApplication, kSection, "MainTop", "900"));
    QFile file(m_store.iniFilePath(kApplication));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A refused save must leave the file as it was, byte for byte.
    EXPECT_EQ(file.readAll(), text);
}

TEST_F(SettingsStoreTest, ALinkToARegularFileIsFollowed)
{
    if (UTAHAKO_TEST_WINDOWS) {
        GTEST_SKIP() << "links need privileges on Windows";
    }
    const QString path = m_store.iniFilePath(kApplication);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QString target = QDir(m_folder.path()).filePath("dotfiles.ini");
    {
        // The block closes the file, so its text is written out before the store reads it through
        // the link.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nMainTop=600\n");
    }
    std::filesystem::create_symlink(target.toStdU16String(), path.toStdU16String());
    EXPECT_EQ(m_store.read(kApplication, kSection, "MainTop", "1000"), "600");
    EXPECT_TRUE(m_store.save(kApplication, kSection, "MainLeft", "900"));
    // The save must write through the link to its target, not put a new file in the link's place.
    EXPECT_EQ(kindOf(path), std::filesystem::file_type::symlink);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Read from the target directly: the new key has arrived there and the old one is kept.
    EXPECT_TRUE(text.contains("MainLeft=900")) << text.toStdString();
    EXPECT_TRUE(text.contains("MainTop=600")) << text.toStdString();
}

TEST(SettingsStoreLocation, DefaultsToTheUsersConfigurationFolder)
{
    // With no folder given, the store picks the place itself. The test asks for the path and saves
    // nothing, so it does not write to the user's own settings.
    const QString path = SettingsStore().iniFilePath(kApplication);
    EXPECT_TRUE(path.endsWith("/ウタハコ/ウタハコ.ini")) << path.toStdString();
    EXPECT_FALSE(path.startsWith("ウタハコ")) << "a relative path: " << path.toStdString();
}

// Sets an environment variable, or unsets it for a null value, until the object ends.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// XDG_CONFIG_HOME counts only when absolute, else $HOME/.config; with neither nothing is written,
// neither under the working folder nor at the root, and saving says it failed.
TEST(SettingsStoreLocation, FollowsTheXdgRulesForHomeAndConfigHome)
{
    if (UTAHAKO_TEST_WINDOWS) {
        GTEST_SKIP() << "the registry holds the settings on Windows";
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = QStringLiteral("/ウタハコ/ウタハコ.ini");
    struct Case
    {
        const char* home;
        const char* configHome;
        QString expected;
    };
    const QByteArray homePath = home.path().toUtf8();
    const QByteArray configPath = (home.path() + "/cfg").toUtf8();
    const Case cases[] = {
        {homePath.constData(), nullptr, home.path() + "/.config" + file},
        {homePath.constData(), "relative/cfg", home.path() + "/.config" + file},
        {homePath.constData(), configPath.constData(), home.path() + "/cfg" + file},
        {nullptr, configPath.constData(), home.path() + "/cfg" + file},
        {nullptr, nullptr, QString()},
        {nullptr, "relative/cfg", QString()},
        {"relative-home", nullptr, QString()},
    };
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    for (const Case& one : cases) {
        const ScopedEnvironment homeSet("HOME", one.home);
        const ScopedEnvironment configSet("XDG_CONFIG_HOME", one.configHome);
        const SettingsStore store;
        EXPECT_EQ(store.iniFilePath(kApplication), one.expected)
            << (one.home ? one.home : "no HOME") << ", "
            << (one.configHome ? one.configHome : "no XDG_CONFIG_HOME");
        if (one.expected.isEmpty()) {
            EXPECT_FALSE(store.save(kApplication, kSection, "MainLeft", "5"));
            EXPECT_EQ(store.read(kApplication, kSection, "MainLeft", "1000"), "1000");
        }
    }
    QDir::setCurrent(before);
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/relative"));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/relative-home"));
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the tests and alive until they are over. It keeps references to argc and
    // argv, which must outlive it, as main's own parameters do.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
