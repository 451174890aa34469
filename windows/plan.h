// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's plan as it leaves the program: the text that is copied, the file that is saved and
// the name proposed for it. Made from the rules' state alone, so no window is needed.

#include "game.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// One line per written move, the number and the entry separated by a tab, each line ending in
// "\n": "1\tA->C\n2\tA->B\n". Pastes as two columns into a spreadsheet and as lines into a
// text editor or a form. Empty when the plan holds no move.
QString planText(const TGame& game);

// The saved file's text: the title, the ring count, the date and time, the numbered moves and,
// when the game is finished, the verdict shown at its end. Lines end in "\n".
QString planDocument(const TGame& game, const QDateTime& when);

// Where a text that planDocument wrote, or one that still has its head, holds the moves: the
// range of the lines from the table's header line on, up to the verdict when there is one (a
// paragraph after a blank line that opens as a verdict opens), blank lines among the moves
// included; and the ring count the head names.
struct TSavedPlan {
    qsizetype movesFrom = 0; // the first character of the first move's line
    qsizetype movesTo = 0; // just past the last move's line; movesFrom when it has no move
    qint32 rings = 0; // 0 when the head names no ring count from 3 to 6
    QString verdict; // the verdict written after the moves, simplified; empty when none is
};
// Nothing when the text does not open with the saved file's title and table header.
std::optional<TSavedPlan> savedPlanParts(const QString& text);

// The bytes written to disk: UTF-8 with a byte-order mark and CRLF line ends, the same on every
// system, so that Excel recognises the Cyrillic and the Notepad of older Windows shows lines.
QByteArray planFileBytes(const QString& document);

// The name proposed for the file, valid on Windows as on Linux (no ':'):
// "План — 3 кольца — 2026-12-15 10-42.txt".
QString planFileName(qint32 rings, const QDateTime& when);

// The folder the save dialog starts in: the user's documents, else the home folder.
QString planFolder();

// Writes the bytes to the file at path atomically: an existing file is replaced whole or left
// as it was, and nothing else is left behind. A file name with a control character in it (a
// line break, a tab) is refused before anything is written. Returns an empty string on success,
// else the message, in Russian, that the pupil is shown.
QString savePlanFile(const QString& path, const QByteArray& bytes);
