#!/usr/bin/env bash
# Runs a Qt test program on a virtual X display under a small window manager, so that its
# windows get real frames: with_window_manager.sh PROGRAM [ARGUMENT...]
# Exits 77 (a skip for ctest) when Xvfb or the window manager is not installed.
set -euo pipefail
for tool in xvfb-run openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
if [[ "${1:-}" != --inside ]]; then
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" --inside "$@"
fi
shift
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
# The program's windows are framed only once the manager has taken the screen.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# libxkbcommon-x11 hands strndup X atom names that end where their buffer does, which
# AddressSanitizer's strndup reads one byte past: the system library's, not the program's.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:intercept_strndup=0"
fi
UTAHAKO_FRAMED_WINDOWS=1 QT_QPA_PLATFORM=xcb "$@"
