#!/bin/sh
# Fails when a C++ file of the project differs from what clang-format makes of it, and names the
# files, so that a change cannot land unformatted. Run from anywhere: SOURCE is the project folder.
set -eu
SOURCE=$1
FORMAT=${CLANG_FORMAT:-clang-format-14}
cd "$SOURCE"
# The project's own folders; the build folders and fetched sources hold nothing of ours.
files=$(find platform setupctrls setupsupport shell designer driver examples tests bench tools fuzz \
    \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*' | sort)
unformatted=""
for file in $files; do
    if ! "$FORMAT" --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted="$unformatted $file"
    fi
done
if [ -n "$unformatted" ]; then
    echo "not formatted as .clang-format asks (run $FORMAT -i on them):"
    for file in $unformatted; do echo "  $file"; done
    exit 1
fi
echo "$(echo "$files" | wc -w) files formatted as .clang-format asks"
