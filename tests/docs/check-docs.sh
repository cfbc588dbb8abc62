#!/usr/bin/env bash
# Usage: check-docs.sh DOXYGEN DOXYFILE SOURCE_DIR HEADER...
# Fails when the reference of the installed headers is not whole, and lists what is missing,
# header by header: doxygen's warnings (an undocumented class, property, signal or function, or
# a faulty documentation command), and every header without a file comment. doxygen leaves the
# functions, enumerations and type aliases of an undocumented header out without a word, so the
# file comment is what makes it look at them.
set -uo pipefail

doxygen=$1
doxyfile=$2
source_dir=$3/
shift 3

output=$("$doxygen" "$doxyfile" 2>&1)
status=$?
# Each warning is "FILE:LINE: warning: TEXT", perhaps followed by indented lines of its own.
warnings=$(grep -E '^[^ ].*: (warning|error): ' <<<"$output")
for header in "$@"; do
    if ! grep -qE '^ *(///|/\*\*|//!) *[\\@]file\b' "$header"; then
        warnings+=$'\n'"$header:1: warning: the header has no file comment (/// \\file)"
    fi
done
warnings=$(sed -e '/^$/d' -e "s|^$source_dir||" <<<"$warnings" | sort -u)

if [ -n "$warnings" ]; then
    echo "Undocumented or faultily documented, by header:"
    cut -d: -f1 <<<"$warnings" | sort | uniq -c | sort -k2 |
        awk '{ printf "  %-45s %d\n", $2, $1 }'
    echo
    sort -t: -k1,1 -k2,2n <<<"$warnings"
    echo
    echo "$(wc -l <<<"$warnings") item(s) to document"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "$output"
    echo "doxygen failed (exit status $status)"
    exit 1
fi
echo "every installed header is documented ($# headers)"
