#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as on a desktop where a screen reader listens: a private X server, a D-Bus
# session with the accessibility bus and its registry, and Qt's bridge to them switched on.
#   a11y-session.sh COMMAND [ARG...]
set -e
if [ -z "$A11Y_SESSION" ]; then
    A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
# Asking the session bus for the accessibility bus's address starts it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$@"
