#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game as a screen reader does, through the AT-SPI accessibility bus.

Usage, inside x-session.sh --a11y: tst_atspi.py PATH_TO_PROJECT1
Prints the program's accessible tree, then plays through AT-SPI actions alone and checks
what a screen reader would hear: the plates' contents, the plan, the message line and the
buttons' enabled state, and the events that announce each change.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NAME_CHANGED = "object:property-change:accessible-name"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def wait_for(condition, timeout=20.0):
    """Whether the condition holds within the time, asked every tenth of a second."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return False


def find_application(pid, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        time.sleep(0.1)
    return None


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def states(acc):
    state = acc.getState()
    names = (("showing", pyatspi.STATE_SHOWING), ("enabled", pyatspi.STATE_ENABLED),
             ("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED))
    return [name for name, s in names if state.contains(s)]


def dump(acc, depth=0):
    """Prints the tree; a table shows its size, its headers and its first rows."""
    line = "%s%s %r" % ("  " * depth, acc.getRoleName(), acc.name)
    if acc.description:
        line += " (%s)" % acc.description
    print(line, "[%s]" % ",".join(states(acc)))
    if acc.getRole() == pyatspi.ROLE_TABLE:
        table = acc.queryTable()
        print("%s  %d rows x %d columns, headers %s" % (
            "  " * depth, table.nRows, table.nColumns,
            [table.getColumnDescription(c) for c in range(table.nColumns)]))
        for row in range(3):
            print("%s  row %d: %s" % ("  " * depth, row + 1,
                                      [table.getAccessibleAt(row, c).name for c in range(2)]))
        return
    for child in children(acc):
        dump(child, depth + 1)


def walk(acc):
    yield acc
    if acc.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_SCROLL_BAR):
        return
    for child in children(acc):
        yield from walk(child)


class Listener:
    """Collects the name changes the program announces."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_event, NAME_CHANGED)

    def on_event(self, event):
        self.heard.append(event.source.name)

    def pump(self, seconds):
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()

    def after(self, action, expected):
        """Runs the action and collects what it announces: until the expected number of
        events has come (a button's Press action clicks it a moment later) and a little while
        more, so that extra events show (a whole second when none is expected); at most 10 s."""
        self.heard = []
        action()
        end = time.monotonic() + 10
        while len(self.heard) < expected and time.monotonic() < end:
            self.pump(0.1)
        self.pump(0.5 if expected else 1.0)
        return self.heard


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = find_application(program.pid)
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return 1
        # The first game is on the board once plate A names its three rings.
        check(wait_for(lambda: any(a.name == "Пластина А: кольца 6, 5, 4" for a in walk(app))),
              "the first game is on the board")
        print("Accessible tree of", app.name)
        dump(app)
        play(app)
    finally:
        program.terminate()
        program.wait(10)
    print("%d failures" % len(failures))
    return 1 if failures else 0


def play(app):
    everything = list(walk(app))
    unnamed = [a.getRoleName() for a in everything if not a.name.strip()]
    check(not unnamed, "every control has a name (unnamed: %s)" % unnamed)

    # Roles are compared as AT-SPI's numbers: their names are for people, and change between
    # versions of the library (a push button is "button" to libatspi 2.56).
    def named(role, name):
        found = [a for a in everything if a.getRole() == role and a.name == name]
        check(len(found) == 1, "one %s named %r" % (role, name))
        return found[0] if found else None

    def by_prefix(prefix):
        return [a for a in everything if a.name.startswith(prefix)][0]

    def plates():
        return sorted(a.name for a in everything if a.name.startswith("Пластина "))

    def press(name):
        button = named(pyatspi.ROLE_PUSH_BUTTON, name)
        action = button.queryAction()
        check(action.getName(0) == "Press", "%r can be pressed" % name)
        return lambda: action.doAction(0)

    check(plates() == ["Пластина А: кольца 6, 5, 4", "Пластина В: пусто", "Пластина С: пусто"],
          "the first game's plates: %s" % plates())
    hidden = [a.name for a in everything if a.name.startswith("Кольцо ")
              and "showing" not in states(a)]
    check(len(hidden) == 3 and all(n[7] in "123" for n in hidden),
          "rings 1 to 3 are not shown in a 3-ring game: %s" % hidden)

    listener = Listener()
    heard = listener.after(press("Переложить кольцо с А на С"), 2)
    check(sorted(heard) == ["Пластина А: кольца 6, 5", "Пластина С: кольцо 4"],
          "a move announces both plates: %s" % heard)
    table = [a for a in everything if a.getRole() == pyatspi.ROLE_TABLE][0].queryTable()
    check(table.getAccessibleAt(0, 1).name == "с А на С",
          "the plan reads the move: %r" % table.getAccessibleAt(0, 1).name)

    heard = listener.after(press("Переложить кольцо с А на С"), 0)
    check(heard == [], "a refused move is silent: %s" % heard)

    heard = listener.after(press("Отменить ход"), 2)
    check(sorted(heard) == ["Пластина А: кольца 6, 5, 4", "Пластина С: пусто"],
          "the undo announces both plates: %s" % heard)

    for move in ("с А на С", "с А на В", "с С на В", "с А на С", "с В на А", "с В на С"):
        listener.after(press("Переложить кольцо " + move), 2)
    heard = listener.after(press("Переложить кольцо с А на С"), 3)
    message = "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество " \
        "колец в меню"
    check(message in heard, "the completion is announced as the message: %s" % heard)
    message_line = by_prefix("Молодец!")
    check(message_line.description == "Сообщение", "the message line is described as such")
    disabled = [a.name for a in everything if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and "enabled" not in states(a)]
    check(len(disabled) == 7 and "Заново" not in disabled,
          "after completion the six moves and the undo read as disabled: %s" % disabled)
    print("Heard at completion:", heard)
    print("Plates at completion:", plates())


if __name__ == "__main__":
    sys.exit(main())
