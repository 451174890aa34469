// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans written as scripts of plan entries ("A->C A->B"), spelled by the tests themselves so
// that a wrong entry of the program's shows, and games played from them. Needs no window.

#include "game.h"

#include <QStringList>

// The entries of the six moves, in the order of their buttons.
inline const QStringList kEntries = { "A->B", "A->C", "B->A", "B->C", "C->A", "C->B" };

inline QList<TGame::Move> movesOf(const QString& script)
{
    QList<TGame::Move> moves;
    for (const QString& entry : script.split(u' ', Qt::SkipEmptyParts))
        moves << TGame::Move(kEntries.indexOf(entry));
    return moves;
}

inline QString entriesOf(const QList<TGame::Move>& moves)
{
    QStringList entries;
    for (TGame::Move move : moves)
        entries << kEntries[move];
    return entries.join(u' ');
}

// A game of rings with the moves of a script made, as far as the rules allow them.
inline TGame gameAfter(int rings, const QString& script)
{
    TGame game;
    game.newGame(rings);
    for (TGame::Move move : movesOf(script))
        game.move(move);
    return game;
}
