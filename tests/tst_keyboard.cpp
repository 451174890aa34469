// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard alone: Tab walks the controls in their order, Space presses the
// button that has the focus, and the focus can always be seen.

#include "board.h"

#include <QApplication>
#include <QTest>

namespace {

// The keyboard order of the main window, from the plan to the undo button.
QList<QWidget*> keyboardOrder(TForm1& w)
{
    Ui::TForm1& ui = w.form();
    return { ui.StringGrid1, ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5, ui.Button6,
        ui.Button7, ui.Button8 };
}

// Presses Tab until target has the focus; false if it never gets it.
bool tabTo(QWidget* target)
{
    for (int presses = 0; presses < 12 && QApplication::focusWidget() != target; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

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
    const QList<QWidget*> order = keyboardOrder(w);
    QCOMPARE(nameOf(QApplication::focusWidget()), order.first()->objectName());

    // Around twice each way: the plan's cells must not hold Tab inside the table.
    for (int step = 1; step <= 2 * order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(nameOf(QApplication::focusWidget()), order[step % order.size()]->objectName());
    }
    for (int step = 1; step <= 2 * order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        const int back = (order.size() - step % order.size()) % order.size();
        QCOMPARE(nameOf(QApplication::focusWidget()), order[back]->objectName());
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
    QVERIFY(tabTo(keyboardOrder(w)[control]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    const TGame& g = w.game();
    QCOMPARE(g.A + u'|' + g.B + u'|' + g.C, plates);
    QCOMPARE(w.planCell(1, 1), firstEntry);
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
    QWidget* widget = keyboardOrder(w)[control];
    if (!byMouse)
        QVERIFY(tabTo(widget));
    else if (control == 0)
        QTest::mouseClick(w.form().Button1, Qt::LeftButton);
    else
        QTest::mouseClick(widget, Qt::LeftButton);
    QCOMPARE(nameOf(QApplication::focusWidget()), widget->objectName());
    const QImage focused = widget->grab().toImage();

    QWidget* other = keyboardOrder(w)[control == 1 ? 2 : 1];
    other->setFocus();
    QCOMPARE(nameOf(QApplication::focusWidget()), other->objectName());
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
    QVERIFY(tabTo(keyboardOrder(w)[control]));

    struct FocusCounter : QObject {
        int focusIns = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            focusIns += event->type() == QEvent::FocusIn;
            return false;
        }
    } counter;
    for (QWidget* button : keyboardOrder(w).mid(1))
        button->installEventFilter(&counter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QVERIFY(!w.form().Button2->isEnabled());
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("StringGrid1"));
    QCOMPARE(counter.focusIns, 0);
    const QImage focused = w.form().StringGrid1->grab().toImage();
    w.form().Button1->setFocus();
    QVERIFY(plainlyChanged(focused, w.form().StringGrid1->grab().toImage()) >= 40);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
