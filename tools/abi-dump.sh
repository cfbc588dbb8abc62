#!/usr/bin/env bash
# Usage: abi-dump.sh PACKAGE_BUILD_DIR OUT_DIR
# Writes the ABI of the setup controls' shared libraries, as the build that ships compiles them
# (tools/build-package.sh, which this builds them with), to OUT_DIR/<SONAME>.abi with abidw.
#
# The build that ships exports the installed headers' classes and functions alone; the build for
# the tests exports the internals as well, so it is not the one read here. abidw is given the
# installed headers (the build folder's include/SetupCtrls has one of each name, and abidw tells
# types apart by the name of the header that declares them), so that a type only the libraries'
# own sources know counts as private: changing one breaks no template. Locations and paths are
# left out, and types are named by a hash of themselves rather than by their order, so that the
# file changes only with the ABI.
#
# `make abi-baseline` writes the baseline kept in abi/ this way.
set -euo pipefail

source=$(cd "$(dirname "$0")/.." && pwd)
build=$1
out=$2

"$source/tools/build-package.sh" "$build" "${JOBS:-$(nproc)}" setupctrls setupsupport >/dev/null
mkdir -p "$out"
for library in setupctrls setupsupport; do
    file=$(find "$build/$library" -maxdepth 1 -type f -name "lib$library.so.*")
    soname=$(objdump -p "$file" | awk '/SONAME/ { print $2 }')
    [ -n "$soname" ] || { echo "$file has no SONAME" >&2; exit 1; }
    abidw --headers-dir "$build/include/SetupCtrls" --drop-private-types --type-id-style hash \
        --no-show-locs --no-comp-dir-path --no-corpus-path --out-file "$out/$soname.abi" "$file"
    echo "$out/$soname.abi"
done
