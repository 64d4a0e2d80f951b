#include "builder/build.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <thread>

#include "builder/chain_builder.h"
#include "builder/segment_ahead.h"
#include "builder/segmenter.h"
#include "builder/sentences.h"
#include "text/file_read.h"
#include "text/file_write.h"
#include "text/text.h"

namespace utahako::builder {
namespace {

[[noreturn]] void throwTooLarge(const std::filesystem::path& path, std::uintmax_t limit)
{
    throw BuildError(
        {MessageId::BuildTextTooLarge,
         {shownPath(path), std::to_string(limit / (1024 * 1024)), std::to_string(limit)}});
}

std::string readTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         std::uintmax_t limit)
{
    std::string bytes;
    try {
        readFileInPieces(
            path, maxBytes, [&](std::size_t size) { bytes.reserve(size); },
            [&](std::string_view piece) { bytes.append(piece); });
    } catch (const FileReadError& failure) {
        if (failure.error == EFBIG) {
            throwTooLarge(path, limit);
        }
        throw BuildError(
            {MessageId::BuildTextUnreadable, {shownPath(path)}, {fileErrorMessage(failure.error)}});
    }
    return bytes;
}

// NUL bytes, or characters of which too many read as nothing or are control characters: a
// program, an image or random bytes, whose phrases would be junk.
void refuseNonText(const std::filesystem::path& path, std::string_view bytes, std::string_view text)
{
    if (bytes.find('\0') != std::string_view::npos) {
        throw BuildError({MessageId::BuildTextHasNul, {shownPath(path)}});
    }
    std::size_t characters = 0;
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes are passed over, so that characters are counted and not bytes:
        // あ, three bytes long, counts once.
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        ++characters;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F ||
            text.substr(i, 3) == "\xEF\xBF\xBD") {
            ++bad;
        }
    }
    // One bad character in 10 is refused (1 * 10 >= 10), one in 11 is accepted. Without the test
    // for bad > 0 an empty text would be refused, as 0 >= 0.
    if (bad > 0 && bad * kTextCharactersPerBadOne >= characters) {
        throw BuildError({MessageId::BuildTextNotText,
                          {shownPath(path), std::to_string(characters), std::to_string(bad)}});
    }
}

// Reports every tenth of the way.
class Progress
{
public:
    // Keeps a reference to the callback, which must outlive this object. A total of 0 or an empty
    // callback disables reporting, which also keeps reached() from dividing by zero.
    Progress(const BuildProgress& report, std::uintmax_t total, bool enabled)
        : m_report(report)
        , m_total(total)
        , m_enabled(enabled && total > 0 && report)
    {
    }

    // Reports each tenth once and in order, even when one step passes several: with a total of 200
    // and 10% already reported, reaching 70 reports 20 and then 30.
    void reached(std::uintmax_t done)
    {
        if (!m_enabled) {
            return;
        }
        const auto tenth = static_cast<int>(std::min<std::uintmax_t>(done * 10 / m_total, 10));
        while (m_tenths < tenth) {
            ++m_tenths;
            m_report(m_tenths * 10);
        }
    }

private:
    const BuildProgress& m_report;
    std::uintmax_t m_total;
    bool m_enabled;
    int m_tenths = 0;
};

} // namespace

std::size_t defaultBuildWorkers()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return std::min<std::size_t>(processors > 1 ? processors - 1 : 0, 3);
}

void segmentInRuns(std::string_view text,
                   const std::function<std::vector<Phrase>(std::string_view)>& readRun,
                   const std::function<void(std::vector<Phrase>&&)>& add)
{
    do {
        std::size_t length = std::min(text.size(), kLongestSegmenterRun);
        // Never inside a UTF-8 character.
        while (length < text.size() && length > 0 &&
               (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
        const std::string_view run = text.substr(0, length > 0 ? length : kLongestSegmenterRun);
        std::vector<Phrase> phrases = readRun(run);
        std::size_t used = run.size();
        if (run.size() < text.size() && phrases.size() > 1) {
            const std::size_t last = run.rfind(phrases.back().text);
            if (last != std::string_view::npos && last > 0) {
                used = last;
                phrases.pop_back();
            }
        }
        text.remove_prefix(used);
        add(std::move(phrases));
    } while (!text.empty());
}

BuildResult buildPhraseFile(const BuildOptions& options, Segmenter& segmenter,
                            const BuildProgress& report)
{
    std::vector<std::uintmax_t> sizes;
    std::uintmax_t total = 0;
    for (const auto& input : options.inputs) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(systemPath(input), error);
        sizes.push_back(error ? 0 : size);
        total += sizes.back();
        // Inputs that are too large together are refused before any of them is read.
        if (total > options.maxInputBytes) {
            throwTooLarge(input, options.maxInputBytes);
        }
    }
    Progress progress(report, total, total >= options.progressBytes);

    const auto encoder = options.utf8 ? createUtf8Encoder() : createCp932Encoder();
    BuildResult result;
    ChainBuilder chains;
    std::vector<Phrase> phrases;
    std::uintmax_t done = 0;
    std::uintmax_t read = 0;
    std::size_t extraRuns = 0; // chained sentences that are the second run of a long one or later
    for (std::size_t file = 0; file < options.inputs.size(); ++file) {
        const std::string bytes = readTextFile(
            options.inputs[file], options.maxInputBytes - std::min(read, options.maxInputBytes),
            options.maxInputBytes);
        read += bytes.size();
        // Windows editors save "Unicode" as UTF-16, which would read as nonsense in code page 932.
        if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
            throw BuildError({MessageId::BuildTextIsUtf16, {utf8Path(options.inputs[file])}});
        }
        const DecodedText text = decodeText(bytes);
        refuseNonText(options.inputs[file], bytes, text.text);
        const Prose prose = readProse(text.text);
        for (std::size_t reason = 0; reason < kLeftOutReasons; ++reason) {
            result.summary.leftOut[reason] += prose.leftOut[reason];
        }
        result.summary.marksRemoved += prose.marksRemoved;
        const std::vector<std::string>& sentences = prose.sentences;
        SegmentAhead ahead(segmenter, sentences, options.workers);
        const auto add = [&](std::vector<Phrase>&& got) {
            phrases.clear();
            for (Phrase& raw : got) {
                raw.latin = std::any_of(raw.text.begin(), raw.text.end(), [](char c) {
                    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                });
                const std::string clean = cleanPhrase(raw.text);
                raw.characters = utf8Characters(clean);
                raw.text = encoder->encode(clean, result.summary.dropped);
                // A phrase left empty is skipped, and its neighbours follow each other. One that
                // reads "EOS" would pass for the end marker and is skipped the same way.
                if (!raw.text.empty() && raw.text != "EOS") {
                    phrases.push_back(std::move(raw));
                }
            }
            // A line of names alone is a credit (八津尾雄介), which a poem would take whole.
            if (!std::all_of(phrases.begin(), phrases.end(),
                             [](const Phrase& phrase) { return phrase.name; })) {
                chains.addPhrases(phrases);
            }
        };
        for (std::size_t i = 0; i < sentences.size(); ++i) {
            const std::string_view sentence = sentences[i];
            const std::size_t chainedBefore = chains.sentenceCount();
            if (sentence.size() > kLongestSegmenterRun) {
                ++result.summary.longSentences;
                // A long sentence goes in runs, each chained as a sentence of its own, so that
                // its phrases are never all held at once.
                segmentInRuns(
                    sentence, [&](std::string_view run) { return segmenter.segmentPhrases(run); },
                    add);
            } else {
                add(ahead.take(i));
            }
            extraRuns += std::max<std::size_t>(chains.sentenceCount() - chainedBefore, 1) - 1;
            progress.reached(done + sizes[file] * (i + 1) / sentences.size());
        }
        done += sizes[file];
        progress.reached(done);
    }

    if (chains.distinctPhraseCount() == 0) {
        throw BuildError(Message(MessageId::BuildNoPhrases));
    }
    const PhraseLines lines = chains.finish(options.maxLines);
    result.bytes = joinLines(lines.lines);
    // The program reads a file as the encoding it detects; code page 932 bytes that happen to be
    // valid UTF-8 (a few half-width katakana can be) would be misread.
    const Encoding readAs = detectEncoding(result.bytes);
    if (!options.utf8 && readAs != Encoding::Cp932 && readAs != Encoding::Ascii) {
        throw BuildError(Message(MessageId::BuildCp932ReadsAsUtf8));
    }

    BuildSummary& summary = result.summary;
    summary.sentences = chains.sentenceCount() - extraRuns;
    summary.phrases = chains.phraseCount();
    summary.distinctPhrases = chains.distinctPhraseCount();
    summary.lines = lines.lines.size();
    summary.droppedPhrases = lines.droppedPhrases;
    summary.endsAdded = lines.endsAdded;
    return result;
}

// Compares file identities rather than paths, so another name for the same file is caught. It must
// run before the output is written, and an output without an identity has nothing to compare and
// passes.
void refuseOutputAmongInputs(const BuildOptions& options, const std::filesystem::path& output)
{
    const std::optional<FileIdentity> written = fileIdentity(output);
    if (!written) {
        return;
    }
    for (const auto& input : options.inputs) {
        const std::optional<FileIdentity> read = fileIdentity(input);
        if (read && read->sameFile(*written)) {
            throw BuildError(
                {MessageId::BuildOutputIsInput, {shownPath(output), shownPath(input)}});
        }
    }
}

} // namespace utahako::builder
