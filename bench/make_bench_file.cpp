// Writes the benchmark's phrase files, for timing whole processes against them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench_file.h"
#include "text/text.h"

int main(int argc, char** argv)
{
    const std::string_view kind = argc >= 3 ? argv[2] : "lines";
    // "cp932 MB" or "utf-8 MB": a file of the benchmark's shape of about MB million bytes.
    const bool sized = argc == 4 && (kind == "cp932" || kind == "utf-8");
    const long megabytes = sized ? std::atol(argv[3]) : 0;
    if (argc < 2 || (argc > 3 && !sized) || (sized && megabytes <= 0) ||
        (!sized && kind != "lines" && kind != "two-long-lines" && kind != "ten-long-lines")) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT [lines | two-long-lines | ten-long-lines | cp932 MB | "
                     "utf-8 MB]\n",
                     argv[0]);
        return 2;
    }
    std::string bytes;
    if (sized) {
        // Code page 932 text grows by about half in UTF-8: made smaller first, to the same size.
        const auto size = static_cast<std::size_t>(megabytes) * 1'000'000;
        bytes = kind == "cp932"
                    ? utahako::bench::makeSizedFile(size)
                    : utahako::decodeText(utahako::bench::makeSizedFile(size * 7 / 10)).text;
    } else {
        bytes = kind == "two-long-lines"   ? utahako::bench::makeTwoLongLines()
                : kind == "ten-long-lines" ? utahako::bench::makeTenLongLines()
                                           : utahako::bench::makeBenchFile();
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
