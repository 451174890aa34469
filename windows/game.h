// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the puzzle, apart from any window: what a game holds, what a move, an undo and a
// new game do to it, and when it is finished. The main window asks these rules and draws their
// answers; nothing here knows a widget.

#include <QString>
#include <QStringList>
#include <optional>

// Rows of the plan that can hold a move.
constexpr int kPlanRows = 149;

// Everything that depends on the ring count of a game.
struct TRingCount {
    qint32 n;
    const char* tower; // starting contents of plate A, and what plate C must reach
    qint32 fewestMoves; // 2^n - 1
    const char* bestMessage;
    const char* otherTail; // follows "Хорошо! ... за K ходов" when the solution is longer
};

// A number of moves with the word for it in the form Russian grammar gives it after that
// number: "1 ход", "3 хода", "11 ходов", "21 ход", "22 хода", "25 ходов". Every text that counts
// moves says it this way.
QString movesInWords(qint32 count);

// Ring counts 3 to 6, in that order.
extern const TRingCount kRingCounts[4];

// What the message line says when a move finds no row left in the plan.
extern const char* const kPlanFullMessage;

// What one press of a move or of the undo did, for the window to draw.
struct TStep {
    enum Outcome {
        Moved, // a ring moved; written into the plan, or, for an undo, taken out of it
        EmptyPlate, // refused: the source plate holds no ring
        OntoSmaller, // refused: the ring would lie on a smaller one
        PlanFull, // refused: the plan has no row left for the move
        GameOver, // refused: the game is finished, nothing moves until a new game
        NothingToUndo, // refused: the plan holds no move
        UnknownEntry, // the plan's last entry named no move; it was taken out, nothing moved
    };

    Outcome outcome = EmptyPlate;
    int ring = 0; // the ring that moved, 1 to 6; 0 when nothing moved
    int to = 0; // its plate, 0 to 2 for A to C
    qint32 top = 0; // where it is drawn on that plate
    qint32 row = 0; // the plan row whose entry changed, 1 to kPlanRows; 0 when none did
    // What the message line says afterwards; nothing when it keeps its text.
    std::optional<QString> message;

    bool moved() const { return outcome == Moved; }
};

// The state of one game. A plate is a string of ring digits "1" (smallest) to "6"
// (largest), bottom first, so its last character is the top ring and comparing two ring
// characters compares the rings' sizes.
struct TGame {
    enum Plate { PlateA, PlateB, PlateC };
    // The six moves, in the order of their buttons.
    enum Move { MoveAB, MoveAC, MoveBA, MoveBC, MoveCA, MoveCB };

    QString A, B, C;
    qint32 N = 0; // ring count of the current game, 0 before the first game
    qint32 KOL = 0; // moves written in the plan: moves made minus moves undone
    qint32 I = 0; // plan row that receives the next move, KOL + 1 during a game
    bool T = false; // replay flag: the next move performed is an undo and is not written
    // The plan's entries, "A->C" and the like, first move first: the game's only record of its
    // moves, which the undo reads back.
    QStringList plan;

    QString& plate(Plate p) { return p == PlateA ? A : p == PlateB ? B : C; }
    const QString& plate(Plate p) const { return p == PlateA ? A : p == PlateB ? B : C; }

    // Top (y) at which the next ring laid on a plate is drawn.
    static qint32 topFor(const QString& plate) { return 254 - 35 * qint32(plate.size()); }
    qint32 A_TOP() const { return topFor(A); }
    qint32 B_TOP() const { return topFor(B); }
    qint32 C_TOP() const { return topFor(C); }

    // The plan's entry for a move: "A->B" and so on, Latin capitals without spaces.
    static QString entry(Move move);
    static Plate from(Move move);
    static Plate to(Move move);

    // Only the window's first activation starts a game; later ones keep the pupil's game.
    bool startsOnActivation() const { return N == 0; }
    // Whether ring 1 to 6 takes part in the current game: the N largest do.
    bool inPlay(int ring) const { return ring > 6 - N && ring <= 6; }

    // A ring may leave a non-empty plate for an empty one or for a larger top ring.
    bool canMove(Plate from, Plate to) const;

    // A fresh game of n rings, 3 to 6, all on plate A, with an empty plan.
    void newGame(qint32 n);
    // Moves the top ring of the move's source plate, if the rules allow it, and writes the
    // move into the plan unless it is the replay of an undo.
    TStep move(Move move);
    // Takes the plan's last move out and moves its ring back. The replay flag is clear
    // afterwards whatever happened.
    TStep undo();

    // All rings on plate C.
    bool finished() const;
    // What the pupil is told when the game is finished; nothing while it goes on.
    std::optional<QString> verdict() const;
};
