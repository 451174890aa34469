#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's own texts in the real program are Russian whatever the system's language, and saving the
plan through Qt's file dialog leaves nothing behind but the plan.

Usage, inside x-session.sh --a11y --wm: tst_russian.py PATH_TO_PROJECT1
Starts the program under an English locale on a desktop with openbox; opens the context menus of the text
boxes of the legend and about windows with the Menu key, and the save dialog from the plan's
context menu, and reads their captions through AT-SPI as a screen reader would. Then saves the
plan where the dialog proposes, the documents folder, and looks at what the session's home holds.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from tst_atspi import find_application

failures = []

# Qt's items of a text box's context menu, as its Russian translation names them.
TEXT_BOX_MENU = ["Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                 "Вставить", "Удалить", "Выделить всё"]

# Captions of Qt's own file dialog, in English and as the Russian translation has them.
FILE_DIALOG = [
    (pyatspi.ROLE_LABEL, "Look in:", "Перейти к:"),
    (pyatspi.ROLE_LABEL, "File name:", "Имя файла:"),
    (pyatspi.ROLE_LABEL, "Files of type:", "Типы файлов:"),
    (pyatspi.ROLE_PUSH_BUTTON, "Back", "Назад"),
    (pyatspi.ROLE_PUSH_BUTTON, "Forward", "Вперёд"),
    (pyatspi.ROLE_PUSH_BUTTON, "Parent Directory", "Родительский каталог"),
    (pyatspi.ROLE_PUSH_BUTTON, "Create New Folder", "Создать папку"),
    (pyatspi.ROLE_PUSH_BUTTON, "List View", "Список"),
    (pyatspi.ROLE_PUSH_BUTTON, "Detail View", "Подробный вид"),
    (pyatspi.ROLE_PUSH_BUTTON, "Save", "Сохранить"),
    (pyatspi.ROLE_PUSH_BUTTON, "Cancel", "Отмена"),
    (pyatspi.ROLE_LIST_ITEM, "Computer", "Компьютер"),
    (pyatspi.ROLE_TABLE_COLUMN_HEADER, "Name", "Имя"),
    (pyatspi.ROLE_TABLE_COLUMN_HEADER, "Size", "Размер"),
    (pyatspi.ROLE_TABLE_COLUMN_HEADER, "Type", "Тип"),
    (pyatspi.ROLE_TABLE_COLUMN_HEADER, "Date Modified", "Дата изменения"),
    (pyatspi.ROLE_TABLE_CELL, "Folder", "Папка"),
]


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def pump(seconds):
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def wait_for(find, what, timeout=30.0):
    """Calls find until it returns something, pumping the bus's events meanwhile. The deadline
    is for a machine busy with a whole parallel test run; a window that opens returns at once."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    if what:
        check(False, what)
    return None


def key(name):
    """Presses a key and lets the program take it before the next."""
    subprocess.run(["xdotool", "key", name], check=True)
    pump(0.3)


def activate(pid, title):
    """Waits until the window manager has given the program's window the keyboard."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name",
                    "^%s$" % title, "windowactivate", "--sync"], check=True, timeout=20)


def walk(acc):
    yield acc
    # The plan's cells are many, and none of them is Qt's. The file dialog's list of the folder,
    # behind its detailed view, answers for the columns it does not show with warnings.
    if acc.getRole() == pyatspi.ROLE_TABLE or (
            acc.getRole() == pyatspi.ROLE_LIST and acc.queryTable().nColumns > 1):
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def window(app, role, name):
    return next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                 if w is not None and w.getRole() == role and w.name == name and showing(w)),
                None)


class Popups:
    """The popup menus the program shows: Qt lists them under no window, but announces them."""

    def __init__(self):
        self.shown = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:showing")

    def on_event(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            self.shown.append(event.source)

    def after(self, action, what):
        """Runs the action and returns the popup menu it shows."""
        self.shown = []
        action()
        return wait_for(lambda: self.shown and self.shown[-1], what)


def items(menu):
    """The names of a menu's items, without the shortcuts after a tab; no separators."""
    names = (menu.getChildAtIndex(i).name for i in range(menu.childCount))
    return [name.split("\t")[0] for name in names if name]


def text_box_menu(app, pid, popups, menu_steps, title):
    """Opens the window from the menu bar by keyboard, then its text box's context menu with
    the Menu key, and checks the items; closes both."""
    # After a window closes, the window manager gives the main window the keyboard a moment
    # later; keys sent before then are lost, and on a busy machine even after activate()
    # returns: the menu is asked for again, after a menu that may have been left open is shut.
    dialog = None
    for attempt in range(3):
        activate(pid, "Ханойская башня")
        key("alt")
        for _ in range(menu_steps):
            key("Right")
        key("Return")
        dialog = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, title),
                          "the window %r opens" % title if attempt == 2 else None, timeout=10.0)
        if dialog:
            break
        key("Escape")
        key("Escape")
    if not dialog:
        return
    activate(pid, title)
    menu = popups.after(lambda: key("Menu"), "the context menu of the text box of %r opens" % title)
    if menu:
        found = items(menu)
        check(found == TEXT_BOX_MENU, "the text box of %r has Russian items: %s" % (title, found))
    key("Escape")
    key("Escape")
    wait_for(lambda: not window(app, pyatspi.ROLE_DIALOG, title), "the window %r closes" % title)


def save_dialog(app, popups):
    """Opens the save dialog from the plan's context menu and checks its captions."""
    table = next(a for a in walk(app) if a.getRole() == pyatspi.ROLE_TABLE)
    cell = table.queryTable().getAccessibleAt(0, 1)
    x, y, width, height = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    menu = popups.after(lambda: subprocess.run(["xdotool", "mousemove", str(x + width // 2),
                                                str(y + height // 2), "click", "3"], check=True),
                        "the plan's context menu opens")
    if not menu:
        return None
    key("Down")
    key("Down")
    key("Return")
    dialog = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Сохранить план"), "the save dialog opens")
    if not dialog:
        return None
    captions = {(a.getRole(), a.name) for a in walk(dialog)}
    for role, english, russian in FILE_DIALOG:
        check((role, english) not in captions, "the save dialog has no %s %r" % (role, english))
        check((role, russian) in captions, "the save dialog has a %s %r" % (role, russian))
    return dialog


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def main():
    home = os.environ["HOME"]
    if os.environ.get("HANOI_WINDOW_MANAGER") != "openbox":
        print("FAIL: needs openbox: run under tests/x-session.sh --a11y --wm")
        return 1
    # An English system: Qt would speak English unless told otherwise.
    environment = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="en")
    program = None
    try:
        popups = Popups()
        # A folder in the documents folder, where the dialog starts, shows its type.
        documents = os.path.join(home, "Documents")
        os.makedirs(os.path.join(documents, "5 класс"))
        before = files_under(home)
        program = subprocess.Popen([sys.argv[1]], env=environment)
        app = find_application(program.pid)
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return 1
        wait_for(lambda: window(app, pyatspi.ROLE_FRAME, "Ханойская башня"), "the main window shows")
        activate(program.pid, "Ханойская башня")
        # The first key the program gets once a client listens on the accessibility bus is
        # lost on its way through Qt's bridge to the bus and back: a Shift tap takes its place.
        key("shift")

        text_box_menu(app, program.pid, popups, 1, "Легенда головоломки")
        text_box_menu(app, program.pid, popups, 2, "О программе")
        if save_dialog(app, popups):
            # The name proposed is taken as it is.
            key("Return")
            wait_for(lambda: not window(app, pyatspi.ROLE_DIALOG, "Сохранить план"),
                     "the save dialog closes")
            saved = wait_for(lambda: [f for f in os.listdir(documents) if f.startswith("План — ")],
                             "the plan is saved in the documents folder")
            print("Saved:", saved)
        # Closed as a pupil closes it, so that every window is destroyed and would write what
        # it keeps.
        activate(program.pid, "Ханойская башня")
        key("alt+F4")
        check(program.wait(10) == 0, "the program ends when its window is closed")
        program = None
        written = [f for f in files_under(home) if f not in before
                   and not f.startswith(".cache/openbox/")]
        check(len(written) == 1 and written[0].startswith("Documents/План — "),
              "nothing but the plan is written: %s" % written)
    finally:
        if program:
            program.terminate()
            program.wait(10)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
