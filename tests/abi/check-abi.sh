#!/usr/bin/env bash
# Usage: check-abi.sh PACKAGE_BUILD_DIR
# The shipped libraries' ABI against the baseline kept in abi/<SONAME>.abi: a template built
# against any earlier 2.x must keep running. abidiff's status is a bit set: 1 an error, 2 a usage
# error, 4 some change, 8 a change that breaks a binary built against the baseline. Additions
# (a new function, a new class) set 4 alone and pass; 8 fails. The baseline is found by the
# SONAME, so a library whose major number went up (and only then may it break) has none until
# `make abi-baseline` writes it.
set -uo pipefail

package_build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The journeys' way of telling each check's outcome and counting the failures.
source "$source_dir/tests/e2e/lib.sh"

"$source_dir/tools/abi-dump.sh" "$package_build" "$scratch" >"$scratch/dump.log" 2>&1 ||
    { cat "$scratch/dump.log"; echo "FAILED - building and reading the shipped libraries"; exit 1; }

for current in "$scratch"/*.abi; do
    soname=$(basename "$current" .abi)
    baseline=$source_dir/abi/$soname.abi
    if [ ! -f "$baseline" ]; then
        e2e_check "abi/$soname.abi exists (a new major version needs one: make abi-baseline)" false
        continue
    fi
    abidiff "$baseline" "$current" >"$scratch/$soname.diff" 2>&1
    status=$?
    [ -s "$scratch/$soname.diff" ] && sed 's/^/    /' "$scratch/$soname.diff"
    e2e_check "$soname: abidiff ran (status $status)" test $((status & 3)) = 0
    e2e_check "$soname: nothing that breaks a template built against abi/$soname.abi" \
        test $((status & 8)) = 0
    [ $((status & 4)) != 0 ] && [ $((status & 8)) = 0 ] &&
        echo "    $soname has compatible changes; make abi-baseline records them"
done
# Each library the build ships has been compared.
e2e_check "both libraries were read ($(cd "$scratch" && echo *.abi))" \
    test "$(find "$scratch" -name '*.abi' | wc -l)" = 2

e2e_finish
