#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes game.png beside this script, the README's picture of the game: the real program on an X
# server of its own (tests/x-session.sh), three moves into a game of three rings, its main
# window alone. Run by hand whenever the main window's look changes:
#   resources/screenshot/make_screenshot.sh [BUILD_FOLDER]    (build/ unless given)
# Needs project1 built there, Xvfb, xdotool and ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=$(cd "${1:-$root/build}" && pwd)/project1
[ -x "$program" ] || { echo "make_screenshot.sh: no $program; build it first" >&2; exit 1; }

exec sh "$root/tests/x-session.sh" sh -c '
    set -eu
    "$1" & program=$!
    trap "kill $program" EXIT
    window=$(xdotool search --sync --onlyvisible --name "^Ханойская башня\$" | head -1)
    sleep 1
    # The move buttons in the window, menu bar included: "A -> C", "A -> B", "C -> B".
    for button in "284 500" "284 460" "492 500"; do
        xdotool mousemove --window "$window" $button click 1
        sleep 0.5
    done
    # The pointer leaves the window, so that no button shows it hovering.
    xdotool mousemove 0 0
    sleep 0.5
    import -window "$window" "$2.tmp.png"
    # No time stamps: the same window makes the same file.
    /usr/bin/convert "$2.tmp.png" -strip "$2"
    rm "$2.tmp.png"
' sh "$program" "$here/game.png"
