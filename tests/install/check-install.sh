#!/usr/bin/env bash
# Usage: check-install.sh BUILD_DIR PACKAGE_BUILD_DIR
# Installs the build into a scratch root and checks the files' places and the desktop data; then
# builds the Debian package in PACKAGE_BUILD_DIR as `make package` does, has lintian check it,
# unpacks it with dpkg -x and starts the program from the unpacked root, offscreen and on a
# virtual X server.
set -uo pipefail

build=$(cd "$1" && pwd)
package_build=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
app_id=com.norvale.TK4108Settings
command_name=tk4108-settings
icon_sizes=(16 22 24 32 48 64 128 256)
failures=0
scratch=$(mktemp -d)
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
    else
        echo "FAILED - $what"
        failures=$((failures + 1))
    fi
}

die() {
    echo "FAILED - $*"
    exit 1
}

is_png_of_size() {
    file -b "$1" | grep -q "^PNG image data, $2 x $2,"
}

# The files every install must put in place, under ROOT (a DESTDIR with prefix /usr).
check_layout() {
    local root=$1 label=$2 size
    check "$label: $command_name in /usr/bin runs the built program" \
        test -x "$root/usr/bin/$command_name" -a -f "$root/usr/bin/$command_name"
    check "$label: $command_name is an ELF executable" \
        bash -c "file -bL '$root/usr/bin/$command_name' | grep -q '^ELF .*executable'"
    check "$label: the generic name Settings stays out of /usr/bin" test ! -e "$root/usr/bin/Settings"
    check "$label: desktop entry in /usr/share/applications" \
        test -f "$root/usr/share/applications/$app_id.desktop"
    check "$label: metainfo in /usr/share/metainfo" test -f "$root/usr/share/metainfo/$app_id.metainfo.xml"
    check "$label: scalable icon is an SVG" \
        bash -c "file -b '$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg' | grep -q SVG"
    for size in "${icon_sizes[@]}"; do
        check "$label: ${size}x${size} icon is a PNG of that size" \
            is_png_of_size "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" "$size"
    done
    check "$label: the licence statement is machine-readable (DEP-5)" \
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$root/usr/share/doc/$command_name/copyright"
    check "$label: the change log is a Debian change log, compressed" \
        bash -c "zcat '$root/usr/share/doc/$command_name/changelog.gz' |
                 dpkg-parsechangelog -l - -S Source | grep -qx '$command_name'"
    check "$label: the manual page tells what $command_name is" \
        bash -c "lexgrog '$root/usr/share/man/man1/$command_name.1.gz' |
                 grep -q ': \"$command_name - set the jumpers of the NORVALE TK-4108'"
}

# The desktop entry runs the installed command and names the installed icon.
check_desktop_links() {
    local root=$1 label=$2 desktop exec icon
    desktop=$root/usr/share/applications/$app_id.desktop
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    check "$label: desktop Exec ($exec) is the installed command" test -x "$root/usr/bin/$exec"
    check "$label: desktop Icon ($icon) is installed" \
        test -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
    check "$label: metainfo's launchable is the installed desktop entry" \
        grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "$root/usr/share/metainfo/$app_id.metainfo.xml"
}

validate() {
    local tool=$1 output status
    shift
    output=$("$tool" "$@" 2>&1)
    status=$?
    [ -n "$output" ] && printf '    %s\n' "${output//$'\n'/$'\n'    }"
    return $status
}

# Starts the program offscreen and expects it alive after two seconds, its window up and nothing
# printed that says something went wrong.
check_starts() {
    local program=$1 label=$2 log=$scratch/program.log alive=no
    QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 &
    program_pid=$!
    sleep 2
    kill -0 "$program_pid" 2>/dev/null && alive=yes
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=""
    check "$label: the program is still running after 2 s" test "$alive" = yes
    if grep -qiE 'error|fail|cannot|could not|not found|warning|abort' "$log"; then
        sed 's/^/    /' "$log"
        check "$label: the program printed nothing alarming" false
    else
        check "$label: the program printed nothing alarming" true
    fi
}

# 1. cmake --install into a scratch DESTDIR.
installed=$scratch/installed
DESTDIR=$installed cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; die "cmake --install"; }
check_layout "$installed" install
check_desktop_links "$installed" install
check "install: desktop-file-validate" \
    validate desktop-file-validate "$installed/usr/share/applications/$app_id.desktop"
check "install: appstreamcli validate" \
    validate appstreamcli validate --no-net "$installed/usr/share/metainfo/$app_id.metainfo.xml"
check_starts "$installed/usr/bin/$command_name" install

# 2. The Debian package, built as `make package` builds it, unpacked into a scratch root.
rm -f "$package_build"/*.deb
"$source_dir/tools/build-package.sh" "$package_build" >"$scratch/package.log" 2>&1 ||
    { cat "$scratch/package.log"; die "build-package.sh"; }
deb=$(find "$package_build" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || die "build-package.sh made no .deb"
echo "package: $deb"
unpacked=$scratch/root
dpkg -x "$deb" "$unpacked" || die "dpkg -x"
check_layout "$unpacked" package
check_desktop_links "$unpacked" package
check "package: unpacked root holds only /usr" test "$(ls "$unpacked")" = usr

# Every tag counts, informational and pedantic ones included (the hardening tags are
# informational). lintian's complaint about running as root is no tag.
lintian_output=$(lintian --info --pedantic --fail-on error,warning,info,pedantic "$deb" 2>&1)
lintian_status=$?
[ -n "$lintian_output" ] && printf '    %s\n' "${lintian_output//$'\n'/$'\n'    }"
check "package: lintian --info --pedantic finds nothing (exit status $lintian_status)" \
    test "$lintian_status" = 0 -a -z "$(grep -E '^[A-Z]: ' <<<"$lintian_output")"
changelog_version=$(zcat "$unpacked/usr/share/doc/$command_name/changelog.gz" |
    dpkg-parsechangelog -l - -S Version)
check "package: the change log's latest entry is this version ($changelog_version)" \
    test "$changelog_version" = "$(dpkg-deb -f "$deb" Version)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "    Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo; do
    check "package: Depends names $library" grep -qE "(^|, )$library( |,|$)" <<<"$depends"
done
check "package: Package is $command_name" test "$(dpkg-deb -f "$deb" Package)" = "$command_name"
check "package: Section is utils" test "$(dpkg-deb -f "$deb" Section)" = utils
check "package: Maintainer is set" test -n "$(dpkg-deb -f "$deb" Maintainer)"
check "package: the program is stripped" \
    bash -c "file -bL '$unpacked/usr/bin/$command_name' | grep -q ', stripped'"
check_starts "$unpacked/usr/bin/$command_name" package
check "package: on X, the window's class and icon (no icon theme)" \
    "$source_dir/tests/e2e/with-x-server.sh" "$(dirname "$0")/check-window.sh" "$unpacked" \
    "$source_dir/data/icons/hicolor"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
