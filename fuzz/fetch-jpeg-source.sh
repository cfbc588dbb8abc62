#!/usr/bin/env bash
# Unpacks Debian's source of the libjpeg-turbo this system links, at the same version, so that the
# fuzz build can compile the decoder with the fuzzer's instrumentation. Needs deb-src entries,
# which a stock system lacks, so it works from a private apt configuration made from the system's
# deb entries; the system's own configuration and package lists stay as they are.
#
#   fuzz/fetch-jpeg-source.sh <dir>      leaves the source tree in <dir>/source
set -euo pipefail

dest=$(mkdir -p "$1" && cd "$1" && pwd)
if [ -f "$dest/source/jpeglib.h" ]; then
    exit 0
fi

package=libjpeg62-turbo
wanted=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$package")
apt=$dest/apt
rm -rf "$apt" "$dest/unpack"
mkdir -p "$apt/sources.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dest/unpack"

# One-line and deb822 entries alike, from the places apt reads by default.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
done > "$apt/derived.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" \
        > "$apt/sources.d/$(basename "$sources")"
done

options=(-o "Dir::Etc::SourceList=$apt/derived.list"
         -o "Dir::Etc::SourceParts=$apt/sources.d"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
         -o "APT::Sandbox::User=root")
# A third-party repository without sources only costs a warning; the source itself must come.
apt-get -q "${options[@]}" update || true
(cd "$dest/unpack" && apt-get -q "${options[@]}" source "$wanted")

tree=$(find "$dest/unpack" -mindepth 1 -maxdepth 1 -type d | head -n 1)
ln -sfn "$tree" "$dest/source"
rm -rf "$apt"
echo "libjpeg-turbo source for the fuzz build: $tree ($wanted)"
