// SPDX-License-Identifier: GPL-3.0-or-later
// «Разбор плана» without a window: the circles of a plan, what is left without them, its first
// move off the shortest way, how far the goal still is, and the sentences that say so.

#include "positions.h"
#include "review.h"
#include "scripts.h"
#include "solver.h"

#include <QTest>

namespace {

// Circles as "1-2 5-8".
QString circlesOf(const TPlanReview& review)
{
    // Every circle must end up in this string, since the tests compare it whole: an extra circle,
    // or two in the other order, fails the row as surely as a missing one.
    QStringList circles;
    for (const TPlanReview::Circle& circle : review.circles)
        circles << QStringLiteral("%1-%2").arg(circle.first).arg(circle.last);
    return circles.join(u' ');
}

} // namespace

// Table-driven checks of reviewPlan() and reviewText(). facts() compares the figures of hand-made
// plans, strayMovesAgreeWithTheSearch() sets the marks for single moves against an independent
// search over the positions, and text() compares the finished Russian sentences. Each slot builds
// its own review, so no state passes from one to another.
class TestReview : public QObject {
    Q_OBJECT

private slots:
    void facts_data();
    void facts();
    void strayMovesAgreeWithTheSearch_data();
    void strayMovesAgreeWithTheSearch();
    void text_data();
    void text();
};

void TestReview::facts_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("circles");
    QTest::addColumn<int>("withoutCircles");
    // Moves are numbered from 1, in the circles as well, which leaves 0 free to stand for no stray
    // move.
    QTest::addColumn<int>("firstStray"); // 0: none
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("distanceLeft");

    // The trailing space lets a solution or another move be appended directly. The pair moves the
    // smallest ring to B and back, so it adds two moves and changes nothing on the plates.
    const QString there = QStringLiteral("A->B B->A ");
    // clang-format off
    QTest::newRow("one circle")                   << 3 << there + solution(3)                       << "1-2"     << 7  << 1 << true  << 0;
    // Moves 2–3 are a circle inside 1–4. Only the outer one is reported, so the 11 moves lose 4
    // and leave 7.
    QTest::newRow("nested circles, the outer one") << 3 << "A->B A->C C->A B->A " + solution(3)    << "1-4"     << 7  << 1 << true  << 0;
    QTest::newRow("two separate circles")         << 3 << there + "A->C " + there + solve(3).mid(1).join(u' ') << "1-2 4-5" << 7 << 1 << true << 0;
    // The starting position comes up three times, after moves 0, 2 and 4. That counts as one
    // circle 1–4, not as two that touch.
    QTest::newRow("circles through one position make one") << 3 << there + there + solution(3)   << "1-4"     << 7  << 1 << true  << 0;
    // Move 4 is the solution's own fourth move, so it is still on the shortest way; move 5, which
    // takes it back, is the first stray one.
    QTest::newRow("a circle in the middle")       << 3 << solution(3, 3) + " A->C C->A " + solve(3).mid(3).join(u' ') << "4-5" << 7 << 5 << true << 0;
    // The circle closes on the last move, with nothing after it: 5 moves less 2 leave 3, and the
    // goal is 7 - 3 = 4 moves away.
    QTest::newRow("a circle at the very end")     << 3 << "A->C A->B C->B A->C C->A"               << "4-5"     << 3  << 5 << false << 4;
    QTest::newRow("the shortest plan")            << 3 << solution(3)                               << ""        << 7  << 0 << true  << 0;
    QTest::newRow("unfinished, on a shortest way") << 3 << solution(3, 3)                           << ""        << 3  << 0 << false << 4;
    QTest::newRow("unfinished, off it at once")   << 3 << "A->B"                                    << ""        << 1  << 1 << false << 7;
    // No position repeats, yet six moves bring the goal no nearer: it is 7 moves away at the start
    // and 7 at the end. A plan can waste moves without any circle.
    QTest::newRow("longer, with no circle")       << 3 << "A->B B->C A->B C->A B->C A->C"          << ""        << 6  << 1 << false << 7;
    // With an even number of rings the shortest way begins with A->B, so A->C strays at once; with
    // 3 rings the same move would be right.
    QTest::newRow("6 rings")                      << 6 << "A->C C->A " + solution(6)                << "1-2"     << 63 << 1 << true  << 0;
    QTest::newRow("6 rings, unfinished")          << 6 << solution(6, 40) + " C->A A->C"           << "41-42"   << 40 << 42 << false << 23;
    QTest::newRow("no moves")                     << 4 << ""                                        << ""        << 0  << 0 << false << 15;
    // The second A->C would put ring 5 onto ring 4. The review stops before it, so only move 1
    // counts and the goal is 6 moves away; the A->B that follows is not looked at.
    QTest::newRow("a refused move ends the look") << 3 << "A->C A->C A->B"                          << ""        << 1  << 0 << false << 6;
    // clang-format on
}

void TestReview::facts()
{
    QFETCH(int, rings);
    QFETCH(QString, plan);
    QFETCH(QString, circles);
    QFETCH(int, withoutCircles);
    QFETCH(int, firstStray);
    QFETCH(bool, finished);
    QFETCH(int, distanceLeft);

    const TPlanReview review = reviewPlan(rings, movesOf(plan));
    QCOMPARE(circlesOf(review), circles);
    QCOMPARE(review.withoutCircles, withoutCircles);
    // firstStray() holds no value when no move strays; value_or(0) turns that into the 0 of the
    // table.
    QCOMPARE(review.firstStray().value_or(0), firstStray);
    QCOMPARE(review.finished, finished);
    QCOMPARE(review.distanceLeft, distanceLeft);
}

void TestReview::strayMovesAgreeWithTheSearch_data()
{
    QTest::addColumn<int>("rings");
    QTest::newRow("3 rings") << 3;
    QTest::newRow("4 rings") << 4;
}

// From every position, reached by a plan, each move the rules allow keeps to a shortest way
// exactly when the search finds the goal one move nearer after it.
void TestReview::strayMovesAgreeWithTheSearch()
{
    QFETCH(int, rings);

    // Two separate sources: the distance of each position to the goal, and a plan that leads to
    // each position from the tower on A. The review is judged by the first and fed from the
    // second.
    const QHash<Position, int> distance = distancesToTower(rings);
    const auto ways = waysFrom(Position(rings, 0));
    // Both must cover the same number of positions, 27 for 3 rings, as each ring may lie on any of
    // three plates. A position without a distance would read as 0 from the hash and spoil the
    // comparisons below.
    QCOMPARE(ways.size(), distance.size());
    int looked = 0;
    for (auto it = ways.cbegin(); it != ways.cend(); ++it) {
        // Relies on the six moves being consecutive values from MoveAB to MoveCB.
        for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
            const auto m = TGame::Move(move);
            const auto next = moved(it.key(), TGame::from(m), TGame::to(m));
            // A finished game takes no move.
            if (!next || it.key() == Position(rings, 2))
                continue;
            const TPlanReview review = reviewPlan(rings, it.value() + QList<TGame::Move> { m });
            QCOMPARE(review.moves.size(), it.value().size() + 1);
            // A legal move may also leave the distance as it was or add one. Only a drop of
            // exactly one keeps to a shortest way, whatever the earlier moves of the plan did.
            QCOMPARE(review.onShortestWay.last(), distance[*next] == distance[it.key()] - 1);
            QCOMPARE(review.distanceLeft, distance[*next]);
            ++looked;
        }
    }
    // Every position has two or three moves but the three with a whole tower, which have two.
    QVERIFY(looked > 2 * distance.size());
}

void TestReview::text_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("a circle, then the shortest way") << 3 << "A->B B->A " + solution(3)
        << "Ходы 1–2 (A->B, B->A) вернули кольца туда, где они уже были.\n"
           "Без них в плане остаётся 7 ходов.\n"
           "Самое короткое решение — 7 ходов, а в плане 9.\n"
           "Первый ход мимо самого короткого пути — ход 1 (A->B).";
    // Move 4 repeats the position after move 2, but that one lay inside circle 2–3, so 3–4 is not
    // named as another circle. The plan has 6 + 13 = 19 moves, and 19 - 4 = 15 remain.
    QTest::newRow("two circles, 4 rings") << 4 << "A->B A->C C->A A->C B->A A->B " + solve(4).mid(2).join(u' ')
        << "Ходы 2–3 (A->C, C->A) вернули кольца туда, где они уже были.\n"
           "Ходы 5–6 (B->A, A->B) вернули кольца туда, где они уже были.\n"
           "Без них в плане остаётся 15 ходов.\n"
           "Самое короткое решение — 15 ходов, а в плане 19.\n"
           "Первый ход мимо самого короткого пути — ход 3 (C->A).";
    QTest::newRow("the shortest solution") << 5 << solution(5)
        << "Это самое короткое решение: 31 ход, лишних нет.";
    // An unfinished plan opens with the distance left and has no line comparing its length with
    // the shortest solution. That no circle was found is said only because a move strayed; the
    // next row, without a stray move, omits it.
    QTest::newRow("longer, with no circle") << 3 << "A->B B->C A->B C->A B->C A->C"
        << "Башня ещё не собрана: до цели 7 ходов самым коротким путём.\n"
           "Ни один ход не вернул кольца туда, где они уже были.\n"
           "Первый ход мимо самого короткого пути — ход 1 (A->B).";
    QTest::newRow("unfinished, on a shortest way") << 3 << solution(3, 2)
        << "Башня ещё не собрана: до цели 5 ходов самым коротким путём.\n"
           "Пока все ходы плана — на самом коротком пути.";
    QTest::newRow("unfinished, a move from the goal") << 3 << solution(3, 6)
        << "Башня ещё не собрана: до цели 1 ход самым коротким путём.\n"
           "Пока все ходы плана — на самом коротком пути.";
    // An empty plan gets this one sentence alone, without the distance to the goal.
    QTest::newRow("no moves") << 3 << ""
        << "В плане пока нет ходов.";
    // clang-format on
}

void TestReview::text()
{
    QFETCH(int, rings);
    QFETCH(QString, plan);
    QFETCH(QString, text);

    // reviewText() gives separate sentences; joined by line breaks they check wording, number and
    // order in one comparison.
    QCOMPARE(reviewText(reviewPlan(rings, movesOf(plan))).join(u'\n'), text);
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
