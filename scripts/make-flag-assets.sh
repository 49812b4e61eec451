#!/usr/bin/env bash
# Draws the 14 flag pictures of the region table into assets/flags/, 16 x 16 pixels each, named by
# the region's index and name. The pictures are committed: this is needed only to change them, and
# needs ImageMagick's convert (or the program named by $CONVERT).
#
# Usage: scripts/make-flag-assets.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/flags"
convert="${CONVERT:-convert}"
mkdir -p "$out"

# A flag is drawn on 16 x 12 pixels (x 0 to 15, y 0 to 11), which clips whatever reaches beyond,
# and then centred in the 16 x 16 picture: the rows above and below stay transparent, so the flag
# sits in a list row like a word in a line of text.
white='#ffffff'
args=()
# rect <colour> <x0> <y0> <x1> <y1>: a filled rectangle, corners included.
rect() { args+=(-fill "$1" -draw "rectangle $2,$3 $4,$5"); }
# column <colour> <x0> <x1> and row <colour> <y0> <y1>: a band across the whole flag.
column() { rect "$1" "$2" 0 "$3" 11; }
row() { rect "$1" 0 "$2" 15 "$3"; }
# disc <colour> <centre x> <centre y> <y of the lowest point of its edge>
disc() { args+=(-fill "$1" -draw "circle $2,$3 $2,$4"); }
# line <colour> <width> <x0> <y0> <x1> <y1>
line() { args+=(-stroke "$1" -strokewidth "$2" -draw "line $3,$4 $5,$6" -stroke none); }
# points <colour> <x,y>...
points() {
    local colour="$1"
    shift
    for point in "$@"; do args+=(-fill "$colour" -draw "point $point"); done
}
# write <file>: the flag with a faint edge, so that white parts stand out from a white list. The
# file carries no time stamps, so drawing again gives the same bytes.
write() {
    "$convert" -size 16x12 xc:none +antialias "${args[@]}" \
        -background none -gravity center -extent 16x16 +gravity \
        -fill none -stroke '#00000040' -strokewidth 1 -draw "rectangle 0,2 15,13" \
        -strip -define png:exclude-chunks=date,time "PNG32:$out/$1"
    args=()
}

# 00 Australia: the Union Jack in the canton, the Commonwealth star below it, the Southern Cross.
row '#012169' 0 11
line "$white" 1 0 0 7 5
line "$white" 1 0 5 7 0
rect '#e4002b' 3 0 4 5
rect '#e4002b' 0 2 7 3
points "$white" 4,7 3,8 4,8 5,8 4,9
points "$white" 12,1 10,4 14,3 13,6 12,9
write 00_Australia.png

# 01 Canada: red, white, red with the maple leaf.
column '#d52b1e' 0 3
column "$white" 4 11
column '#d52b1e' 12 15
points '#d52b1e' 7,1 8,1 5,2 7,2 8,2 10,2 5,3 6,3 7,3 8,3 9,3 10,3 6,4 7,4 8,4 9,4 \
    5,5 6,5 7,5 8,5 9,5 10,5 6,6 7,6 8,6 9,6 7,7 8,7 7,8 8,8
write 01_Canada.png

# 02 Denmark: a white cross on red, towards the hoist.
row '#c8102e' 0 11
column "$white" 4 5
row "$white" 5 6
write 02_Denmark.png

# 03 France: blue, white, red.
column '#002395' 0 4
column "$white" 5 10
column '#ed2939' 11 15
write 03_France.png

# 04 Germany: black, red, gold.
row '#000000' 0 3
row '#dd0000' 4 7
row '#ffce00' 8 11
write 04_Germany.png

# 05 Great Britain: the Union Jack.
row '#012169' 0 11
line "$white" 3 0 0 15 11
line "$white" 3 0 11 15 0
line '#c8102e' 1 0 0 15 11
line '#c8102e' 1 0 11 15 0
column "$white" 6 9
row "$white" 4 7
column '#c8102e' 7 8
row '#c8102e' 5 6
write 05_GreatBritain.png

# 06 Italy: green, white, red.
column '#009246' 0 4
column "$white" 5 10
column '#ce2b37' 11 15
write 06_Italy.png

# 07 Japan: a red disc on white.
row "$white" 0 11
disc '#bc002d' 7.5 5.5 9
write 07_Japan.png

# 08 Netherlands: red, white, blue.
row '#ae1c28' 0 3
row "$white" 4 7
row '#21468b' 8 11
write 08_Netherlands.png

# 09 Norway: a blue cross edged in white on red.
row '#ba0c2f' 0 11
column "$white" 3 6
row "$white" 4 7
column '#00205b' 4 5
row '#00205b' 5 6
write 09_Norway.png

# 10 Portugal: green and red with the yellow sphere and the shield on the border.
column '#006600' 0 5
column '#ff0000' 6 15
disc '#ffff00' 6 5.5 9
rect '#ff0000' 5 4 7 7
rect "$white" 6 5 6 6
write 10_Portugal.png

# 11 Spain: red, yellow twice as wide, red, with the arms towards the hoist.
row '#aa151b' 0 2
row '#f1bf00' 3 8
row '#aa151b' 9 11
rect '#ad1519' 3 4 5 7
points '#f1bf00' 4,5
write 11_Spain.png

# 12 Sweden: a yellow cross on blue, towards the hoist.
row '#006aa7' 0 11
column '#fecc00' 4 5
row '#fecc00' 5 6
write 12_Sweden.png

# 13 USA: red and white stripes, the blue canton with stars.
row '#b22234' 0 11
for stripe in 1 3 5 7 9; do row "$white" "$stripe" "$stripe"; done
rect '#3c3b6e' 0 0 6 6
points "$white" 1,1 3,1 5,1 2,3 4,3 1,5 3,5 5,5
write 13_USA.png
