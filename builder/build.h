#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder/sentences.h"
#include "generator/phrase_table.h"
#include "text/encoder.h"
#include "text/message.h"

namespace utahako::builder {

class Segmenter;

// A text that cannot be read, or a result that the program could not use. what() is a short
// Japanese message in UTF-8.
class BuildError : public MessageError
{
public:
    using MessageError::MessageError;
};

// All the inputs together may hold this many bytes: enough for several novels, and within what
// cutting them into sentences and phrases keeps in memory.
inline constexpr std::uintmax_t kMaxInputBytes = 64 * 1024 * 1024;

// An input whose characters are this many times the bytes that read as nothing (U+FFFD) or as
// control characters, or fewer, is no text.
inline constexpr std::size_t kTextCharactersPerBadOne = 10;

// Threads that cut sentences into phrases beside the one that chains them: one for each
// processor beyond the first, at most three, since the chaining cannot keep up with more.
std::size_t defaultBuildWorkers();

struct BuildOptions
{
    std::vector<std::filesystem::path> inputs;
    bool utf8 = false;                              // UTF-8 instead of code page 932
    std::size_t maxLines = PhraseTable::kSlotCount; // the start line included
    std::size_t progressBytes = 4 << 20;            // inputs at least this large report progress
    std::uintmax_t maxInputBytes = kMaxInputBytes;  // all inputs together
    std::size_t workers = defaultBuildWorkers();    // 0: one thread does all
};

struct BuildSummary
{
    std::size_t sentences = 0;                          // sentences chained
    std::array<std::size_t, kLeftOutReasons> leftOut{}; // sentences left out, by reason
    std::size_t longSentences = 0; // sentences longer than kLongestSegmenterRun, read in runs
    std::size_t marksRemoved = 0;  // sentences kept without their footnote marks or faces
    std::size_t phrases = 0;       // every phrase of every sentence
    std::size_t distinctPhrases = 0;
    std::size_t lines = 0;          // lines written, the start line included
    std::size_t droppedPhrases = 0; // distinct phrases left out for the line limit
    std::size_t endsAdded = 0;      // lines given an "EOS" so that every walk can end
    DroppedCharacters dropped;      // characters the encoding cannot hold
};

struct BuildResult
{
    std::string bytes; // the whole phrase file
    BuildSummary summary;
};

// How far the reading has come, in percent: called at every tenth of the way, for inputs of at
// least BuildOptions::progressBytes.
using BuildProgress = std::function<void(int percent)>;

// Reads the texts (UTF-8 or code page 932, as the program reads its own files), cuts them into
// sentences and phrases and chains them, reporting progress on large inputs.
// Throws BuildError for a text that cannot be read, is no text (NUL bytes, or mostly bytes that
// read as nothing), makes the inputs larger than maxInputBytes, or has not a single phrase.
// Throws BuildError when the output is one of the inputs: the same file, by whatever name,
// link or symbolic link.
void refuseOutputAmongInputs(const BuildOptions& options, const std::filesystem::path& output);
BuildResult buildPhraseFile(const BuildOptions& options, Segmenter& segmenter,
                            const BuildProgress& progress = {});

} // namespace utahako::builder
