// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the board through Qt's accessibility interfaces: the names of
// the plates, rings, plan cells and every other control, and the events that tell it of a
// change. Run through x-session.sh --a11y, where Qt's bridge to the accessibility bus is on
// and Qt therefore raises its events.

#include "board.h"
#include "unit4.h"
#include "unit5.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// Events as "Image4 name" (the name changed) or "Button2 enabled" (enabled or disabled).
QStringList recorded;

void record(QAccessibleEvent* event)
{
    // The main window's controls: the other windows have names of their own that are alike.
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    if (!widget || !qobject_cast<const TForm1*>(widget->window()))
        return;
    const QObject* object = widget;
    if (event->type() == QAccessible::NameChanged)
        recorded << object->objectName() + QStringLiteral(" name");
    if (event->type() == QAccessible::StateChanged
        && static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled)
        recorded << object->objectName() + QStringLiteral(" enabled");
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader hears of the message line: its text, or that it has none.
QString messageHeard(const Board& board)
{
    return board.control(QStringLiteral("Label6"))->text(QAccessible::Name);
}

// What the plates are called, А to С.
QStringList platesHeard(const Board& board)
{
    QStringList names;
    for (const char* plate : { "Image4", "Image5", "Image6" })
        names << board.control(QString::fromLatin1(plate))->text(QAccessible::Name);
    return names;
}

// What the plates of a game are to be called: their rings, bottom first.
QStringList platesOf(const TGame& game)
{
    QStringList names;
    const QString rings[] = { game.A(), game.B(), game.C() };
    const QString letters[] = { QStringLiteral("А"), QStringLiteral("В"), QStringLiteral("С") };
    for (int plate = 0; plate < 3; ++plate) {
        QStringList listed;
        for (const QChar ring : rings[plate])
            listed << ring;
        names << QStringLiteral("Пластина %1: %2")
                     .arg(letters[plate],
                         listed.isEmpty()         ? QStringLiteral("пусто")
                             : listed.size() == 1 ? QStringLiteral("кольцо ") + listed.first()
                                                  : QStringLiteral("кольца ") + listed.join(", "));
    }
    return names;
}

// The events recorded for the plates, the message line and the buttons, sorted; without the
// plates' when withPlates is false.
QStringList heard(bool withPlates = true)
{
    QStringList changes = recorded.filter(QRegularExpression(
        withPlates ? "^(Image[456]|Label6|Button\\d) " : "^(Label6|Button\\d) "));
    changes.sort();
    return changes;
}

// 149 moves back and forth between A and B: the plan is full.
QString fullPlan() { return QStringLiteral("A->B B->A ").repeated(74) + QStringLiteral("A->B"); }

// Every name in an accessible tree, skipping the cells of tables and the parts of scroll areas;
// each entry is "class object: name".
void collectNames(QAccessibleInterface* iface, QStringList* names)
{
    const QObject* object = iface->object();
    // Qt's own parts of a scroll area, not controls of ours.
    if (object && object->objectName().startsWith(QLatin1String("qt_")))
        return;
    // Hidden parts are not read out; the about window hides its credit when it has none.
    if (iface->state().invisible)
        return;
    names->append(QStringLiteral("%1 %2: %3")
                      .arg(object ? object->metaObject()->className() : "")
                      .arg(object ? object->objectName() : QString())
                      .arg(iface->text(QAccessible::Name)));
    if (iface->role() == QAccessible::Table || iface->role() == QAccessible::ScrollBar)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        collectNames(iface->child(i), names);
}

} // namespace

class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void plates_data();
    void plates();
    void events_data();
    void events();
    void runIsHeard_data();
    void runIsHeard();
    void planCells();
    void everyControlHasARussianName();
};

void TestAccess::initTestCase()
{
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
        "accessibility is off: run under tests/x-session.sh --a11y", 10000);
    QAccessible::installUpdateHandler(record);
}

void TestAccess::plates_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("names"); // plates А, В, С

    // clang-format off
    QTest::newRow("first game")              << ""                    << QStringList { "Пластина А: кольца 6, 5, 4", "Пластина В: пусто", "Пластина С: пусто" };
    QTest::newRow("one move")                << "A->C"                << QStringList { "Пластина А: кольца 6, 5", "Пластина В: пусто", "Пластина С: кольцо 4" };
    QTest::newRow("three moves")             << "A->C A->B C->B"      << QStringList { "Пластина А: кольцо 6", "Пластина В: кольца 5, 4", "Пластина С: пусто" };
    QTest::newRow("three moves and an undo") << "A->C A->B C->B undo" << QStringList { "Пластина А: кольцо 6", "Пластина В: кольцо 5", "Пластина С: кольцо 4" };
    QTest::newRow("refused move")            << "A->C A->C"           << QStringList { "Пластина А: кольца 6, 5", "Пластина В: пусто", "Пластина С: кольцо 4" };
    QTest::newRow("six rings")               << "A->C m6"             << QStringList { "Пластина А: кольца 6, 5, 4, 3, 2, 1", "Пластина В: пусто", "Пластина С: пусто" };
    QTest::newRow("restart")                 << "A->C A->B new"       << QStringList { "Пластина А: кольца 6, 5, 4", "Пластина В: пусто", "Пластина С: пусто" };
    QTest::newRow("solved")                  << solution(3)           << QStringList { "Пластина А: пусто", "Пластина В: пусто", "Пластина С: кольца 6, 5, 4" };
    // clang-format on
}

// The plates say what lies on them, bottom ring first; the rings in play are the visible ones,
// each named by its number and size.
void TestAccess::plates()
{
    QFETCH(QString, script);
    QFETCH(QStringList, names);

    TForm1 w;
    w.show();
    press(w, script);
    const Board board(w);
    QCOMPARE(platesHeard(board), names);
    QCOMPARE(platesOf(w.game()), names);
    QCOMPARE(board.control(QStringLiteral("Image4"))->role(), QAccessible::Graphic);

    const TGame& g = w.game();
    for (int ring = 1; ring <= 6; ++ring) {
        QAccessibleInterface* iface = board.control(ringControl(ring));
        QVERIFY2(iface->text(QAccessible::Name)
                     .startsWith(QStringLiteral("Кольцо %1: размер %1 из 6").arg(ring)),
            qPrintable(iface->text(QAccessible::Name)));
        const bool inPlay = (g.A() + g.B() + g.C()).contains(QChar(u'0' + ring));
        QCOMPARE(iface->state().invisible, !inPlay);
    }
}

void TestAccess::events_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("expected"); // in any order
    QTest::addColumn<QString>("message"); // what the message line is called afterwards

    const QString none = QStringLiteral("Сообщений нет");
    const QStringList commands { "Button2 enabled", "Button3 enabled", "Button4 enabled",
        "Button5 enabled", "Button6 enabled", "Button7 enabled", "Button8 enabled" };

    // clang-format off
    QTest::newRow("move")                          << ""                   << "A->B" << QStringList { "Image4 name", "Image5 name" }                           << none;
    QTest::newRow("refused move: nothing to hear") << "A->C"               << "A->C" << QStringList()                                                          << none;
    QTest::newRow("move from an empty plate")      << ""                   << "B->C" << QStringList()                                                          << none;
    QTest::newRow("undo")                          << "A->C"               << "undo" << QStringList { "Image4 name", "Image6 name" }                           << none;
    QTest::newRow("undo with an empty plan")       << ""                   << "undo" << QStringList()                                                          << none;
    QTest::newRow("restart")                       << "A->C"               << "new"  << QStringList { "Image4 name", "Image6 name" }                           << none;
    QTest::newRow("completion")                    << solution(3, 6)       << "A->C" << QStringList { "Image4 name", "Image6 name", "Label6 name" } + commands << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    QTest::newRow("new game after completion")     << solution(3)          << "m4"   << QStringList { "Image4 name", "Image6 name", "Label6 name" } + commands << none;
    QTest::newRow("move on a full plan")           << fullPlan()           << "B->C" << QStringList { "Label6 name" }                                          << "План решения заполнен. Отмени ход или начни заново.";
    QTest::newRow("undo on a full plan")           << fullPlan() + " B->C" << "undo" << QStringList { "Image4 name", "Image5 name", "Label6 name" }            << none;
    // clang-format on
}

// A screen reader hears of every change of a plate or of the message line, and of nothing
// when nothing changed.
void TestAccess::events()
{
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    TForm1 w;
    w.show();
    press(w, before);
    recorded.clear();
    press(w, step);

    expected.sort();
    QCOMPARE(heard(), expected);
    QCOMPARE(messageHeard(Board(w)), message);
}

void TestAccess::runIsHeard_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("plan"); // empty: the shortest solution is shown
    QTest::addColumn<QStringList>("start"); // heard as the play starts, in any order
    QTest::addColumn<QStringList>("end"); // heard as it ends, the plates left out
    QTest::addColumn<QString>("message"); // what the message line is called afterwards

    const QStringList commands { "Button2 enabled", "Button3 enabled", "Button4 enabled",
        "Button5 enabled", "Button6 enabled", "Button7 enabled", "Button8 enabled" };
    // The new game resets the plates moved before; the message line and the commands are heard
    // as the play starts (its message, the commands locked) and as it ends (its message, the
    // commands unless the game is over), never in between.
    // clang-format off
    QTest::newRow("a plan carried out")    << "A->C" << "A->C A->B C->B"
        << QStringList { "Image4 name", "Image6 name", "Label6 name" } + commands
        << QStringList { "Label6 name" } + commands
        << "План выполнен (3 хода), но башня ещё не собрана на пластине С.";
    QTest::newRow("a plan stopped")        << "A->C" << "A->C A->B A->C"
        << QStringList { "Image4 name", "Image6 name", "Label6 name" } + commands
        << QStringList { "Label6 name" } + commands
        << "Ход 3 плана (A->C) сделать нельзя: нельзя класть кольцо на меньшее.";
    QTest::newRow("the shortest solution") << ""     << ""
        << QStringList { "Label6 name" } + commands
        << QStringList { "Label6 name" }
        << "Так выглядит самое короткое решение: 7 ходов. Нажми «Заново» и попробуй сам.";
    // clang-format on
}

// While the program plays, the plates' names are true whenever they are read, move by move; the
// message line and the commands are heard only as the play starts and ends.
void TestAccess::runIsHeard()
{
    QFETCH(QString, before);
    QFETCH(QString, plan);
    QFETCH(QStringList, start);
    QFETCH(QStringList, end);
    QFETCH(QString, message);

    TForm1 w;
    w.show();
    press(w, before);
    const Board board(w);
    TForm4* check = nullptr;
    if (!plan.isEmpty()) {
        // Opened beforehand: its own controls, named as they are made, are no part of the run.
        check = openCheckWindow(w);
        QVERIFY(check);
        check->form().PaceBox->setCurrentText(QStringLiteral("обычно"));
        check->form().PlanBox->setPlainText(plan);
    }
    recorded.clear();
    if (check)
        QTest::mouseClick(check->form().Button2, Qt::LeftButton);
    else
        QVERIFY(choosePlanCommand(w, QStringLiteral("Показать самое короткое решение")));

    start.sort();
    QCOMPARE(heard(), start);
    const QString playing = messageHeard(board);
    QCOMPARE(w.game().KOL(), 0);
    QCOMPARE(platesHeard(board), platesOf(w.game()));
    recorded.clear();
    int readMidway = 0;
    for (int made = 0; messageHeard(board) != message;) {
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return w.game().KOL() != made || messageHeard(board) == message; }, 5000),
            "the play made no move");
        made = w.game().KOL();
        QCOMPARE(platesHeard(board), platesOf(w.game()));
        if (messageHeard(board) != message) {
            ++readMidway;
            QCOMPARE(heard(false), QStringList());
            QCOMPARE(messageHeard(board), playing);
            QVERIFY2(!heard().isEmpty(), "no plate was heard renamed");
        }
    }
    QVERIFY2(readMidway > 0, "the play ended before any move could be read");

    end.sort();
    QCOMPARE(heard(false), end);
    QCOMPARE(messageHeard(board), message);
}

// The plan reads move by move, each move as its plates' letters.
void TestAccess::planCells()
{
    TForm1 w;
    w.show();
    press(w, "A->C A->B C->B undo");
    QAccessibleTableInterface* table
        = Board(w).control(QStringLiteral("StringGrid1"))->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), kPlanRows);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->columnDescription(1), QStringLiteral("Ход"));
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << table->cellAt(row, 0)->text(QAccessible::Name) + u'|'
                + table->cellAt(row, 1)->text(QAccessible::Name);
    QCOMPARE(rows, QStringList({ "1|с А на С", "2|с А на В", "3|" }));
}

// Everything a screen reader walks to in the four windows has a name with Russian words.
void TestAccess::everyControlHasARussianName()
{
    TForm1 w;
    w.show();
    const QRegularExpression russian(QStringLiteral("[А-Яа-яЁё]{2}"));
    const auto check = [&](QWidget* window) {
        QStringList names;
        collectNames(accessible(window), &names);
        QVERIFY2(names.size() >= 3, qPrintable(window->objectName()));
        for (const QString& name : names)
            QVERIFY2(name.contains(russian), qPrintable(window->objectName() + " has " + name));
    };
    check(&w);
    // The legend and the about window, read while their command shows them.
    for (void (TForm1::*command)() : { &TForm1::MenuItem6Click, &TForm1::MenuItem7Click }) {
        QWidget* shown = nullptr;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            if (shown) {
                check(shown);
                shown->close();
            }
        });
        (w.*command)();
        QVERIFY(shown && shown != &w);
    }
    TForm4* planCheck = openCheckWindow(w);
    QVERIFY(planCheck);
    check(planCheck);
    planCheck->reject();
    press(w, "A->C");
    QVERIFY(choosePlanCommand(w, QStringLiteral("Разбор плана")));
    auto* review = w.findChild<TForm5*>();
    QVERIFY(review && review->isVisible());
    check(review);
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
