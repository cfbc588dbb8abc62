#!/usr/bin/env bash
# Builds the Debian package into BUILD_DIR (tk4108-settings_<version>_<arch>.deb).
# Usage: build-package.sh BUILD_DIR [JOBS]
#
# The folder holds only what ships: no test suites, benchmarks or tools, which would multiply the
# build time. It is compiled with the flags dpkg-buildflags gives with every hardening feature on
# (stack protector, fortified functions, full RELRO with immediate binding), as a Debian package
# build would. The setup controls are linked into the program: its package is the program alone,
# with no library for other cards' templates to build against. Configuring again on every call
# keeps those flags current; it rebuilds nothing when they have not changed.
set -euo pipefail

source=$(cd "$(dirname "$0")/.." && pwd)
build=$1
jobs=${2:-$(nproc)}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# From the source folder, so that -ffile-prefix-map maps the sources to relative paths.
flags() {
    (cd "$source" && dpkg-buildflags --get "$1")
}

cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSETUP_BUILD_TESTS=OFF -DSETUP_BUILD_BENCH=OFF -DSETUP_BUILD_TOOLS=OFF \
    -DSETUP_BUILD_DESIGNER_PLUGIN=OFF -DSETUP_SHARED_CONTROLS=OFF \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j"$jobs"
cd "$build" && cpack -G DEB
