// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the puzzle, apart from any window: what a game holds, what a move, an undo and a
// new game do to it, and when it is finished. The rules speak of plates and rings only; where a
// ring is drawn is the window's business. Nothing here knows a widget.

#include "words.h"

#include <QList>
#include <QString>
#include <optional>

// Rows of the plan that can hold a move.
constexpr int kPlanRows = 149;

// What one press of a move or of the undo did, for the window to draw.
struct TStep {
    enum Outcome {
        Moved, // a ring moved; written into the plan, or, for an undo, taken out of it
        EmptyPlate, // refused: the source plate holds no ring
        OntoSmaller, // refused: the ring would lie on a smaller one
        PlanFull, // refused: the plan has no row left for the move
        GameOver, // refused: the game is finished, nothing moves until a new game
        NothingToUndo, // refused: the plan holds no move
    };

    Outcome outcome = EmptyPlate;
    int ring = 0; // the ring that moved, 1 to 6; 0 when nothing moved
    int to = 0; // the plate it went to, 0 to 2 for A to C
    qint32 row = 0; // the plan row whose entry changed, 1 to kPlanRows; 0 when none did
    // What the message line says afterwards; nothing when it keeps its text.
    std::optional<QString> message;

    bool moved() const { return outcome == Moved; }
};

// One game of 3 to 6 rings. A plate is a string of ring digits "1" (smallest) to "6"
// (largest), bottom first, so its last character is the top ring and comparing two ring
// characters compares the rings' sizes. The state changes only by a new game, a move and an
// undo; everything else is read from it.
class TGame {
public:
    enum Plate { PlateA, PlateB, PlateC };
    // The six moves, in the order of their buttons.
    enum Move { MoveAB, MoveAC, MoveBA, MoveBC, MoveCA, MoveCB };

    // The plates and moves as texts show them.
    // The plan's entry for a move: "A->B" and so on, Latin capitals without spaces.
    static QString entry(Move move);
    // The plate's letter as the window's labels and sentences write it: Cyrillic "А", "В", "С".
    static QString letter(Plate plate);
    // The letters pupils may write for a plate: Latin and Cyrillic, either case.
    static QString writtenLetters(Plate plate);
    // A move in words, with the plates' letters: "с А на С".
    static QString spoken(Move move);
    static Plate from(Move move);
    static Plate to(Move move);
    // The move from one plate to another; they must differ.
    static Move between(Plate from, Plate to);

    // The fewest moves that finish a game of n rings: 2^n - 1.
    static qint32 fewestMoves(qint32 n) { return (qint32(1) << n) - 1; }

    // The state, under the names the rules give it.
    const QString& A() const { return Plates[PlateA]; }
    const QString& B() const { return Plates[PlateB]; }
    const QString& C() const { return Plates[PlateC]; }
    const QString& plate(Plate p) const { return Plates[p]; }
    // Ring count of the game: 3 to 6; 0 before the first game.
    qint32 N() const { return Rings; }
    // Moves written in the plan: moves made minus moves undone.
    qint32 KOL() const { return qint32(Plan.size()); }
    // The plan row that receives the next move; past kPlanRows once the plan is full.
    qint32 I() const { return KOL() + 1; }
    // The plan: the moves made and not undone, first move first.
    const QList<Move>& plan() const { return Plan; }

    bool started() const { return Rings != 0; }
    // Whether ring 1 to 6 takes part: the N largest do.
    bool inPlay(int ring) const { return ring > 6 - Rings && ring <= 6; }
    // A ring may leave a non-empty plate for an empty one or for a larger top ring.
    bool canMove(Plate from, Plate to) const;
    // All rings on plate C.
    bool finished() const;
    // What the pupil is told when the game is finished; nothing while it goes on. Without the
    // advice, the praise of a shortest solution leaves out its closing «Выбери другое
    // количество колец в меню», to make room for more.
    std::optional<QString> verdict(bool advice = true) const;

    // A fresh game of n rings, 3 to 6, all on plate A, with an empty plan.
    void newGame(qint32 n);
    // Moves the top ring of the move's source plate, if the rules allow it, and writes the move
    // into the plan.
    TStep move(Move move);
    // Takes the plan's last move out and moves its ring back, by the opposite move, which is
    // not written.
    TStep undo();

private:
    QString Plates[3];
    qint32 Rings = 0;
    QList<Move> Plan;
    // The replay flag: the next move performed is an undo's, and is not written. Set and
    // consumed within undo().
    bool T = false;
};

// What the message line says when a move finds no row left in the plan.
extern const char* const kPlanFullMessage;
// The words a verdict opens with: a shortest solution's praise, a longer solution's.
extern const char* const kVerdictOpenings[2];
