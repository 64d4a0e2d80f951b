// Writes the benchmark's phrase files, for timing whole processes against them.
#include <cstdio>
#include <string>
#include <string_view>

#include "bench_file.h"

int main(int argc, char** argv)
{
    // Only an argc of 3 makes argv[2] readable here. Any other count falls back to "lines", and
    // the argc test that follows refuses none at all or too many.
    const std::string_view kind = argc == 3 ? argv[2] : "lines";
    if (argc < 2 || argc > 3 ||
        (kind != "lines" && kind != "two-long-lines" && kind != "ten-long-lines")) {
        std::fprintf(stderr, "usage: %s OUTPUT [lines | two-long-lines | ten-long-lines]\n",
                     argv[0]);
        return 2;
    }
    const std::string bytes = kind == "two-long-lines"   ? utahako::bench::makeTwoLongLines()
                              : kind == "ten-long-lines" ? utahako::bench::makeTenLongLines()
                                                         : utahako::bench::makeBenchFile();
    std::FILE* out = std::fopen(argv[1], "wb");
    // Buffered bytes may reach the disk only at fclose, so its result counts as part of the write.
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
