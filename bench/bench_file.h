#pragma once

#include <string>

namespace utahako::bench {

// A phrase file of 30,001 lines in code page 932, the same bytes every time: a start line of 300
// phrases, then 30,000 lines of a kanji-and-hiragana key and 3 to 12 successors, EOS among them
// in about two lines of five.
std::string makeBenchFile();

} // namespace utahako::bench
