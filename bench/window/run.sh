#!/usr/bin/env bash
# The window's responsiveness, each beside its baseline in the same run:
#  - pressing Command1 on a 30,001-line phrase file until txtPoem holds the poem, against reading
#    and decoding that file (target: at most 0.6 times as long);
#  - the program's start-up to its first shown window, against an empty Qt window's (target: at
#    most 1.5 times as long), as whole processes under Xvfb, and against a window showing one
#    Japanese label (target: at most 1.2 times, paired runs);
#  - presses on files of 33, 34 and 64 MB, a press right after the file changed, and the
#    window's peak memory (press_bench with a size).
#
#   bench/window/run.sh [BUILD_DIR]    (default: build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
press=$build/bin/utahako_press_bench
startup=$build/bin/utahako_startup_bench
empty=$build/bin/utahako_empty_window_bench

for tool in "$press" "$startup" "$empty"; do
    if [[ ! -x "$tool" ]]; then
        echo "Missing $tool; build it with:" >&2
        echo "  cmake --build \"$build\" --target utahako_press_bench utahako_startup_bench" \
            "utahako_empty_window_bench" >&2
        exit 1
    fi
done
for command in hyperfine xvfb-run; do
    if ! command -v "$command" >/dev/null; then
        echo "Needs $command: apt-get install -y hyperfine xvfb xauth" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Neither program may read or write the user's own stored placement.
export XDG_CONFIG_HOME=$work/config

status=0
echo "== Press to poem (offscreen)"
QT_QPA_PLATFORM=offscreen "$press" "${ROUNDS:-30}" || status=1

# ---- Presses in proportion to the file: 33 and 34 MB (no step between them), 64 MB in either
# encoding, a press right after the file changed (target <= 0.6 of a decode) and the peak memory.
for sized in "cp932 33" "cp932 34" "cp932 64" "utf-8 64"; do
    echo
    echo "== Press to poem, $sized MB (offscreen)"
    # shellcheck disable=SC2086 # encoding and size, two words
    QT_QPA_PLATFORM=offscreen "$press" "${ROUNDS_BIG:-10}" $sized || status=1
done

echo
echo "== Start-up to the first shown window (Xvfb)"
xvfb-run -a -s '-screen 0 1024x768x24' \
    hyperfine --shell=none --warmup 5 --runs "${RUNS:-40}" --export-json "$work/startup.json" \
    --command-name "empty Qt window" "$empty" \
    --command-name "utahako" "$startup"

mapfile -t means < <(grep -o '"mean": *[0-9.e-]*' "$work/startup.json" | grep -o '[0-9.e-]*$')
awk -v empty="${means[0]}" -v program="${means[1]}" 'BEGIN {
    ratio = program / empty
    printf "empty window %.1f ms, utahako %.1f ms: ratio %.2f, target <= 1.50: %s\n",
        empty * 1000, program * 1000, ratio, ratio <= 1.5 ? "met" : "MISSED"
    exit ratio <= 1.5 ? 0 : 3
}' || status=1

# ---- First paint against a Qt window showing one Japanese label, where finding and loading a
# Japanese font is on both sides: paired runs (utahako_pair_run), the median ratio and its
# quartiles, target <= 1.2.
pair=$build/bin/utahako_pair_run
label=$build/bin/utahako_label_window_bench
if [[ -x "$pair" && -x "$label" ]]; then
    echo
    echo "== First paint against a window with one Japanese label (Xvfb, paired)"
    read -r program_ms label_ms ratio _ _ q1 q3 < <(xvfb-run -a -s '-screen 0 1024x768x24' \
        "$pair" "${RUNS:-40}" "$startup" -- "$label" 2>/dev/null)
    awk -v p="$program_ms" -v l="$label_ms" -v r="$ratio" -v q1="$q1" -v q3="$q3" 'BEGIN {
        printf "label window %.1f ms, utahako %.1f ms: ratio %.2f (quartiles %.2f - %.2f), " \
            "target <= 1.20: %s\n", l, p, r, q1, q3, r <= 1.2 ? "met" : "MISSED"
        exit r <= 1.2 ? 0 : 3
    }' || status=1
else
    echo "Missing $pair or $label: build utahako_pair_run utahako_label_window_bench" >&2
    status=1
fi
exit "$status"
