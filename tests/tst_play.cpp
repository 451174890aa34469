// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a game: moves, the plan, completion, undo and the end of the plan.

#include "board.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Plays the game window through scripts of button presses and checks the plates, the plan table,
// the rings' places, the message and the enabled commands. Each test opens its own window, lets
// press() run a script, then reads the result through the game object, a Board or a BoardSnapshot.
// Fixed cases come from data tables or single scripts. The last test sends one seeded random
// stream of presses both to a window and to Model, a separate prediction of the rules, and
// compares the two after every step. The text below is expected both by the full-plan test and by
// Model.
const QString kPlanFull = QStringLiteral("План решения заполнен. Отмени ход или начни заново.");

} // namespace

class TestPlay : public QObject {
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void completion_data();
    void completion();
    void undoRestoresTheMoment_data();
    void undoRestoresTheMoment();
    void undoOfTwoMoves();
    void undoWithEmptyPlan();
    void moveAfterUndoIsWritten();
    void planOf149Moves();
    void gameCompletedByThe149thMove();
    void randomPressesAgainstModel();
};

void TestPlay::moves_data()
{
    // A script is a row of words parted by spaces: a move such as A->C, undo, or m4 to m6 for a
    // game with that many rings. Without such a word the game has 3 rings.
    QTest::addColumn<QString>("script");
    // Plates are written from the bottom ring to the top one, and a larger digit is a larger ring:
    // in "654" ring 4 lies on top and is the only one that can move.
    QTest::addColumn<QString>("A");
    QTest::addColumn<QString>("B");
    QTest::addColumn<QString>("C");
    // Only accepted moves belong here; refused ones and the words that choose a game leave no
    // entry.
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("ring"); // a ring whose place is checked
    QTest::addColumn<QPoint>("place");

    // clang-format off
    QTest::newRow("A->C at start lands on empty plate C") << "A->C"                                  << "65"    << ""    << "4" << "A->C"                               << 4 << QPoint(565, 254);
    // The ring checked is 5, the one that would have moved onto 4. It must still lie directly on
    // ring 6, one step of 35 above the base: 254 - 35 = 219.
    QTest::newRow("onto a smaller ring is refused")       << "A->C A->C"                             << "65"    << ""    << "4" << "A->C"                               << 5 << QPoint(38, 219);
    QTest::newRow("from an empty plate is refused")       << "B->A"                                  << "654"   << ""    << ""  << ""                                   << 4 << QPoint(53, 184);
    QTest::newRow("onto an empty plate")                  << "A->C A->B"                             << "6"     << "5"   << "4" << "A->C A->B"                          << 5 << QPoint(294, 254);
    QTest::newRow("onto one ring")                        << "A->C A->B C->B"                        << "6"     << "54"  << ""  << "A->C A->B C->B"                     << 4 << QPoint(309, 219);
    // In the 4-ring game the first six moves bring 4 onto 5 on plate B and leave 3 on top of plate
    // A, so the seventh puts 3 at height 2: 254 - 70 = 184.
    QTest::newRow("onto two rings")                       << "m4 A->B A->C B->C A->B C->A C->B A->B" << "6"     << "543" << ""  << "A->B A->C B->C A->B C->A C->B A->B" << 3 << QPoint(324, 184);
    // Rings 4 and 5 have left, so the third move tries to put 6 onto 5.
    QTest::newRow("refused after moves, plan kept")       << "A->C A->B A->B"                        << "6"     << "5"   << "4" << "A->C A->B"                          << 6 << QPoint(23, 254);
    QTest::newRow("back onto plate A")                    << "A->C C->A"                             << "654"   << ""    << ""  << "A->C C->A"                          << 4 << QPoint(53, 184);
    QTest::newRow("ring 1 from C to B in a 6-ring game")  << "m6 A->C C->B"                          << "65432" << "1"   << ""  << "A->C C->B"                          << 1 << QPoint(354, 254);
    // clang-format on
}

void TestPlay::moves()
{
    QFETCH(QString, script);
    QFETCH(QString, A);
    QFETCH(QString, B);
    QFETCH(QString, C);
    QFETCH(QString, plan);
    QFETCH(int, ring);
    QFETCH(QPoint, place);

    TForm1 w;
    w.show();
    press(w, script);
    const TGame& g = w.game();
    QCOMPARE(g.A(), A);
    QCOMPARE(g.B(), B);
    QCOMPARE(g.C(), C);
    // Without SkipEmptyParts an empty plan would split into one empty entry, and the row that
    // expects no moves would fail.
    const QStringList entries = plan.split(u' ', Qt::SkipEmptyParts);
    const Board board(w);
    QCOMPARE(board.writtenPlan(), entries);
    for (int row = 1; row <= entries.size(); ++row)
        QCOMPARE(board.cell(1, row), entries[row - 1]); // no gaps
    QCOMPARE(g.KOL(), entries.size());
    // The current cell waits in column 1 on the row after the last entry, where the next move will
    // be written. Table rows count from 1, the list from 0.
    QCOMPARE(board.currentCell(), QPoint(1, g.KOL() + 1));
    QCOMPARE(board.ringAt(ring), place);
    QVERIFY(board.shown(ringControl(ring)));
    // A refused move must not lock anything, so the count is the same for accepted and refused
    // scripts.
    QCOMPARE(board.enabledMoveCommands(), 7);
}

void TestPlay::completion_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message"); // empty: the game is not complete

    // Which message each game earns is the rules' matter (tst_rules); here the window shows
    // the verdict and locks the board, or keeps the commands while the game goes on.
    // clang-format off
    QTest::newRow("3 rings in 7")                         << solution(3)                                    << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    QTest::newRow("6 rings in 63")                        << "m6 " + solution(6)                            << "Молодец! Ты нашел самое короткое решение за 63 хода. Выбери другое количество колец в меню";
    // The ring goes to B and back before the solution, and both moves count: 2 + 7 = 9.
    QTest::newRow("3 rings in 9")                         << "A->B B->A " + solution(3)                     << "Хорошо! Ты справился с заданием за 9 ходов, но самое короткое решение в 7 ходов.";
    // Three moves are made and three undone, so the solution starts from an empty plan and its 7
    // moves are all that count.
    QTest::newRow("undone moves do not count")            << "A->C undo A->B A->C undo undo " + solution(3) << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    // One move short of the 15 needed, plate C holds 654. That is the whole tower of a 3-ring
    // game, so the row fails if completion is judged without regard to the number of rings in
    // play.
    QTest::newRow("a 3-ring tower on C in a 4-ring game") << "m4 " + solution(4, 14)                        << QString();
    // clang-format on
}

void TestPlay::completion()
{
    QFETCH(QString, script);
    QFETCH(QString, message);

    TForm1 w;
    w.show();
    press(w, script);
    const Board board(w);
    QCOMPARE(board.message(), message);
    const bool complete = !message.isEmpty();
    QCOMPARE(board.enabledMoveCommands(), complete ? 0 : 7);
    QVERIFY(board.enabled(QStringLiteral("Button1")));
    if (complete) {
        // The finished board stays as it is: the locked buttons do nothing.
        const BoardSnapshot finished = BoardSnapshot::of(w);
        // With the tower on C both moves would be legal by the rules, so an unchanged snapshot
        // shows that the lock stopped them.
        press(w, "C->A C->B undo");
        QCOMPARE(BoardSnapshot::of(w), finished);
    }
}

void TestPlay::undoRestoresTheMoment_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("move");

    // clang-format off
    QTest::newRow("first move")                   << ""                            << "A->C";
    QTest::newRow("onto an empty plate")          << "A->C"                        << "A->B";
    QTest::newRow("onto one ring")                << "A->C A->B"                   << "C->B";
    QTest::newRow("back to plate A")              << "m5 A->B A->C"                << "B->A";
    QTest::newRow("onto two rings")               << "m4 A->B A->C B->C A->B C->A" << "C->B";
    QTest::newRow("from C to A in a 6-ring game") << "m6 A->C A->B"                << "C->A";
    QTest::newRow("after an earlier undo")        << "A->C undo A->B"              << "A->C";
    // clang-format on
}

void TestPlay::undoRestoresTheMoment()
{
    QFETCH(QString, before);
    QFETCH(QString, move);

    TForm1 w;
    w.show();
    press(w, before);
    const BoardSnapshot moment = BoardSnapshot::of(w);
    press(w, move);
    // Makes sure the move was accepted. If it were refused on an empty plan, the undo would have
    // nothing to take back and the snapshots would agree without testing anything.
    QVERIFY(BoardSnapshot::of(w).KOL == moment.KOL + 1);
    press(w, "undo");
    QCOMPARE(BoardSnapshot::of(w), moment);
}

void TestPlay::undoOfTwoMoves()
{
    TForm1 w;
    w.show();
    // Ring 4 goes to C and 5 to B; the undo takes back only the second move, so 5 returns onto 6
    // while 4 stays on C.
    press(w, "A->C A->B undo");
    const Board board(w);
    QCOMPARE(board.ringAt(5), QPoint(38, 219));
    QCOMPARE(board.cell(1, 1), QStringLiteral("A->C"));
    QCOMPARE(board.cell(1, 2), QString());
    QCOMPARE(w.game().KOL(), 1);
    QCOMPARE(w.game().I(), 2);
    QCOMPARE(board.currentCell(), QPoint(1, 2));
    press(w, "undo");
    QCOMPARE(board.ringAt(4), QPoint(53, 184));
    QCOMPARE(w.game().A(), QStringLiteral("654"));
    QCOMPARE(board.writtenPlan(), QStringList());
}

void TestPlay::undoWithEmptyPlan()
{
    TForm1 w;
    w.show();
    // The plan is emptied by an undo rather than taken from a fresh window, so the extra undos
    // below meet a game that has already been played.
    press(w, "A->C undo");
    const BoardSnapshot empty = BoardSnapshot::of(w);
    press(w, "undo undo");
    QCOMPARE(BoardSnapshot::of(w), empty);
}

void TestPlay::moveAfterUndoIsWritten()
{
    TForm1 w;
    w.show();
    // The undone A->B frees row 2, and C->B must take that row, not row 3.
    press(w, "A->C A->B undo C->B");
    QCOMPARE(Board(w).writtenPlan(), QStringList({ "A->C", "C->B" }));
    QCOMPARE(w.game().KOL(), 2);
    QCOMPARE(w.game().B(), QStringLiteral("4"));
}

void TestPlay::planOf149Moves()
{
    TForm1 w;
    w.show();
    const Board board(w);
    // 74 trips there and back make 148 moves and leave the tower on A; the last move fills row 149
    // and leaves 65 on A, 4 on B and nothing on C.
    press(w, QStringLiteral("A->B B->A ").repeated(74) + "A->B");
    QCOMPARE(w.game().KOL(), 149);
    QCOMPARE(board.cell(1, 149), QStringLiteral("A->B"));
    // There is no row 150 to go to, so the current cell stays on the last row.
    QCOMPARE(board.currentCell(), QPoint(1, 149));
    // Filling the last row is not yet a refusal; the message comes only with the next move.
    QCOMPARE(board.message(), QString());

    // Legal or not, a further move finds no row: nothing moves, nothing is written.
    const BoardSnapshot full = BoardSnapshot::of(w);
    // A->C would be legal, 5 onto an empty plate, and C->A would not, as C is empty. Both must get
    // the same message, so the full plan is tested before the rules.
    for (const char* refused : { "A->C", "C->A" }) {
        press(w, refused);
        QCOMPARE(board.message(), kPlanFull);
        BoardSnapshot after = BoardSnapshot::of(w);
        // The snapshot of the full plan was taken before any message, so the message is dropped
        // here and all the rest must be equal.
        after.message.clear();
        QCOMPARE(after, full);
    }

    press(w, "undo");
    QCOMPARE(w.game().KOL(), 148);
    QCOMPARE(board.cell(1, 149), QString());
    QCOMPARE(w.game().A(), QStringLiteral("654"));
    QCOMPARE(board.message(), QString());
    // The same cell as on the full plan, but now because row 149 is the first free one: 148 + 1.
    QCOMPARE(board.currentCell(), QPoint(1, 149));

    press(w, "A->C");
    QCOMPARE(board.cell(1, 149), QStringLiteral("A->C"));
    QCOMPARE(w.game().C(), QStringLiteral("4"));
    press(w, "C->B");
    QCOMPARE(board.message(), kPlanFull);
    QCOMPARE(w.game().C(), QStringLiteral("4"));
    // After the full-plan message, an accepted move clears it: here the undo's replay.
    press(w, "undo A->B");
    QCOMPARE(board.message(), QString());
    QCOMPARE(board.cell(1, 149), QStringLiteral("A->B"));
}

void TestPlay::gameCompletedByThe149thMove()
{
    TForm1 w;
    w.show();
    // 71 trips make 142 moves, and the 7 of the solution end exactly on the last row. The verdict
    // must appear there, not the full-plan message.
    press(w, QStringLiteral("A->B B->A ").repeated(71) + solution(3));
    QCOMPARE(w.game().KOL(), 149);
    const Board board(w);
    QCOMPARE(board.message(),
        QStringLiteral("Хорошо! Ты справился с заданием за 149 ходов, но самое короткое решение в "
                       "7 ходов."));
    QCOMPARE(board.enabledMoveCommands(), 0);
}

namespace {

// A small model of the puzzle, written apart from the program, that predicts everything a
// press should leave on the board.
struct Model {
    int n = 3;
    // Each string runs from the bottom ring to the top, so the last character is the ring that can
    // move. The starting values match a newly opened window.
    QString plates[3] = { "654", "", "" };
    QStringList plan;
    QString message;
    bool done = false;
    int selected = 1; // the plan's current row

    // Smaller games leave out the smallest rings: 4 gives "6543", so a game of n rings uses rings
    // 7 - n to 6.
    static QString tower(int rings) { return QStringLiteral("654321").left(rings); }

    void newGame(int rings)
    {
        n = rings;
        plates[0] = tower(rings);
        plates[1].clear();
        plates[2].clear();
        plan.clear();
        message.clear();
        done = false;
        selected = 1;
    }

    bool apply(int from, int to) // a move on the board alone
    {
        QString& s = plates[from];
        QString& d = plates[to];
        // The empty tests come first because back() needs a character. Single digits compare like
        // ring sizes: 5 onto 4 is refused since '4' < '5'. A refusal leaves both plates untouched.
        if (s.isEmpty() || (!d.isEmpty() && d.back() < s.back()))
            return false;
        d += s.back();
        s.chop(1);
        return true;
    }

    void press(int from, int to)
    {
        // The order of the tests matters: a finished game ignores everything, a full plan refuses
        // even legal moves with its message, and only then do the rules decide.
        if (done)
            return;
        if (plan.size() == kPlanRows) {
            message = kPlanFull;
        } else if (apply(from, to)) {
            plan << QStringLiteral("%1->%2").arg(QChar(u'A' + from)).arg(QChar(u'A' + to));
            message.clear();
        }
        // With 148 entries this gives row 149, and with 149 it stays there instead of going past
        // the table.
        selected = qMin(int(plan.size()) + 1, kPlanRows);
        // Running this after a refused press is harmless: a tower standing on C would already have
        // set done and ended the press above.
        check();
    }

    void undo()
    {
        if (done || plan.isEmpty())
            return;
        const QString last = plan.takeLast();
        // The entry is played backwards: for "A->C" character 3 gives the source, 2, and character
        // 0 the target, 0. The result needs no check, since the ring is still on top and returns
        // to the plate it had just left.
        apply(last[3].unicode() - u'A', last[0].unicode() - u'A');
        message.clear();
        // No cap is needed here: at least one row has just been freed.
        selected = int(plan.size()) + 1;
    }

    void check()
    {
        // Every ring in play must be on C; "654" ends a 3-ring game but not a 4-ring one.
        if (plates[2] != tower(n))
            return;
        // The shortest solution takes 2^n - 1 moves: 7, 15, 31 and 63 for 3 to 6 rings.
        const int fewest = (1 << n) - 1;
        // The Russian noun follows the number: 31 takes the singular, 63 the form used after 3,
        // and 7 and 15 the remaining one.
        const QString word = n == 5 ? "ход" : n == 6 ? "хода" : "ходов";
        message = plan.size() == fewest
            ? QStringLiteral("Молодец! Ты нашел самое короткое решение за %1 %2. Выбери другое "
                             "количество колец в меню")
                  .arg(fewest)
                  .arg(word)
            : QStringLiteral("Хорошо! Ты справился с заданием за %1, но самое короткое "
                             "решение в %2 %3.")
                  .arg(counted(plan.size(), TNoun::Move))
                  .arg(fewest)
                  .arg(word);
        done = true;
    }

    // Empty when the window agrees with the model, else what differs.
    QString differences(TForm1& w, const Board& board) const
    {
        // Differences are gathered rather than stopping at the first, so one failure report shows
        // all that went wrong at that step.
        QStringList diff;
        const TGame& g = w.game();
        const auto expect = [&](bool ok, const QString& what) {
            if (!ok)
                diff << what;
        };
        expect(g.N() == n, QStringLiteral("N %1, not %2").arg(g.N()).arg(n));
        expect(g.A() == plates[0] && g.B() == plates[1] && g.C() == plates[2],
            QStringLiteral("plates %1/%2/%3, not %4/%5/%6")
                .arg(g.A(), g.B(), g.C(), plates[0], plates[1], plates[2]));
        expect(g.KOL() == plan.size(), QStringLiteral("KOL %1").arg(g.KOL()));
        expect(g.I() == g.KOL() + 1, QStringLiteral("I %1").arg(g.I()));
        // The rows that may have changed: those of the plan, and the one after it.
        for (int row = 1; row <= qMin(int(plan.size()) + 2, kPlanRows); ++row) {
            // value() gives an empty string past the end of the plan, so the rows after it must be
            // blank. This catches an entry left behind by an undo.
            const QString cell = board.cell(1, row);
            expect(
                cell == plan.value(row - 1), QStringLiteral("plan row %1 '%2'").arg(row).arg(cell));
        }
        const QPoint current = board.currentCell();
        expect(current == QPoint(1, selected),
            QStringLiteral("selection on %1,%2").arg(current.x()).arg(current.y()));
        for (int ring = 1; ring <= 6; ++ring) {
            const bool inPlay = ring > 6 - n;
            // The place in the starting tower on A, where ring 6 is at height 0 and each smaller
            // ring one step higher.
            QPoint place(8 + 105 - 15 * ring, 254 - 35 * (6 - ring));
            for (int p = 0; p < 3 && inPlay; ++p) {
                // The index in the string is the number of rings underneath, or -1 when the ring
                // is on another plate.
                const int height = int(plates[p].indexOf(QChar(u'0' + ring)));
                if (height >= 0)
                    place = QPoint(8 + 256 * p + 105 - 15 * ring, 254 - 35 * height);
            }
            const bool shown = board.shown(ringControl(ring));
            const QPoint at = board.ringAt(ring);
            // A ring outside the game only has to be hidden; where it lies does not matter.
            expect(shown == inPlay && (!inPlay || at == place),
                QStringLiteral("ring %1 at %2,%3").arg(ring).arg(at.x()).arg(at.y()));
        }
        expect(board.message() == message, QStringLiteral("message '%1'").arg(board.message()));
        expect(board.enabledMoveCommands() == (done ? 0 : 7),
            QStringLiteral("%1 commands enabled").arg(board.enabledMoveCommands()));
        expect(board.enabled(QStringLiteral("Button1")), QStringLiteral("Button1 disabled"));
        return diff.join(QStringLiteral("; "));
    }
};

} // namespace

void TestPlay::randomPressesAgainstModel()
{
    const quint32 seed = qEnvironmentVariableIsSet("HANOI_SEED")
        ? quint32(qEnvironmentVariableIntValue("HANOI_SEED"))
        : 20261215u;
    const int steps = 20000;
    // Printed before the first press, so the seed is known even if the run breaks off.
    qInfo("seed %u, %d presses (set HANOI_SEED to replay another seed)", seed, steps);
    QRandomGenerator random(seed);

    TForm1 w;
    w.show();
    const Board board(w);
    // Indexed by the number that is also cast to TGame::Move below. The order must match that
    // enumeration, or the window and the model would be given different moves.
    const int moves[6][2] = { { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 2 }, { 2, 0 }, { 2, 1 } };

    Model model;
    int longestPlan = 0, fullPlanPresses = 0, finished = 0;
    for (int step = 1; step <= steps; ++step) {
        // Mostly moves, some undos, rarely a new game: plans then grow long enough to fill
        // the table now and then. A finished game is soon followed by a new one.
        const bool wasDone = model.done;
        // Some branches draw a second number, so adding, removing or reordering a draw changes all
        // later actions for a given seed.
        const quint32 roll = random.bounded(1000);
        // Four rolls in a thousand restart at any time; once a game is done, so does every roll
        // divisible by 4.
        const bool restart = roll >= 996 || (model.done && roll % 4 == 0);
        QString what;
        // Those multiples of 4 are even and keep the number of rings; only 997 and 999 go on to
        // the menu branch.
        if (restart && roll % 2 == 0) {
            what = QStringLiteral("restart");
            press(w, "new");
            model.newGame(model.n);
        } else if (restart) {
            const int rings = 3 + int(random.bounded(4));
            what = QStringLiteral("menu %1").arg(rings);
            press(w, QStringLiteral("m%1").arg(rings));
            model.newGame(rings);
        } else if (roll < 940) {
            const int m = int(random.bounded(6));
            what = TGame::entry(TGame::Move(m));
            press(w, what);
            // The model gets the same move even when the window should refuse it, since refusals
            // are part of what is compared.
            model.press(moves[m][0], moves[m][1]);
        } else {
            what = QStringLiteral("undo");
            press(w, what);
            model.undo();
        }
        longestPlan = qMax(longestPlan, int(model.plan.size()));
        fullPlanPresses += model.message == kPlanFull;
        // Counts only the step on which the game becomes complete, not the presses that follow on
        // the locked board.
        finished += model.done && !wasDone;
        // Compared after every step, so a failure names the first press at which the two part.
        const QString diff = model.differences(w, board);
        if (!diff.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(step).arg(what, diff)));
    }
    qInfo("games finished: %d; longest plan: %d moves; presses on a full plan: %d", finished,
        longestPlan, fullPlanPresses);
}

QTEST_MAIN(TestPlay)
#include "tst_play.moc"
