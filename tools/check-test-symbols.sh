#!/usr/bin/env bash
# Fails, naming them, when a program links any of the symbols that only the tests may use
# (tests/support/test-only-symbols.txt).
#   tools/check-test-symbols.sh PROGRAM...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=$root/tests/support/test-only-symbols.txt
patterns=$(grep -v -e '^#' -e '^[[:space:]]*$' "$list" | paste -sd '|')
status=0
for program in "$@"; do
  symbols=$(nm -C "$program") || { echo "cannot read the symbols of $program"; exit 2; }
  if found=$(grep -E "$patterns" <<<"$symbols"); then
    echo "test-only code in $program:"
    echo "$found"
    status=1
  fi
done
exit $status
