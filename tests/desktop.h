// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop tools the tests of the real program use on an X server: xdotool for input and for
// finding windows, xprop and xclip; openbox, the window manager, comes with the session
// (tests/x-session.sh --wm).

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a desktop tool to its end; false when it failed. What it printed goes to output, what
// it complained of to the test's log unless quiet.
bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr,
    bool quiet = false);

// The visible top-level window of process pid with exactly this title, or 0.
unsigned long findWindow(qint64 pid, const QString& title);

// Where the window manager's frame around a window begins, relative to the window.
QPoint frameOffset(unsigned long window);

// Whether the session has a window manager ready: tests/x-session.sh --wm says so.
bool underWindowManager();

// What a test that needs the window manager says when it has none.
inline const char* const kNeedsWindowManager = "needs openbox: run under tests/x-session.sh --wm";
