#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the photos from their POV-Ray scenes and encodes the JPEGs.
# Run by hand from any directory; needs povray and ImageMagick (/usr/bin/convert).
# Not used by the build: the JPEGs are committed.
# A "@2x" photo is the same scene at twice the width and height, for screens with two
# device pixels to the pixel; pegs.jpg is already more than twice the size it is shown at.
set -e
cd "$(dirname "$0")"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

render() { # scene width height antialias output
    povray +I"$1.pov" +O"$TMP/out.png" +W"$2" +H"$3" +A"$4" +R3 -D +FN
    /usr/bin/convert "$TMP/out.png" -quality 88 "$5"
}

render rings 250 203 0.3 rings.jpg
render rings 500 406 0.3 rings@2x.jpg
render city 243 181 0.2 city.jpg
render city 486 362 0.2 city@2x.jpg
render pegs 600 298 0.3 pegs.jpg
