#!/usr/bin/env bash
# Starts the game in a window; says plainly what to do when there is no display.
set -euo pipefail
bin="$1"; shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname)" = "Linux" ]; then
  echo "make play: there is no display to open a window on (DISPLAY is not set)." >&2
  echo "Run the game headless instead, for example:" >&2
  echo "  $bin --headless --frames 600" >&2
  echo "or start a virtual display first: xvfb-run -s '-screen 0 1080x1920x24' make play" >&2
  exit 1
fi
exec "$bin" "$@"
