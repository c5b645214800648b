#!/usr/bin/env bash
# Builds the Debian package tolvar_<version>-1_amd64.deb from a clean Release build without
# tests, in build-package/ (or the folder given as BUILD_DIR), and prints its path.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-package}
"$root/tools/setup.sh"
rm -rf "$build"
cmake --preset release -B "$build" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/tolvar_*.deb
