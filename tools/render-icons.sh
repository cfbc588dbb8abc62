#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG into data/icons/hicolor/<size>x<size>/apps.
# The PNGs are kept in the repository so that building and installing need no SVG renderer; run this
# after editing the SVG. Uses rsvg-convert (librsvg2-bin) or, failing that, ImageMagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
name=com.norvale.TK4108Settings
svg=$root/data/icons/$name.svg
sizes=(16 22 24 32 48 64 128 256)

render() {
    local size=$1 out=$2
    if command -v rsvg-convert >/dev/null; then
        rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --format png \
            --output "$out" "$svg"
    elif command -v convert >/dev/null; then
        convert -background none -density 384 "$svg" -resize "${size}x${size}" "PNG32:$out"
    else
        echo "render-icons.sh: needs rsvg-convert (librsvg2-bin) or ImageMagick's convert" >&2
        exit 1
    fi
}

for size in "${sizes[@]}"; do
    dir=$root/data/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    render "$size" "$dir/$name.png"
    echo "$dir/$name.png"
done
