#!/usr/bin/env bash
# Usage: check-photographs.sh BOARDGEN RESOURCES_DIR
set -euo pipefail
boardgen=$1
resources=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$boardgen" "$out/board.jpg" "$out/board@2x.jpg"
status=0
for name in board.jpg board@2x.jpg; do
    if cmp -s "$out/$name" "$resources/$name"; then
        echo "ok - $name is what the generator draws"
    else
        echo "FAILED - $name differs from what the generator draws"
        status=1
    fi
done
exit $status
