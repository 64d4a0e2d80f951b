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
# text, pair by pair: at most 1.5 times its time. Build cuts sentences on threads beside the
# chaining, so the same pair pinned to one processor follows, without a target: the work itself
# against MeCab's. Then text MeCab finds hard, katakana only and
# prose without a single punctuation mark or line break, each at 4 MiB and 32 MiB: the larger
# build at most 10 times the smaller one's time (8 times the text), and memory that grows no
# faster than the text. Skipped where utahako-cli has no MeCab or mecab is not installed.
if command -v mecab >/dev/null && "$cli" build "$root/data/minato.txt" -o "$work/probe" 2>/dev/null; then
    prose=$work/prose.txt
    while (($(stat -c %s "$prose" 2>/dev/null || echo 0) < 1000000)); do
        cat "$root/data/minato.txt" >>"$prose"
    done
    printf '\n%-22s %10s %10s %7s %17s %8s\n' text "build ms" "mecab ms" ratio "quartiles" target
    read -r build_ms mecab_ms ratio _ _ q1 q3 < <("$pair" "${RUNS:-9}" \
        "$cli" build "$prose" -o "$work/out" -- mecab -Owakati "$prose")
    verdict=$(awk -v r="$ratio" -v q1="$q1" -v q3="$q3" 'BEGIN {
        printf "%7.3f %7.3f - %7.3f %8s  %s", r, q1, q3, "<= 1.5", r <= 1.5 ? "met" : "MISSED"
    }')
    printf '%-22s %10.2f %10.2f %s\n' "1 MB of prose" "$build_ms" "$mecab_ms" "$verdict"
    [[ $verdict == *MISSED ]] && status=3
    if command -v taskset >/dev/null; then
        read -r build_ms mecab_ms ratio _ _ q1 q3 < <("$pair" "${RUNS:-9}" taskset -c 0 \
            "$cli" build "$prose" -o "$work/out" -- taskset -c 0 mecab -Owakati "$prose")
        printf '%-22s %10.2f %10.2f %7.3f %7.3f - %7.3f %8s\n' "... on one processor" \
            "$build_ms" "$mecab_ms" "$ratio" "$q1" "$q3" -
    fi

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

# ---- Commands in proportion to their file: many poems, UTF-8, check --------------------------
# Each row: the median ratio of paired runs A / B, its quartiles, and the target.
#   -n 100 against one poem, on a 64 MB file in either encoding: the file is read once a run;
#   a poem from the 64 MB UTF-8 file against iconv decoding the 64 MB code-page-932 file, and
#   against a poem from the same text in code page 932;
#   -n 100 on 34 MB against 33 MB, where buffers of up to 32 MiB were once kept and larger ones
#   made anew: no step;
#   check against iconv, on 8 MB, with its memory above the bare process in times the file
#   (target <= 1.5 for both).
echo
printf '%-34s %8s %17s %8s\n' "A / B" median "quartiles" target
# One row: name, limit, pairs, the file whose size A's memory is shown against (or -), then the
# two commands for utahako_pair_run.
paired() {
    local name=$1 limit=$2 runs=$3 file=$4
    shift 4
    local a_ms b_ms ratio a_kib b_kib q1 q3
    read -r a_ms b_ms ratio a_kib b_kib q1 q3 < <("$pair" "$runs" "$@")
    local size_kib=0
    [[ $file == - ]] || size_kib=$(($(stat -c %s "$file") / 1024))
    local verdict
    verdict=$(awk -v r="$ratio" -v q1="$q1" -v q3="$q3" -v limit="$limit" -v a="$a_kib" \
        -v base="$base_kib" -v size="$size_kib" 'BEGIN {
        memory = size > 0 ? (a - base) / size : 0
        ok = r <= limit && memory <= 1.5
        printf "%8.3f   %6.3f - %6.3f %8s  %s", r, q1, q3, "<= " limit, ok ? "met" : "MISSED"
        if (size > 0) printf "  (memory %.2f x the file)", memory
    }')
    printf '%-34s %s\n' "$name" "$verdict"
    [[ $verdict == *MISSED* ]] && status=3
    return 0
}
"$maker" "$work/c64" cp932 64
"$maker" "$work/u64" utf-8 64
iconv -f UTF-8 -t CP932 "$work/u64" >"$work/u64.cp932"
runs=${RUNS_BIG:-9}
paired "-n 100 / one poem, 64 MB cp932" 1.5 "$runs" - \
    "$cli" -f "$work/c64" -s 1 -n 100 -- "$cli" -f "$work/c64" -s 1
paired "-n 100 / one poem, 64 MB UTF-8" 1.5 "$runs" - \
    "$cli" -f "$work/u64" -s 1 -n 100 -- "$cli" -f "$work/u64" -s 1
paired "UTF-8 poem / iconv, 64 MB" 0.3 "$runs" - \
    "$cli" -f "$work/u64" -s 1 -- iconv -f CP932 -t UTF-8 "$work/c64"
paired "UTF-8 poem / cp932 poem, same text" 1.2 "$runs" - \
    "$cli" -f "$work/u64" -s 1 -- "$cli" -f "$work/u64.cp932" -s 1
rm -f "$work/c64" "$work/u64" "$work/u64.cp932"
"$maker" "$work/c33" cp932 33
"$maker" "$work/c34" cp932 34
paired "-n 100, 34 MB / 33 MB" 1.2 "$runs" - \
    "$cli" -f "$work/c34" -s 1 -n 100 -- "$cli" -f "$work/c33" -s 1 -n 100
rm -f "$work/c33" "$work/c34"
"$maker" "$work/c8" cp932 8
paired "check / iconv, 8 MB" 1.5 "$runs" "$work/c8" \
    "$cli" check "$work/c8" -- iconv -f CP932 -t UTF-8 "$work/c8"
rm -f "$work/c8"

# ---- Poem shapes: --form and --start, each against a plain poem of the same file ----------------
# Targets: --form haiku on a file whose lines never end (no phrase lists EOS) is done within
# 5 s and 200 MB, whether its phrases can make the form (words of 3 and 2 kana) or never can
# (words of 4 kana: every line has an even count; or marks alone, no line has a count at all); --start at most 1.5 times a plain poem on a
# file whose start line has 1,000,000 phrases, a few of them holding the theme. Each row gives
# the medians of the pairs and, for the ratio, the lowest and highest of three pairs more.
shape_file_endless() {
    local file=$1 lengths=$2
    awk -v lengths="$lengths" 'BEGIN {
        split("あ い う え お か き く け こ さ し す せ そ た ち つ て と な に ぬ ね の は ひ " \
              "ふ へ ほ ま み む め も や ゆ よ ら り る れ ろ わ", k, " ")
        n = 30000; split(lengths, len, ",")
        for (i = 0; i < n; ++i) {
            w = ""; x = i * 7919 + 13; m = len[i % 2 + 1]
            for (j = 0; j < m; ++j) { w = w k[x % 44 + 1]; x = int(x / 44) + j * 17 }
            word[i] = w
        }
        line = "EOS"
        for (i = 0; i < 200; ++i) line = line " " word[i * 149 % n]
        printf "%s\r\n", line
        for (i = 0; i < n; ++i)
            printf "%s %s %s %s %s\r\n", word[i], word[(i * 7 + 1) % n], word[(i * 13 + 5) % n],
                word[(i * 31 + 2) % n], word[(i * 3 + 11) % n]
    }' | iconv -f UTF-8 -t CP932 > "$file"
}
shape_file_marks() {
    awk 'BEGIN {
        split("！ ？ … ♪ ・ ※ ☆ ◎", m, " ")
        printf "EOS %s %s %s\r\n", m[1], m[2], m[3]
        for (i = 1; i <= 8; ++i)
            printf "%s %s %s %s\r\n", m[i], m[i % 8 + 1], m[(i + 2) % 8 + 1], m[(i + 4) % 8 + 1]
    }' | iconv -f UTF-8 -t CP932 > "$1"
}
shape_file_wide_start() {
    awk 'BEGIN {
        printf "EOS"
        for (i = 1; i <= 1000000; ++i) printf (i % 1000 ? " ことば%d" : " 海の%d"), i
        printf "\r\n"
        for (i = 1; i <= 2000; ++i) printf "ことば%d 行く EOS\r\n", i
        printf "海の1000 青い EOS\r\n青い EOS\r\n行く EOS\r\n"
    }' | iconv -f UTF-8 -t CP932 > "$1"
}
# One row: name, limit on the ratio (or "-"), limits in ms and MB for the shaped run (or "-"),
# pairs, then the shaped command -- the plain one. A form that cannot be met exits 1 with its
# message, which counts as done.
shape_row() {
    local name=$1 limit=$2 ms_limit=$3 mb_limit=$4 runs=$5
    shift 5
    local shaped=() plain=()
    while [[ $1 != -- ]]; do shaped+=("$1"); shift; done
    shift
    plain=("$@")
    local line
    line=$("$pair" "$runs" sh -c '"$@" >/dev/null 2>&1; [ $? -le 1 ]' sh "${shaped[@]}" \
        -- sh -c '"$@" >/dev/null 2>&1; [ $? -le 1 ]' sh "${plain[@]}")
    read -r shaped_ms plain_ms ratio shaped_kib _ <<<"$line"
    local spread
    spread=$(for _ in 1 2 3; do "$pair" 1 sh -c '"$@" >/dev/null 2>&1; [ $? -le 1 ]' sh \
        "${shaped[@]}" -- sh -c '"$@" >/dev/null 2>&1; [ $? -le 1 ]' sh "${plain[@]}"; done |
        awk '{ r = $3; lo = NR == 1 || r < lo ? r : lo; hi = r > hi ? r : hi }
             END { printf "%.2f-%.2f", lo, hi }')
    local verdict
    verdict=$(awk -v ratio="$ratio" -v limit="$limit" -v ms="$shaped_ms" -v ms_limit="$ms_limit" \
        -v kib="$shaped_kib" -v mb_limit="$mb_limit" 'BEGIN {
        ok = (limit == "-" || ratio <= limit) && (ms_limit == "-" || ms <= ms_limit) &&
             (mb_limit == "-" || kib / 1024 <= mb_limit)
        printf "%8.2f %9s %7.1f  %s", ratio, "<= " limit, kib / 1024, ok ? "met" : "MISSED"
    }')
    printf '%-22s %10.1f %10.1f %s (pairs %s)\n' "$name" "$shaped_ms" "$plain_ms" "$verdict" \
        "$spread"
    [[ $verdict == *MISSED* ]] && status=3
    return 0
}
shape_cases() {
    local runs=${RUNS:-9}
    echo
    printf '%-22s %10s %10s %8s %9s %7s\n' case "shaped ms" "plain ms" ratio target "peak MB"
    if "$cli" -f "$root/data/phrase_m" --form 5 -s 1 >/dev/null 2>&1; then
        shape_file_endless "$work/endless_even" 4,4
        shape_row form_never_met - 5000 200 "$runs" "$cli" -f "$work/endless_even" --form haiku \
            -s 1 -- "$cli" -f "$work/endless_even" -s 1
        shape_file_endless "$work/endless_odd" 3,2
        shape_row form_on_endless - 5000 200 "$runs" "$cli" -f "$work/endless_odd" --form haiku \
            -s 1 -- "$cli" -f "$work/endless_odd" -s 1
        shape_file_marks "$work/endless_marks"
        shape_row form_of_marks - 5000 200 "$runs" "$cli" -f "$work/endless_marks" --form haiku \
            -s 1 -- "$cli" -f "$work/endless_marks" -s 1
        rm -f "$work/endless_even" "$work/endless_odd" "$work/endless_marks"
    else
        echo "(--form: this utahako-cli has no MeCab; its cases are left out)"
    fi
    shape_file_wide_start "$work/wide_start"
    shape_row start_1m_phrases 1.5 - - "${RUNS:-21}" "$cli" -f "$work/wide_start" --start 海 -s 1 \
        -r 3 -- "$cli" -f "$work/wide_start" -s 1 -r 3
    rm -f "$work/wide_start"
}
shape_cases
exit "$status"
