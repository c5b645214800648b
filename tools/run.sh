#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and opens the viewer on FILE or the sample games.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh"
exec "${BUILD_DIR:-$root/build}/src/viewer/tolvar" "${@:-$root/samples/classics.pgn}"
