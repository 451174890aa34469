// SPDX-License-Identifier: GPL-3.0-or-later
#include "review.h"

#include "lesson.h"

#include <QHash>

namespace {

// A position as the plates' contents, which tell it whole.
QString positionOf(const TGame& game) { return game.A() + u'/' + game.B() + u'/' + game.C(); }

// Moves from..to (from 1) as the plan writes them: "A->B, B->A".
QString entries(const QList<TGame::Move>& moves, qint32 first, qint32 last)
{
    // Both ends are included and count from 1: 2 to 3 reads moves[1] and moves[2].
    QStringList written;
    for (qint32 number = first; number <= last; ++number)
        written << TGame::entry(moves[number - 1]);
    return written.join(QStringLiteral(", "));
}

} // namespace

std::optional<qint32> TPlanReview::firstStray() const
{
    const qsizetype at = onShortestWay.indexOf(false);
    if (at < 0)
        return std::nullopt;
    return qint32(at + 1);
}

// Replays the plan on a game of its own, noting each position and the distance to the finish, then
// walks the noted positions to find the circles.
TPlanReview reviewPlan(qint32 rings, const QList<TGame::Move>& moves)
{
    TPlanReview review;
    review.rings = rings;
    TGame game;
    game.newGame(rings);
    // The position before move k + 1 is positions[k].
    QStringList positions { positionOf(game) };
    qint32 distance = qint32(shortestFinish(game).size());
    for (TGame::Move move : moves) {
        // A refused move is noted nowhere, so positions stays one longer than review.moves.
        if (!game.move(move).moved())
            break;
        const qint32 after = qint32(shortestFinish(game).size());
        review.moves << move;
        // With 7 moves left before, a move that leaves 6 keeps to a shortest way; one that leaves
        // 7 or more does not.
        review.onShortestWay << (after == distance - 1);
        distance = after;
        positions << positionOf(game);
    }
    review.finished = game.finished();
    review.distanceLeft = distance;

    // From each position the plan jumps to the last time it is there again: what lies between
    // is the outermost circle, and what is left visits no position twice.
    QHash<QString, qint32> lastVisit;
    // A later insert overwrites an earlier one, so each position ends up with its highest index.
    for (qint32 k = 0; k < positions.size(); ++k)
        lastVisit.insert(positions[k], k);
    // Positions P, Q, P, R: at k = 0 the last visit to P is 2, giving the circle of moves 1 to 2
    // and k = 2; the move to R is then counted, so withoutCircles is 1. The last position is not
    // examined, as no move leaves it.
    for (qint32 k = 0; k + 1 < positions.size();) {
        const qint32 back = lastVisit.value(positions[k]);
        if (back > k) {
            review.circles << TPlanReview::Circle { k + 1, back };
            // The position at back is its own last visit, so the next pass counts move back + 1
            // and circles cannot overlap.
            k = back;
        } else {
            ++review.withoutCircles;
            ++k;
        }
    }
    return review;
}

QStringList reviewText(const TPlanReview& review)
{
    QStringList lines;
    const qint32 made = qint32(review.moves.size());
    // Also the case when the very first move was refused.
    if (made == 0)
        return { QStringLiteral("В плане пока нет ходов.") };
    for (const TPlanReview::Circle& circle : review.circles) {
        lines << QStringLiteral("Ходы %1–%2 (%3) вернули кольца туда, где они уже были.")
                     .arg(circle.first)
                     .arg(circle.last)
                     .arg(entries(review.moves, circle.first, circle.last));
    }
    if (!review.circles.isEmpty())
        lines << QStringLiteral("Без них в плане остаётся %1.")
                     .arg(counted(review.withoutCircles, TNoun::Move));
    const qint32 fewest = TGame::fewestMoves(review.rings);
    const std::optional<qint32> stray = review.firstStray();
    if (review.finished) {
        // Such a plan has no room for a circle or a stray move, so this is then the only line.
        if (made == fewest)
            lines << QStringLiteral("Это самое короткое решение: %1, лишних нет.")
                         .arg(counted(fewest, TNoun::Move));
        else
            lines << QStringLiteral("Самое короткое решение — %1, а в плане %2.")
                         .arg(counted(fewest, TNoun::Move))
                         .arg(made);
    } else {
        lines << QStringLiteral("Башня ещё не собрана: до цели %1 самым коротким путём.")
                     .arg(counted(review.distanceLeft, TNoun::Move));
    }
    // A circle always holds a stray move, since steps that each shorten the distance cannot return
    // to an earlier position. With no stray there are thus no circles either, and a finished plan
    // has had its say above.
    if (stray) {
        if (review.circles.isEmpty())
            lines << QStringLiteral("Ни один ход не вернул кольца туда, где они уже были.");
        lines << QStringLiteral("Первый ход мимо самого короткого пути — ход %1 (%2).")
                     .arg(*stray)
                     .arg(entries(review.moves, *stray, *stray));
    } else if (!review.finished) {
        lines << QStringLiteral("Пока все ходы плана — на самом коротком пути.");
    }
    return lines;
}
