#!/usr/bin/env bash
# The launch benchmark (run by `make bench`): the game's first presented frame against that of a
# minimal SDL2 program (bench/launch/MinimalPresent.cpp), ten launches each, taking turns, on an
# X server of their own (Xvfb). Prints both medians and their difference.
#   run_launch_bench.sh LAUNCH_TIMER MINIMAL_PRESENT GAME [RUNS]
# The game runs as a player starts it (a window, the sound device as the machine has it), with a
# save folder of its own, and quits after three frames; it logs "First frame presented." at
# debug level (--verbose) right after its first present, as the minimal program prints it.
set -euo pipefail

timer=$1
minimal=$2
game=$3
runs=${4:-10}

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "launch benchmark: skipped, Xvfb is missing (scripts/install-deps.sh installs it)"
  exit 0
fi

work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "launch benchmark: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

echo "launch benchmark: first presented frame after exec, $runs launches each under Xvfb ($DISPLAY)"
"$timer" "$runs" "First frame presented" -- "$minimal" -- "$game" --verbose --frames 3 --save-dir "$work/saves"
