// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions of the puzzle and the fewest moves between them, written apart from the program:
// a breadth-first search over every way to lay the rings. Needs no window.

#include "game.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QVector>
#include <optional>

// A position of n rings: the plate, 0 to 2, of each ring from the smallest on. Ring i is the
// game's ring 7 - n + i.
using Position = QVector<int>;

// The position after moving the top ring of plate from onto plate to; nothing if the rules
// forbid it.
inline std::optional<Position> moved(Position position, int from, int to)
{
    const int top = int(position.indexOf(from));
    const int onto = int(position.indexOf(to));
    if (from == to || top < 0 || (onto >= 0 && onto < top))
        return std::nullopt;
    position[top] = to;
    return position;
}

// Every position of n rings reachable from start, each with the fewest moves that lead there,
// first move first.
inline QHash<Position, QList<TGame::Move>> waysFrom(const Position& start)
{
    QHash<Position, QList<TGame::Move>> ways { { start, {} } };
    QQueue<Position> queue;
    queue.enqueue(start);
    while (!queue.isEmpty()) {
        const Position here = queue.dequeue();
        for (int from = 0; from < 3; ++from) {
            for (int to = 0; to < 3; ++to) {
                const auto there = moved(here, from, to);
                if (there && !ways.contains(*there)) {
                    ways.insert(*there,
                        ways[here]
                            + QList<TGame::Move> {
                                TGame::between(TGame::Plate(from), TGame::Plate(to)) });
                    queue.enqueue(*there);
                }
            }
        }
    }
    return ways;
}

// The fewest moves from every position of n rings to the tower on plate C: a move taken back
// is a move too, so the ways from the tower are as long.
inline QHash<Position, int> distancesToTower(int n)
{
    QHash<Position, int> distance;
    const auto ways = waysFrom(Position(n, 2));
    for (auto it = ways.cbegin(); it != ways.cend(); ++it)
        distance.insert(it.key(), int(it.value().size()));
    return distance;
}

// The position of a game.
inline Position positionOf(const TGame& game)
{
    Position position(game.N());
    for (int plate = 0; plate < 3; ++plate) {
        for (QChar ring : game.plate(TGame::Plate(plate)))
            position[ring.digitValue() - 7 + game.N()] = plate;
    }
    return position;
}

// A game brought to the position by the rules' own moves, the fewest from its start.
inline TGame gameAt(const Position& position)
{
    static QHash<int, QHash<Position, QList<TGame::Move>>> fromStart;
    const int n = int(position.size());
    if (!fromStart.contains(n))
        fromStart.insert(n, waysFrom(Position(n, 0)));
    TGame game;
    game.newGame(n);
    for (TGame::Move move : fromStart[n].value(position))
        game.move(move);
    return game;
}
