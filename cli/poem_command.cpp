/*
 * Makes poems from a phrase file and writes them as plain text or as one HTML page. runPoemCommand
 * parses the arguments into Options, sets the output encoding, and answers help and version before
 * generate picks the phrase file, the readers and the random source. The phrases are loaded once
 * into RunPhrases and one random source serves all the poems, so a seed fixes the whole series and
 * not just its first poem. Bad values leave as UsageError, --form without MeCab as CommandFailure,
 * and failed writes come back from finishOutput as the exit status.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/mecab_segmenter.h"
#include "builder/mora.h"
#include "builder/verse_form.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/html_page.h"
#include "cli/language.h"
#include "cli/output.h"
#include "cli/phrase_file_location.h"
#include "cli/usage_error.h"
#include "generator/number.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "text/file_read.h"
#include "utahako/version.h"

namespace utahako::cli {
namespace {

enum class Format
{
    Text,
    Html,
};

struct Options
{
    // Stays empty without -f, which generate takes as the sign to ask defaultPhraseFile.
    std::filesystem::path phraseFile;
    PoemParameters parameters;
    // Without a value, text poems use ClockRandomSource and a page gets a seed from drawSeed.
    std::optional<std::uint64_t> seed;
    std::uint64_t count = 1;
    std::optional<std::vector<std::size_t>> form; // mora of each line
    std::optional<std::string> start;
    // Kept apart from parameters.rows, which cannot tell a row count given by the user from the
    // default; parseOptions needs to know, to refuse --rows beside --form.
    bool rowsGiven = false;
    bool crlf = false;
    OutputEncoding encoding = defaultOutputEncoding();
    Format format = Format::Text;
    bool help = false;
    bool version = false;
};

// The ids that travel through the argument reader and are cast back for apply. A new option needs
// a value here, a row in kOptions and a case in apply.
enum PoemOption
{
    Help,
    Version,
    Crlf,
    Phrases,
    Breadth,
    Rows,
    Min,
    Max,
    Seed,
    Count,
    Encoding,
    OutputFormat,
    Form,
    Start,
};

// Each row gives the id, the short name, the long name and whether the option takes a value.
constexpr OptionSpec kOptions[] = {
    {Help, "-h", "--help", false},      {Version, "-V", "--version", false},
    {Crlf, "", "--crlf", false},        {Phrases, "-f", "--phrases", true},
    {Breadth, "-b", "--breadth", true}, {Rows, "-r", "--rows", true},
    {Min, "", "--min", true},           {Max, "", "--max", true},
    {Seed, "-s", "--seed", true},       {Count, "-n", "--count", true},
    {Encoding, "", "--encoding", true}, {OutputFormat, "", "--format", true},
    {Form, "", "--form", true},         {Start, "", "--start", true},
};

constexpr ArgumentSyntax kSyntax = {.attachedLong = true, .attachedShort = true};

// A whole number as the window's boxes read one (full-width digits too), without a fraction.
template <typename Int> std::optional<Int> parseWhole(std::string_view given)
{
    const std::string text = numberAsAscii(given);
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so only the
    // comparison with the end refuses "12a". A number too large for Int fails through ec, and so
    // does a minus sign when Int is unsigned.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int parseBreadth(std::string_view text)
{
    const auto breadth = parseWhole<int>(text);
    if (!breadth || *breadth < kMinBreadth || *breadth > kMaxBreadth) {
        throw UsageError{
            say(MessageId::CliBreadthOutOfRange,
                {std::string(text), std::to_string(kMinBreadth), std::to_string(kMaxBreadth)})};
    }
    return *breadth;
}

std::uint64_t parseSeed(std::string_view text)
{
    const auto seed = parseWhole<std::uint64_t>(text);
    // Any number that fits 64 bits is a seed, 0 included.
    if (!seed) {
        throw UsageError{say(MessageId::CliSeedInvalid, {std::string(text)})};
    }
    return *seed;
}

std::uint64_t parseCount(std::string_view text)
{
    const auto count = parseWhole<std::uint64_t>(text);
    // Zero is refused, which lets generatePage write its first poem without looking at the count.
    if (!count || *count == 0) {
        throw UsageError{say(MessageId::CliCountInvalid, {std::string(text)})};
    }
    return *count;
}

OutputEncoding parseEncoding(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        // Only ASCII letters are lowered, whatever the locale, so "UTF-8" and "Cp932" both match
        // below.
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (name == "utf-8" || name == "utf8") {
        return OutputEncoding::Utf8;
    }
    if (name == "cp932") {
        return OutputEncoding::Cp932;
    }
    throw UsageError{say(MessageId::CliEncodingInvalid, {std::string(text)})};
}

Format parseFormat(std::string_view text)
{
    // Compared as typed, unlike the encoding: "HTML" is refused.
    if (text == "text") {
        return Format::Text;
    }
    if (text == "html") {
        return Format::Html;
    }
    throw UsageError{say(MessageId::CliFormatInvalid, {std::string(text)})};
}

std::vector<std::size_t> parseForm(std::string_view text)
{
    auto form = builder::parseVerseForm(text);
    if (!form) {
        // The message lists what kNamedForms holds, so a form added there shows up without a
        // change here.
        std::string named;
        for (const builder::NamedForm& form : builder::kNamedForms) {
            named += named.empty() ? "" : say(MessageId::CliListSeparator);
            named += form.name;
        }
        throw UsageError{say(MessageId::CliFormInvalid,
                             {std::string(text), named, std::to_string(builder::kMaxFormMora)})};
    }
    return std::move(*form);
}

std::string parseStart(std::string_view text)
{
    // An empty start would reach the generator as the same empty string generate passes when no
    // --start was given, so the option would seem to be ignored.
    if (text.empty()) {
        throw UsageError{say(MessageId::CliStartEmpty)};
    }
    return std::string(text);
}

// Stores one option. A repeated option overwrites the earlier one, so the last wins, and a bad
// value throws from its parser before anything is stored. The row and word limits are kept as
// typed and not checked here.
void apply(Options& options, PoemOption option, std::string_view value)
{
    switch (option) {
    case Help:
        options.help = true;
        break;
    case Version:
        options.version = true;
        break;
    case Crlf:
        options.crlf = true;
        break;
    case Phrases:
        options.phraseFile = pathFromUtf8(value);
        break;
    case Breadth:
        options.parameters.breadth = parseBreadth(value);
        break;
    case Rows:
        options.parameters.rows = value;
        options.rowsGiven = true;
        break;
    case Min:
        options.parameters.minWords = value;
        break;
    case Max:
        options.parameters.maxWords = value;
        break;
    case Seed:
        options.seed = parseSeed(value);
        break;
    case Count:
        options.count = parseCount(value);
        break;
    case Encoding:
        options.encoding = parseEncoding(value);
        break;
    case OutputFormat:
        options.format = parseFormat(value);
        break;
    case Form:
        options.form = parseForm(value);
        break;
    case Start:
        options.start = parseStart(value);
        break;
    }
}

Options parseOptions(Arguments arguments)
{
    Options options;
    ArgumentReader reader(arguments, kOptions, kSyntax);
    while (const std::optional<Argument> argument = reader.next()) {
        switch (argument->kind) {
        case Argument::Kind::Option:
            apply(options, static_cast<PoemOption>(argument->option->id), argument->value);
            break;
        case Argument::Kind::MissingValue:
        case Argument::Kind::ValueNotTaken:
        case Argument::Kind::Unknown:
        case Argument::Kind::Operand:
            // Never returns, so these cases cannot run on into another turn of the loop.
            refuseArgument(*argument);
        }
    }
    // Checked after the loop, so that the two options are refused together in whichever order they
    // came.
    if (options.form && options.rowsGiven) {
        throw UsageError{say(MessageId::CliFormWithRows)};
    }
    return options;
}

// The poem's line ends are the only CRs in it: a phrase never holds one.
void toLineFeeds(std::string& text)
{
    // Compacts the text in place: out never runs ahead of in, so nothing is overwritten before it
    // is read. "ab\r\ncd" goes from 6 bytes to 5, and a CR without an LF after it stays.
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') {
            continue;
        }
        text[out++] = text[in];
    }
    text.resize(out);
}

// A page is kept and shared, so it is always made from a seed it can name: the same options and
// seed make it again. Nine digits at most, short enough to type back.
std::uint64_t drawSeed()
{
    std::random_device device;
    // Two 32-bit draws, one in each half, fill the engine's 64-bit seed. The seed that is returned
    // comes from the narrower range below.
    std::mt19937_64 engine((std::uint64_t{device()} << 32) ^ device());
    return std::uniform_int_distribution<std::uint64_t>(1, 999'999'999)(engine);
}

// The phrase file of a run, read, cut and indexed once for all its poems: each is the poem a
// fresh read of the same bytes would give.
class RunPhrases
{
public:
    explicit RunPhrases(const std::filesystem::path& path)
        : m_table(PhraseBytes::load(path))
        , m_index(m_table)
    {
    }
    // Not copyable, because a copied index could go on reading the keys of the first object's
    // table.
    RunPhrases(const RunPhrases&) = delete;
    RunPhrases& operator=(const RunPhrases&) = delete;

    std::string poem(const PoemParameters& parameters, RandomSource& random,
                     const PoemRequest& request) const
    {
        return GeneratePoem(m_table, m_index, parameters, random, request);
    }

private:
    const PhraseBytes m_table;
    const PhraseBytesIndex m_index; // reads m_table's keys, so declared after it
};

// Each part of the page goes through here, so that references and line ends come out alike in all
// of them. The text must come with bare LFs when --crlf is set: a CR LF already in it would become
// CR CR LF.
void writePage(const Options& options, std::string text)
{
    // Done before write encodes the text, since encodeOutput would leave only a "?" for a
    // character CP932 lacks.
    if (options.encoding == OutputEncoding::Cp932) {
        text = cp932WithReferences(text);
    }
    if (options.crlf) {
        std::string crlf;
        // Room for one added CR in every 16 bytes, so 1600 bytes reserve 1700; a text with shorter
        // lines just grows the string further.
        crlf.reserve(text.size() + text.size() / 16);
        for (const char c : text) {
            if (c == '\n') {
                crlf += '\r';
            }
            crlf += c;
        }
        text = std::move(crlf);
    }
    write(stdout, text);
}

int generatePage(const Options& options, const std::filesystem::path& path, PoemRequest request)
{
    // The page breaks long lines between the phrases the walk wrote.
    std::vector<std::size_t> phraseEnds;
    // request is this function's own copy, so the pointer to a local list does not outlive the
    // list in the caller's request.
    request.phraseEnds = &phraseEnds;
    PageSettings settings;
    settings.phraseFileName = utf8Path(path.filename());
    settings.parameters = options.parameters;
    // Settled before any poem is made, as the page end names the same seed the random source
    // starts from.
    settings.seed = options.seed ? *options.seed : drawSeed();
    settings.count = options.count;
    // Shared by all the poems: the second goes on where the first stopped, so making the page
    // again needs the same count as well as the same seed.
    SeededRandomSource random(settings.seed);
    // The first poem before anything is written, so that a file that cannot be used leaves no
    // half page behind.
    const RunPhrases phrases(path);
    std::string poem = phrases.poem(options.parameters, random, request);
    // HTML knows CP932 bytes by the charset name Shift_JIS.
    const std::string_view charset =
        options.encoding == OutputEncoding::Cp932 ? "Shift_JIS" : "utf-8";
    writePage(options, htmlPageStart(poem, charset) + htmlPoem(poem, phraseEnds));
    // Starts at 1 because the first poem is already written: a count of 3 makes two more here.
    for (std::uint64_t i = 1; i < options.count && !writeFailed(); ++i) {
        poem = phrases.poem(options.parameters, random, request);
        writePage(options, htmlPoem(poem, phraseEnds));
    }
    if (!writeFailed()) {
        writePage(options, htmlPageEnd(settings));
    }
    // Reached after a failed write too, since this is where the failure is told and the exit
    // status chosen.
    return finishOutput();
}

// The words' readings for --form.
std::unique_ptr<builder::Segmenter> formReader()
{
    // A form cannot be kept without readings, so here a program without MeCab ends the command,
    // while --start in generate goes on without them.
    if (!builder::mecabBuiltIn()) {
        throw CommandFailure{say(MessageId::CliFormNeedsMecab)};
    }
    return builder::createMecabSegmenter();
}

int generate(const Options& options)
{
    std::filesystem::path path = options.phraseFile;
    if (path.empty()) {
        PhraseFileChoice choice = defaultPhraseFile();
        if (!choice.note.empty()) {
            // Goes to standard error, so that a script reading stdout gets the poems alone.
            printError(choice.note);
        }
        path = std::move(choice.path);
    }
    PoemRequest request;
    request.start = options.start.value_or("");
    // The lambda below captures both segmenters by reference. reader is filled only after the
    // lambda is made, when --form is given; a later call then finds it and starts no second MeCab.
    std::unique_ptr<builder::Segmenter> reader;
    // The nearest start phrases by sound, when none holds the theme: MeCab is started only then.
    std::unique_ptr<builder::Segmenter> startReader;
    if (options.start && builder::mecabBuiltIn()) {
        request.reading = [&](std::string_view text) -> std::optional<std::string> {
            builder::Segmenter* segmenter = reader ? reader.get() : startReader.get();
            if (!segmenter) {
                try {
                    startReader = builder::createMecabSegmenter();
                } catch (const builder::SegmenterUnavailable&) {
                    // A segmenter that cannot be made means no reading, not the end of the run.
                    // startReader stays null, so the next call tries again.
                    return std::nullopt;
                }
                segmenter = startReader.get();
            }
            return builder::readingOf(*segmenter, text);
        };
    }
    // form is built on counter and counter on reader, while request holds only a plain pointer to
    // form. All three are owned here so that they outlive the last poem, and declared in this
    // order so that each is destroyed before what it was built on.
    std::unique_ptr<builder::MoraCounter> counter;
    std::unique_ptr<builder::MoraVerseForm> form;
    if (options.form) {
        reader = formReader();
        // One counter for all the poems: the lines they draw again are read once.
        counter = std::make_unique<builder::MoraCounter>(*reader);
        form = std::make_unique<builder::MoraVerseForm>(*counter, *options.form);
        request.form = form.get();
    }
    if (options.format == Format::Html) {
        return generatePage(options, path, request);
    }
    std::unique_ptr<RandomSource> random;
    if (options.seed) {
        random = std::make_unique<SeededRandomSource>(*options.seed);
    } else {
        random = std::make_unique<ClockRandomSource>();
    }
    const RunPhrases phrases(path);
    for (std::uint64_t i = 0; i < options.count; ++i) {
        std::string poem = phrases.poem(options.parameters, *random, request);
        // The generator ends its lines with CR LF, so it is the run without --crlf that has to
        // change the text.
        if (!options.crlf) {
            toLineFeeds(poem);
        }
        // An empty line tells poems of several lines apart; one-line poems stay one a line.
        if (i > 0 && std::count(poem.begin(), poem.end(), '\n') > 1) {
            // Written in front of each poem but the first, so that no empty line trails the last
            // one.
            write(stdout, options.crlf ? "\r\n" : "\n");
        }
        write(stdout, poem);
        // A full disk or a closed pipe: the poems still to come would only be thrown away.
        if (writeFailed()) {
            break;
        }
    }
    return finishOutput();
}

} // namespace

int runPoemCommand(Arguments arguments)
{
    const Options options = parseOptions(arguments);
    // Comes before the first write, so that help and version follow --encoding too. A usage error
    // has left parseOptions by then and never gets here.
    setOutputEncoding(options.encoding);
    // Looked at only after all arguments are parsed, so a bad argument beside --help is still
    // refused. With both --help and --version, help wins.
    if (options.help) {
        write(stdout, poemHelp());
        return finishOutput();
    }
    if (options.version) {
        write(stdout, std::string(kProgram) + " " + version::kText + "\n");
        return finishOutput();
    }
    return generate(options);
}

} // namespace utahako::cli
