/*
 * Builds phrase files for the benchmarks in memory, each as one string of lines ended by CR LF,
 * with phrases parted by single spaces. The first line starts with EOS and each later line with a
 * key of its own. Except in the file of a's, phrases come from one numbering of keys, so a
 * successor drawn at random is also the head of some line. The engines have fixed seeds, so
 * adding, dropping or reordering a draw changes all that follows it.
 */
#include "bench_file.h"

#include <random>

namespace utahako::bench {
namespace {

constexpr int kKeys = 30000;

// Hiragana ぁ to ん: 0x82 0x9F to 0x82 0xF1.
void appendHiragana(std::string& out, int index)
{
    out += '\x82';
    out += static_cast<char>(0x9F + index % 83);
}

// First-level kanji with lead bytes 0x89 to 0x97, whose second bytes 0x40 to 0xFC (not 0x7F)
// are all assigned.
void appendKanji(std::string& out, int index)
{
    const int lead = 0x89 + (index / 188) % 15;
    int trail = 0x40 + index % 188;
    if (trail >= 0x7F) {
        // Steps over 0x7F: remainder 62 gives 0x7E, 63 gives 0x80 and 187 gives 0xFC.
        ++trail;
    }
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
}

// Distinct for every index below 83^3.
std::string key(int index)
{
    std::string out;
    appendKanji(out, index * 7919);
    appendHiragana(out, index);
    appendHiragana(out, index / 83);
    // A third base-83 digit is needed from 6889 on, where the two lower digits start again at 0,
    // 0; keys grow from 6 to 8 bytes there.
    if (index >= 83 * 83) {
        appendHiragana(out, index / (83 * 83));
    }
    return out;
}

} // namespace

std::string makeBenchFile()
{
    std::mt19937 engine(20240601);
    std::uniform_int_distribution<int> anyKey(0, kKeys - 1);
    std::uniform_int_distribution<int> successors(3, 12);
    std::uniform_int_distribution<int> percent(0, 99);

    std::string file = "EOS";
    for (int i = 0; i < 300; ++i) {
        file += ' ';
        file += key(anyKey(engine));
    }
    file += "\r\n";
    for (int i = 0; i < kKeys; ++i) {
        file += key(i);
        const int count = successors(engine);
        const bool ends = percent(engine) < 40;
        for (int s = 0; s < count; ++s) {
            file += ' ';
            // EOS takes the last of the count places, so a line of 3 may hold two keys and EOS.
            file += ends && s == count - 1 ? std::string("EOS") : key(anyKey(engine));
        }
        file += "\r\n";
    }
    return file;
}

std::string makeTwoLongLines()
{
    constexpr std::size_t n = 15'000'000;
    std::string file = "EOS";
    file.reserve(4 * n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        file += " a";
    }
    file += "\r\na";
    // One a fewer than above, since the closing EOS is the n-th successor.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        file += " a";
    }
    file += " EOS\r\n";
    return file;
}

std::string makeTenLongLines()
{
    constexpr int kLongKeys = 9;
    constexpr std::size_t kLineBytes = 6'500'000;
    std::mt19937 engine(20241220);
    std::uniform_int_distribution<int> anyKey(0, kLongKeys - 1);
    std::uniform_int_distribution<int> eighth(0, 7);
    std::string file;
    file.reserve((kLongKeys + 1) * (kLineBytes + 16));
    for (int line = -1; line < kLongKeys; ++line) {
        const std::size_t start = file.size();
        file += line < 0 ? std::string("EOS") : key(line);
        while (file.size() - start < kLineBytes) {
            file += ' ';
            // The start line, -1, never lists EOS and draws nothing from eighth.
            file += line >= 0 && eighth(engine) == 0 ? std::string("EOS") : key(anyKey(engine));
        }
        file += "\r\n";
    }
    return file;
}

std::string makeSizedFile(std::size_t bytes)
{
    std::mt19937 engine(20270104);
    std::uniform_int_distribution<int> anyKey(0, kKeys - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // The share of one line, rounded down: 64,000,000 bytes give 2133. The loop stops at or just
    // past it, before EOS and the line end are added.
    const std::size_t lineBytes = bytes / (kKeys + 1);
    std::string file;
    file.reserve(bytes + 64 * 1024);
    for (int line = -1; line < kKeys; ++line) {
        const std::size_t start = file.size();
        file += line < 0 ? std::string("EOS") : key(line);
        const bool ends = percent(engine) < 40;
        while (file.size() - start < lineBytes) {
            file += ' ';
            file += key(anyKey(engine));
        }
        if (line >= 0 && ends) {
            file += " EOS";
        }
        file += "\r\n";
    }
    return file;
}

} // namespace utahako::bench
