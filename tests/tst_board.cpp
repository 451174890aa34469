// SPDX-License-Identifier: GPL-3.0-or-later
// The board at start-up and every way of starting a new game.

#include "board.h"

#include <QApplication>
#include <QTest>

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void firstGameBeforeAnyActivation();
    void newGame_data();
    void newGame();
    void newGameShowsThePlanFromItsFirstRow_data();
    void newGameShowsThePlanFromItsFirstRow();
    void laterActivationKeepsTheGame();
    void clientAreaBelowTheMenuBar();
    void resizingMovesNothing();
    void ringsLieAbovePlates();
};

void TestBoard::firstGameBeforeAnyActivation()
{
    TForm1 w;
    QCOMPARE(w.game().N(), 0);
    // Checked before the event loop runs, so before any activation can arrive: a desktop
    // that never activates the window must still see the first game.
    w.show();
    QCOMPARE(w.game().N(), 3);
    QCOMPARE(w.game().A(), QStringLiteral("654"));
}

void TestBoard::newGame_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("rings");

    // However a game starts, the plan is empty and its first move cell current.
    // clang-format off
    QTest::newRow("start-up")                               << ""                           << 3;
    QTest::newRow("6 rings from start")                     << "m6"                         << 6;
    QTest::newRow("3 rings after a 6-ring game with moves") << "m6 A->B A->C B->C m3"       << 3;
    QTest::newRow("4 rings after moves")                    << "A->C A->B m4"               << 4;
    QTest::newRow("5 rings after a completed game")         << solution(3) + " m5"          << 5;
    QTest::newRow("restart a 5-ring game")                  << "m5 A->B A->C B->C A->B new" << 5;
    QTest::newRow("restart a completed 3-ring game")        << solution(3) + " new"         << 3;
    QTest::newRow("restart a 6-ring game after an undo")    << "m6 A->C A->B undo new"      << 6;
    QTest::newRow("restart a 4-ring game")                  << "m4 A->B new"                << 4;
    // clang-format on
}

void TestBoard::newGame()
{
    QFETCH(QString, script);
    QFETCH(int, rings);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, script);

    const TGame& g = w.game();
    QCOMPARE(g.N(), rings);
    QCOMPARE(g.A(), QStringLiteral("654321").left(rings));
    QCOMPARE(g.B(), QString());
    QCOMPARE(g.C(), QString());
    QCOMPARE(g.KOL(), 0);
    QCOMPARE(g.I(), 1);
    const Board board(w);
    for (int ring = 1; ring <= 6; ++ring) {
        const QString what = QStringLiteral("ring %1").arg(ring);
        QVERIFY2(board.shown(ringControl(ring)) == (ring > 6 - rings), qPrintable(what));
        if (ring > 6 - rings)
            QCOMPARE(board.ringAt(ring), QPoint(8 + 105 - 15 * ring, 254 - 35 * (6 - ring)));
    }
    QCOMPARE(board.cell(0, 0), QStringLiteral("№"));
    QCOMPARE(board.cell(1, 0), QStringLiteral("Ход"));
    for (int row = 1; row <= kPlanRows; ++row) {
        QCOMPARE(board.cell(0, row), QString::number(row));
        QCOMPARE(board.cell(1, row), QString());
    }
    QCOMPARE(board.message(), QString());
    for (int button = 1; button <= 8; ++button)
        QVERIFY2(board.enabled(QStringLiteral("Button%1").arg(button)),
            qPrintable(QString::number(button)));
    QCOMPARE(board.currentCell(), QPoint(1, 1));
    QVERIFY(board.rowInView(1));
    if (script.endsWith(u"new"))
        QVERIFY(board.focused(QStringLiteral("StringGrid1")));
}

void TestBoard::newGameShowsThePlanFromItsFirstRow_data()
{
    QTest::addColumn<QString>("before"); // fills the plan past what it shows
    QTest::addColumn<QString>("start");

    const QString longPlan = QStringLiteral("A->B B->A ").repeated(20);
    // clang-format off
    QTest::newRow("4 rings after a finished 3-ring game") << solution(3) << "m4";
    QTest::newRow("the menu after a long plan")           << longPlan    << "m3";
    QTest::newRow("Заново after a long plan")             << longPlan    << "new";
    // clang-format on
}

// The plan scrolled down by the game before must not hide the new game's first moves.
void TestBoard::newGameShowsThePlanFromItsFirstRow()
{
    QFETCH(QString, before);
    QFETCH(QString, start);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    press(w, before);
    const Board board(w);
    QVERIFY(!board.rowInView(1));
    press(w, start);
    QVERIFY(board.rowInView(1));
    press(w, "A->B");
    QVERIFY(board.rowInView(1));
    QVERIFY(board.rowInView(2));
}

void TestBoard::laterActivationKeepsTheGame()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "m4 A->B A->C B->C");
    const BoardSnapshot before = BoardSnapshot::of(w);

    // Away to another window and back, as when returning from another program.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(BoardSnapshot::of(w), before);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    QCOMPARE(BoardSnapshot::of(w), before);
}

void TestBoard::clientAreaBelowTheMenuBar()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QWidget* client = w.centralWidget();
    QCOMPARE(client->size(), QSize(786, 543));
    QCOMPARE(client->y(), w.menuBar()->height());
    QCOMPARE(w.pos(), placeOnTestScreen(&w, QPoint(229, 93)));
    qInfo("menu bar height: %d px", w.menuBar()->height());
}

void TestBoard::resizingMovesNothing()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QMap<QString, QRect> before;
    for (QWidget* c :
        w.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        before[c->objectName()] = c->geometry();
    QCOMPARE(before.size(), 25);

    // Larger, the layout stays where it is; smaller than designed it does not get, so that no
    // control goes out of sight.
    const QSize designed = w.size();
    for (const QSize size : { QSize(1100, 800), QSize(400, 300), QSize(1100, 300) }) {
        w.resize(size);
        QTRY_COMPARE(w.size(), size.expandedTo(designed));
        for (QWidget* c :
            w.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(c->geometry(), before[c->objectName()]);
    }
}

void TestBoard::ringsLieAbovePlates()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    press(w, "m6");
    const QImage board = w.centralWidget()->grab().toImage();
    // Each ring in the tower on plate A crosses the plate's post at x = 8 + 122.
    const QRgb colours[] = { 0xFFAEC9, 0xA349A4, 0xED1C24, 0xFFF200, 0x22B14C, 0x00A2E8 };
    for (int ring = 1; ring <= 6; ++ring) {
        const QPoint onPost(130, Board(w).ringAt(ring).y() + 17);
        QCOMPARE(board.pixel(onPost) & 0xFFFFFF, colours[ring - 1]);
    }
    // And the base bar of the plate shows right below the bottom ring.
    QCOMPARE(board.pixel(130, 61 + 233) & 0xFFFFFF, 0xFFCCFEu);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
