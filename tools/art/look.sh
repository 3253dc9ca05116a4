#!/bin/sh
# Renders drawings with the player's rasterizer and tiles them into a contact sheet.
#   tools/art/look.sh OUT.png PATTERN [SCALE]   e.g. look.sh /tmp/cats.png 'B_GATTONE_*' 1
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=$1; pat=$2; scale=${3:-1}
tmp=$(mktemp -d)
g++ -O2 -std=c++20 "$here/svg2png.cpp" -o "$tmp/svg2png" $(pkg-config --cflags --libs sdl2 SDL2_image)
for f in "$here"/../../assets/art/$pat.svg; do
  n=$(basename "$f" .svg)
  "$tmp/svg2png" "$f" "$tmp/$n.png" "$scale"
done
montage "$tmp"/*.png -background '#dde8cc' -geometry +6+6 -tile 6x -label '%t' -pointsize 11 "$out" 2>/dev/null || \
  montage "$tmp"/*.png -background '#dde8cc' -geometry +6+6 -tile 6x "$out"
rm -rf "$tmp"
