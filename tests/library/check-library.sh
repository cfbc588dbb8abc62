#!/usr/bin/env bash
# Usage: check-library.sh BUILD_DIR STAGING FINDRING
# Installs the build into the prefix STAGING and checks what a card's template finds there: the
# versioned library, its public headers and no others, the umbrella headers, the CMake package,
# the pkg-config files and the Designer plugin.
# Then copies the example template (examples/othercard) to a scratch folder outside the source
# tree, builds it against STAGING alone and runs it on a virtual X server (check-othercard.sh).
set -uo pipefail

build=$(cd "$1" && pwd)
staging=$(realpath -m "$2")
find_ring=$(realpath "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The checks report as the journeys' do.
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/library/loaded-library.sh"

# 1. The install, into a fresh staging prefix.
rm -rf "$staging"
cmake --install "$build" --prefix "$staging" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; e2e_die "cmake --install"; }
libdir=$(dirname "$(find "$staging" -name 'libsetupctrls.so.2.0.0' | head -n 1)")
[ "$libdir" != . ] || e2e_die "no libsetupctrls.so.2.0.0 under $staging"
echo "library folder: ${libdir#"$staging"/}"

for library in libsetupctrls libsetupsupport; do
    soname=$(objdump -p "$libdir/$library.so.2.0.0" | awk '/SONAME/ { print $2 }')
    e2e_check "$library's SONAME is $library.so.2 ($soname)" test "$soname" = "$library.so.2"
    e2e_check "$library.so.2 links to $library.so.2.0.0" \
        test "$(readlink "$libdir/$library.so.2")" = "$library.so.2.0.0"
    e2e_check "$library.so links to $library.so.2" \
        test "$(readlink "$libdir/$library.so")" = "$library.so.2"
done
e2e_check "no static platform or driver library is installed beside it" \
    test -z "$(find "$staging" -name '*.a')"

# The headers a template includes, and none that only the library's own sources use.
headers=$staging/include/SetupCtrls
for header in SetupCtrls.h SetupSupport.h setupctrls_export.h setupsupport_export.h \
    TBoardImage.h TBoardHighlight.h TRadioPanel.h TTwoJumper.h \
    TPopupForm.h TSetupSupporter.h TLayoutReferences.h TApplication.h TMenuItemClick.h \
    TCheckBox.h TPicture.h PlatformChoice.h StandardStreams.h; do
    e2e_check "include/SetupCtrls/$header is installed" test -f "$headers/$header"
done
for header in TLeaveGrace.h TSpotAccessible.h JpegDecoder.h X11Window.h LLQUELDRV.h \
    TRestoredBounds.h; do
    e2e_check "the library's own $header is not installed" test ! -e "$headers/$header"
done
# Every installed header compiles on its own, first in a source file, included as a template
# includes it (<SetupCtrls/X.h>) with the installed include folder and Qt alone: nothing it needs
# was left out.
qt_flags=$(pkg-config --cflags Qt6Widgets)
compiles_alone() {
    echo "#include <SetupCtrls/$1>" | g++ -std=c++20 -fPIC -fsyntax-only -Wall -Wextra -pedantic \
        -Werror -I"$staging/include" $qt_flags -x c++ -
}
for header in "$headers"/*.h; do
    e2e_check "$(basename "$header") compiles with only the installed headers and Qt" \
        compiles_alone "$(basename "$header")"
done

# The two umbrella headers name every installed header but the export headers, each header in
# one of them only: a template that includes both sees the whole public face.
umbrella_includes() {
    sed -n 's/^#include "\(.*\)"$/\1/p' "$headers/$1"
}
e2e_check "SetupCtrls.h and SetupSupport.h name each installed header once" \
    test "$( (umbrella_includes SetupCtrls.h; umbrella_includes SetupSupport.h) | sort)" = \
    "$(cd "$headers" && ls -1 -- *.h | grep -vxE 'SetupCtrls\.h|SetupSupport\.h|.*_export\.h' | sort)"
e2e_check "SetupCtrls.h names none of the supporter's headers" \
    test -z "$(umbrella_includes SetupCtrls.h | grep -xE 'TSetupSupporter\.h|THelpForm\.h|HelpText\.h')"

package=$libdir/cmake/SetupCtrls
e2e_check "the CMake package's config is installed" test -f "$package/SetupCtrlsConfig.cmake"
e2e_check "its version file says 2.0.0" \
    grep -q 'set(PACKAGE_VERSION "2.0.0")' "$package/SetupCtrlsConfigVersion.cmake"
for target in SetupCtrls SetupSupport; do
    e2e_check "its targets file defines SetupCtrls::$target" \
        grep -q "add_library(SetupCtrls::$target SHARED IMPORTED)" "$package/SetupCtrlsTargets.cmake"
done

qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qt_prefix=$(qtpaths6 --query QT_INSTALL_PREFIX)
plugin=$staging/${qt_plugins#"$qt_prefix"/}/designer/libsetupctrlsplugin.so
e2e_check "the Designer plugin lies in Qt's Designer plugin folder under the prefix" test -f "$plugin"
staged_library=$(readlink -f "$libdir/libsetupctrls.so.2")
e2e_check "the installed plugin finds the staged library ($(loaded_library "$plugin"))" \
    test "$(loaded_library "$plugin")" = "$staged_library"
# Laying out controls binds no card: the driver binding lives in the supporter's library alone.
e2e_check "the Designer plugin does not load the supporter's library" \
    bash -c "! ldd '$plugin' | grep -q libsetupsupport"
e2e_check "the controls' library holds nothing of the driver binding" \
    bash -c "! nm -D --defined-only '$libdir/libsetupctrls.so.2' | grep -q LLQUELDRV"
program=$(find "$staging" -path '*/tk4108-settings/Settings')
e2e_check "the installed program finds the staged library ($(loaded_library "$program"))" \
    test "$(loaded_library "$program")" = "$staged_library"

# The pkg-config files, relocated with the prefix: a program built with their flags alone.
for library in setupctrls setupsupport; do
    e2e_check "lib/.../pkgconfig/$library.pc is installed" test -f "$libdir/pkgconfig/$library.pc"
done
# The files find the prefix from their own place (pcfiledir), so the folders they give are the
# staged ones however they are spelt.
pkgconfig_folder() {
    PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config "$1" setupsupport | tr ' ' '\n' |
        sed -n "s/^$2//p" | head -n 1 | xargs -r realpath
}
e2e_check "pkg-config gives the staged include folder ($(pkgconfig_folder --cflags-only-I -I))" \
    test "$(pkgconfig_folder --cflags-only-I -I)" = "$staging/include"
e2e_check "pkg-config gives the staged library folder ($(pkgconfig_folder --libs-only-L -L))" \
    test "$(pkgconfig_folder --libs-only-L -L)" = "$libdir"
e2e_check "pkg-config links setupsupport and setupctrls" \
    bash -c "PKG_CONFIG_PATH='$libdir/pkgconfig' pkg-config --libs-only-l setupsupport |
             grep -qE -- '^-lsetupsupport -lsetupctrls '"
e2e_check "a program builds with pkg-config's flags for setupsupport" \
    env PKG_CONFIG_PATH="$libdir/pkgconfig" bash -c \
    "source '$source_dir/tests/library/pkgconfig-program.sh' && build_with_pkgconfig '$scratch/pkgconfig'"
# A session's private runtime folder, as a desktop gives one; without it Qt says so on stderr.
mkdir -m 700 "$scratch/runtime"
pkgconfig_output=$(XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen \
    LD_LIBRARY_PATH="$libdir" "$scratch/pkgconfig/pkgconfig-program" 2>&1)
e2e_check "it runs on the staged libraries ($pkgconfig_output)" \
    test "$pkgconfig_output" = "TBoardImage 2 TK-0000"

# 2. The example, copied where nothing of the source tree is near, built against STAGING.
example=$scratch/othercard
cp -r "$source_dir/examples/othercard" "$example"
cmake -S "$example" -B "$example/build" -DCMAKE_PREFIX_PATH="$staging" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; e2e_die "configuring the example"; }
cmake --build "$example/build" -j2 >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; e2e_die "building the example"; }
program=$example/build/tk2216-setup
e2e_check "the example is built" test -x "$program"
# The staging prefix lies in the build folder; the source folders must not appear at all.
e2e_check "the example's build names none of the source tree's folders" \
    bash -c "! grep -qE '$source_dir/(setupctrls|setupsupport|platform|driver|shell|designer|resources|examples)' \
             '$example/build/compile_commands.json' '$example/build/CMakeCache.txt'"
e2e_check "the example runs on the staged library ($(loaded_library "$program"))" \
    test "$(loaded_library "$program")" = "$staged_library"

# 3. On screen.
e2e_check "the example's photograph, rings and popups on X" \
    env E2E_PROGRAM="$program" E2E_PHOTOGRAPH="$example/board.jpg" E2E_FIND_RING="$find_ring" \
    "$source_dir/tests/e2e/with-x-server.sh" "$(dirname "$0")/check-othercard.sh"

e2e_finish
