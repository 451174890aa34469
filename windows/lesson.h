// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tools of a lesson, apart from any window: reading a plan written by a pupil, the
// shortest way to finish a game, the hint, and what carrying a plan out move by move says.

#include "game.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A plan read from text.
struct TPlanReading {
    // Where the text stops being a plan: the line (from 1) and the characters of the part
    // that is not a move, and what the pupil is told.
    struct Error {
        qint32 line = 0; // 0 when the text holds no move at all
        qsizetype start = 0;
        qsizetype length = 0;
        QString message;
    };

    QList<TGame::Move> moves; // empty when there is an error
    qint32 rings = 0; // the ring count a saved plan names; 0 when the text names none
    std::optional<Error> error;
};

// Reads the moves of a plan as pupils write them: one a line or separated by commas,
// semicolons or spaces; each as "A->C", "A-C", "A→C", "AC" or "A C", in Latin or Cyrillic
// letters of either case, or by plate numbers as "1->3", "1 3" or "13". A move may follow its
// number: digits before ".", ")" or ":"; digits and a tab opening a line of one move, as
// planText copies a plan; digits, a space and more when no move begins at the digits ("1 1->3",
// "7 A->C", "10 13"). Two plate digits are a move before a move in digits ("12 13") and are
// refused before one in letters ("12 A->C"), where they could be either: every part of the
// text is read as a move or a number, or is the error. Invisible format characters (Unicode's
// Cf: joiners, direction marks, soft hyphens) are read as if absent, and left out of what an
// error quotes; its start and length count in the text as given. A text saved by
// «Сохранить план…» reads as the moves between its head and its verdict.
TPlanReading readPlan(const QString& text);

// The text of a plan file: UTF-8 with or without a byte-order mark; UTF-16 with one, or without
// in the byte order that makes a plan's text of it, as Notepad writes both; else Windows-1251 as
// old Notepad saves Cyrillic. Line ends become "\n". A null string when the bytes are no plain
// text (control characters but the tab and line ends: a picture chosen by mistake); an empty
// file, or a byte-order mark alone, gives an empty string, not a null one.
QString planFileText(const QByteArray& bytes);

// The moves of the shortest way from the game's position to its tower on plate C, first move
// first: none when the game is finished or not begun. From the start of a game they are the
// classic recursive solution of 2^N - 1 moves.
QList<TGame::Move> shortestFinish(const TGame& game);

// What the hint says, and the move it names: the first move of the shortest way to finish, and
// which button makes it. No move when none can be made: the game is finished (nothing is left
// to do), or the plan is full (the pupil is told to undo or start again).
struct THint {
    QString message;
    std::optional<TGame::Move> move;
};
THint hint(const TGame& game);

// A plan the program carries out move by move: a pupil's plan being checked, or its own
// shortest solution being shown. The window makes each move as a pressed button would and
// hands the step back; the run says when it is over and what the message line says then.
class TPlanRun {
public:
    enum Kind { CheckedPlan, Solution };

    TPlanRun() = default;
    TPlanRun(Kind kind, const QList<TGame::Move>& moves);

    // Whether moves are left to make: a run that ended, or was never given one, is not.
    bool active() const { return Done < Moves.size() && !Ended; }
    TGame::Move next() const { return Moves.value(Done); }
    Kind kind() const { return RunKind; }
    // Records what its next move, made by the window as a pressed button would make it, did to
    // the game. When that ends the run, returns what the message line says then: the verdict,
    // why the move was refused, or that the plan ended before the tower was built.
    std::optional<QString> record(const TStep& step, const TGame& game);

    // What the message line says as the run begins, and when it is stopped before its end.
    QString startMessage() const;
    QString stopMessage() const;

private:
    Kind RunKind = CheckedPlan;
    QList<TGame::Move> Moves;
    qsizetype Done = 0;
    bool Ended = false;
};
