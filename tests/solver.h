// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shortest solution of the puzzle, written independently of the program: the classic
// recursion. Needs no window.

#include <QStringList>

// The fewest moves that carry n rings from one plate to another, as plan entries ("A->C").
inline QStringList solve(int n, QChar from = u'A', QChar to = u'C', QChar via = u'B')
{
    if (n == 0)
        return {};
    return solve(n - 1, from, via, to) + QStringList { QString(from) + "->" + to }
    + solve(n - 1, via, to, from);
}

// The shortest solution of an n-ring game as a script of moves separated by spaces; with a
// count, only its first count moves.
inline QString solution(int rings, int count = -1) { return solve(rings).mid(0, count).join(u' '); }
