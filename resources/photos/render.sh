#!/bin/sh
# Renders the three photos from their POV-Ray scenes and encodes the JPEGs.
# Run by hand from any directory; needs povray and ImageMagick (/usr/bin/convert).
# Not used by the build: the JPEGs are committed.
set -e
cd "$(dirname "$0")"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

povray +Irings.pov +O"$TMP/rings.png" +W250 +H203 +A0.3 +R3 -D +FN
/usr/bin/convert "$TMP/rings.png" -quality 88 rings.jpg

povray +Icity.pov +O"$TMP/city.png" +W243 +H181 +A0.2 +R3 -D +FN
/usr/bin/convert "$TMP/city.png" -quality 88 city.jpg

povray +Ipegs.pov +O"$TMP/pegs.png" +W600 +H298 +A0.3 +R3 -D +FN
/usr/bin/convert "$TMP/pegs.png" -quality 88 pegs.jpg
