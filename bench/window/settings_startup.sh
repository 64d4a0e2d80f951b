#!/usr/bin/env bash
# Start-up to the first shown window with a settings file that holds a 10 MB value, against the
# same with an ordinary settings file, side by side in one run (target: at most 1.2 times as
# long: a damaged value must not slow the start).
#
#   bench/window/settings_startup.sh [BUILD_DIR]    (default: build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
startup=$build/bin/utahako_startup_bench
if [[ ! -x "$startup" ]]; then
    echo "Missing $startup; build it with: cmake --build \"$build\" --target utahako_startup_bench" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in ordinary long; do
    mkdir -p "$work/$kind/ウタハコ"
done
printf '[Settings]\nMainLeft=900\nMainTop=600\n' >"$work/ordinary/ウタハコ/ウタハコ.ini"
python3 -c 'import sys; open(sys.argv[1], "w").write(
    "[Settings]\nMainLeft=" + "1" * 10_000_000 + "\nMainTop=600\n")' "$work/long/ウタハコ/ウタハコ.ini"

# The program writes its placement as it closes: each run starts from a copy.
QT_QPA_PLATFORM=offscreen hyperfine --warmup 2 --runs "${RUNS:-10}" --export-json "$work/runs.json" \
    --prepare "rm -rf '$work/run' && cp -r '$work/ordinary' '$work/run'" \
    --command-name "ordinary settings" "XDG_CONFIG_HOME='$work/run' '$startup'" \
    --prepare "rm -rf '$work/run' && cp -r '$work/long' '$work/run'" \
    --command-name "a 10 MB value" "XDG_CONFIG_HOME='$work/run' '$startup'"

mapfile -t means < <(grep -o '"mean": *[0-9.e-]*' "$work/runs.json" | grep -o '[0-9.e-]*$')
awk -v ordinary="${means[0]}" -v long="${means[1]}" 'BEGIN {
    ratio = long / ordinary
    printf "ordinary %.1f ms, 10 MB value %.1f ms: ratio %.2f, target <= 1.20: %s\n",
        ordinary * 1000, long * 1000, ratio, ratio <= 1.2 ? "met" : "MISSED"
    exit ratio <= 1.2 ? 0 : 3
}'
