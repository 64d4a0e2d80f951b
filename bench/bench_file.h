#pragma once

#include <string>

namespace utahako::bench {

// A phrase file of 30,001 lines in code page 932, the same bytes every time: a start line of 300
// phrases, then 30,000 lines of a kanji-and-hiragana key and 3 to 12 successors, EOS among them
// in about two lines of five.
std::string makeBenchFile();

// Files of a few very long lines, where a walk that cut a whole line at every step took seconds
// and many times the file in memory:
// two lines, 60 MB in all: a start line of 15 million a's, and the line of a, whose last
// successor is EOS (every verse line is "a");
std::string makeTwoLongLines();
// ten lines of about 6.5 MB in code page 932: a start line and nine keys, each listing the keys
// again in a shuffled order, EOS among them one in eight.
std::string makeTenLongLines();

// A file of the benchmark file's shape, 30,001 lines in code page 932, grown to about the given
// number of bytes by longer successor lists: the files up to the 64 MiB bound that time how a
// command grows with its file.
std::string makeSizedFile(std::size_t bytes);

} // namespace utahako::bench
