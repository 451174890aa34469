// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the main window shows the game its own plan makes: the plan replayed move by move on
// a fresh board by the rules alone must be accepted move by move and leave the rings where the
// window draws them and names them, and the plan's cells must hold its entries.

#include "board.h"

// What a screen reader is to hear of a plate holding these rings, bottom first.
inline QString expectedPlateName(TGame::Plate plate, const QString& rings)
{
    QString name = QStringLiteral("Пластина %1: ").arg(TGame::letter(plate));
    if (rings.isEmpty())
        return name + QStringLiteral("пусто");
    name += rings.size() == 1 ? QStringLiteral("кольцо ") : QStringLiteral("кольца ");
    QStringList digits;
    for (QChar ring : rings)
        digits << QString(ring);
    return name + digits.join(QStringLiteral(", "));
}

// Empty when the window shows what its plan makes, else what differs.
inline QString boardDifferences(TForm1& w)
{
    QStringList diff;
    const TGame& shown = w.game();
    TGame replayed;
    replayed.newGame(shown.N());
    for (TGame::Move move : shown.plan()) {
        if (!replayed.move(move).moved())
            diff << QStringLiteral("the plan's move %1 is refused on replay")
                        .arg(TGame::entry(move));
    }
    for (int plate = TGame::PlateA; plate <= TGame::PlateC; ++plate) {
        if (replayed.plate(TGame::Plate(plate)) != shown.plate(TGame::Plate(plate)))
            diff << QStringLiteral("plate %1 holds %2, the plan makes %3")
                        .arg(plate)
                        .arg(shown.plate(TGame::Plate(plate)), replayed.plate(TGame::Plate(plate)));
    }
    const Board board(w);
    for (int row = 1; row <= qMin(shown.KOL() + 1, kPlanRows); ++row) {
        const QString expected
            = row <= shown.KOL() ? TGame::entry(shown.plan()[row - 1]) : QString();
        if (board.cell(1, row) != expected)
            diff << QStringLiteral("plan row %1 shows '%2'").arg(row).arg(board.cell(1, row));
    }
    const char* const pictures[] = { "Image4", "Image5", "Image6" };
    for (int plate = TGame::PlateA; plate <= TGame::PlateC; ++plate) {
        const QString rings = replayed.plate(TGame::Plate(plate));
        const QString name
            = board.control(QString::fromLatin1(pictures[plate]))->text(QAccessible::Name);
        if (name != expectedPlateName(TGame::Plate(plate), rings))
            diff << QStringLiteral("plate %1 is called '%2'").arg(plate).arg(name);
        for (int height = 0; height < rings.size(); ++height) {
            const int ring = rings[height].digitValue();
            const QPoint place(8 + 256 * plate + 105 - 15 * ring, 254 - 35 * height);
            if (board.ringAt(ring) != place || !board.shown(ringControl(ring)))
                diff << QStringLiteral("ring %1 is drawn at %2,%3")
                            .arg(ring)
                            .arg(board.ringAt(ring).x())
                            .arg(board.ringAt(ring).y());
        }
    }
    return diff.join(QStringLiteral("; "));
}
