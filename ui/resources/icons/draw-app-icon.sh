#!/usr/bin/env bash
# Draws the application icon, an upright orange book seen from the front with its pages showing
# at the right and the bottom, into app-icon-<size>.png beside this script (or into the folder
# given). Needs ImageMagick's convert. The PNGs are kept in the repository; run this again after
# changing the drawing.
set -euo pipefail

out=${1:-$(dirname "$0")}

# name=colour
declare -A colour=(
    [outline]='#4a2508'
    [pages]='#fbf3dc'
    [pageLine]='#d8c9a4'
    [cover]='#f39322'
    [spine]='#c85f10'
    [hinge]='#9c4508'
    [band]='#ffb65c'
    [label]='#fff3d6'
    [labelText]='#c85f10'
)

# Rectangles painted in order: colour x0 y0 x1 y1, on a grid of 16 or 32 cells, right and
# bottom edges exclusive.
book16=(
    "outline 3 1 15 16"
    "pages 4 2 14 15"
    "outline 1 0 13 14"
    "cover 2 1 12 13"
    "spine 2 1 4 13"
    "hinge 4 1 5 13"
    "band 2 3 4 4"
    "band 2 10 4 11"
    "label 6 3 11 6"
    "labelText 7 4 10 5"
)
book32=(
    "outline 8 4 27 30"
    "pages 9 5 26 29"
    "pageLine 24 6 25 28"
    "pageLine 10 28 24 29"
    "outline 5 2 24 28"
    "cover 6 3 23 27"
    "band 11 3 23 4"
    "spine 6 3 10 27"
    "hinge 10 3 11 27"
    "band 6 6 10 7"
    "band 6 23 10 24"
    "outline 13 7 21 14"
    "label 14 8 20 13"
    "labelText 15 9 19 10"
    "labelText 15 11 18 12"
)

draw() {
    local size=$1 grid=$2
    shift 2
    local scale=$((size / grid)) commands=() name x0 y0 x1 y1
    for rect in "$@"; do
        read -r name x0 y0 x1 y1 <<<"$rect"
        # Every size is a whole multiple of its grid, so the cells stay sharp; ImageMagick's
        # rectangle takes its last row and column inclusive.
        commands+=(-fill "${colour[$name]}" -draw "rectangle $((x0 * scale)),$((y0 * scale)) $((x1 * scale - 1)),$((y1 * scale - 1))")
    done
    convert -size "${size}x${size}" xc:none +antialias "${commands[@]}" \
        -strip -define png:exclude-chunks=date,time "PNG32:$out/app-icon-$size.png"
}

# The small drawing keeps its few pixels legible, so it serves the sizes it divides evenly.
for size in 16 48; do
    draw "$size" 16 "${book16[@]}"
done
for size in 32 64 128 256; do
    draw "$size" 32 "${book32[@]}"
done
