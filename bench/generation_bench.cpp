#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_file.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"

namespace {

std::filesystem::path benchFile()
{
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "utahako_bench_phrase_m";
        std::ofstream(file, std::ios::binary) << utahako::bench::makeBenchFile();
        return file;
    }();
    return path;
}

const utahako::PoemParameters kNinetyNine{2, "99", "1", "6"};

// What one press of the button costs: read, cut in the bytes, index and walk.
void BM_Generate99Lines(benchmark::State& state)
{
    const auto path = benchFile();
    utahako::ClockRandomSource random;
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::GeneratePoem(path, kNinetyNine, random));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Generate99Lines)->Unit(benchmark::kMillisecond);

// The same through the whole file decoded, as the oracle of the tests does it.
void BM_Generate99LinesDecoded(benchmark::State& state)
{
    const auto path = benchFile();
    utahako::ClockRandomSource random;
    for (auto _ : state) {
        const auto table = utahako::PhraseTable::load(path);
        benchmark::DoNotOptimize(utahako::GeneratePoem(table, kNinetyNine, random));
    }
}
BENCHMARK(BM_Generate99LinesDecoded)->Unit(benchmark::kMillisecond);

void BM_LoadBytes(benchmark::State& state)
{
    const auto path = benchFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::PhraseBytes::load(path));
    }
}
BENCHMARK(BM_LoadBytes)->Unit(benchmark::kMillisecond);

// A fresh table each time, so that the decoder's rows are filled as in a generation.
void BM_BuildByteIndex(benchmark::State& state)
{
    const std::string bytes = utahako::readFileBytes(benchFile());
    for (auto _ : state) {
        state.PauseTiming();
        const auto table = utahako::PhraseBytes::fromBytes(bytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(utahako::PhraseBytesIndex(table));
    }
}
BENCHMARK(BM_BuildByteIndex)->Unit(benchmark::kMillisecond);

void BM_LoadTable(benchmark::State& state)
{
    const auto path = benchFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::PhraseTable::load(path));
    }
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);

void BM_BuildIndex(benchmark::State& state)
{
    const auto table = utahako::PhraseTable::load(benchFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::PhraseIndex(table));
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// Index and walk over a loaded table.
void BM_Walk99Lines(benchmark::State& state)
{
    const auto table = utahako::PhraseTable::load(benchFile());
    utahako::ClockRandomSource random;
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::GeneratePoem(table, kNinetyNine, random));
    }
}
BENCHMARK(BM_Walk99Lines)->Unit(benchmark::kMillisecond);

// 99 lines that each run into the bound on phrases per line.
void BM_Endless99Lines(benchmark::State& state)
{
    const auto table = utahako::PhraseTable::fromBytes("EOS a\r\na b\r\nb a");
    utahako::ClockRandomSource random;
    for (auto _ : state) {
        benchmark::DoNotOptimize(utahako::GeneratePoem(table, {0, "99", "1", "6"}, random));
    }
}
BENCHMARK(BM_Endless99Lines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
