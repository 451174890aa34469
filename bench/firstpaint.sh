#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions each program runs from its start until the first paint of its window
# has been sent to the X server, with valgrind's callgrind, under the same session bus and
# X server setup as bench/run.sh. Unlike a time, the count hardly moves with the machine's load,
# so it shows where start-up goes and what a change saves. Needs valgrind.
#   bench/firstpaint.sh PROGRAM...
#   KEEP=DIR    keeps the profiles there, for callgrind_annotate (DIR/NAME.PID.1)
set -euo pipefail
if [ "${1:-}" != --inside ]; then
    exec env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- \
        xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
out=${KEEP:-}
if [ -z "$out" ]; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out}
echo "Instructions from the start to the end of the first window flush (callgrind)"
for program; do
    name=$(basename "$program")
    # Each flush of a painted window ends a part of the profile: part 1 is the start-up.
    valgrind --tool=callgrind --dump-after='QWidgetRepaintManager::flush*' \
        --callgrind-out-file="$out/$name.%p" "$program" >/dev/null 2>&1 &
    pid=$!
    for ((tenths = 0; tenths < 1200; ++tenths)); do
        [ -s "$out/$name.$pid.1" ] && grep -q '^totals:' "$out/$name.$pid.1" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    count=$(sed -n 's/^summary: //p' "$out/$name.$pid.1" 2>/dev/null || true)
    printf '  %-16s %7.1f million\n' "$name" "$(awk -v n="${count:-0}" 'BEGIN { print n / 1e6 }')"
done
