#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test. Arguments go to CMake's
# configure step (tools/test.sh --preset ci builds as CI does); CTEST_PARALLEL_LEVEL caps the
# tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$@"
cd "${BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
