// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// «Разбор плана»: what a plan did on its way, for a pupil to see where it went round in a
// circle and where it left the shortest way. Apart from any window.

#include "game.h"

#include <QList>
#include <QStringList>
#include <optional>

// A plan of moves from the start of a game, looked at move by move.
struct TPlanReview {
    // Moves first to last, numbered from 1 as in the plan, that bring the rings back to where
    // they were before move first. Only the outermost: a circle inside a larger one is part of
    // it, and the circles of a review never overlap.
    struct Circle {
        qint32 first = 0;
        qint32 last = 0;
        bool operator==(const Circle& other) const
        {
            return first == other.first && last == other.last;
        }
    };

    qint32 rings = 0;
    QList<TGame::Move> moves; // the moves looked at: the plan's, up to a move the rules refuse
    QList<Circle> circles;
    // The moves left once the circles are crossed out.
    qint32 withoutCircles = 0;
    // For each move, whether the shortest way to finish is one move shorter after it than
    // before: whether it keeps to a shortest way.
    QList<bool> onShortestWay;
    bool finished = false; // the plan builds the tower on plate C
    qint32 distanceLeft = 0; // the fewest moves still to make after the plan

    // The first move, from 1, that leaves every shortest way; nothing when none does.
    std::optional<qint32> firstStray() const;
};

// Looks at a plan of moves made from the start of a game of rings (3 to 6), as the rules
// carried them out: a move they refuse ends the plan there.
TPlanReview reviewPlan(qint32 rings, const QList<TGame::Move>& moves);

// What the review window says of a plan, a sentence a line, in words a pupil of ten reads:
// the circles, what is left without them, how the plan compares with the shortest solution,
// its first move off the shortest way, and for a game not finished how far the goal still is.
QStringList reviewText(const TPlanReview& review);
