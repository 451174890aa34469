// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What start-up must settle about the display around the making of the application object,
// on every platform the game is built for.

// Call first in main(), before the application object is made, with main()'s arguments.
// - A QT_SCALE_FACTOR that is not a positive number is removed, with a warning on stderr:
//   Qt would make of it a window too small to find, or a process that never shows one.
// - Should the platform plugin fail to start while the application object is made, where Qt
//   would abort, the program prints one line in Russian and one in English on stderr, saying
//   there is no graphical display and what to do, and exits with code 1. Qt's own messages of
//   that moment are held back meanwhile.
void prepareDisplay(int argc, char* argv[]);

// Call once the application object is made: Qt's messages held back go out as usual.
void displayStarted();
