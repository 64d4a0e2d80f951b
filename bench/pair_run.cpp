// Runs two commands in turn, A then B, many times, and reports the median of each one's wall
// time, the median of the ratios A / B taken pair by pair, and each one's largest peak resident
// set. A pair runs in the same moment of the machine, so that drift and load fall on both sides
// alike instead of on whichever block of runs they happened to meet. Output goes to /dev/null.
//
//   utahako_pair_run RUNS COMMAND_A... -- COMMAND_B...
// prints one line: a_ms b_ms ratio a_peak_kib b_peak_kib ratio_q1 ratio_q3
// (the last two the quartiles of the pairs' ratios, their spread).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "stats.h"

extern char** environ;

namespace {

using utahako::bench::median;
using utahako::bench::quartile;

struct Run
{
    double milliseconds;
    long peakKib;
};

Run runOnce(const std::vector<char*>& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, command[0], &actions, nullptr, command.data(), environ) != 0) {
        std::perror(command[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", command[0]);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> a;
    std::vector<char*> b;
    bool second = false;
    for (int i = 2; i < argc; ++i) {
        if (!second && std::strcmp(argv[i], "--") == 0) {
            second = true;
            continue;
        }
        (second ? b : a).push_back(argv[i]);
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1 || a.empty() || b.empty()) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND_A... -- COMMAND_B...\n", argv[0]);
        return 2;
    }
    a.push_back(nullptr);
    b.push_back(nullptr);

    std::vector<double> aTimes;
    std::vector<double> bTimes;
    std::vector<double> ratios;
    long aPeak = 0;
    long bPeak = 0;
    for (int round = -3; round < runs; ++round) { // three pairs to warm the caches up
        // Which goes first alternates, so that neither always runs in what the other left.
        const bool aFirst = round % 2 == 0;
        const Run first = runOnce(aFirst ? a : b);
        const Run then = runOnce(aFirst ? b : a);
        const Run& ra = aFirst ? first : then;
        const Run& rb = aFirst ? then : first;
        if (round < 0) {
            continue;
        }
        aTimes.push_back(ra.milliseconds);
        bTimes.push_back(rb.milliseconds);
        ratios.push_back(ra.milliseconds / rb.milliseconds);
        aPeak = std::max(aPeak, ra.peakKib);
        bPeak = std::max(bPeak, rb.peakKib);
    }
    std::printf("%.3f %.3f %.4f %ld %ld %.4f %.4f\n", median(aTimes), median(bTimes),
                median(ratios), aPeak, bPeak, quartile(ratios, 0.25), quartile(ratios, 0.75));
    return 0;
}
