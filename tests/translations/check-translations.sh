#!/usr/bin/env bash
# Each catalogue's translations are complete and current: lupdate, run over the catalogue's sources
# (LISTS/CATALOGUE.lst, written by CMake) into a copy of each translations/CATALOGUE_*.ts, changes
# nothing, and no text in it waits for its translation.
# Usage: check-translations.sh LUPDATE SOURCE_DIR LISTS
set -uo pipefail
lupdate=$1
source_dir=$2
lists=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED - $1"
    failures=$((failures + 1))
}

shopt -s nullglob
catalogues=("$lists"/*.lst)
[ ${#catalogues[@]} -gt 0 ] || fail "no catalogue is listed in $lists"
for list in "${catalogues[@]}"; do
    catalogue=$(basename "$list" .lst)
    translations=("$source_dir/translations/${catalogue}"_*.ts)
    [ ${#translations[@]} -gt 0 ] || fail "$catalogue has no translation in translations/"
    for ts in "${translations[@]}"; do
        name=$(basename "$ts")
        copy=$work/$name
        cp "$ts" "$copy"
        if ! "$lupdate" -silent -locations none -no-obsolete "@$list" -ts "$copy" \
            >"$work/lupdate.log" 2>&1; then
            fail "lupdate could not read the sources of $catalogue"
            cat "$work/lupdate.log"
        elif ! cmp -s "$ts" "$copy"; then
            fail "$name is not as the sources make it: run 'make lupdate', then translate what it adds"
            diff -u "$ts" "$copy" | head -n 80
        elif grep -q 'type="unfinished"' "$ts"; then
            fail "$name has texts without a translation (or with one that needs review):"
            grep -B 3 'type="unfinished"' "$ts" | grep '<source>'
        else
            echo "ok - $name: every text of the sources, each translated"
        fi
    done
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
