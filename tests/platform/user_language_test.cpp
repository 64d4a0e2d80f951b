#include <gtest/gtest.h>
#include <string>

#include "cli/run_cli.h"
#include "platform/user_language.h"

namespace utahako::platform {
namespace {

TEST(UserLanguage, LanguageOfALocaleName)
{
    struct Case
    {
        const char* locale;
        const char* language;
    };
    for (const Case c : {Case{"en_US.UTF-8", "en"},
                         {"ja_JP.UTF-8", "ja"},
                         {"EN", "en"},
                         {"de", "de"},
                         {"pt-BR", "pt"},
                         {"en@euro", "en"},
                         {"C", ""},
                         {"C.UTF-8", ""},
                         {"POSIX", ""},
                         {"", ""}}) {
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
    }
}

// The program's own choice comes before the system's, on both systems.
TEST(UserLanguage, UtahakoLanguageChoosesFirst)
{
    if (UTAHAKO_TEST_WINDOWS) {
        // The C runtime keeps its own copy of the environment, which SetEnvironmentVariableW
        // does not reach; Cli.SpeaksTheUsersLanguage sets it for a program it starts.
        GTEST_SKIP() << "the variable is read from the C runtime's copy of the environment";
    }
    test::setEnvironment("UTAHAKO_LANGUAGE", "en");
    EXPECT_EQ(userLanguage(), "en");
    test::setEnvironment("UTAHAKO_LANGUAGE", "ja_JP");
    EXPECT_EQ(userLanguage(), "ja");
    test::setEnvironment("UTAHAKO_LANGUAGE", "");
    EXPECT_EQ(userLanguage(), systemLanguage());
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set names the language of messages.
TEST(UserLanguage, PosixReadsTheLocaleOfMessages)
{
    if (UTAHAKO_TEST_WINDOWS) {
        GTEST_SKIP() << "Windows gives the user's interface language";
    }
    struct Case
    {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    for (const Case c : {Case{"", "", "en_US.UTF-8", "en"},
                         {"", "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
                         {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
                         {"C", "", "en_US.UTF-8", ""},
                         {"", "", "", ""}}) {
        test::setEnvironment("LC_ALL", c.all);
        test::setEnvironment("LC_MESSAGES", c.messages);
        test::setEnvironment("LANG", c.lang);
        EXPECT_EQ(systemLanguage(), c.language) << c.all << "|" << c.messages << "|" << c.lang;
    }
}

} // namespace
} // namespace utahako::platform
