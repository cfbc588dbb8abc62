#!/bin/sh
# Runs clang-tidy with the project's .clang-tidy (likely bugs, needless copies) over the sources of
# the library, the platform layer, the driver binding, the Designer plugin and the program, as the
# build compiles them; any finding fails. Tests and tools are left to the compiler's warnings.
set -eu
SOURCE=$1
BUILD=$2
TIDY=${RUN_CLANG_TIDY:-run-clang-tidy-14}
JOBS=${JOBS:-$(nproc)}
if ! "$TIDY" -p "$BUILD" -j "$JOBS" -quiet \
    "^$SOURCE/(platform|setupctrls|setupsupport|shell|designer|driver)/(.*/)?[^/]*\.cpp\$" >"$BUILD/clang-tidy.log" 2>&1; then
    grep -E '(warning|error): ' "$BUILD/clang-tidy.log" | sort -u
    echo "clang-tidy found the above (whole output in $BUILD/clang-tidy.log)"
    exit 1
fi
echo "clang-tidy found nothing"
