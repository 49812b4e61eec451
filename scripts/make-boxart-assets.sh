#!/usr/bin/env bash
# Draws the pictures of the box-art view into assets/boxart with ImageMagick: the placeholder
# cover shown for a game without box art (100 x 140), the spine of the case's two long edges
# (12 x 140) and the strip of its top and bottom edges (100 x 12). Run it again after changing a
# design; the program embeds the pictures when it is built.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/boxart"
mkdir -p "$out"

green='#238e23'
charcoal='#1c1c1c'
panel='#d0d0d0'
font='DejaVu-Sans-Bold'
# Full-resolution colour and no metadata keep flat areas flat and the files the same every run.
jpeg=(-strip -sampling-factor 1x1 -quality 92)

convert -size 100x140 "xc:$charcoal" \
    -fill "$green" -draw 'rectangle 0,0 99,21' \
    -fill "$panel" -draw 'rectangle 10,30 89,111' \
    -fill '#8a8a8a' -draw 'rectangle 10,30 89,31' -draw 'rectangle 10,110 89,111' \
    -font "$font" -fill white -pointsize 12 -gravity north -annotate +0+4 'VANTREL' \
    -pointsize 10 -gravity south -annotate +0+8 'GAME' \
    "${jpeg[@]}" "$out/placeholder.jpg"

convert -size 12x140 "xc:$green" \
    -fill "$charcoal" -draw 'rectangle 0,0 0,139' -draw 'rectangle 11,0 11,139' \
    \( -size 140x12 xc:none -font "$font" -fill white -pointsize 9 -gravity center -annotate +0+0 'VANTREL' \
       -rotate 90 \) -gravity center -composite \
    "${jpeg[@]}" "$out/spine.jpg"

convert -size 100x12 "xc:$charcoal" \
    -fill "$green" -draw 'rectangle 0,5 99,6' \
    "${jpeg[@]}" "$out/edge.jpg"

identify "$out"/*.jpg
