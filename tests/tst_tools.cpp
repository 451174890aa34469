// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's tools in the window: the check window and the plans it runs, the shortest
// solution played by the program, stopping its play, and the hint.

#include "board.h"
#include "lesson.h"
#include "plan.h"
#include "scripts.h"
#include "unit4.h"
#include "unit5.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <limits>

#ifdef Q_OS_UNIX
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What the message line says once the program has shown the shortest solution of rings.
QString solutionShown(int rings)
{
    return QStringLiteral("Так выглядит самое короткое решение: %1. Нажми «Заново» и попробуй сам.")
        .arg(counted(TGame::fewestMoves(rings), TNoun::Move));
}
const QString kSolutionStarts
    = QStringLiteral("Самое короткое решение: 7 ходов.\nОстановить — Esc.");
const QString kPlanFull = QStringLiteral("План решения заполнен. Отмени ход или начни заново.");
const QString kSolution = QStringLiteral("Показать самое короткое решение");

// The check window's paces, in the order its «Скорость» box lists them.
enum Pace { Slow, Normal, AtOnce };

// A plan of count moves back and forth between A and B, which builds no tower.
QString anyMoves(int count)
{
    return QStringLiteral("A->B B->A ").repeated(count / 2) + (count % 2 ? "A->B" : "");
}

// Waits for the window to be the active one. QTest's own wait takes a window-modal dialog for
// active as soon as its parent is.
bool becomesActive(QWidget* window)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's offscreen platform activates a dialog only at its first showing; every desktop
    // activates it at each.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && window->isVisible())
        QApplication::setActiveWindow(window);
#endif
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The plan's context menu items, as the keyboard reaches them from the top.
enum PlanMenuItem { CopyItem = 1, SaveItem, CheckItem, SolutionItem, PacesItem, HintItem };

// Chooses an item of the plan's context menu with the keyboard, as a pupil without a mouse
// would: Tab to the plan, Shift+F10, Down to the item, Return.
void choose(TForm1& w, PlanMenuItem item)
{
    QVERIFY(tabTo(w, QStringLiteral("StringGrid1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QCOMPARE(menu->objectName(), QStringLiteral("PlanMenu"));
    for (int down = 0; down < item; ++down)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    giveBackActivation(&w);
}

// Puts text on the clipboard and presses Paste on the plan, which opens the check window with it.
void pasteOnPlan(TForm1& w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(Board(w).widget(QStringLiteral("StringGrid1")), Qt::Key_V, Qt::ControlModifier);
}

// Checks a plan through the check window: the ring count, the pace and the moves set there,
// then «Выполнить».
void checkPlan(TForm1& w, int rings, const QString& text, Pace pace)
{
    TForm4* check = openCheckWindow(w);
    QVERIFY(check);
    check->form().RingsBox->setValue(rings);
    check->form().PaceBox->setCurrentIndex(pace);
    check->form().PlanBox->setPlainText(text);
    QTest::mouseClick(check->form().Button2, Qt::LeftButton);
}

// The question asked before the demonstration takes the place of a game in progress; null when
// none is open.
QMessageBox* solutionQuestion(TForm1& w)
{
    auto* question = w.findChild<QMessageBox*>(QStringLiteral("SolutionQuestion"));
    return question && question->isVisible() ? question : nullptr;
}

bool toolsEnabled(TForm1& w) { return enabledPlanTools(w) == 3; }

// What the message line says at the end of a run that the window plays on a new game of rings,
// each move made as its button makes it.
QString runEnd(TPlanRun::Kind kind, int rings, const QList<TGame::Move>& moves)
{
    TGame game;
    game.newGame(rings);
    TPlanRun run(kind, moves);
    while (run.active()) {
        if (const auto message = run.record(game.move(run.next()), game))
            return *message;
    }
    return QStringLiteral("(the run never ended)");
}

QString nameOf(QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("none"); }

// The main window shown and active, with a script of presses played.
struct Played {
    TForm1 w;
    explicit Played(const QString& script = QString())
    {
        w.show();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("the window was not activated");
        press(w, script);
    }
};

} // namespace

class TestTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checkWindowOpens_data();
    void checkWindowOpens();
    void checkWindowByKeyboard();
    void runThroughTheWindow_data();
    void runThroughTheWindow();
    void openFile_data();
    void openFile();
    void openThroughTheDialog();
    void solutionAtItsPace();
    void solutionPace_data();
    void solutionPace();
    void solutionAsksFirst_data();
    void solutionAsksFirst();
    void runShowsThePlanFromItsFirstRow_data();
    void runShowsThePlanFromItsFirstRow();
    void stopping_data();
    void stopping();
    void hint_data();
    void hint();
    void messagesFit_data();
    void messagesFit();
    void openFileOfAnyKind_data();
    void openFileOfAnyKind();
    void review();
};

void TestTools::initTestCase()
{
    // Qt's own file dialog, which a test can fill in, wherever the tests run.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestTools::checkWindowOpens_data()
{
    QTest::addColumn<QString>("how"); // "menu" or "paste"
    QTest::addColumn<QString>("before"); // the moves written before, for 6 rings
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text"); // in the window afterwards
    QTest::addColumn<int>("rings");

    const QString copied = QStringLiteral("1\tA->C\n2\tA->B\n");
    TGame four;
    four.newGame(4);
    four.move(TGame::MoveAB);
    const QString saved = planDocument(four, QDateTime(QDate(2026, 12, 15), QTime(10, 42)));

    // clang-format off
    QTest::newRow("menu keeps the moves written before, their rings") << "menu" << "written before" << copied << "written before" << 6;
    QTest::newRow("menu on an empty window, the game's rings") << "menu"  << ""               << copied << ""               << 5;
    QTest::newRow("Paste brings the copied plan, the game's rings") << "paste" << "written before" << copied << copied  << 5;
    QTest::newRow("Paste of a saved plan, its rings")    << "paste" << "written before" << saved  << saved            << 4;
    QTest::newRow("Paste of nothing keeps the moves, their rings") << "paste" << "written before" << "" << "written before" << 6;
    // clang-format on
}

// The menu's command and Paste on the plan open the check window over the game; Paste fills in
// the clipboard's plan. The ring count shown is the one of the moves shown: their own, or the
// game's for moves that name none.
void TestTools::checkWindowOpens()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(int, rings);

    Played p("m5 A->C");
    TForm1& w = p.w;
    TForm4* check = openCheckWindow(w);
    QVERIFY(check);
    check->form().PlanBox->setPlainText(before);
    check->form().RingsBox->setValue(6);
    check->reject();
    QTRY_VERIFY(!check->isVisible());
    const BoardSnapshot board = BoardSnapshot::of(w);
    if (how == u"menu") {
        QGuiApplication::clipboard()->setText(clipboard);
        choose(w, CheckItem);
    } else {
        pasteOnPlan(w, clipboard);
    }

    QTRY_VERIFY(check->isVisible());
    QCOMPARE(w.findChildren<TForm4*>(), QList<TForm4*>({ check }));
    QCOMPARE(check->windowModality(), Qt::WindowModal);
    QCOMPARE(check->windowTitle(), QStringLiteral("Проверка плана"));
    QCOMPARE(check->form().PlanBox->toPlainText(), text);
    QCOMPARE(check->form().RingsBox->value(), rings);
    QCOMPARE(check->form().PaceBox->currentText(), QStringLiteral("обычно"));
    QCOMPARE(BoardSnapshot::of(w), board);
    check->reject();
    QCOMPARE(BoardSnapshot::of(w), board);
}

// Tab walks the window in its order; Return runs the plan, Ctrl+Return from the moves too,
// Escape closes it leaving the game.
void TestTools::checkWindowByKeyboard()
{
    Played p("A->B");
    TForm1& w = p.w;
    const Board board(w);
    const BoardSnapshot before = BoardSnapshot::of(w);
    pasteOnPlan(w, QStringLiteral("A->C"));
    auto* check = w.findChild<TForm4*>();
    QVERIFY(check);
    QVERIFY(becomesActive(check));
    const Ui::TForm4& ui = check->form();
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("PlanBox"));
    const QStringList order
        = { "PlanBox", "Button1", "PaceBox", "Button2", "Button3", "RingsBox", "PlanBox" };
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString focused = nameOf(QApplication::focusWidget());
        // A spin box takes the focus for its line edit.
        QCOMPARE(focused == "qt_spinbox_lineedit" ? QStringLiteral("RingsBox") : focused, order[i]);
    }
    QCOMPARE(ui.PlanBox->toPlainText(), QStringLiteral("A->C"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!check->isVisible());
    QCOMPARE(BoardSnapshot::of(w), before);

    // Return in the moves starts a new line; Ctrl+Return runs them.
    ui.PaceBox->setCurrentIndex(AtOnce);
    QVERIFY(openCheckWindow(w));
    QVERIFY(becomesActive(check));
    ui.PlanBox->moveCursor(QTextCursor::End);
    QTest::keyClick(ui.PlanBox, Qt::Key_Return);
    QTest::keyClicks(ui.PlanBox, QStringLiteral("A->B"));
    QVERIFY(check->isVisible());
    QTest::keyClick(ui.PlanBox, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(!check->isVisible());
    QCOMPARE(board.writtenPlan(), QStringList({ "A->C", "A->B" }));

    // Return from anywhere else is «Выполнить».
    pasteOnPlan(w, QStringLiteral("A->B"));
    QVERIFY(becomesActive(check));
    ui.RingsBox->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!check->isVisible());
    QCOMPARE(board.writtenPlan(), QStringList({ "A->B" }));
}

void TestTools::runThroughTheWindow_data()
{
    QTest::addColumn<int>("rings"); // chosen in the window
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plan"); // written afterwards
    QTest::addColumn<QString>("message"); // the main window's, or the check window's
    QTest::addColumn<QString>("selected"); // in the check window; empty when the plan ran
    QTest::addColumn<int>("enabled"); // move commands enabled afterwards

    // clang-format off
    QTest::newRow("a plan that builds the tower") << 3 << solution(3).replace(" ", "\n") << solution(3) << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню" << "" << 0;
    QTest::newRow("a plan that builds it early")  << 3 << solution(3) + " A->B B->A" << solution(3)     << "Молодец! Ты нашел самое короткое решение за 7 ходов. Лишние ходы в конце плана: 2." << "" << 0;
    QTest::newRow("a plan in another ring count") << 4 << "1. 12"                  << "A->B"          << "План выполнен (1 ход), но башня ещё не собрана на пластине С." << "" << 7;
    QTest::newRow("a plan stopped by the rules")  << 3 << "A->C, A->B, A->C, C->B" << "A->C A->B"     << "Ход 3 плана (A->C) сделать нельзя: нельзя класть кольцо на меньшее." << "" << 7;
    QTest::newRow("a line that is no move")       << 3 << "A->C\nА-Д\nC->B"        << "A->B B->A A->C" << "Строка 2: не понимаю «А-Д». Ход записывается так: A->C" << "А-Д" << 7;
    // clang-format on
}

// Runs at once: a plan that reads starts a new game and goes through the buttons' own path,
// so that the undo works afterwards; one that does not read changes nothing.
void TestTools::runThroughTheWindow()
{
    QFETCH(int, rings);
    QFETCH(QString, text);
    QFETCH(QString, plan);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    QFETCH(int, enabled);

    Played p("A->B B->A A->C");
    TForm1& w = p.w;
    const Board board(w);
    const BoardSnapshot before = BoardSnapshot::of(w);
    TForm4* check = openCheckWindow(w);
    QVERIFY(check);
    QVERIFY(becomesActive(check));
    check->form().RingsBox->setValue(rings);
    check->form().PaceBox->setCurrentIndex(AtOnce);
    check->form().PlanBox->setPlainText(text);
    QTest::mouseClick(check->form().Button2, Qt::LeftButton);

    QCOMPARE(board.writtenPlan().join(u' '), plan);
    QCOMPARE(board.enabledMoveCommands(), enabled);
    if (!selected.isEmpty()) {
        QVERIFY(check->isVisible());
        QCOMPARE(check->form().Label4->text(), message);
        QCOMPARE(check->form().PlanBox->textCursor().selectedText(), selected);
        QCOMPARE(QApplication::focusWidget(), check->form().PlanBox);
        QCOMPARE(BoardSnapshot::of(w), before);
        return;
    }
    QTRY_VERIFY(!check->isVisible());
    QCOMPARE(w.game().N(), rings);
    QCOMPARE(board.message(), message);
    QVERIFY(toolsEnabled(w));
    if (enabled) {
        const int written = w.game().KOL();
        press(w, "undo");
        QCOMPARE(w.game().KOL(), written - 1);
    }
}

void TestTools::openFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file there
    QTest::addColumn<QString>("text"); // in the window afterwards
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("error");

    TGame six;
    six.newGame(6);
    six.move(TGame::MoveAC);
    const QString saved = planDocument(six, QDateTime(QDate(2026, 12, 15), QTime(10, 42)));
    // clang-format off
    QTest::newRow("a saved plan")          << planFileBytes(saved)                 << saved           << 6 << "";
    QTest::newRow("Windows-1251, CRLF")    << QByteArray("\xC0\xD1\r\n\xC2\xD1\r\n") << "АС\nВС\n"  << 3 << "";
    QTest::newRow("no file")               << QByteArray()                          << "written before" << 3 << "Не удалось открыть файл «план.txt».";
    QTest::newRow("a file far too large")  << QByteArray(100000, 'A')               << "written before" << 3 << "Файл «план.txt» слишком большой для плана.";
    QTest::newRow("no file, a long name")  << QByteArray()                          << "written before" << 3 << "Не удалось открыть файл «План — 3 кольца — 2…2026-12-15 10-42.txt».";
    // clang-format on
}

void TestTools::openFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, rings);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString name = QString::fromUtf8(QTest::currentDataTag()).contains("long")
        ? QStringLiteral("План — 3 кольца — 2026-12-15 10-42.txt").repeated(3)
        : QStringLiteral("план.txt");
    const QString path = dir.filePath(name);
    if (!bytes.isEmpty())
        QCOMPARE(savePlanFile(path, bytes), QString());
    Played p;
    TForm4* check = openCheckWindow(p.w);
    QVERIFY(check);
    check->form().PlanBox->setPlainText(QStringLiteral("written before"));
    check->openFile(path);
    QCOMPARE(check->form().PlanBox->toPlainText(), text);
    QCOMPARE(check->form().RingsBox->value(), rings);
    QLabel* message = check->form().Label4;
    QCOMPARE(message->text(), error);
    QVERIFY(message->heightForWidth(message->width()) <= message->height());
}

// The file dialog waits without a loop of its own: the check window, and the game under it,
// go on being served while it is open.
void TestTools::openThroughTheDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.txt"));
    QCOMPARE(savePlanFile(path, planFileBytes(QStringLiteral("1\tA->C\n"))), QString());
    Played p;
    TForm4* check = openCheckWindow(p.w);
    QVERIFY(check);
    QTest::mouseClick(check->form().Button1, Qt::LeftButton);
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = check->findChild<QFileDialog*>("PlanOpenDialog")) && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Открыть план"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QTRY_COMPARE(check->form().PlanBox->toPlainText(), QStringLiteral("1\tA->C\n"));
    QVERIFY(check->isVisible());
}

// The program plays one move at a time, through the same path as the buttons, after the pupil
// agreed to give up the game in progress; meanwhile the buttons, the undo, Paste and the tools
// do nothing, and the message line keeps its first words until the end.
void TestTools::solutionAtItsPace()
{
    Played p("A->C A->B");
    TForm1& w = p.w;
    const Board board(w);
    QGuiApplication::clipboard()->setText(QStringLiteral("A->C"));
    choose(w, SolutionItem);
    QMessageBox* question = solutionQuestion(w);
    QVERIFY(question);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(w.game().KOL(), 0);
    QCOMPARE(board.message(), kSolutionStarts);
    QCOMPARE(enabledPlanTools(w), 0);
    const QStringList shortest = solve(3);
    for (int moves = 1; moves < shortest.size(); ++moves) {
        QTRY_VERIFY_WITH_TIMEOUT(w.game().KOL() >= moves, 5000);
        QCOMPARE(board.message(), kSolutionStarts);
        QCOMPARE(w.game().KOL(), moves);
        QCOMPARE(board.writtenPlan(), shortest.mid(0, moves));
        QCOMPARE(board.currentCell(), QPoint(1, moves + 1));
        QCOMPARE(board.enabledMoveCommands(), 0);
        press(w, "A->B B->C C->A undo");
        QTest::keyClick(
            board.widget(QStringLiteral("StringGrid1")), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!choosePlanCommand(w, QStringLiteral("Подсказка")));
        QCOMPARE(board.message(), kSolutionStarts);
    }
    QTRY_COMPARE_WITH_TIMEOUT(board.message(), solutionShown(3), 5000);
    QCOMPARE(board.writtenPlan(), shortest);
    QCOMPARE(board.enabledMoveCommands(), 0);
    QVERIFY(toolsEnabled(w));
    QVERIFY(!w.findChild<TForm4*>());
}

void TestTools::solutionPace_data()
{
    QTest::addColumn<QString>("checkedAt"); // the pace of a plan checked before; empty: none
    QTest::addColumn<QStringList>("chosen"); // in «Скорость показа», in turn
    QTest::addColumn<int>("pace"); // milliseconds a move

    // clang-format off
    QTest::newRow("обычно unless chosen")        << ""       << QStringList()                         << 700;
    QTest::newRow("not the check's «сразу»")     << "сразу"  << QStringList()                         << 700;
    QTest::newRow("Медленно")                    << ""       << QStringList { "Медленно" }            << 1500;
    QTest::newRow("Сразу")                       << ""       << QStringList { "Сразу" }               << 0;
    QTest::newRow("Сразу, then Обычно again")    << ""       << QStringList { "Сразу", "Обычно" }     << 700;
    // clang-format on
}

// The demonstration plays at the pace chosen for it in the plan's menu, «обычно» until another
// is chosen, whatever pace the check window last used; and the check window keeps its own.
void TestTools::solutionPace()
{
    QFETCH(QString, checkedAt);
    QFETCH(QStringList, chosen);
    QFETCH(int, pace);

    Played p;
    TForm1& w = p.w;
    const Board board(w);
    if (!checkedAt.isEmpty()) {
        // A plan that finishes the game, so that the demonstration asks nothing.
        TForm4* check = openCheckWindow(w);
        QVERIFY(check);
        check->form().PaceBox->setCurrentText(checkedAt);
        QCOMPARE(check->form().PaceBox->currentText(), checkedAt);
        check->form().PlanBox->setPlainText(solution(3));
        QTest::mouseClick(check->form().Button2, Qt::LeftButton);
        QCOMPARE(board.writtenPlan(), solve(3));
        QVERIFY(toolsEnabled(w));
    }
    for (const QString& caption : chosen)
        QVERIFY(choosePlanCommand(w, QStringLiteral("Скорость показа/") + caption));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(choosePlanCommand(w, kSolution));
    QVERIFY(!solutionQuestion(w));
    if (pace == 0) {
        QCOMPARE(board.message(), solutionShown(3));
        QCOMPARE(board.writtenPlan(), solve(3));
    } else {
        QCOMPARE(w.game().KOL(), 0);
        QCOMPARE(board.message(), kSolutionStarts);
        // The shortest time a move stayed on the board: never much less than the pace, as the
        // timer allows; and, for «обычно», below «медленно» at least once in a few moves, however
        // busy the machine.
        qint64 last = 0;
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (int moves = 1; moves <= 3; ++moves) {
            QVERIFY2(QTest::qWaitFor([&] { return w.game().KOL() >= moves; }, 5 * pace),
                qPrintable(QStringLiteral("move %1 never came").arg(moves)));
            QCOMPARE(w.game().KOL(), moves);
            const qint64 now = clock.elapsed();
            shortest = qMin(shortest, now - last);
            last = now;
        }
        qInfo("shortest time between moves: %lld ms", static_cast<long long>(shortest));
        QVERIFY2(shortest >= pace * 9 / 10, qPrintable(QString::number(shortest)));
        if (pace < 1500)
            QVERIFY2(shortest < 1500 * 9 / 10, qPrintable(QString::number(shortest)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(toolsEnabled(w));
    }
    TForm4* check = openCheckWindow(w);
    QVERIFY(check);
    QCOMPARE(check->form().PaceBox->currentText(),
        checkedAt.isEmpty() ? QStringLiteral("обычно") : checkedAt);
}

void TestTools::solutionAsksFirst_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer"); // empty: no question is asked

    // clang-format off
    QTest::newRow("a game in progress, Нет")              << "A->C A->B"     << "no";
    QTest::newRow("a game in progress, Escape")           << "A->C A->B"     << "escape";
    QTest::newRow("a game in progress, Return is Нет")    << "m5 A->C"       << "return";
    QTest::newRow("a game in progress, Да")               << "m5 A->C"       << "yes";
    QTest::newRow("a finished game: at once")             << solution(3)     << "";
    QTest::newRow("a finished longer game: at once")      << "A->B B->A " + solution(3) << "";
    QTest::newRow("every move undone: at once")           << "m4 A->C undo"  << "";
    QTest::newRow("a new game: at once")                  << "A->C m5"       << "";
    // clang-format on
}

// The demonstration starts a new game: a game in progress goes only once the pupil agrees. The
// question is Yes or No with No the default and the escape, and leaves the game exactly as it
// was unless answered Yes.
void TestTools::solutionAsksFirst()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);

    Played p(script);
    TForm1& w = p.w;
    const Board board(w);
    QVERIFY(choosePlanCommand(w, QStringLiteral("Скорость показа/Сразу")));
    const BoardSnapshot before = BoardSnapshot::of(w);
    const QStringList shortest = solve(before.N);
    QVERIFY(choosePlanCommand(w, kSolution));
    QMessageBox* question = solutionQuestion(w);
    if (answer.isEmpty()) {
        QVERIFY(!question);
        QCOMPARE(board.message(), solutionShown(before.N));
        QCOMPARE(board.writtenPlan(), shortest);
        return;
    }

    QVERIFY(question);
    QCOMPARE(question->windowModality(), Qt::WindowModal);
    QCOMPARE(question->icon(), QMessageBox::Question);
    QCOMPARE(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
    QVERIFY2(
        question->text().contains(counted(before.KOL, TNoun::Move)), qPrintable(question->text()));
    QCOMPARE(BoardSnapshot::of(w), before);

    if (answer == u"yes")
        QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    else if (answer == u"no")
        QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    else
        QTest::keyClick(question, answer == u"escape" ? Qt::Key_Escape : Qt::Key_Return);
    QTRY_VERIFY(!solutionQuestion(w));
    if (answer == u"yes") {
        QCOMPARE(w.game().N(), before.N);
        QCOMPARE(board.writtenPlan(), shortest);
        QCOMPARE(board.message(), solutionShown(before.N));
        return;
    }
    QCOMPARE(BoardSnapshot::of(w), before);
    QVERIFY(toolsEnabled(w));
    press(w, "undo");
    QCOMPARE(w.game().KOL(), before.KOL - 1);
}

void TestTools::runShowsThePlanFromItsFirstRow_data()
{
    QTest::addColumn<QString>("before"); // fills the plan past what it shows
    QTest::addColumn<QString>("tool");

    const QString longPlan = QStringLiteral("A->B B->A ").repeated(20);
    // clang-format off
    QTest::newRow("a checked plan after a long plan")       << longPlan                << "check";
    QTest::newRow("the demonstration after a long game")    << longPlan + solution(3)  << "solution";
    QTest::newRow("the demonstration, asked, after a long plan") << longPlan           << "solution";
    // clang-format on
}

// The plan scrolled down by the game before must not hide the first moves the program makes.
void TestTools::runShowsThePlanFromItsFirstRow()
{
    QFETCH(QString, before);
    QFETCH(QString, tool);

    Played p(before);
    TForm1& w = p.w;
    const Board board(w);
    QVERIFY(!board.rowInView(1));
    if (tool == u"check") {
        checkPlan(w, 3, solution(3), Normal);
        QTRY_VERIFY(!w.findChild<TForm4*>()->isVisible());
    } else {
        QVERIFY(choosePlanCommand(w, kSolution));
        if (QMessageBox* question = solutionQuestion(w))
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    }
    QCOMPARE(w.game().KOL(), 0);
    QCOMPARE(board.currentCell(), QPoint(1, 1));
    QVERIFY(board.rowInView(1));
    QTRY_VERIFY_WITH_TIMEOUT(w.game().KOL() >= 1, 5000);
    QVERIFY(board.rowInView(1));
    QVERIFY(board.rowInView(2));
}

void TestTools::stopping_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("rings"); // afterwards
    QTest::addColumn<bool>("kept"); // the game as it stood, rather than a new one
    QTest::addColumn<QString>("message");

    const QString stopped = QStringLiteral("Показ решения остановлен. Можешь продолжить сам.");
    // clang-format off
    QTest::newRow("Escape")      << "escape" << 4 << true  << stopped;
    QTest::newRow("Заново")      << "new"    << 4 << false << "";
    QTest::newRow("6 rings")     << "m6"     << 6 << false << "";
    QTest::newRow("legend")      << "legend" << 4 << true  << stopped;
    QTest::newRow("about")       << "about"  << 4 << true  << stopped;
    // clang-format on
}

// Stopping leaves a normal game: the commands work and the pupil goes on by hand.
void TestTools::stopping()
{
    QFETCH(QString, how);
    QFETCH(int, rings);
    QFETCH(bool, kept);
    QFETCH(QString, message);

    Played p("m4");
    TForm1& w = p.w;
    const Board board(w);
    QVERIFY(choosePlanCommand(w, kSolution));
    QTRY_VERIFY_WITH_TIMEOUT(w.game().KOL() >= 1, 5000);
    const QStringList made = board.writtenPlan();
    if (how == u"escape") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == u"legend" || how == u"about") {
        // The window opens modally; it is closed from inside its loop.
        bool stoppedBefore = false;
        QTimer::singleShot(0, [&] {
            stoppedBefore = board.message() == message && board.enabledMoveCommands() == 7
                && board.writtenPlan() == made;
            if (QWidget* shown = QApplication::activeModalWidget())
                shown->close();
        });
        how == u"legend" ? w.MenuItem6Click() : w.MenuItem7Click();
        QVERIFY2(stoppedBefore, "the program played on behind the window");
    } else {
        press(w, how);
    }

    QVERIFY(toolsEnabled(w));
    QCOMPARE(w.game().N(), rings);
    QCOMPARE(board.writtenPlan(), kept ? made : QStringList());
    QCOMPARE(board.message(), message);
    QCOMPARE(board.enabledMoveCommands(), 7);
    const int written = w.game().KOL();
    press(w, written ? "undo" : "A->B");
    QCOMPARE(w.game().KOL(), written ? written - 1 : 1);
}

void TestTools::hint_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button"); // with the focus afterwards; empty: none of the moves

    // clang-format off
    QTest::newRow("3 rings")        << ""          << "Подсказка: переложи кольцо с А на С (кнопка «A -> C»)." << "Button3";
    QTest::newRow("4 rings")        << "m4"        << "Подсказка: переложи кольцо с А на В (кнопка «A -> B»)." << "Button2";
    QTest::newRow("after a detour") << "A->B"      << "Подсказка: переложи кольцо с В на С (кнопка «B -> C»)." << "Button5";
    QTest::newRow("from C to B")    << "m4 A->C"   << "Подсказка: переложи кольцо с С на В (кнопка «C -> B»)." << "Button7";
    QTest::newRow("finished")       << solution(3) << "Башня уже собрана, подсказка не нужна. Нажми «Заново» или выбери другое число колец." << "";
    QTest::newRow("the plan full")  << anyMoves(149)  << kPlanFull << "";
    // clang-format on
}

// The hint names the move and puts the focus on its button, moving nothing: Space then makes
// the move. Where no move can be made, the focus stays on the plan.
void TestTools::hint()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QString, button);

    Played p(script);
    TForm1& w = p.w;
    const Board board(w);
    QVERIFY(tabTo(w, QStringLiteral("StringGrid1")));
    BoardSnapshot before = BoardSnapshot::of(w);
    choose(w, HintItem);
    QCOMPARE(board.message(), message);
    BoardSnapshot after = BoardSnapshot::of(w);
    before.message = after.message;
    QCOMPARE(after, before);
    if (button.isEmpty()) {
        QVERIFY(board.focused(QStringLiteral("StringGrid1")));
        for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
            const QString other = moveButton(TGame::entry(TGame::Move(move)));
            QVERIFY2(!board.focused(other), qPrintable(other));
        }
        return;
    }
    QVERIFY(board.focused(button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.game().KOL(), before.KOL + 1);
    QCOMPARE(moveButton(TGame::entry(w.game().plan().last())), button);
    QCOMPARE(board.message(), w.game().verdict().value_or(QString()));
}

void TestTools::messagesFit_data()
{
    // What shows the message: "plan" checks a plan of rings, "solution" shows the shortest
    // solution, "hint" asks for the hint, "unreadable" checks a plan that does not read.
    QTest::addColumn<QString>("before"); // presses
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("plan");
    // "start": read as the play begins; "stop": read after Escape; "end": the play at once.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("message");

    const auto checked = TPlanRun::CheckedPlan;
    const QString longest = anyMoves(149);
    const QString ontoSmaller = anyMoves(146) + " A->B A->C C->B";
    const QString emptyPlate = anyMoves(148) + " B->C";
    const QList<TGame::Move> solution6 = shortestFinish(gameAfter(6, QString()));
    // A tower of 4 built with no move to spare, then as many left over as the plan may hold
    // with the longest words: «за 15 ходов», «на 125 ходов».
    const QString shortestEarly = solution(4) + u' ' + anyMoves(125);
    // One built in 105 moves, then 40 left over: «за 105 ходов», «в 15 ходов», «на 40 ходов».
    const QString longerEarly = anyMoves(90) + u' ' + solution(4) + u' ' + anyMoves(40);
    const QString unreadable = QStringLiteral("A->C\n").repeated(148) + QString(30, u'ж');

    // The longest of each: three-digit counts, the longest plate words.
    // clang-format off
    QTest::newRow("plan starts")           << "" << "plan" << 3 << longest << "start" << TPlanRun(checked, movesOf(longest)).startMessage();
    QTest::newRow("plan stopped")          << "" << "plan" << 3 << longest << "stop"  << TPlanRun(checked, movesOf(longest)).stopMessage();
    QTest::newRow("solution starts")       << "m6" << "solution" << 6 << "" << "start" << TPlanRun(TPlanRun::Solution, solution6).startMessage();
    QTest::newRow("solution stopped")      << "m6" << "solution" << 6 << "" << "stop"  << TPlanRun(TPlanRun::Solution, solution6).stopMessage();
    QTest::newRow("solution shown")        << "m6" << "solution" << 6 << "" << "end"   << runEnd(TPlanRun::Solution, 6, solution6);
    QTest::newRow("onto a smaller ring")   << "" << "plan" << 3 << ontoSmaller << "end" << runEnd(checked, 3, movesOf(ontoSmaller));
    QTest::newRow("an empty plate")        << "" << "plan" << 3 << emptyPlate  << "end" << runEnd(checked, 3, movesOf(emptyPlate));
    QTest::newRow("plan ends first")       << "" << "plan" << 3 << longest     << "end" << runEnd(checked, 3, movesOf(longest));
    QTest::newRow("shortest, moves over")  << "" << "plan" << 4 << shortestEarly << "end" << runEnd(checked, 4, movesOf(shortestEarly));
    QTest::newRow("longer, moves over")    << "" << "plan" << 4 << longerEarly << "end" << runEnd(checked, 4, movesOf(longerEarly));
    QTest::newRow("hint")                  << "" << "hint" << 3 << "" << "end" << ::hint(gameAfter(3, QString())).message;
    QTest::newRow("hint when finished")    << solution(3) << "hint" << 3 << "" << "end" << ::hint(gameAfter(3, solution(3))).message;
    QTest::newRow("hint on a full plan")   << longest << "hint" << 3 << "" << "end" << kPlanFull;
    QTest::newRow("a line not read")       << "" << "unreadable" << 3 << unreadable << "end" << readPlan(unreadable).error->message;
    QTest::newRow("no move")               << "" << "unreadable" << 3 << "" << "end" << readPlan(QString()).error->message;
    // clang-format on
}

// Every message of the tools, shown where it is shown, fits the lines there in the window's own
// font.
void TestTools::messagesFit()
{
    QFETCH(QString, before);
    QFETCH(QString, tool);
    QFETCH(int, rings);
    QFETCH(QString, plan);
    QFETCH(QString, when);
    QFETCH(QString, message);

    Played p(before);
    TForm1& w = p.w;
    const Board board(w);
    QLabel* line = qobject_cast<QLabel*>(board.widget(QStringLiteral("Label6")));
    if (tool == u"hint") {
        QVERIFY(choosePlanCommand(w, QStringLiteral("Подсказка")));
    } else if (tool == u"solution") {
        if (when == u"end")
            QVERIFY(choosePlanCommand(w, QStringLiteral("Скорость показа/Сразу")));
        QVERIFY(choosePlanCommand(w, kSolution));
    } else {
        checkPlan(w, rings, plan, when == u"end" ? AtOnce : Normal);
        TForm4* check = w.findChild<TForm4*>();
        if (tool == u"unreadable")
            line = check->form().Label4;
        else
            QTRY_VERIFY(!check->isVisible());
    }
    if (when == u"stop") {
        QVERIFY(becomesActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QCOMPARE(tool == u"unreadable" ? line->text() : board.message(), message);
    const int needed = line->heightForWidth(line->width());
    QVERIFY2(needed <= line->height(),
        qPrintable(QStringLiteral("%1 px, %2 lines, in %3 px: %4")
                       .arg(needed)
                       .arg(needed / line->fontMetrics().lineSpacing())
                       .arg(line->height())
                       .arg(message)));
}

namespace {

#ifdef Q_OS_UNIX
// Opens the writing end of a named pipe unless let go within five seconds: a window that waits
// in opening the pipe for a writer then goes on, and the test fails instead of hanging.
class PipeRescue : public QThread {
public:
    explicit PipeRescue(const QString& path)
        : Path(QFile::encodeName(path))
    {
        start();
    }
    ~PipeRescue() override { letGo(); }

    // Whether the pipe had to be opened for the window to go on.
    bool letGo()
    {
        Free.release();
        wait();
        return Rescued;
    }

protected:
    void run() override
    {
        if (Free.tryAcquire(1, 5000))
            return;
        // Fails at once when no reader waits: then there is no one to rescue.
        const int pipe = ::open(Path.constData(), O_WRONLY | O_NONBLOCK);
        Rescued = pipe >= 0;
        if (pipe >= 0)
            ::close(pipe);
    }

private:
    const QByteArray Path;
    QSemaphore Free;
    std::atomic<bool> Rescued { false };
};
#endif

} // namespace

void TestTools::openFileOfAnyKind_data()
{
    // What is at the path: "file", "folder", "pipe" (a named one), "device", or "link to" a
    // file, a pipe or nothing, named «ссылка.txt». A file or a pipe is named «план.txt».
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes"); // the file's
    QTest::addColumn<QString>("text"); // in the window afterwards
    QTest::addColumn<QString>("error"); // the window's message at the end
    QTest::addColumn<QString>("selected"); // after «Выполнить»; empty: not pressed

    const QString copied = QStringLiteral("1\tA->C\n2\tA->B\n");
    const QString crlf = QString(copied).replace(u'\n', QStringLiteral("\r\n"));
    QByteArray little;
    QByteArray big;
    for (const QChar c : crlf) {
        little.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const QByteArray picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29);
    // As much as the moves' box holds; a file of more is refused whole, not cut.
    const QByteArray largest = QByteArray(20000 - 5, ' ') + "A->C\n";
    const QString joined = QStringLiteral("A->C\n\u2066A\u200D->X\u2069\n");
    const QString before = QStringLiteral("written before");
    const QString notRegular = QStringLiteral("Не удалось открыть «%1»: это не обычный файл.");
    // clang-format off
    QTest::newRow("UTF-16 without a mark, little end first") << "file" << little << copied << "" << "";
    QTest::newRow("UTF-16 without a mark, big end first") << "file" << big << copied << "" << "";
    QTest::newRow("an empty file")            << "file" << QByteArray()        << before << "Файл «план.txt» пустой: плана в нём нет." << "";
    QTest::newRow("a byte-order mark alone")  << "file" << QByteArray("\xEF\xBB\xBF") << before << "Файл «план.txt» пустой: плана в нём нет." << "";
    QTest::newRow("a picture")                << "file" << picture             << before << "Файл «план.txt» не текстовый: плана в нём нет." << "";
    QTest::newRow("a file of the largest size") << "file" << largest           << QString::fromLatin1(largest) << "" << "";
    QTest::newRow("a byte more")              << "file" << largest + ' '       << before << "Файл «план.txt» слишком большой для плана." << "";
    QTest::newRow("more than a plan file may be") << "file" << QByteArray(64 * 1024 + 1, ' ') << before << "Файл «план.txt» слишком большой для плана." << "";
    QTest::newRow("a folder")                 << "folder" << QByteArray()      << before << "Не удалось открыть «планы»: это папка." << "";
    QTest::newRow("a number that could be a move") << "file" << QByteArray("A->C\r\n").repeated(148) + "32 A->B\r\n" << QString("A->C\n").repeated(148) + "32 A->B\n" << "Строка 149: «32» — номер хода или ход? Номер пиши с точкой («32.»), ход — буквами («C->B»)." << "32";
    QTest::newRow("invisible characters in a move") << "file" << joined.toUtf8() << joined << "Строка 2: не понимаю «A->X». Ход записывается так: A->C" << "A\u200D->X";
#ifdef Q_OS_UNIX
    QTest::newRow("a named pipe")             << "pipe" << QByteArray()        << before << notRegular.arg("план.txt") << "";
    QTest::newRow("a device")                 << "device" << QByteArray()      << before << notRegular.arg("null") << "";
    QTest::newRow("a link to a file")         << "link to file" << QByteArray(copied.toUtf8()) << copied << "" << "";
    QTest::newRow("a link to a named pipe")   << "link to pipe" << QByteArray() << before << notRegular.arg("ссылка.txt") << "";
    QTest::newRow("a link to nothing")        << "link to nothing" << QByteArray() << before << "Не удалось открыть файл «ссылка.txt»." << "";
#endif
    // clang-format on
}

// Whatever is chosen, the window answers at once: a plan's text fills the box; anything else
// leaves the box as it was and says why in the message's two lines. An error found on
// «Выполнить» selects what the pupil wrote, the invisible characters in it included.
void TestTools::openFileOfAnyKind()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, selected);

    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("план.txt"));
    QString path = plan;
    if (kind.endsWith(u"file"))
        QCOMPARE(savePlanFile(plan, bytes), QString());
    if (kind == u"folder") {
        path = dir.filePath(QStringLiteral("планы"));
        QVERIFY(QDir().mkdir(path));
    }
#ifdef Q_OS_UNIX
    std::unique_ptr<PipeRescue> rescue;
    if (kind.endsWith(u"pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(plan).constData(), 0600), 0);
        rescue = std::make_unique<PipeRescue>(plan);
    }
    if (kind == u"device")
        path = QStringLiteral("/dev/null");
    if (kind.startsWith(u"link")) {
        path = dir.filePath(QStringLiteral("ссылка.txt"));
        QVERIFY(QFile::link(plan, path));
    }
#endif
    Played p;
    TForm4* check = openCheckWindow(p.w);
    QVERIFY(check);
    check->form().PlanBox->setPlainText(QStringLiteral("written before"));
    check->openFile(path);
#ifdef Q_OS_UNIX
    if (rescue)
        QVERIFY2(!rescue->letGo(), "the window waited for a writer to the pipe");
#endif
    QCOMPARE(check->form().PlanBox->toPlainText(), text);
    if (!selected.isEmpty()) {
        QVERIFY(check->form().Label4->text().isEmpty());
        QTest::mouseClick(check->form().Button2, Qt::LeftButton);
        QVERIFY(check->isVisible());
        QCOMPARE(check->form().PlanBox->textCursor().selectedText(), selected);
    }
    QLabel* message = check->form().Label4;
    QCOMPARE(message->text(), error);
    QVERIFY(message->heightForWidth(message->width()) <= message->height());
}

// «Разбор плана» is offered once the plan holds a move, and tells what the rules find of the
// plan as it stands each time it is opened; its text copies as it reads.
void TestTools::review()
{
    Played p;
    TForm1& w = p.w;
    QVERIFY(!planCommandEnabled(w, QStringLiteral("Разбор плана")));

    press(w, "A->B B->A A->C");
    QVERIFY(choosePlanCommand(w, QStringLiteral("Разбор плана")));
    auto* review = w.findChild<TForm5*>();
    QVERIFY(review && review->isVisible());
    QCOMPARE(review->windowTitle(), QStringLiteral("Разбор плана"));
    QTextEdit* text = review->form().Memo1;
    QVERIFY(text->isReadOnly());
    // The word joiners keep a move's entry on one line; the plan's reader skips them.
    const auto shown = [&] { return text->toPlainText().remove(QChar(0x2060)); };
    QCOMPARE(shown(),
        QStringLiteral("Ходы 1–2 (A->B, B->A) вернули кольца туда, где они уже были.\n"
                       "Без них в плане остаётся 1 ход.\n"
                       "Башня ещё не собрана: до цели 6 ходов самым коротким путём.\n"
                       "Первый ход мимо самого короткого пути — ход 1 (A->B)."));
    text->selectAll();
    text->copy();
    QCOMPARE(QGuiApplication::clipboard()->text().remove(QChar(0x2060)), shown());
    review->reject();

    // Opened again after more moves, it tells of them.
    press(w, "A->B C->B");
    QVERIFY(choosePlanCommand(w, QStringLiteral("Разбор плана")));
    QTRY_VERIFY(review->isVisible());
    QVERIFY(shown().endsWith(
        QStringLiteral("Башня ещё не собрана: до цели 4 хода самым коротким путём.\n"
                       "Первый ход мимо самого короткого пути — ход 1 (A->B).")));
    review->reject();
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
