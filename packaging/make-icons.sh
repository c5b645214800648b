#!/usr/bin/env bash
# Remakes the desktop icons in icons/ from the program's own 32 x 32 icon.
# Needs ImageMagick's convert (Debian: imagemagick).
#
# Whole multiples are scaled by repeating pixels, so the drawing stays sharp. 16 averages
# each 2 x 2 block; 48 triples every pixel and then averages 2 x 2 blocks, which spreads
# each source pixel over one and a half without the ringing of a smooth filter.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_icon="$here/../resources/icon/IDI_KovApp.xpm"
out="$here/icons"

make() {
  local size=$1
  shift
  convert "$source_icon" "$@" -strip -define png:exclude-chunks=date,time "$out/tolvar-$size.png"
}

make 16 -filter box -resize 16x16
make 32
make 48 -filter point -resize 96x96 -filter box -resize 48x48
make 64 -filter point -resize 64x64
make 128 -filter point -resize 128x128
