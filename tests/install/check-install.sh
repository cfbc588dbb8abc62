#!/usr/bin/env bash
# Usage: check-install.sh BUILD_DIR PACKAGE_BUILD_DIR FINDRING
# Installs the build into a scratch root and checks the files' places and the desktop data; then
# builds the Debian packages in PACKAGE_BUILD_DIR as `make package` does (the program, the setup
# controls' library, their development files and their reference), has lintian check all four,
# unpacks them with dpkg -x and starts the program from the unpacked root, offscreen and on a
# virtual X server. Last it installs the four with dpkg -i, builds the example template (examples/othercard) from a
# copy outside the source tree against the installed packages alone, runs it on a virtual X server
# (tests/library/check-othercard.sh, whose rings FINDRING tells) and starts the installed program.
# The packages are removed again however the test ends: an installed Designer plugin and library
# would change what the other tests load. dpkg needs root.
set -uo pipefail

build=$(cd "$1" && pwd)
package_build=$2
find_ring=$(realpath "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
app_id=com.norvale.TK4108Settings
command_name=tk4108-settings
library_package=libsetupctrls2
development_package=libsetupctrls-dev
documentation_package=libsetupctrls-doc
packages=("$command_name" "$library_package" "$development_package" "$documentation_package")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_docs=$(qtpaths6 --query QT_INSTALL_DOCS)
icon_sizes=(16 22 24 32 48 64 128 256)
failures=0
scratch=$(mktemp -d)
program_pid=""
packages_installed=no

# dpkg --purge of a package that is not installed only says so. Another dpkg run on the machine
# holds dpkg's lock for a while: the removal waits for it, up to two minutes.
remove_packages() {
    local output
    for _ in $(seq 1 60); do
        output=$(dpkg --purge "${packages[@]}" 2>&1) && return 0
        echo "$output" >>"$scratch/purge.log"
        grep -q 'locked' <<<"$output" || return 1
        sleep 2
    done
    return 1
}
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    if [ "$packages_installed" = yes ]; then
        remove_packages || cat "$scratch/purge.log"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
# A signal ends the test through the exit trap only once the command in progress has finished:
# a dpkg -i still running would keep dpkg's lock from the removal, and finish installing after it.
trap 'exit 1' INT TERM HUP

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

source "$source_dir/tests/library/loaded-library.sh"

# Stripped, and without the compiler's identification (.comment) or a bare .note section.
is_clean_elf() {
    file -b "$1" | grep -q ', stripped' &&
        ! readelf -S -W "$1" | grep -qE '\] \.(comment|note) '
}

# The package's control field FIELD.
field() {
    dpkg-deb -f "${debs[$1]}" "$2"
}

# DEPENDS (a Depends field) names exactly this relation, e.g. "libfoo1 (= 1.0)" or "libfoo1".
depends_on() {
    grep -qE "(^|, )$(sed 's/[().]/\\&/g' <<<"$2")( \(|,|$)" <<<"$1"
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

# 2. The Debian packages, built as `make package` builds them, unpacked into one scratch root.
rm -f "$package_build"/*.deb
"$source_dir/tools/build-package.sh" "$package_build" >"$scratch/package.log" 2>&1 ||
    { cat "$scratch/package.log"; die "build-package.sh"; }
written=$(cd "$package_build" && echo *.deb)
check "package: build-package.sh wrote exactly ${#packages[@]} packages ($written)" \
    test "$(find "$package_build" -maxdepth 1 -name '*.deb' | wc -l)" = "${#packages[@]}"
declare -A debs
for package in "${packages[@]}"; do
    debs[$package]=$(find "$package_build" -maxdepth 1 -name "${package}_*.deb")
    [ -f "${debs[$package]}" ] || die "build-package.sh made no $package package"
    echo "package: ${debs[$package]}"
    check "$package: Package is $package" test "$(field "$package" Package)" = "$package"
done
version=$(field "$command_name" Version)

# Every tag counts, informational and pedantic ones included (the hardening tags are
# informational). lintian's complaint about running as root is no tag.
lintian_output=$(lintian --info --pedantic --fail-on error,warning,info,pedantic \
    "${debs[@]}" 2>&1)
lintian_status=$?
[ -n "$lintian_output" ] && printf '    %s\n' "${lintian_output//$'\n'/$'\n'    }"
check "package: lintian --info --pedantic finds nothing in any (exit status $lintian_status)" \
    test "$lintian_status" = 0 -a -z "$(grep -E '^[A-Z]: ' <<<"$lintian_output")"

unpacked=$scratch/root
declare -A package_contents
for package in "${packages[@]}"; do
    dpkg -x "${debs[$package]}" "$unpacked" || die "dpkg -x $package"
    contents=$(dpkg-deb -c "${debs[$package]}" | awk '{ print $6 }' | sed 's|^\./||')
    check "$package: Version is $version, the program's" \
        test "$(field "$package" Version)" = "$version"
    changelog_version=$(zcat "$unpacked/usr/share/doc/$package/changelog.gz" |
        dpkg-parsechangelog -l - -S Version)
    check "$package: the change log's latest entry is this version ($changelog_version)" \
        test "$changelog_version" = "$version"
    check "$package: the licence statement is machine-readable (DEP-5)" \
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$unpacked/usr/share/doc/$package/copyright"
    check "$package: Maintainer is set" test -n "$(field "$package" Maintainer)"
    check "$package: everything lies in /usr" \
        test -z "$(grep -vE '^(usr/.*)?$' <<<"$contents")"
    # The library's ldconfig trigger replaces the maintainer scripts that would run ldconfig.
    check "$package: no maintainer scripts" \
        bash -c "! dpkg-deb --ctrl-tarfile '${debs[$package]}' | tar -t |
                 grep -qE '(preinst|postinst|prerm|postrm)$'"
    package_contents[$package]=$contents
done
check "package: no two packages ship the same file" \
    test -z "$(for package in "${packages[@]}"; do
                   dpkg-deb -c "${debs[$package]}" | awk '$1 !~ /^d/ { print $6 }'
               done | sort | uniq -d)"
elfs=$(find "$unpacked" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print)
for elf in $elfs; do
    check "package: ${elf#"$unpacked"/} is stripped, without .comment or .note" is_clean_elf "$elf"
done

# The program: its files, its place in the menu, and the library of its own version.
check_layout "$unpacked" package
check_desktop_links "$unpacked" package
check "$command_name: Section is utils" test "$(field "$command_name" Section)" = utils
depends=$(field "$command_name" Depends)
echo "    Depends: $depends"
for relation in "$library_package (= $version)" libqt6widgets6 libqt6gui6 libqt6core6; do
    check "$command_name: Depends names $relation" depends_on "$depends" "$relation"
done
check "$command_name: ships no library" \
    test -z "$(grep -E 'libsetupctrls|^usr/include' <<<"${package_contents[$command_name]}")"

# The library: the shared object of its SONAME, its link, and the control files that make it a
# Debian library package (shlibs, symbols, the ldconfig trigger).
libdir=usr/lib/$multiarch
check "$library_package: Section is libs" test "$(field "$library_package" Section)" = libs
depends=$(field "$library_package" Depends)
echo "    Depends: $depends"
for relation in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo; do
    check "$library_package: Depends names $relation" depends_on "$depends" "$relation"
done
soname=$(objdump -p "$unpacked/$libdir/libsetupctrls.so.2.0.0" | awk '/SONAME/ { print $2 }')
check "$library_package: $libdir/libsetupctrls.so.2.0.0's SONAME is libsetupctrls.so.2 ($soname)" \
    test "$soname" = libsetupctrls.so.2
check "$library_package: ships libsetupctrls.so.2, a link to libsetupctrls.so.2.0.0" \
    bash -c "grep -qx '$libdir/libsetupctrls.so.2' <<<'${package_contents[$library_package]}' &&
             test \"\$(readlink '$unpacked/$libdir/libsetupctrls.so.2')\" = libsetupctrls.so.2.0.0"
check "$library_package: holds only the libraries and its doc folder" \
    test -z "$(grep -vE "^$libdir/lib[a-z]+\.so\.[0-9.]+$|^usr/share/doc/$library_package/|/$" \
        <<<"${package_contents[$library_package]}")"
control=$scratch/control-$library_package
dpkg-deb -e "${debs[$library_package]}" "$control"
check "$library_package: shlibs makes packages built against it depend on it from $version on" \
    grep -qx "libsetupctrls 2 $library_package (>= $version)" "$control/shlibs"
symbols_header="libsetupctrls.so.2 $library_package #MINVER#"
symbols_header+=$'\n'"* Build-Depends-Package: $development_package"
check "$library_package: symbols has libsetupctrls.so.2, with its development package" \
    test "$(grep -A1 '^libsetupctrls\.so\.2 ' "$control/symbols")" = "$symbols_header"
check "$library_package: symbols lists the controls' exported symbols at $version" \
    grep -qE "^ _ZN[0-9]+TBoardHighlight[^ ]*@Base $version$" "$control/symbols"
check "$library_package: triggers ldconfig" grep -qx 'activate-noawait ldconfig' "$control/triggers"

# The development files: headers, the CMake package, the namelink and the Designer plugin.
plugin=${qt_plugins#/}/designer/libsetupctrlsplugin.so
check "$development_package: Section is libdevel" \
    test "$(field "$development_package" Section)" = libdevel
depends=$(field "$development_package" Depends)
echo "    Depends: $depends"
for relation in "$library_package (= $version)" qt6-base-dev; do
    check "$development_package: Depends names $relation" depends_on "$depends" "$relation"
done
for file in usr/include/SetupCtrls/SetupCtrls.h usr/include/SetupCtrls/SetupSupport.h \
    usr/include/SetupCtrls/setupctrls_export.h usr/include/SetupCtrls/TBoardHighlight.h \
    "$libdir/pkgconfig/setupctrls.pc" "$libdir/pkgconfig/setupsupport.pc" \
    "$libdir/cmake/SetupCtrls/SetupCtrlsConfig.cmake" \
    "$libdir/cmake/SetupCtrls/SetupCtrlsConfigVersion.cmake" \
    "$libdir/cmake/SetupCtrls/SetupCtrlsTargets.cmake" "$plugin"; do
    check "$development_package: ships $file" \
        grep -qx "$file" <<<"${package_contents[$development_package]}"
done
check "$development_package: libsetupctrls.so links to libsetupctrls.so.2" \
    test "$(readlink "$unpacked/$libdir/libsetupctrls.so")" = libsetupctrls.so.2
development_places="^usr/include/SetupCtrls/|^$libdir/cmake/SetupCtrls/|^$libdir/lib[a-z]+\.so$"
development_places+="|^$libdir/pkgconfig/setup[a-z]+\.pc$"
development_places+="|^$plugin$|^usr/share/doc/$development_package/|/$"
check "$development_package: holds only headers, CMake and pkg-config files, namelinks, plugin, docs" \
    test -z "$(grep -vE "$development_places" <<<"${package_contents[$development_package]}")"

# The reference: HTML in its doc folder, registered with doc-base, and the Qt Help file in Qt's
# documentation folder; jquery.js is Debian's, through a link.
html=usr/share/doc/$documentation_package/html
qch=${qt_docs#/}/setupctrls.qch
check "$documentation_package: Section is doc" test "$(field "$documentation_package" Section)" = doc
check "$documentation_package: Architecture is all" \
    test "$(field "$documentation_package" Architecture)" = all
depends=$(field "$documentation_package" Depends)
echo "    Depends: $depends"
check "$documentation_package: Depends names libjs-jquery" depends_on "$depends" libjs-jquery
for file in "$html/index.html" "$html/classTBoardHighlight.html" "$html/classTPicture.html" \
    "$qch" "usr/share/doc-base/$documentation_package.setupctrls-reference"; do
    check "$documentation_package: ships $file" \
        grep -qx "$file" <<<"${package_contents[$documentation_package]}"
done
check "$documentation_package: $html/jquery.js links to libjs-jquery's jquery.js" \
    test "$(realpath -m "$unpacked/$html/jquery.js")" = \
    "$unpacked/usr/share/javascript/jquery/jquery.js"
check "$documentation_package: the doc-base registration names the shipped index page" \
    grep -qx "Index: /$html/index.html" \
    "$unpacked/usr/share/doc-base/$documentation_package.setupctrls-reference"
documentation_places="^$html/|^$qch$|^usr/share/doc-base/$documentation_package\.|"
documentation_places+="^usr/share/doc/$documentation_package/|/$"
check "$documentation_package: holds only the pages, the Qt Help file, doc-base and docs" \
    test -z "$(grep -vE "$documentation_places" <<<"${package_contents[$documentation_package]}")"
# A Qt Help file is an SQLite database: its namespace, the classes in its index and its pages.
# qch_has FILE QUERY LINE: a row of the query's first column is exactly LINE (a pattern). grep
# reads every row: quitting at the first match would break python's pipe and, with pipefail, fail.
qch_has() {
    python3 -c 'import sqlite3, sys
for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2]): print(row[0])' "$1" "$2" |
        grep -x "$3" >/dev/null
}
check "$documentation_package: the Qt Help file's namespace is com.norvale.setupctrls.*" \
    qch_has "$unpacked/$qch" 'select Name from NamespaceTable' 'com\.norvale\.setupctrls\.[0-9]*'
for class in TBoardHighlight TSetupSupporter TPicture; do
    check "$documentation_package: the Qt Help file's index has $class" \
        qch_has "$unpacked/$qch" 'select Name from IndexTable' "$class"
done
check "$documentation_package: the Qt Help file holds the class pages" \
    qch_has "$unpacked/$qch" 'select Name from FileNameTable' classTBoardHighlight.html

# The unpacked program and plugin find the unpacked library from their own places.
unpacked_library=$(readlink -f "$unpacked/$libdir/libsetupctrls.so.2")
check "package: the unpacked program loads the unpacked library" \
    test "$(loaded_library "$unpacked/usr/libexec/$command_name/Settings")" = "$unpacked_library"
check "package: the unpacked Designer plugin loads the unpacked library" \
    test "$(loaded_library "$unpacked/$plugin")" = "$unpacked_library"
check_starts "$unpacked/usr/bin/$command_name" package
check "package: on X, the window's class and icon (no icon theme)" \
    "$source_dir/tests/e2e/with-x-server.sh" "$(dirname "$0")/check-window.sh" "$unpacked" \
    "$source_dir/data/icons/hicolor"

# 3. The four installed with dpkg, as a user installs them. A run cut short by a signal that no
# trap sees may have left them installed: they go first.
[ "$(id -u)" = 0 ] || die "installing the packages needs root"
packages_installed=yes
remove_packages || { cat "$scratch/purge.log"; die "removing packages left installed"; }
dpkg -i "${debs[@]}" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; die "dpkg -i"; }
for package in "${packages[@]}"; do
    check "installed: $package is installed" \
        test "$(dpkg-query -W -f='${Status} ${Version}' "$package")" = \
        "install ok installed $version"
done
installed_library=$(readlink -f "/$libdir/libsetupctrls.so.2")
check "installed: /$libdir/libsetupctrls.so.2 is the library ($installed_library)" \
    test "$installed_library" = "/$libdir/libsetupctrls.so.2.0.0"
# The trigger had ldconfig run: the loader's cache knows the library.
check "installed: the loader's cache has libsetupctrls.so.2" \
    bash -c "ldconfig -p | awk '\$1 == \"libsetupctrls.so.2\" { print \$NF }' |
             xargs -r readlink -f | grep -qx '$installed_library'"
check "installed: the Designer plugin in Qt's plugin folder loads the installed library" \
    test "$(loaded_library "/$plugin")" = "$installed_library"
check "installed: /usr/bin/$command_name loads the installed library" \
    test "$(loaded_library "/usr/bin/$command_name")" = "$installed_library"
check_starts "/usr/bin/$command_name" installed
# Every script, style sheet, image and page the installed reference names is there, jquery.js
# through libjs-jquery included; the Qt Help file lies where Qt's tools look.
missing_links=$(cd "/$html" && grep -ohE '(src|href)="[^"]*"' ./*.html |
    sed -E 's/^[a-z]+="//; s/"$//; s/#.*//' | grep -vE '^$|:' | sort -u |
    while read -r target; do [ -e "$target" ] || echo "$target"; done)
check "installed: every file the reference's pages name exists${missing_links:+ (missing: $missing_links)}" \
    test -z "$missing_links" -a -f "/$html/jquery.js"
check "installed: the Qt Help file is in Qt's documentation folder ($qt_docs)" test -f "/$qch"

# The example template, copied where nothing of the source tree is near, built with the
# installed CMake package alone.
example=$scratch/othercard
cp -r "$source_dir/examples/othercard" "$example"
env -u CMAKE_PREFIX_PATH cmake -S "$example" -B "$example/build" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; die "configuring the example against the installed packages"; }
cmake --build "$example/build" -j2 >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; die "building the example against the installed packages"; }
example_program=$example/build/tk2216-setup
check "installed: the example is built" test -x "$example_program"
check "installed: the example found the installed CMake package" \
    grep -qx "SetupCtrls_DIR:PATH=/$libdir/cmake/SetupCtrls" "$example/build/CMakeCache.txt"
check "installed: the example's build names neither the source tree nor its build folders" \
    bash -c "! grep -qE '$source_dir/|$build/|$package_build' \
             '$example/build/compile_commands.json' '$example/build/CMakeCache.txt'"
check "installed: the example loads the installed library" \
    test "$(loaded_library "$example_program")" = "$installed_library"
check "installed: the example's photograph, rings and popups on X" \
    env E2E_PROGRAM="$example_program" E2E_PHOTOGRAPH="$example/board.jpg" \
    E2E_FIND_RING="$find_ring" \
    "$source_dir/tests/e2e/with-x-server.sh" "$source_dir/tests/library/check-othercard.sh"

# A program built with pkg-config's flags alone, against the installed development package.
check "installed: pkg-config gives setupsupport's flags from /usr" \
    bash -c "env -u PKG_CONFIG_PATH pkg-config --cflags --libs setupsupport |
             grep -qE -- '(^| )-lsetupsupport -lsetupctrls( |$)'"
check "installed: a program builds with pkg-config's flags for setupsupport" \
    env -u PKG_CONFIG_PATH bash -c \
    "source '$source_dir/tests/library/pkgconfig-program.sh' && build_with_pkgconfig '$scratch/pkgconfig'"
check "installed: it loads the installed library" \
    test "$(loaded_library "$scratch/pkgconfig/pkgconfig-program")" = "$installed_library"
mkdir -m 700 "$scratch/runtime"
pkgconfig_output=$(XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen \
    "$scratch/pkgconfig/pkgconfig-program" 2>&1)
check "installed: it runs ($pkgconfig_output)" test "$pkgconfig_output" = "TBoardImage 2 TK-0000"

# 4. Removed again, leaving nothing of them behind.
remove_packages || cat "$scratch/purge.log"
packages_installed=no
for package in "${packages[@]}"; do
    check "removed: $package is gone" \
        bash -c "! dpkg-query -W -f='\${db:Status-Status}' '$package' 2>/dev/null |
                 grep -qv '^not-installed$'"
done
check "removed: no libsetupctrls, headers, pkg-config files, plugin or reference remain" \
    test ! -e "/$libdir/libsetupctrls.so.2" -a ! -e /usr/include/SetupCtrls -a ! -e "/$plugin" \
    -a ! -e "/$libdir/pkgconfig/setupctrls.pc" -a ! -e "/$html" -a ! -e "/$qch"
check "removed: the loader's cache no longer has libsetupctrls.so.2" \
    bash -c "! ldconfig -p | grep -q 'libsetupctrls\.so\.2 '"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
