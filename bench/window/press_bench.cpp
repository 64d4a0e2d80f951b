// Presses Command1 on a 30,001-line phrase file and times it until txtPoem holds the poem,
// beside reading and decoding the same file in the same run. Target: at most 0.6 times as long,
// since a generation decodes only the phrases it uses, and cuts and indexes the file only when
// it changed since the last press. Presses after the file changed are timed and shown too.
//
//   utahako_press_bench [ROUNDS [cp932|utf-8 MB]]    (QT_QPA_PLATFORM=offscreen or a display)
//
// With a size, the file is one of the benchmark's shape of about MB million bytes in that
// encoding, and a press after the file changed has a target too: at most 0.6 times a decode.
// Before anything is timed, the window's peak memory over many presses (every tenth after a
// change) is shown in times the file, target at most 2.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "bench/bench_file.h"
#include "bench/stats.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "platform/settings_store.h"
#include "text/text.h"
#include "ui/main/frm_main.h"
#include "ui/main/startup.h"
#include "ui/resources/app_info.h"

namespace {

using Clock = std::chrono::steady_clock;
using utahako::bench::median;
using utahako::bench::quartile;

constexpr double kTarget = 0.6;

// The process's resident memory now, or its peak since resetPeak, in bytes (Linux).
std::size_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return static_cast<std::size_t>(std::atoll(line.c_str() + std::strlen(field))) * 1024;
        }
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reading and decoding alone, the quickest way the program knows: the file in pieces straight
// into the decoder, as the phrase table is loaded.
std::size_t readAndDecode(const std::filesystem::path& file)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        return 0;
    }
    utahako::TextDecoder decoder;
    decoder.reserve(std::filesystem::file_size(file));
    std::vector<char> buffer(std::size_t{1} << 16);
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        decoder.feed(std::string_view(buffer.data(), got));
    }
    std::fclose(in);
    return decoder.finish().text.size();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    utahako::ui::nameApplication();
    QApplication application(argc, argv);
    utahako::ui::prepareApplication();

    // The window reads phrase_m from the current folder and its position from the store; both
    // are kept in a folder of the benchmark's own.
    QTemporaryDir work;
    if (!work.isValid()) {
        return 1;
    }
    const utahako::platform::SettingsStore settings(work.path());
    utahako::ui::Services services = utahako::ui::systemServices();
    const utahako::ui::Services benchServices{services.dialogs,  services.desktop,  services.help,
                                              services.programs, services.registry, settings};
    const std::filesystem::path file =
        std::filesystem::path(work.path().toStdString()) / "phrase_m";
    const bool sized = argc > 3;
    const long megabytes = sized ? std::atol(argv[3]) : 0;
    const bool utf8 = sized && std::string_view(argv[2]) == "utf-8";
    std::string bytes;
    if (!sized) {
        bytes = utahako::bench::makeBenchFile();
    } else if (utf8) {
        // Code page 932 grows by about half in UTF-8: made smaller first, to the same size.
        bytes = utahako::decodeText(
                    utahako::bench::makeSizedFile(static_cast<std::size_t>(megabytes) * 700'000))
                    .text;
    } else {
        bytes = utahako::bench::makeSizedFile(static_cast<std::size_t>(megabytes) * 1'000'000);
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::filesystem::current_path(file.parent_path());

    // A press after the file changed reads it, cuts it and indexes it anew: each round writes the
    // other of two files that differ near their end.
    std::string changed = bytes;
    if (!sized) {
        if (!changed.ends_with("\x82\xA0\r\n")) {
            std::fprintf(stderr, "the benchmark file no longer ends in あ\n");
            return 1;
        }
        changed[changed.size() - 3] = static_cast<char>(0xA2); // あ (82 A0) as い (82 A2)
    } else {
        const std::size_t last = changed.rfind(" EOS");
        if (last == std::string::npos) {
            std::fprintf(stderr, "the sized file has no EOS\n");
            return 1;
        }
        changed[last + 3] = 'T'; // EOS as EOT
    }
    auto writeFile = [&](const std::string& contents) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(contents.data(), std::streamsize(contents.size()));
    };

    utahako::ui::frmMain form(benchServices);
    form.show();
    QApplication::processEvents();
    auto* poem = form.findChild<QPlainTextEdit*>(QStringLiteral("txtPoem"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));

    // The window's memory over many presses on the file as it stands, then over presses every
    // tenth of which comes right after the file changed: the process's peak, and the peak above
    // the shown window before its first press, each in times the file.
    const int memoryPresses = sized ? 200 : 1000;
    const std::size_t before = residentBytes("VmRSS:");
    struct Peak
    {
        double whole;
        double above;
    };
    const auto peakOf = [&](bool changes) {
        resetPeak();
        for (int round = 0; round < memoryPresses; ++round) {
            if (changes && round % 10 == 0) {
                writeFile(round % 20 == 0 ? changed : bytes);
            }
            button->click();
        }
        const auto peak = static_cast<double>(residentBytes("VmHWM:"));
        const auto size = static_cast<double>(bytes.size());
        return Peak{peak / size, (peak - static_cast<double>(before)) / size};
    };
    const Peak unchangedPeak = peakOf(false);
    const Peak changingPeak = peakOf(true);
    writeFile(bytes);

    // Each is timed in a block of its own, so that none runs in the memory the other left
    // behind; two passes over the blocks show whether the machine drifted.
    std::vector<double> decode;
    std::vector<double> decodeWhole;
    std::vector<double> generate;
    std::vector<double> press;
    std::size_t decodedBytes = 0;
    std::size_t wholeBytes = 0;
    // prepare runs before the clock starts.
    const auto nothing = [] {
    };
    auto timeBlock = [rounds](std::vector<double>& times, const auto& run, const auto& prepare) {
        for (int round = -3; round < rounds; ++round) { // three rounds to warm up
            prepare();
            const auto start = Clock::now();
            run(round);
            if (round >= 0) {
                times.push_back(millisecondsSince(start));
            }
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        timeBlock(
            decode, [&](int) { decodedBytes = readAndDecode(file); }, nothing);
        // The box is emptied first, so that each press is seen to fill it.
        timeBlock(
            press, [&](int) { button->click(); }, [&] { poem->setPlainText(QString()); });
        timeBlock(
            decodeWhole,
            [&](int) {
                wholeBytes = utahako::decodeText(utahako::readFileBytes(file)).text.size();
            },
            nothing);
        // The same generation without the window, to tell the window's share from the
        // generator's.
        timeBlock(
            generate,
            [&](int round) {
                utahako::SeededRandomSource random(static_cast<std::uint64_t>(round + 3));
                utahako::GeneratePoem(file, utahako::PoemParameters{}, random);
            },
            nothing);
    }
    // Each press right after a decode of its own: the machine's drift between blocks, often
    // larger than the difference measured, falls on both sides of each pair alike.
    const auto pressAfterDecode = [&] {
        auto start = Clock::now();
        decodedBytes = readAndDecode(file);
        const double decodeTime = millisecondsSince(start);
        poem->setPlainText(QString());
        start = Clock::now();
        button->click();
        return millisecondsSince(start) / decodeTime;
    };
    std::vector<double> pairedRatios;
    for (int round = 0; round < rounds * 2; ++round) {
        pairedRatios.push_back(pressAfterDecode());
    }
    std::vector<double> changedRatios;
    for (int round = 0; round < rounds * 2; ++round) {
        writeFile(round % 2 == 0 ? changed : bytes);
        changedRatios.push_back(pressAfterDecode());
    }
    if (poem->document()->blockCount() < 9 || wholeBytes != decodedBytes) {
        std::fprintf(stderr, "no poem after the press\n");
        return 1;
    }

    const double decodeMedian = median(decode);
    const double pressMedian = median(press);
    // The target is judged on the pairs; the ratio of the block medians is shown beside it.
    const double ratio = median(pairedRatios);
    std::printf("phrase file: %zu lines, %zu bytes, %zu bytes decoded; medians of 2 x %d rounds\n",
                utahako::PhraseTable::kSlotCount, bytes.size(), decodedBytes, rounds);
    std::printf("read + decode, in pieces    %8.2f ms  (the baseline)\n", decodeMedian);
    std::printf("read whole + decodeText     %8.2f ms\n", median(decodeWhole));
    std::printf("GeneratePoem, no window     %8.2f ms\n", median(generate));
    std::printf("press to poem               %8.2f ms\n", pressMedian);
    std::printf("ratio of the medians        %8.2f\n", pressMedian / decodeMedian);
    std::printf("ratio, press after decode   %8.2f     target <= %.2f: %s (median of %d pairs, "
                "quartiles %.2f - %.2f)\n",
                ratio, kTarget, ratio <= kTarget ? "met" : "MISSED", rounds * 2,
                quartile(pairedRatios, 0.25), quartile(pairedRatios, 0.75));
    const double changedRatio = median(changedRatios);
    const bool changedMet = !sized || changedRatio <= kTarget;
    std::printf("the same after the file changed %4.2f     %s (the file cut and indexed anew; "
                "quartiles %.2f - %.2f)\n",
                changedRatio,
                sized ? (changedMet ? "target <= 0.60: met" : "target <= 0.60: MISSED") : "",
                quartile(changedRatios, 0.25), quartile(changedRatios, 0.75));
    // The benchmark holds two copies of the file itself; the window's share is above them.
    const bool memoryMet = unchangedPeak.above <= 2.0;
    std::printf("peak memory, %d presses       %5.2f x the file (%.2f above the window before "
                "them)  target <= 2: %s\n",
                memoryPresses, unchangedPeak.whole, unchangedPeak.above,
                memoryMet ? "met" : "MISSED");
    std::printf("the same, every tenth changed %5.2f x the file (%.2f above the window before "
                "them)\n",
                changingPeak.whole, changingPeak.above);
    return ratio <= kTarget && changedMet && memoryMet ? 0 : 3;
}
