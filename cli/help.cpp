/*
 * Builds the two help texts from translated messages, filling in limits and defaults from the
 * constants the program itself uses. The poem help starts with a list drawn from the command
 * table, whose entries in turn point back to poemHelp and buildHelp. What is said about MeCab
 * depends on whether this build contains it.
 */
#include "cli/help.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "builder/build.h"
#include "builder/chain_builder.h"
#include "builder/mecab_segmenter.h"
#include "builder/verse_form.h"
#include "cli/build_availability.h"
#include "cli/commands.h"
#include "cli/language.h"
#include "cli/output.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "platform/installed_files.h"
#include "platform/phrase_folder.h"
#include "text/file_read.h"

namespace utahako::cli {
namespace {

// The columns a text takes on a terminal: a Japanese character takes two.
std::size_t columns(std::string_view text)
{
    // Counts by lead byte: ASCII adds one, a byte from 0xC0 up adds two, and continuation bytes
    // (0x80 to 0xBF) add nothing. "a詩" is four bytes but three columns. Any character outside
    // ASCII counts as two, even a narrow one such as "é".
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++count;
        } else if (byte >= 0xC0) {
            count += 2;
        }
    }
    return count;
}

// One line a command, its summary in a column of its own.
std::string commandList()
{
    constexpr std::size_t kGap = 5;
    // The widest synopsis must be known before the first line is written, hence two passes over
    // the table.
    std::size_t width = 0;
    for (const Command& command : commands()) {
        width = std::max(width, columns(say(command.synopsis)));
    }
    std::string text = say(MessageId::CliUsageHeading) + "\n";
    for (const Command& command : commands()) {
        const std::string synopsis = say(command.synopsis);
        text += "  " + std::string(kProgram) + " " + synopsis;
        // Pads by columns, not bytes, or Japanese synopses would push their summaries out of line.
        // With a widest synopsis of 30, one of 12 gets 30 + 5 - 12 = 23 spaces. The subtraction
        // cannot wrap below zero, since width is the maximum of the same measure.
        text += std::string(width + kGap - columns(synopsis), ' ');
        text += say(command.summary) + "\n";
        if (command.needsMecab && !builder::mecabBuiltIn()) {
            text += say(MessageId::CliCommandNeedsMecab, {std::string(command.name)}) + "\n";
        }
    }
    return text;
}

std::string value(std::string_view text)
{
    return std::string(text);
}

} // namespace

std::string poemHelp()
{
    // The bounds and defaults are the generator's, so that the text cannot drift from them.
    std::string text = commandList();
    text += say(MessageId::CliPoemOptionsHead);
    text +=
        say(MessageId::CliOptionBreadth, {std::to_string(kMinBreadth), std::to_string(kMaxBreadth),
                                          std::to_string(kDefaultBreadth)});
    text += say(MessageId::CliOptionRows, {value(kDefaultRows)});
    text += say(MessageId::CliOptionMin, {value(kDefaultMinWords)});
    text += say(MessageId::CliOptionMax, {value(kDefaultMaxWords)});
    std::string named;
    for (const builder::NamedForm& form : builder::kNamedForms) {
        // The list is empty only before the first form, so separators stand between forms and not
        // at either end.
        named += named.empty() ? "" : say(MessageId::CliListSeparator);
        named += std::string(form.name) + " (" + builder::formText(form.mora) + ")";
    }
    text += say(MessageId::CliOptionForm, {named});
    if (!builder::mecabBuiltIn()) {
        text += say(MessageId::CliOptionFormNoMecab);
    }
    text += say(MessageId::CliOptionStart);
    // The places as this system names them, for this user.
    const std::filesystem::path folder = userPhraseFolder();
    const std::optional<std::filesystem::path> bundled = bundledPhraseFile();
    // An empty folder means no home folder was found; joining it anyway would show a bare
    // "phrase_m" as if it were a full path.
    text += say(MessageId::CliPoemOptionsTail,
                {folder.empty() ? say(MessageId::CliNoHomeFolder) : utf8Path(folder / "phrase_m"),
                 bundled ? utf8Path(*bundled) : say(MessageId::CliNotInstalled)});
    text += say(MessageId::CliFormNotes, {std::to_string(kMaxVerseDraws)});
    text += say(MessageId::CliCheckNotes);
    return text;
}

std::string buildHelp()
{
    // Stays empty when MeCab is built in, so it can be joined in unconditionally between the usage
    // line and the rest.
    const std::string missing = builder::mecabBuiltIn()
                                    ? std::string()
                                    : say(MessageId::CliBuildNeedsMecab, {say(mecabBuildAdvice())});
    // The input limit is shown in whole MiB; the integer division drops any remainder, so 1.5 MiB
    // would read as 1.
    return say(MessageId::CliBuildUsage) + missing +
           say(MessageId::CliBuildHelp, {std::to_string(builder::ChainBuilder::kWeightCap),
                                         std::to_string(builder::ChainBuilder::kSharedSuccessors),
                                         std::to_string(PhraseTable::kSlotCount),
                                         std::to_string(builder::kMaxInputBytes / (1024 * 1024))});
}

} // namespace utahako::cli
