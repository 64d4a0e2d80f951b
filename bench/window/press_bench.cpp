// Presses Command1 on a 30,001-line phrase file and times it until txtPoem holds the poem,
// beside reading and decoding the same file in the same run. Target: at most 0.6 times as long,
// since a generation decodes only the phrases it uses, and cuts and indexes the file only when
// it changed since the last press. Presses after the file changed are timed and shown too.
//
//   utahako_press_bench [ROUNDS]    (QT_QPA_PLATFORM=offscreen or under a display)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

constexpr double kTarget = 0.6;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    const std::string bytes = utahako::bench::makeBenchFile();
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::filesystem::current_path(file.parent_path());

    utahako::ui::frmMain form(benchServices);
    form.show();
    QApplication::processEvents();
    auto* poem = form.findChild<QPlainTextEdit*>(QStringLiteral("txtPoem"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));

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
    // A press after the file changed reads it, cuts it and indexes it anew: each round writes the
    // other of two files that differ in their last character.
    std::string changed = bytes;
    if (!changed.ends_with("\x82\xA0\r\n")) {
        std::fprintf(stderr, "the benchmark file no longer ends in あ\n");
        return 1;
    }
    changed[changed.size() - 3] = static_cast<char>(0xA2); // あ (82 A0) as い (82 A2)
    std::vector<double> changedRatios;
    for (int round = 0; round < rounds * 2; ++round) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(round % 2 == 0 ? changed.data() : bytes.data(), std::streamsize(bytes.size()));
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
    std::printf("ratio, press after decode   %8.2f     target <= %.2f: %s (median of %d pairs)\n",
                ratio, kTarget, ratio <= kTarget ? "met" : "MISSED", rounds * 2);
    std::printf("the same after the file changed %4.2f     (the file cut and indexed anew)\n",
                median(changedRatios));
    return ratio <= kTarget ? 0 : 3;
}
