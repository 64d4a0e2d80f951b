#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "generator/poem_request.h"

namespace utahako {

class PhraseBytes;
class PhraseFileCache;
class PhraseTable;
class RandomSource;
template <class Table> class BasicPhraseIndex;

// The breadth of choice counts tenths of a successor list: from only the first successor to
// all of them.
inline constexpr int kMinBreadth = 0;
inline constexpr int kMaxBreadth = 10;

// Where the window's controls and the command line start.
inline constexpr int kDefaultBreadth = 2;
inline constexpr std::string_view kDefaultRows = "9";
inline constexpr std::string_view kDefaultMinWords = "1";
inline constexpr std::string_view kDefaultMaxWords = "6";

// The four values of the window's controls: the slider's whole number and the three boxes'
// texts, converted here as the boxes' texts are everywhere.
struct PoemParameters
{
    int breadth = kDefaultBreadth;          // width of choice, kMinBreadth to kMaxBreadth
    std::string rows{kDefaultRows};         // number of verse lines
    std::string minWords{kDefaultMinWords}; // fewest phrases per line
    std::string maxWords{kDefaultMaxWords}; // most phrases per line
};

// A walk that circles without ever reaching an end stops here. It lies above every phrase budget
// a 16-bit value can give, so it never cuts a line that a budget would still allow.
inline constexpr std::int32_t kMaxPhrasesPerLine = 40000;

// The most bytes a poem may hold. A poem people read is a few kilobytes; this leaves room for
// thousands of lines of long phrases, yet the text, its UTF-16 copy and the window's layout of
// it still fit in a 32-bit process. Long phrases that follow each other would otherwise fill
// memory long before the phrase bound ends a line.
inline constexpr std::size_t kMaxPoemBytes = 32 * 1024 * 1024;

// Reads the phrase file, indexes it and walks the chain. Each verse line ends with CRLF. Throws
// GenerationError for a file that cannot be used, a row count that is not a number, a poem
// that would grow beyond kMaxPoemBytes, or a verse form the file cannot give.
std::string GeneratePoem(const std::filesystem::path& phraseFile, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request = {});

// The same, for one of many poems from one file: the file is read again, and cut and indexed
// again only when its bytes changed since cache last read them.
std::string GeneratePoem(const std::filesystem::path& phraseFile, PhraseFileCache& cache,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemRequest& request = {});

// The same walk over a table already loaded: decoded whole, or cut in its bytes and decoded
// where the walk needs it. Both give the same poem for the same draws. With its index given, a
// table read once serves many poems, each the poem a read of the same bytes would give.
std::string GeneratePoem(const PhraseTable& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request = {});
std::string GeneratePoem(const PhraseBytes& table, const PoemParameters& parameters,
                         RandomSource& random, const PoemRequest& request = {});
std::string GeneratePoem(const PhraseBytes& table, const BasicPhraseIndex<PhraseBytes>& index,
                         const PoemParameters& parameters, RandomSource& random,
                         const PoemRequest& request = {});

} // namespace utahako
