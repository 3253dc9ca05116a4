#!/usr/bin/env bash
# The desktop player against a bare SDL program (bench/baseline/bare_window.cpp)
# on one virtual X server, side by side in one run, as `make bench` prints them:
#   bench/player_vs_bare.sh BUILD_DIR [REPEATS]
# Each figure is the median of REPEATS runs (default 3); the player runs with
# SDL's dummy audio driver and, without a GPU, SDL's software renderer, as in
# the README's figures. Goals, each a ratio or a bound:
#   - the whole process's processor time beside the frames' own (their work
#     and present), idle work (decoding sounds, rasterizing ahead) set apart,
#     at most 1.3 times the frames' own;
#   - a page waiting for a touch (chapter 1 at its first step, its last ten
#     seconds of thirty) under 1% of a core;
#   - a scene whose whole backdrop slides (the intro, interludes 1 and 2): the
#     median processor time of a frame at most 1.5 times the bare program's
#     copy of a whole window;
#   - the 99th percentile of a frame's work under 4 ms in every scene;
#   - launch to first frame at most 1.5 times the bare program's.
set -euo pipefail
build="${1:?usage: bench/player_vs_bare.sh BUILD_DIR [REPEATS]}"
repeats="${2:-3}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
player="$build/bin/storybook"
bare="$build/bin/bare_window"
for exe in "$player" "$bare"; do
  [ -x "$exe" ] || { echo "player_vs_bare: no $exe (make build)" >&2; exit 2; }
done
if [ -z "${PLAYER_VS_BARE_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "player_vs_bare: needs xvfb-run (scripts/install-deps.sh)" >&2; exit 2; }
  PLAYER_VS_BARE_INNER=1 SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$repeats"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_DATA_HOME="$out/data"  # the player's store, not the user's

# A value from a stats file: the number after $2 on the line matching $1.
figure() { sed -n "s/.*$1.*$2\([0-9.]*\).*/\1/p" "$3" | head -1; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "nan"), a / b}'; }
verdict() { awk -v v="$1" -v goal="$2" 'BEGIN {print (v + 0 <= goal + 0 ? "met" : "not met")}'; }

run_player() {  # FILE SCENE FRAMES
  local scene=()
  [ "$2" = "-" ] || scene=(--scene "$2")
  "$player" "${scene[@]}" --at-frame "$3" --screenshot "$out/shot.png" --stats 2>"$1" >/dev/null || true
}

scenes=(COPERTINA 00_INTRO 01_SC01_MURETTO 02_TR01_MURETTO 04_TR02_FINESTRE 06_TR03_BOSCO)
sliding=(00_INTRO 02_TR01_MURETTO 04_TR02_FINESTRE)
for r in $(seq "$repeats"); do
  "$bare" --frames 400 2>"$out/bare.$r" >/dev/null
  for s in "${scenes[@]}"; do run_player "$out/$s.$r" "$s" 400; done
  run_player "$out/wait.$r" 01_SC01_MURETTO 900
  # Launches, turn about, a few a round: they are short and vary most.
  for l in 1 2 3; do
    "$bare" --frames 3 2>"$out/barelaunch.$r.$l" >/dev/null
    run_player "$out/launch.$r.$l" - 3
  done
done

med() {  # PATTERN AFTER FILES...
  local pattern=$1 after=$2
  shift 2
  for f in "$@"; do figure "$pattern" "$after" "$f"; done | median
}

bareCopy=$(med 'frame cpu ms' 'median=' "$out"/bare.*)
bareFirst=$(med 'first frame' 'shown ' "$out"/barelaunch.*)
line() { printf '%-64s %8s %8s %7s  %s\n' "$@"; }
line "measure" "player" "bare" "ratio" "goal"

for s in "${scenes[@]}"; do
  beside=$(med 'the rest' 'ms a frame, ' "$out/$s".*)
  line "cpu beside the frames, $s (times the frames' own)" "$beside" "" "$beside" "<= 1.3 $(verdict "$beside" 1.3)"
done
wait=$(med 'over the last' 'ms, ' "$out"/wait.*)
waitIdle=$(med 'over the last' 'idle work ' "$out"/wait.*)
line "a page waiting for a touch, % of a core over 10 s" "$wait" "" "" "< 1 $(verdict "$wait" 0.999) (idle work in it: $waitIdle ms)"
for s in "${sliding[@]}"; do
  cpu=$(med 'frame cpu ms' 'median=' "$out/$s".*)
  x=$(ratio "$cpu" "$bareCopy")
  line "sliding backdrop $s, cpu a frame (median, ms)" "$cpu" "$bareCopy" "$x" "<= 1.5 $(verdict "$x" 1.5)"
done
for s in "${scenes[@]}"; do
  p99=$(med 'frame work ms' 'p99=' "$out/$s".*)
  line "frame work p99, $s (ms)" "$p99" "" "" "< 4 $(verdict "$p99" 3.999)"
done
first=$(med 'first frame' 'shown ' "$out"/launch.*)
x=$(ratio "$first" "$bareFirst")
line "launch to first frame (ms)" "$first" "$bareFirst" "$x" "<= 1.5 $(verdict "$x" 1.5)"
