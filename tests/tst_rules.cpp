// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle without any window: moves, undos, completion and the full plan.

#include "game.h"
#include "scripts.h"
#include "solver.h"

#include <QTest>

namespace {

// Written out here instead of being taken from the game, so that a change of the wording shows up
// as a failure in fullPlan().
const QString kPlanFull = QStringLiteral("План решения заполнен. Отмени ход или начни заново.");

// A step in words, so that a table row states all of it on one line: "moved ring 4 to C, row 1,
// clears the message".
QString describe(const TStep& step)
{
    // Indexed by step.outcome, so the order must follow the enumerators of the outcome. A new
    // outcome needs its words here at the same place, or the lookup names the wrong one or runs
    // past the end.
    const char* const outcomes[]
        = { "moved", "empty plate", "onto smaller", "plan full", "game over", "nothing to undo" };
    QString text = QString::fromLatin1(outcomes[step.outcome]);
    // Ring 0 means that nothing moved. Plates count from 0, so u'A' + 2 gives C.
    if (step.ring)
        text += QStringLiteral(" ring %1 to %2").arg(step.ring).arg(QChar(u'A' + step.to));
    if (step.row)
        text += QStringLiteral(", row %1").arg(step.row);
    // Three cases: no message leaves the shown one alone, an empty one clears it, and any other
    // text is said. Refusals such as "empty plate" carry none, so their table rows end after the
    // outcome.
    if (step.message)
        text += step.message->isEmpty() ? QStringLiteral(", clears the message")
                                        : QStringLiteral(", says ") + *step.message;
    return text;
}

// Plays a script of plan entries and "undo" on a game, as the window's buttons would.
TStep play(TGame& game, const QString& script)
{
    // Only the last step is returned, and an empty script returns this default one. A refused step
    // in the middle does not stop the script, so a table row has to spell its preparation
    // correctly.
    TStep last;
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"undo") {
            last = game.undo();
        } else {
            // The index in kEntries serves as the number of the move, so that list must keep the
            // order of TGame::Move.
            const int move = int(kEntries.indexOf(word));
            // A misspelt word in a table ends the whole run at once; as -1 it would reach move()
            // as a move that does not exist.
            if (move < 0)
                qFatal("unknown step %s", qPrintable(word));
            last = game.move(TGame::Move(move));
        }
    }
    return last;
}

// Slots of the test class have the same names as this helper, plates and counted, and hide them;
// inside the class they are therefore called with a leading "::".
TGame newGame(int rings)
{
    TGame game;
    game.newGame(rings);
    return game;
}

// Each plate lists its rings from the bottom up, with 6 the largest: "65//4" has ring 4 alone on
// C. The slashes stay when plates are empty, so an empty board reads "//".
QString plates(const TGame& g) { return g.A() + u'/' + g.B() + u'/' + g.C(); }

// The plan as its entries.
QStringList entries(const TGame& g)
{
    QStringList written;
    for (TGame::Move move : g.plan())
        written << TGame::entry(move);
    return written;
}

} // namespace

// Plays short scripts on a TGame and compares what each step reports, the plates, the written plan
// and the verdict. The slots share no game: each makes its own, directly or through the helper.
// Rows name steps by the words of describe(), so a change in those words touches several tables.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void newGame_data();
    void newGame();
    void startedByTheFirstGame();
    void platesAndMoves_data();
    void platesAndMoves();
    void moves_data();
    void moves();
    void undos_data();
    void undos();
    void counted_data();
    void counted();
    void completion_data();
    void completion();
    void finishedGameRefusesEverything();
    void fullPlan();
    void gameCompletedByThe149thMove();
};

void TestRules::newGame_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("tower");

    // clang-format off
    QTest::newRow("3 rings")                     << ""                       << 3 << "654";
    QTest::newRow("4 rings")                     << ""                       << 4 << "6543";
    QTest::newRow("5 rings")                     << ""                       << 5 << "65432";
    QTest::newRow("6 rings")                     << ""                       << 6 << "654321";
    QTest::newRow("3 rings after moves")         << "A->C A->B C->B"         << 3 << "654";
    // The earlier game ends with a verdict and refuses further moves; a new game must drop both,
    // and also bring in rings that the earlier one did not use.
    QTest::newRow("6 rings after a finished game") << solution(3)            << 6 << "654321";
    // clang-format on
}

void TestRules::newGame()
{
    QFETCH(QString, before);
    QFETCH(int, rings);
    QFETCH(QString, tower);

    // The moves in "before" are played with 3 rings whatever the row's own number, which applies
    // only to the game started after them.
    TGame g = ::newGame(3);
    play(g, before);
    g.newGame(rings);
    QCOMPARE(g.N(), rings);
    QCOMPARE(plates(g), tower + "//");
    QCOMPARE(entries(g), QStringList());
    QCOMPARE(g.KOL(), 0);
    QCOMPARE(g.I(), 1);
    QVERIFY(!g.verdict());
    // Fewer rings means leaving out the small ones: 3 rings are numbers 4, 5 and 6, and 5 rings
    // are 2 to 6. Ring numbers are thus sizes, not places in the tower.
    for (int ring = 1; ring <= 6; ++ring)
        QCOMPARE(g.inPlay(ring), ring > 6 - rings);
}

void TestRules::startedByTheFirstGame()
{
    TGame g;
    QVERIFY(!g.started());
    g.newGame(5);
    QVERIFY(g.started());
    play(g, solution(5));
    // Finishing a game does not make it unstarted.
    QVERIFY(g.started());
}

void TestRules::platesAndMoves_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("spoken");

    // clang-format off
    QTest::newRow("A->B") << int(TGame::MoveAB) << "A->B" << "с А на В";
    QTest::newRow("A->C") << int(TGame::MoveAC) << "A->C" << "с А на С";
    QTest::newRow("B->A") << int(TGame::MoveBA) << "B->A" << "с В на А";
    QTest::newRow("B->C") << int(TGame::MoveBC) << "B->C" << "с В на С";
    QTest::newRow("C->A") << int(TGame::MoveCA) << "C->A" << "с С на А";
    QTest::newRow("C->B") << int(TGame::MoveCB) << "C->B" << "с С на В";
    // clang-format on
}

// Plan entries in Latin capitals, the plates named in Cyrillic, each move found again from its
// plates.
void TestRules::platesAndMoves()
{
    QFETCH(int, move);
    QFETCH(QString, entry);
    QFETCH(QString, spoken);

    const auto m = TGame::Move(move);
    QCOMPARE(TGame::entry(m), entry);
    QCOMPARE(TGame::spoken(m), spoken);
    // between() must be the inverse of from() and to() for all six moves.
    QCOMPARE(TGame::between(TGame::from(m), TGame::to(m)), m);
    // In "с А на В" the plate left stands at index 2, after the preposition and a space.
    QCOMPARE(TGame::letter(TGame::from(m)), spoken.mid(2, 1));
    // The letters of a plate must include both the Latin and the Cyrillic form, which look alike.
    // The source plate is tried with the Latin one and the target with the Cyrillic one; over the
    // six rows each plate takes both parts.
    QVERIFY(TGame::writtenLetters(TGame::from(m)).contains(entry.front()));
    QVERIFY(TGame::writtenLetters(TGame::to(m)).contains(spoken.back()));
}

void TestRules::moves_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("move");
    // The whole step in the words of describe(), so an unexpected ring, row or message fails the
    // row too.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("plates"); // A/B/C afterwards

    // clang-format off
    QTest::newRow("A->C at start onto empty C") << 3 << ""               << "A->C" << "moved ring 4 to C, row 1, clears the message" << "65//4";
    QTest::newRow("A->B at start onto empty B") << 3 << ""               << "A->B" << "moved ring 4 to B, row 1, clears the message" << "65/4/";
    QTest::newRow("from empty plate B")         << 3 << ""               << "B->A" << "empty plate"                                         << "654//";
    QTest::newRow("from empty plate C")         << 3 << "A->B"           << "C->A" << "empty plate"                                         << "65/4/";
    QTest::newRow("larger onto smaller")        << 3 << "A->C"           << "A->C" << "onto smaller"                                        << "65//4";
    // Ring 3 lies on B and ring 4 on C. The refusal depends on the two top rings, not on which
    // plate they lie on.
    QTest::newRow("larger onto smaller on B")   << 4 << "A->B A->C"      << "C->B" << "onto smaller"                                        << "65/3/4";
    QTest::newRow("onto one larger ring")       << 3 << "A->C A->B"      << "C->B" << "moved ring 4 to B, row 3, clears the message" << "6/54/";
    // Six moves leave ring 3 on A above 6, with 5 and 4 on B. The seventh lays 3 on top of them,
    // giving "6/543/".
    QTest::newRow("onto two rings")             << 4 << "A->B A->C B->C A->B C->A C->B" << "A->B" << "moved ring 3 to B, row 7, clears the message" << "6/543/";
    QTest::newRow("back onto plate A")          << 3 << "A->C"           << "C->A" << "moved ring 4 to A, row 2, clears the message" << "654//";
    QTest::newRow("B->C")                       << 3 << "A->B"           << "B->C" << "moved ring 4 to C, row 2, clears the message" << "65//4";
    QTest::newRow("ring 1 from C to B")         << 6 << "A->C"           << "C->B" << "moved ring 1 to B, row 2, clears the message" << "65432/1/";
    // The undo takes row 2 out of the plan, so the next move is written in row 2 and not in row 3.
    QTest::newRow("after an undo, row reused")  << 3 << "A->C A->B undo" << "C->B" << "moved ring 4 to B, row 2, clears the message" << "65/4/";
    // Zero rings means that newGame() is not called at all. The plates are then empty, and a move
    // is refused as one from an empty plate.
    QTest::newRow("before any game")            << 0 << ""               << "A->C" << "empty plate"                                         << "//";
    // clang-format on
}

void TestRules::moves()
{
    QFETCH(int, rings);
    QFETCH(QString, before);
    QFETCH(QString, move);
    QFETCH(QString, step);
    QFETCH(QString, plates);

    TGame g;
    if (rings)
        g.newGame(rings);
    play(g, before);
    const QStringList planBefore = entries(g);
    const TStep done = play(g, move);
    QCOMPARE(describe(done), step);
    QCOMPARE(::plates(g), plates);
    // A refused move must leave the plan exactly as it was; a move made adds its own entry at the
    // end and nothing else.
    QCOMPARE(entries(g), done.moved() ? planBefore + QStringList { move } : planBefore);
}

void TestRules::undos_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("before");
    // An undo is reported as a move the other way: "to" is the plate the ring returns to, and the
    // row is the one taken out of the plan.
    QTest::addColumn<QString>("step"); // what the undo did
    QTest::addColumn<QString>("plates"); // A/B/C afterwards
    QTest::addColumn<QString>("plan"); // afterwards

    // clang-format off
    QTest::newRow("empty plan")                 << 3 << ""                  << "nothing to undo"                                        << "654//"    << "";
    QTest::newRow("everything undone")          << 3 << "A->C undo"         << "nothing to undo"                                        << "654//"    << "";
    QTest::newRow("A->C")                       << 3 << "A->C"              << "moved ring 4 to A, row 1, clears the message"    << "654//"    << "";
    QTest::newRow("A->B")                       << 3 << "A->C A->B"         << "moved ring 5 to A, row 2, clears the message"    << "65//4"    << "A->C";
    // The undone move was itself a return to A, so undoing it puts ring 2 back on B. Undo reverses
    // the last entry; it does not send rings home.
    QTest::newRow("B->A")                       << 5 << "A->B A->C B->A"    << "moved ring 2 to B, row 3, clears the message"    << "654/2/3"  << "A->B A->C";
    QTest::newRow("B->C")                       << 4 << "A->B A->C B->C"    << "moved ring 3 to B, row 3, clears the message"    << "65/3/4"   << "A->B A->C";
    QTest::newRow("C->A")                       << 6 << "A->C A->B C->A"    << "moved ring 1 to C, row 3, clears the message"    << "6543/2/1" << "A->C A->B";
    QTest::newRow("C->B")                       << 3 << "A->C A->B C->B"    << "moved ring 4 to C, row 3, clears the message"    << "6/5/4"    << "A->C A->B";
    // The script undoes the second move and the test undoes the first, so the row reported is 1.
    QTest::newRow("two undos")                  << 3 << "A->C A->B undo"    << "moved ring 4 to A, row 1, clears the message"    << "654//"    << "";
    QTest::newRow("after an undo and a move")   << 3 << "A->C undo A->B"    << "moved ring 4 to A, row 1, clears the message"    << "654//"    << "";
    QTest::newRow("before any game")            << 0 << ""                  << "nothing to undo"                                        << "//"       << "";
    // clang-format on
}

void TestRules::undos()
{
    QFETCH(int, rings);
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QString, plates);
    QFETCH(QString, plan);

    TGame g;
    if (rings)
        g.newGame(rings);
    play(g, before);
    // Has to be read before the undo, which removes the entry. With an empty plan the index is -1,
    // for which value() gives an empty string, and the replay below is skipped.
    const QString undone = entries(g).value(g.KOL() - 1);
    const TStep done = g.undo();
    QCOMPARE(describe(done), step);
    QCOMPARE(::plates(g), plates);
    QCOMPARE(entries(g), plan.split(u' ', Qt::SkipEmptyParts));
    // The move undone can be made again and is written again: its replay was not.
    if (done.moved()) {
        const TStep again = play(g, undone);
        // The replay gets the row that the undo emptied, so undoing and repeating a move leaves no
        // gap and no double entry.
        QCOMPARE(again.row, done.row);
        QCOMPARE(entries(g).value(done.row - 1), undone);
    }
}

void TestRules::counted_data()
{
    QTest::addColumn<int>("noun");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("words");

    // The word after a number, spelled out for every ending: 0 to 19 by the whole ending, and
    // from 20 on by the last digit as for 0 to 9. Every count a plan can have.
    const char* const afterEnding[20] = { "ходов", "ход", "хода", "хода", "хода", "ходов", "ходов",
        "ходов", "ходов", "ходов", "ходов", "ходов", "ходов", "ходов", "ходов", "ходов", "ходов",
        "ходов", "ходов", "ходов" };
    for (int count = 1; count <= kPlanRows; ++count) {
        // The last two digits decide before the last one does: 111 gives 11 and "ходов", while 121
        // gives 21, then 1, and "ход".
        const int ending = count % 100 < 20 ? count % 100 : count % 10;
        QTest::addRow("%d moves", count)
            << int(TNoun::Move) << qint64(count)
            << QString::number(count) + u' ' + QString::fromUtf8(afterEnding[ending]);
    }
    // Groups of digits are parted by a no-break space, so that a number is not split at the end of
    // a line. An ordinary space in the expected words would not compare equal.
    const QString nbsp(QChar(0xA0));
    // clang-format off
    QTest::newRow("1 ring")              << int(TNoun::Ring) << qint64(1)  << "1 кольцо";
    QTest::newRow("3 rings")             << int(TNoun::Ring) << qint64(3)  << "3 кольца";
    QTest::newRow("4 rings")             << int(TNoun::Ring) << qint64(4)  << "4 кольца";
    QTest::newRow("5 rings")             << int(TNoun::Ring) << qint64(5)  << "5 колец";
    QTest::newRow("6 rings")             << int(TNoun::Ring) << qint64(6)  << "6 колец";
    QTest::newRow("21 rings")            << int(TNoun::Ring) << qint64(21) << "21 кольцо";
    QTest::newRow("1 character")         << int(TNoun::Character) << qint64(1)    << "1 знак";
    QTest::newRow("3 characters")        << int(TNoun::Character) << qint64(3)    << "3 знака";
    // Grouping begins at five digits: 9999 stays whole, while 10000 is split before its last three
    // digits.
    QTest::newRow("4 digits, ungrouped") << int(TNoun::Character) << qint64(9999) << "9999 знаков";
    QTest::newRow("5 digits, grouped")   << int(TNoun::Character) << qint64(10000) << "10" + nbsp + "000 знаков";
    QTest::newRow("7 digits, grouped")   << int(TNoun::Character) << qint64(1048576) << "1" + nbsp + "048" + nbsp + "576 знаков";
    // clang-format on
}

void TestRules::counted()
{
    QFETCH(int, noun);
    QFETCH(qint64, count);
    QFETCH(QString, words);
    QCOMPARE(::counted(count, TNoun(noun)), words);
}

void TestRules::completion_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message"); // empty: the game goes on

    // The 4-ring solution without its last move, 14 moves long. Rings 6, 5 and 4 are on C by then
    // and ring 3 is not, so the game must count the rings in play and not settle for three on C.
    QStringList almost4 = solve(4);
    almost4.removeLast();

    // clang-format off
    QTest::newRow("3 rings in 7")  << 3 << solution(3)                 << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    QTest::newRow("4 rings in 15") << 4 << solution(4)                 << "Молодец! Ты нашел самое короткое решение за 15 ходов. Выбери другое количество колец в меню";
    QTest::newRow("5 rings in 31") << 5 << solution(5)                 << "Молодец! Ты нашел самое короткое решение за 31 ход. Выбери другое количество колец в меню";
    QTest::newRow("6 rings in 63") << 6 << solution(6)                 << "Молодец! Ты нашел самое короткое решение за 63 хода. Выбери другое количество колец в меню";
    QTest::newRow("3 rings in 9")  << 3 << "A->B B->A " + solution(3)  << "Хорошо! Ты справился с заданием за 9 ходов, но самое короткое решение в 7 ходов.";
    QTest::newRow("4 rings in 17") << 4 << "A->C C->A " + solution(4)  << "Хорошо! Ты справился с заданием за 17 ходов, но самое короткое решение в 15 ходов.";
    QTest::newRow("5 rings in 33") << 5 << "A->B B->A " + solution(5)  << "Хорошо! Ты справился с заданием за 33 хода, но самое короткое решение в 31 ход.";
    QTest::newRow("6 rings in 65") << 6 << "A->C C->A " + solution(6)  << "Хорошо! Ты справился с заданием за 65 ходов, но самое короткое решение в 63 хода.";
    // Seven pairs there and back add 14 moves to the 7 of the solution. The total of 21 tries
    // "ход" after a number above 20.
    QTest::newRow("3 rings in 21") << 3 << QString("A->B B->A ").repeated(7) + solution(3) << "Хорошо! Ты справился с заданием за 21 ход, но самое короткое решение в 7 ходов.";
    // Pairs alone add an even number to 7 and can never make 22. The circle of three moves A->B
    // B->C C->A mends that: 3 + 12 + 7 = 22, which needs "хода".
    QTest::newRow("3 rings in 22") << 3 << "A->B B->C C->A " + QString("A->B B->A ").repeated(6) + solution(3) << "Хорошо! Ты справился с заданием за 22 хода, но самое короткое решение в 7 ходов.";
    QTest::newRow("3 rings in 25") << 3 << QString("A->B B->A ").repeated(9) + solution(3) << "Хорошо! Ты справился с заданием за 25 ходов, но самое короткое решение в 7 ходов.";
    QTest::newRow("6 rings in 67") << 6 << "A->C C->A A->B B->A " + solution(6) << "Хорошо! Ты справился с заданием за 67 ходов, но самое короткое решение в 63 хода.";
    // The three moves are all undone again, so the plan is empty when the solution begins and its
    // length is 7. The verdict goes by the length of the plan, not by the number of buttons
    // pressed.
    QTest::newRow("undone moves do not count") << 3 << "A->C undo A->B A->C undo undo " + solution(3) << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    QTest::newRow("3-ring tower on C in a 4-ring game") << 4 << almost4.join(u' ')      << "";
    // A whole tower on B does not finish the game; the goal is plate C.
    QTest::newRow("tower on B")    << 3 << solve(3, u'A', u'B', u'C').join(u' ')       << "";
    QTest::newRow("one move short") << 3 << solve(3).mid(0, 6).join(u' ')             << "";
    // clang-format on
}

void TestRules::completion()
{
    QFETCH(int, rings);
    QFETCH(QString, script);
    QFETCH(QString, message);

    TGame g = ::newGame(rings);
    play(g, script);
    QCOMPARE(g.finished(), !message.isEmpty());
    QCOMPARE(g.verdict().value_or(QString()), message);
    // value_or() alone would let a verdict that is present but empty pass for none; this tells the
    // two apart.
    QCOMPARE(g.verdict().has_value(), !message.isEmpty());
}

void TestRules::finishedGameRefusesEverything()
{
    TGame g = ::newGame(3);
    play(g, solution(3));
    const QString board = plates(g);
    const QStringList plan = entries(g);
    // After the finish A and B are empty, so a move from them would be refused anyway. The outcome
    // must still be "game over", which means that the finish is looked at before the plates.
    for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move)
        QCOMPARE(describe(g.move(TGame::Move(move))), QStringLiteral("game over"));
    // A finished game cannot be reopened by undo either; only a new game goes on from here.
    QCOMPARE(describe(g.undo()), QStringLiteral("game over"));
    QCOMPARE(plates(g), board);
    QCOMPARE(entries(g), plan);
}

void TestRules::fullPlan()
{
    TGame g = ::newGame(3);
    // 74 pairs and one move more make 148 + 1 = 149 rows, the whole plan, with ring 4 left on B.
    play(g, QStringLiteral("A->B B->A ").repeated(74) + "A->B");
    QCOMPARE(g.KOL(), kPlanRows);
    QCOMPARE(entries(g).last(), QStringLiteral("A->B"));

    // Legal or not, a further move finds no row: nothing moves, nothing is written.
    const QString says = QStringLiteral("plan full, says ") + kPlanFull;
    // The first two moves are legal and C->A starts from an empty plate. All three get the same
    // answer, so a full plan is noticed before the rules of the move are tried.
    for (const char* refused : { "A->C", "B->A", "C->A" }) {
        QCOMPARE(describe(play(g, refused)), says);
        QCOMPARE(plates(g), QStringLiteral("65/4/"));
        QCOMPARE(g.KOL(), 149);
    }

    // The undo takes out row 149, which the next move fills again.
    QCOMPARE(describe(g.undo()), "moved ring 4 to A, row 149, clears the message");
    QCOMPARE(g.KOL(), 148);
    QCOMPARE(describe(play(g, "A->C")), "moved ring 4 to C, row 149, clears the message");
    // The plan is full again after a single move, so the refusal depends on its present length and
    // not on having been full once.
    QCOMPARE(describe(play(g, "C->B")), says);
    QCOMPARE(describe(play(g, "undo")), "moved ring 4 to A, row 149, clears the message");
    QCOMPARE(describe(play(g, "A->B")), "moved ring 4 to B, row 149, clears the message");
}

void TestRules::gameCompletedByThe149thMove()
{
    TGame g = ::newGame(3);
    // 71 pairs and the 7 moves of the solution make 142 + 7 = 149, so the tower is completed in
    // the last row there is.
    play(g, QStringLiteral("A->B B->A ").repeated(71) + solution(3));
    QCOMPARE(g.KOL(), 149);
    // The move that fills the plan may also finish the game, and then the verdict is given as
    // usual, with the length of the plan in it.
    QCOMPARE(g.verdict().value_or(QString()),
        QStringLiteral("Хорошо! Ты справился с заданием за 149 ходов, но самое короткое решение в "
                       "7 ходов."));
}

// Runs on a QCoreApplication, so neither a display nor a window system is needed; nothing here may
// create a widget.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
