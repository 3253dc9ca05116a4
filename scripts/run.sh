#!/usr/bin/env bash
# `make run`: with a display, opens the book in its window; without one, reads
# it headless from the reading script (the whole book) and prints the trace. The
# headless store lives in the build folder, so that run never touches the
# user's own store. Options after the build folder go to the player.
set -euo pipefail
build="${1:?usage: scripts/run.sh BUILD_DIR [OPTION...]}"
shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
cd "$(dirname "$0")/.."
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/bin/storybook" "$@"
fi
exec "$build/bin/storybook" --headless --script assets/scripts/reading.txt --trace - --summary --store "$build/store" "$@"
