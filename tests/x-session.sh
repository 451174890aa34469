#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own, with a home and runtime folder of its own, so that
# any number of these sessions run side by side, also beside other users of the same account:
# nothing they open is found by a shared name.
#   x-session.sh [--a11y] [--wm] [--screen WxHxD] COMMAND [ARG...]
#   --a11y     a D-Bus session too, with the accessibility bus and its registry, and Qt's bridge
#              to them switched on: a desktop where a screen reader listens
#   --wm       openbox managing the windows, started and ready before the command starts (it
#              exports HANOI_WINDOW_MANAGER=openbox); if it does not get ready, this fails
#   --screen   the X screen, 1280x1024x24 unless given
# Exits with the command's status; the server and everything in the folder go with it.
set -eu
a11y=
wm=
screen=1280x1024x24
while [ $# -gt 0 ]; do
    case $1 in
    --a11y) a11y=1 ;;
    --wm) wm=1 ;;
    --screen) screen=$2; shift ;;
    *) break ;;
    esac
    shift
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/hanoi-session.XXXXXX")
server=
command=
manager=
stop() {
    [ -z "$command" ] || kill -TERM "-$command" 2>/dev/null || true
    [ -z "$manager" ] || { kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null || true; }
    [ -z "$server" ] || { kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true; }
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes the first display number no other server holds and writes it down once it
# listens: no number is guessed first and taken later, as xvfb-run --auto-servernum does.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
server=$!
number=
read -r number <"$scratch/display" || true
if [ -z "$number" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "x-session.sh: Xvfb did not start" >&2
    exit 1
fi

mkdir -m 700 "$scratch/home" "$scratch/run"
export DISPLAY=":$number" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
# Everything else a desktop session would share is derived from these or left out.
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XAUTHORITY WAYLAND_DISPLAY \
    DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
# The windows' titles are Russian. In a locale that cannot write them, such as the C locale of
# a fresh system's root, Qt 6.4 stores the title xdotool reads (WM_NAME) as Latin-1 text made
# of UTF-8 bytes, and xdotool finds no window by its name.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# openbox names its support window on the root window early in its start, but a window mapped
# before it has finished starting may never be managed (under load, one start in ten). It runs
# its startup command once it has.
if [ -n "$wm" ]; then
    openbox --sm-disable --startup "touch '$scratch/wm-started'" >"$scratch/openbox.log" 2>&1 &
    manager=$!
    waited=0
    while [ ! -e "$scratch/wm-started" ]; do
        if ! kill -0 "$manager" 2>/dev/null || [ "$waited" -ge 600 ]; then
            cat "$scratch/openbox.log" >&2
            echo "x-session.sh: openbox did not get ready within 60 s; the command was not run" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export HANOI_WINDOW_MANAGER=openbox
fi

status=0
# The command leads a process group of its own, so that stopping it stops all it started.
if [ -n "$a11y" ]; then
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Asking the session bus for the accessibility bus's address starts it, on this display
    # and under this runtime folder.
    setsid dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@" &
else
    setsid "$@" &
fi
command=$!
wait "$command" || status=$?
# Whatever the command left running, such as the accessibility bus, goes with it.
exit "$status"
