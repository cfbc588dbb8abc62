#!/usr/bin/env bash
# Builds the Debian packages into BUILD_DIR: the program (tk4108-settings), the setup controls'
# shared library (libsetupctrls2), their development files (libsetupctrls-dev) and their
# reference (libsetupctrls-doc), each
# <name>_<version>_<arch>.deb.
# Usage: build-package.sh BUILD_DIR [JOBS] [TARGET...]
# With TARGETs, builds only those in the same folder and writes no packages: the ABI and symbol
# checks read the shipped libraries as this folder builds them.
#
# The folder holds only what ships: no test suites, benchmarks or tools, which would multiply the
# build time. It is compiled with the flags dpkg-buildflags gives with every hardening feature on
# (stack protector, fortified functions, full RELRO with immediate binding), as a Debian package
# build would, for the program, the library and the Designer plugin alike. The prefix is /usr at
# configure time, so that the library and its CMake package lie in the multiarch folder
# (lib/<triplet>). Configuring again on every call keeps those flags current; it rebuilds nothing
# when they have not changed.
set -euo pipefail

source=$(cd "$(dirname "$0")/.." && pwd)
build=$1
jobs=${2:-$(nproc)}
targets=("${@:3}")

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# From the source folder, so that -ffile-prefix-map maps the sources to relative paths.
flags() {
    (cd "$source" && dpkg-buildflags --get "$1")
}

ldflags=$(flags LDFLAGS)
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DSETUP_BUILD_TESTS=OFF -DSETUP_BUILD_BENCH=OFF -DSETUP_BUILD_TOOLS=OFF \
    -DSETUP_BUILD_DESIGNER_PLUGIN=ON -DSETUP_SHARED_CONTROLS=ON \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" \
    "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$build" -j"$jobs" --target "${targets[@]}"
    exit 0
fi
cmake --build "$build" -j"$jobs"
# The libraries' reference, for the documentation package; the plain build leaves it out.
cmake --build "$build" -j"$jobs" --target docs
cd "$build" && cpack -G DEB
