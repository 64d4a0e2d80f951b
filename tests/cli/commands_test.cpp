/*
 * Keeps the command line's descriptions of itself in step. The tables from commands() and
 * kNamedForms are the reference, and the text of poemHelp(), the verse form parser and the
 * documents on disk are compared with them. The tests share no state and can run in any order, but
 * the last one reads its files under UTAHAKO_SOURCE_DIR.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "builder/verse_form.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/language.h"

namespace utahako::cli {
namespace {

TEST(Commands, HelpListsEveryCommand)
{
    const std::string help = poemHelp();
    std::set<std::string_view> names;
    for (const Command& command : commands()) {
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        const std::string synopsis = say(command.synopsis);
        const std::string summary = say(command.summary);
        // The newline ties the match to the start of a help line, and the closing space stops a
        // synopsis from matching as the mere beginning of a longer one.
        const std::string line = "\n  utahako-cli " + synopsis + " ";
        const std::size_t at = help.find(line);
        ASSERT_NE(at, std::string::npos) << synopsis;
        // Skips the padding after the synopsis, however wide, so realigning the help's columns
        // doesn't break the test.
        EXPECT_EQ(help.substr(help.find_first_not_of(' ', at + line.size()), summary.size()),
                  summary);
        // The command with the empty name has no word for its synopsis to start with.
        EXPECT_TRUE(command.name.empty() || synopsis.starts_with(command.name));
    }
    EXPECT_TRUE(names.contains("")) << "no command for the poems";
}

TEST(Commands, NamedFormsReadAndAreInTheHelp)
{
    const std::string help = poemHelp();
    for (const builder::NamedForm& form : builder::kNamedForms) {
        const std::vector<std::size_t> mora(form.mora.begin(), form.mora.end());
        EXPECT_EQ(builder::parseVerseForm(form.name), mora) << form.name;
        EXPECT_EQ(builder::parseVerseForm(form.japanese), mora) << form.name;
        // Round trip: the mora counts written out as text, such as 5-7-5, must parse back to the
        // same counts.
        EXPECT_EQ(builder::parseVerseForm(builder::formText(form.mora)), mora) << form.name;
        EXPECT_NE(help.find(std::string(form.name) + " (" + builder::formText(form.mora) + ")"),
                  std::string::npos)
            << form.name;
    }
    EXPECT_EQ(builder::formText(builder::kHaikuMora), "5-7-5");
}

// The rows of --form in the README's two halves and the guides name the forms the program reads,
// all of them and no other.
TEST(Commands, DocumentsNameTheFormsTheProgramReads)
{
    std::set<std::string> names;
    for (const builder::NamedForm& form : builder::kNamedForms) {
        names.insert(std::string(form.name));
    }
    for (const char* document :
         {"README.md", "docs/guide/guide.ja.txt", "docs/guide/guide.en.txt"}) {
        std::ifstream file(std::string(UTAHAKO_SOURCE_DIR) + "/" + document);
        ASSERT_TRUE(file) << document;
        std::string line;
        int rows = 0;
        while (std::getline(file, line)) {
            if (!line.starts_with("| `--form ") && !line.starts_with("| `--form` ")) {
                continue;
            }
            ++rows;
            // The names in backquotes after the option's own cell, counts such as `7-7` aside.
            std::set<std::string> given;
            // Starting at 1 passes the row's opening bar and finds the one that ends the option's
            // cell, so `--form` itself is not collected.
            std::size_t at = line.find('|', 1);
            while ((at = line.find('`', at)) != std::string::npos) {
                const std::size_t end = line.find('`', at + 1);
                const std::string word = line.substr(at + 1, end - at - 1);
                if (word.find_first_of("0123456789") == std::string::npos) {
                    given.insert(word);
                }
                at = end + 1;
            }
            EXPECT_EQ(given, names) << document << ": " << line;
        }
        // Without this, a document whose rows were removed or reworded would pass with nothing
        // compared.
        EXPECT_GT(rows, 0) << document;
    }
}

} // namespace
} // namespace utahako::cli
