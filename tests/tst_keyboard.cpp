// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard alone: Tab walks the controls in their order, Space presses the
// button that has the focus, and the focus can always be seen.

#include "board.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// The keyboard order of the main window, from the plan to the undo button.
const QStringList kOrder = { "StringGrid1", "Button1", "Button2", "Button3", "Button4", "Button5",
    "Button6", "Button7", "Button8" };

// How many pixels differ between two pictures of a control by more than an eighth of the full
// contrast: a focus mark that can be seen changes many, a faint one hardly any.
int plainlyChanged(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed
                += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                > 96;
        }
    }
    return changed;
}

QString nameOf(QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("none"); }

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void tabWalksTheOrder();
    void spacePresses_data();
    void spacePresses();
    void focusCanBeSeen_data();
    void focusCanBeSeen();
    void completionLeavesFocusOnPlan_data();
    void completionLeavesFocusOnPlan();
};

void TestKeyboard::tabWalksTheOrder()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QStringList& order = kOrder;
    QCOMPARE(nameOf(QApplication::focusWidget()), order.first());

    // Around twice each way: the plan's cells must not hold Tab inside the table.
    for (int step = 1; step <= 2 * order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(nameOf(QApplication::focusWidget()), order[step % order.size()]);
    }
    for (int step = 1; step <= 2 * order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        const int back = (order.size() - step % order.size()) % order.size();
        QCOMPARE(nameOf(QApplication::focusWidget()), order[back]);
    }
}

void TestKeyboard::spacePresses_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("control"); // place in the keyboard order
    QTest::addColumn<QString>("plates"); // A, B and C afterwards
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<QString>("focusAfter");

    // clang-format off
    QTest::newRow("Заново")       << "A->C m5" << 1 << "65432||" << ""     << "StringGrid1";
    QTest::newRow("A -> B")       << ""        << 2 << "65|4|"   << "A->B" << "Button2";
    QTest::newRow("A -> C")       << ""        << 3 << "65||4"   << "A->C" << "Button3";
    QTest::newRow("B -> A")       << "A->B"    << 4 << "654||"   << "A->B" << "Button4";
    QTest::newRow("B -> C")       << "A->B"    << 5 << "65||4"   << "A->B" << "Button5";
    QTest::newRow("C -> A")       << "A->C"    << 6 << "654||"   << "A->C" << "Button6";
    QTest::newRow("C -> B")       << "A->C"    << 7 << "65|4|"   << "A->C" << "Button7";
    QTest::newRow("Отменить ход") << "A->C"    << 8 << "654||"   << ""     << "Button8";
    // clang-format on
}

// Each button reached with Tab and pressed with Space does what its click does; the restart
// leaves the focus on the plan, the others keep it.
void TestKeyboard::spacePresses()
{
    QFETCH(QString, before);
    QFETCH(int, control);
    QFETCH(QString, plates);
    QFETCH(QString, firstEntry);
    QFETCH(QString, focusAfter);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, before);
    QVERIFY(tabTo(w, kOrder[control]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    const TGame& g = w.game();
    QCOMPARE(g.A() + u'|' + g.B() + u'|' + g.C(), plates);
    QCOMPARE(Board(w).cell(1, 1), firstEntry);
    QCOMPARE(nameOf(QApplication::focusWidget()), focusAfter);
}

void TestKeyboard::focusCanBeSeen_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("byMouse");
    // clang-format off
    QTest::newRow("plan")                                << 0 << false;
    QTest::newRow("Заново")                              << 1 << false;
    QTest::newRow("A -> B")                              << 2 << false;
    QTest::newRow("A -> C")                              << 3 << false;
    QTest::newRow("B -> A")                              << 4 << false;
    QTest::newRow("B -> C")                              << 5 << false;
    QTest::newRow("C -> A")                              << 6 << false;
    QTest::newRow("C -> B")                              << 7 << false;
    QTest::newRow("Отменить ход")                        << 8 << false;
    QTest::newRow("A -> B, clicked before any key")      << 2 << true;
    QTest::newRow("plan, after the restart was clicked") << 0 << true;
    // clang-format on
}

// The control looks plainly different with the focus and without it.
void TestKeyboard::focusCanBeSeen()
{
    QFETCH(int, control);
    QFETCH(bool, byMouse);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const Board board(w);
    QWidget* widget = board.widget(kOrder[control]);
    if (!byMouse)
        QVERIFY(tabTo(w, kOrder[control]));
    else
        QTest::mouseClick(board.widget(kOrder[control == 0 ? 1 : control]), Qt::LeftButton);
    QCOMPARE(nameOf(QApplication::focusWidget()), kOrder[control]);
    const QImage focused = widget->grab().toImage();

    const QString other = kOrder[control == 1 ? 2 : 1];
    QVERIFY(tabTo(w, other));
    const QImage unfocused = widget->grab().toImage();

    const int changed = plainlyChanged(focused, unfocused);
    QVERIFY2(
        changed >= 40, qPrintable(QStringLiteral("only %1 pixels show the focus").arg(changed)));
}

void TestKeyboard::completionLeavesFocusOnPlan_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("control"); // the move that completes the game
    // clang-format off
    QTest::newRow("shortest, by A -> C") << solution(3, 6)            << 3;
    QTest::newRow("longer, by B -> C")   << solution(3, 6) + " A->B" << 5;
    // clang-format on
}

// The completing button is disabled under the focus: the focus goes straight to the plan,
// without passing through the other buttons on its way, and is seen there.
void TestKeyboard::completionLeavesFocusOnPlan()
{
    QFETCH(QString, before);
    QFETCH(int, control);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, before);
    QVERIFY(tabTo(w, kOrder[control]));

    QSignalSpy focusChanges(qApp, &QApplication::focusChanged);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    const Board board(w);
    QVERIFY(!board.enabled(QStringLiteral("Button2")));
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("StringGrid1"));
    QStringList focusedOnTheWay;
    for (const QList<QVariant>& change : focusChanges)
        focusedOnTheWay << nameOf(change.at(1).value<QWidget*>());
    QCOMPARE(focusedOnTheWay, QStringList({ "StringGrid1" }));
    QWidget* plan = board.widget(QStringLiteral("StringGrid1"));
    const QImage focused = plan->grab().toImage();
    QVERIFY(tabTo(w, QStringLiteral("Button1")));
    QVERIFY(plainlyChanged(focused, plan->grab().toImage()) >= 40);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
