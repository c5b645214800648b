#!/usr/bin/env bash
# Remakes docs/screenshot.png: the viewer on the sample games, filling a virtual 1440 x 900
# screen, as a maximised window does.
#
# Needs the Debian packages xvfb and xauth (xvfb-run), xdotool (the key presses) and
# imagemagick (import); builds the viewer into build/ (or BUILD_DIR) when it is not there.
#
#   tools/screenshot.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
viewer=$build/src/viewer/tolvar
games=$root/samples/classics.pgn
# The mate that ends the Immortal Game, with the whole game score in the text pane.
half_moves=45

if [[ ${1:-} != --on-screen ]]; then
  output=$(realpath -m "${1:-$root/docs/screenshot.png}")
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || {
      echo "screenshot.sh: $tool not found (Debian: xvfb xauth xdotool imagemagick)" >&2
      exit 1
    }
  done
  [[ -x $viewer ]] || BUILD_DIR=$build "$root/tools/build.sh"
  exec xvfb-run --auto-servernum --server-args="-screen 0 1440x900x24" \
    "$0" --on-screen "$output"
fi

output=$2
"$viewer" "$games" &
viewer_pid=$!
trap 'kill "$viewer_pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tolvar' | head -n 1)
# The window opens its file a moment after it first shows.
sleep 2
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 100% 100%
xdotool windowfocus --sync "$window"
for ((i = 0; i < half_moves; i++)); do xdotool key Down; done
sleep 1
mkdir -p "$(dirname "$output")"
import -window root -strip -define png:exclude-chunks=date,time "$output"
echo "wrote $output"
