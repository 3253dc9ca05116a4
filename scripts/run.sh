#!/usr/bin/env bash
# `make run`: reads the book headless from the placeholder reading script and
# prints the trace. The store lives in the build folder, so a run never touches
# the user's own store.
set -euo pipefail
build="${1:?usage: scripts/run.sh BUILD_DIR}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
cd "$(dirname "$0")/.."
exec "$build/bin/storybook" --headless --script assets/scripts/reading.txt --trace - --store "$build/store"
