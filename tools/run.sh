#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and opens the viewer on FILE or the sample games.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh"
build=${BUILD_DIR:-$root/build}
if [[ -x "$build/src/viewer/tolvar" ]]; then
  exec "$build/src/viewer/tolvar" "${@:-$root/samples/classics.pgn}"
fi
# Until the viewer is built, replay the sample games of the rules tests.
exec "$build/tests/rules/tolvar_rules_tests" --gtest_filter='WholeGames.*'
