#!/usr/bin/env bash
# Times one 99-line generation through utahako-cli against iconv reading and decoding the same
# 30,001-line code-page-932 file, both as whole processes side by side, and reports their peak
# memory. Targets: the generation at most 0.5 times iconv's time, its peak memory at most 1.5
# times the file's size above the process itself (its own --version).
#
#   bench/compare.sh [BUILD_DIR]    (default: build/, built with scripts/test or scripts/run)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cli=$build/bin/utahako-cli
maker=$build/bin/utahako_bench_file

for tool in "$cli" "$maker"; do
    if [[ ! -x "$tool" ]]; then
        echo "Missing $tool; build it with:" >&2
        echo "  cmake --build \"$build\" --target utahako-cli utahako_bench_file" >&2
        exit 1
    fi
done
if ! command -v hyperfine >/dev/null || [[ ! -x /usr/bin/time ]]; then
    echo "Needs hyperfine and GNU time: apt-get install -y hyperfine time" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/phrase_m
"$maker" "$file"
size_kb=$(( $(stat -c %s "$file") / 1024 ))

generate=("$cli" -f "$file" -r 99)
decode=(iconv -f CP932 -t UTF-8 "$file")

hyperfine --shell=none --warmup 10 --runs "${RUNS:-100}" --export-json "$work/times.json" \
    --command-name utahako-cli "'${generate[0]}' -f '$file' -r 99" \
    --command-name iconv "iconv -f CP932 -t UTF-8 '$file'"

mapfile -t means < <(grep -o '"mean": *[0-9.e-]*' "$work/times.json" | grep -o '[0-9.e-]*$')

# The largest peak resident set of a few runs, in kilobytes.
peak_kb() {
    local largest=0 kb
    for _ in 1 2 3 4 5; do
        kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
        ((kb > largest)) && largest=$kb
    done
    echo "$largest"
}
cli_kb=$(peak_kb "${generate[@]}")
iconv_kb=$(peak_kb "${decode[@]}")
baseline_kb=$(peak_kb "$cli" --version)

awk -v cli="${means[0]}" -v iconv="${means[1]}" -v size="$size_kb" -v cli_kb="$cli_kb" \
    -v iconv_kb="$iconv_kb" -v base_kb="$baseline_kb" 'BEGIN {
    ratio = cli / iconv
    printf "\nphrase file:        %d KiB, 30001 lines, code page 932\n", size
    printf "utahako-cli -r 99:  %.2f ms mean, peak RSS %d KiB (%d KiB above its own --version)\n",
           cli * 1000, cli_kb, cli_kb - base_kb
    printf "iconv:              %.2f ms mean, peak RSS %d KiB\n", iconv * 1000, iconv_kb
    above = (cli_kb - base_kb) / size
    printf "time ratio:         %.2f (target at most 0.50): %s\n", ratio, ratio <= 0.5 ? "met" : "MISSED"
    printf "memory:             %.2f times the file above the process itself (target at most 1.50): %s\n",
           above, above <= 1.5 ? "met" : "MISSED"
    printf "                    (%.1f times the file in all)\n", cli_kb / size
}'
