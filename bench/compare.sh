#!/usr/bin/env bash
# Times utahako-cli against iconv reading and decoding the same phrase file, as whole processes
# run in turn, pair by pair (utahako_pair_run), and reports their peak memory. The files: the
# 30,001-line code-page-932 benchmark file, two lines of 60 MB in all, and ten lines of 6.5 MB;
# each at 9 and at 99 rows. Targets, each as the median of the pairs' ratios:
#   - the benchmark file: the CLI at most 0.4 times iconv's time;
#   - every file: at most 1.5 times iconv's time, and peak memory at most 1.5 times the file's
#     size above the process itself (its own --version).
# `utahako-cli check` runs on the long-line files too (rows "check"), with the same targets.
#
#   bench/compare.sh [BUILD_DIR]    (default: build/, built with scripts/test or scripts/run)
#   RUNS=N sets the pairs per case (default 41 for the benchmark file, 9 for the long lines).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cli=$build/bin/utahako-cli
maker=$build/bin/utahako_bench_file
pair=$build/bin/utahako_pair_run

for tool in "$cli" "$maker" "$pair"; do
    if [[ ! -x "$tool" ]]; then
        echo "Missing $tool; build it with:" >&2
        echo "  cmake --build \"$build\" --target utahako-cli utahako_bench_file utahako_pair_run" >&2
        exit 1
    fi
done
if ! command -v iconv >/dev/null; then
    echo "Needs iconv (libc-bin)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The bare process: the largest peak of a few runs of --version, in KiB.
read -r _ _ _ base_kib _ < <("$pair" 5 "$cli" --version -- "$cli" --version)

status=0
printf '%-16s %5s %10s %10s %7s %8s %14s\n' file rows "cli ms" "iconv ms" ratio target "memory / file"
# One row: name, rows shown, limit, pairs, file, then the CLI's arguments.
row() {
    local name=$1 shown=$2 limit=$3 runs=$4 file=$5
    shift 5
    local size_kib=$(( $(stat -c %s "$file") / 1024 ))
    local cli_ms iconv_ms ratio cli_kib iconv_kib
    read -r cli_ms iconv_ms ratio cli_kib iconv_kib < <("$pair" "$runs" \
        "$cli" "$@" -- iconv -f CP932 -t UTF-8 "$file")
    local verdict
    verdict=$(awk -v ratio="$ratio" -v limit="$limit" -v cli="$cli_kib" -v base="$base_kib" \
        -v size="$size_kib" 'BEGIN {
        memory = (cli - base) / size
        ok = ratio <= limit && memory <= 1.5
        printf "%7.3f %8s %6.2f  %s", ratio, "<= " limit, memory, ok ? "met" : "MISSED"
    }')
    printf '%-16s %5s %10.2f %10.2f %s\n' "$name" "$shown" "$cli_ms" "$iconv_ms" "$verdict"
    [[ $verdict == *MISSED ]] && status=3
    return 0
}
check() {
    local name=$1 kind=$2 limit=$3 runs=$4 file=$work/$1
    "$maker" "$file" "$kind"
    for rows in 9 99; do
        row "$name" "$rows" "$limit" "$runs" "$file" -f "$file" -s 1 -r "$rows"
    done
    [[ $kind == lines ]] || row "$name" check "$limit" "$runs" "$file" check "$file"
    rm -f "$file"
}
check bench_file lines 0.4 "${RUNS:-41}"
check two_long_lines two-long-lines 1.5 "${RUNS:-9}"
check ten_long_lines ten-long-lines 1.5 "${RUNS:-9}"
echo "memory: peak RSS above the bare process ($base_kib KiB), in times the file (target <= 1.5)"

# ---- build: against MeCab itself, and linear in odd text ------------------------------------
# `build` on 1 MB of prose (data/minato.txt over and over) against `mecab -Owakati` on the same
# text, pair by pair: at most 1.5 times its time. Then text MeCab finds hard, katakana only and
# prose without a single punctuation mark or line break, each at 4 MiB and 32 MiB: the larger
# build at most 10 times the smaller one's time (8 times the text), and memory that grows no
# faster than the text. Skipped where utahako-cli has no MeCab or mecab is not installed.
if command -v mecab >/dev/null && "$cli" build "$root/data/minato.txt" -o "$work/probe" 2>/dev/null; then
    prose=$work/prose.txt
    while (($(stat -c %s "$prose" 2>/dev/null || echo 0) < 1000000)); do
        cat "$root/data/minato.txt" >>"$prose"
    done
    printf '\n%-22s %10s %10s %7s %8s\n' text "build ms" "mecab ms" ratio target
    read -r build_ms mecab_ms ratio _ _ < <("$pair" "${RUNS:-9}" \
        "$cli" build "$prose" -o "$work/out" -- mecab -Owakati "$prose")
    verdict=$(awk -v r="$ratio" 'BEGIN { printf "%7.3f %8s  %s", r, "<= 1.5", r <= 1.5 ? "met" : "MISSED" }')
    printf '%-22s %10.2f %10.2f %s\n' "1 MB of prose" "$build_ms" "$mecab_ms" "$verdict"
    [[ $verdict == *MISSED ]] && status=3

    # Writes MiB mebibytes of one kind of odd text to a file.
    odd_text() {
        python3 - "$1" "$2" "$3" <<'PY'
import random, sys
kind, mib, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
random.seed(1)
if kind == "katakana":
    piece = "".join(chr(0x30A2 + random.randrange(80)) for _ in range(1 << 16))
else:
    words = ["雨が", "降る", "街の", "灯りは", "静かに", "消えて", "ゆく", "夜を", "歩く", "人の",
             "影が", "長く", "伸びる", "風に", "揺れる", "花を", "見た"]
    piece = "".join(random.choice(words) for _ in range(1 << 15))
data = piece.encode()
with open(path, "wb") as out:
    for _ in range(mib * (1 << 20) // len(data)):
        out.write(data)
PY
    }
    printf '\n%-22s %10s %10s %7s %8s %12s\n' text "32 MiB ms" "4 MiB ms" ratio target "memory ratio"
    for kind in katakana no-punctuation; do
        odd_text "$kind" 32 "$work/large.txt"
        odd_text "$kind" 4 "$work/small.txt"
        read -r large_ms small_ms ratio large_kib small_kib < <("$pair" 3 \
            "$cli" build "$work/large.txt" -o "$work/out" -- \
            "$cli" build "$work/small.txt" -o "$work/out")
        verdict=$(awk -v r="$ratio" -v l="$large_kib" -v s="$small_kib" -v base="$base_kib" 'BEGIN {
            memory = (l - base) / (s - base)
            ok = r <= 10 && memory <= 8
            printf "%7.3f %8s %12.2f  %s", r, "<= 10", memory, ok ? "met" : "MISSED"
        }')
        printf '%-22s %10.2f %10.2f %s\n' "$kind" "$large_ms" "$small_ms" "$verdict"
        [[ $verdict == *MISSED ]] && status=3
        rm -f "$work/large.txt" "$work/small.txt"
    done
else
    echo "build: not timed (no MeCab in utahako-cli, or no mecab command)"
fi
# ---- end of build ---------------------------------------------------------------------------
exit "$status"
