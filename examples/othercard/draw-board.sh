#!/bin/sh
# Draws board.jpg, the made-up TK-2216's photograph, with ImageMagick. Run it again only to change
# the picture; the template builds from the checked-in JPEG. Full-resolution colour (4:4:4) keeps
# the flat areas flat, so a pixel of the photograph on screen is exactly a pixel of the file.
set -eu
cd "$(dirname "$0")"
convert -size 480x320 xc:'#1f6b3a' \
    -fill '#c9a23a' -draw 'rectangle 120,296 400,319' \
    -fill '#1f6b3a' -draw 'rectangle 0,300 110,319' -draw 'rectangle 410,300 479,319' \
    -fill '#a8a8a8' -draw 'rectangle 8,112 52,268' \
    -fill '#505050' -draw 'rectangle 16,124 44,256' \
    -fill '#202020' -draw 'rectangle 120,60 240,130' -draw 'rectangle 140,170 230,220' \
    -fill '#101010' -draw 'rectangle 296,86 384,124' \
    -fill '#d8b040' -draw 'rectangle 304,94 312,102' -draw 'rectangle 304,108 312,116' \
    -draw 'rectangle 326,94 334,102' -draw 'rectangle 326,108 334,116' \
    -draw 'rectangle 348,94 356,102' -draw 'rectangle 348,108 356,116' \
    -draw 'rectangle 370,94 378,102' -draw 'rectangle 370,108 378,116' \
    -fill '#d02020' -draw 'circle 420,40 428,40' \
    -fill '#3050c0' -draw 'rectangle 396,180 452,236' \
    -fill white -pointsize 14 -draw 'text 300,150 "TK-2216"' \
    -draw 'text 300,80 "ADDR"' -draw 'text 150,100 "U1"' \
    -sampling-factor 1x1 -quality 95 -strip board.jpg
