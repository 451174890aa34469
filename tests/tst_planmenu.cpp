// SPDX-License-Identifier: GPL-3.0-or-later
// The plan leaves the window: its Copy key, its context menu and saving it to a file.

#include "board.h"
#include "plan.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Put on the clipboard before each test, it tells "nothing was copied" from "an empty text was
// copied".
const QString kUntouched = QStringLiteral("what the pupil copied before");

QWidget* plan(TForm1& w) { return Board(w).widget(QStringLiteral("StringGrid1")); }

// The plan's context menu, open; null when none is.
QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The commands of the plan's context menu and of its submenus, seen by opening it.
QList<QAction*> planMenuCommands(TForm1& w)
{
    // sendEvent returns only after the grid has handled the event, so the popup can be looked up
    // on the next line. The local and the global position name the same point of the grid.
    QContextMenuEvent request(
        QContextMenuEvent::Keyboard, QPoint(5, 5), plan(w)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(plan(w), &request);
    QMenu* menu = openMenu();
    if (!menu)
        return {};
    QList<QAction*> commands = menu->actions();
    // The list grows while it is walked, as submenu commands are added at its end. The loop
    // therefore goes by index and asks for the size each time; iterators would not survive the
    // growth.
    for (int i = 0; i < commands.size(); ++i) {
        if (commands[i]->menu())
            commands += commands[i]->menu()->actions();
    }
    // An open popup would take the keys meant for the window, so the menu is closed and the window
    // made active again before the commands are returned.
    menu->close();
    giveBackActivation(&w);
    return commands;
}

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

} // namespace

// Each test drives a fresh window by keys, menu or dialog and then looks at the clipboard, the
// saved file or the message shown. Several take a BoardSnapshot before the command and compare it
// afterwards, since copying or saving the plan must not change the game.
class TestPlanMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void copyKey();
    void copyEmptyPlan();
    void copyNeedsThePlanFocused();
    void contextMenu_data();
    void contextMenu();
    void noShortcutInTheMainMenu();
    void saveThroughTheDialog();
    void saveFailureIsShownAndTheGameGoesOn();
};

void TestPlanMenu::initTestCase()
{
    // Qt's own file dialog, which a test can fill in, wherever the tests run.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt Test calls this before each test function and each data row, so no clipboard text is carried
// over from the one before.
void TestPlanMenu::init() { QGuiApplication::clipboard()->setText(kUntouched); }

void TestPlanMenu::copyKey()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The last A->B is refused, so it is missing from the expected text: C->B has just put the
    // smallest ring on B, and a larger one may not go on top of it.
    press(w, "A->C A->B undo C->B A->B");
    QVERIFY(tabTo(w, QStringLiteral("StringGrid1")));
    const BoardSnapshot before = BoardSnapshot::of(w);
    // The platform decides which keys copy and may name several, so each is tried. Ctrl+C is
    // required by name on the next line, which also keeps the loop from running over an empty
    // list.
    const QList<QKeySequence> copyKeys = QKeySequence::keyBindings(QKeySequence::Copy);
    QVERIFY(copyKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_C)));
    for (const QKeySequence& key : copyKeys) {
        // Without this reset, a key that does nothing would pass on the text left by the key
        // before it.
        QGuiApplication::clipboard()->setText(kUntouched);
        QTest::keySequence(plan(w), key);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\tA->C\n2\tC->B\n"));
    }
    QCOMPARE(BoardSnapshot::of(w), before);
}

void TestPlanMenu::copyEmptyPlan()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A move taken back leaves a plan that was used but is empty. Neither the key nor the menu
    // command may then replace what is on the clipboard.
    press(w, "A->C undo");
    QVERIFY(tabTo(w, QStringLiteral("StringGrid1")));
    QTest::keyClick(plan(w), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
    QVERIFY(choosePlanCommand(w, QStringLiteral("Копировать план")));
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
}

void TestPlanMenu::copyNeedsThePlanFocused()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C");
    QVERIFY(tabTo(w, QStringLiteral("Button1")));
    // The key goes to the focused button; the plan has a move to copy, so unchanged text shows
    // that the shortcut belongs to the grid and not to the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
}

void TestPlanMenu::contextMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("atCell"); // opened on the current cell rather than at the pointer

    // clang-format off
    QTest::newRow("right click") << "mouse"    << false;
    QTest::newRow("Menu key")    << "menu key" << true;
    QTest::newRow("Shift+F10")   << "shift f10" << true;
    // clang-format on
}

void TestPlanMenu::contextMenu()
{
    QFETCH(QString, how);
    QFETCH(bool, atCell);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C A->B");
    QVERIFY(tabTo(w, QStringLiteral("StringGrid1")));
    const Board board(w);
    const BoardSnapshot before = BoardSnapshot::of(w);
    // Taken before the menu opens, so it can later be compared with the place where the menu
    // appeared.
    const QRect current = board.cellOnScreen(1, board.currentCell().y());
    if (how == u"mouse") {
        const QPoint inWindow = w.mapFromGlobal(board.cellOnScreen(1, 3).center());
        // The click goes to the native window, because there Qt itself turns a right click into a
        // context menu event; a click sent straight to the grid widget would skip that step.
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, inWindow);
    } else if (how == u"menu key") {
        // What the window receives from the system for the Menu key.
        const QPoint at = plan(w)->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, plan(w)->mapToGlobal(at));
        QApplication::sendEvent(plan(w), &request);
    } else {
        QTest::keyClick(plan(w), Qt::Key_F10, Qt::ShiftModifier);
    }

    QMenu* menu = nullptr;
    // The assignment is inside the condition, so each retry looks for the popup anew until one is
    // open and visible.
    QTRY_VERIFY((menu = openMenu()) && menu->isVisible());
    QCOMPARE(menu->objectName(), QStringLiteral("PlanMenu"));
    QCOMPARE(accessibleName(menu), QStringLiteral("Действия с планом"));
    // The plan's own commands, then the lesson's tools.
    const QStringList names = { "Копировать план", "Сохранить план…", "", "Проверить план…",
        "Показать самое короткое решение", "Скорость показа", "Подсказка", "Разбор плана" };
    // The empty name stands for the separator, which counts as an action and as an accessible
    // child, so one index serves both lists.
    QCOMPARE(menu->actions().size(), names.size());
    QVERIFY(menu->actions()[2]->isSeparator());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(iface->childCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(iface->child(i)->text(QAccessible::Name), names[i]);
    // The demonstration's pace, right after it: one of three, «обычно» until another is chosen.
    QMenu* paces = menu->actions()[5]->menu();
    QVERIFY(paces);
    const QStringList paceNames = { "Медленно (1,5 с на ход)", "Обычно (0,7 с на ход)", "Сразу" };
    QCOMPARE(paces->actions().size(), paceNames.size());
    QAccessibleInterface* pacesIface = QAccessible::queryAccessibleInterface(paces);
    for (int i = 0; i < paceNames.size(); ++i) {
        QAction* pace = paces->actions()[i];
        QCOMPARE(pacesIface->child(i)->text(QAccessible::Name), paceNames[i]);
        QVERIFY(pace->isCheckable());
        // Exactly the middle pace is checked in a new window; the exclusive group lets a choice
        // replace it.
        QCOMPARE(pace->isChecked(), i == 1);
        QVERIFY(pace->actionGroup() && pace->actionGroup()->isExclusive());
    }
    if (atCell) {
        // At the cell; where the screen ends below it, moved up just enough to fit.
        const QRect opened = menu->geometry();
        const QRect screen = menu->screen()->availableGeometry();
        // Normally the menu's top left corner lies in the current cell. Otherwise the menu must
        // end exactly at the bottom of the usable screen, keep its left edge within the cell's
        // width and still cover the cell's centre.
        QVERIFY2(current.contains(opened.topLeft())
                || (opened.bottom() == screen.bottom()
                    && current.contains(QPoint(opened.left(), current.center().y()))
                    && opened.contains(current.center())),
            "a menu asked for by key opens on the current cell");
    }

    // The keyboard goes on in the menu: its first item copies.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\tA->C\n2\tA->B\n"));
    QCOMPARE(BoardSnapshot::of(w), before);
}

void TestPlanMenu::noShortcutInTheMainMenu()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QList<QAction*> own = planMenuCommands(w);
    // Eight entries of the menu, the separator among them, and the three paces of its submenu.
    QCOMPARE(own.size(), 11);
    QList<QAction*> actions = w.menuBar()->actions();
    for (int i = 0; i < actions.size(); ++i) {
        // Submenu actions join the list being walked, so menus at every depth are checked.
        if (QMenu* sub = actions[i]->menu())
            actions += sub->actions();
        QVERIFY2(actions[i]->shortcuts().isEmpty(), qPrintable(actions[i]->text()));
        // Compares the action objects, not their texts: the main menu must not hold the very
        // actions of the plan's menu.
        QVERIFY2(!own.contains(actions[i]), qPrintable(actions[i]->text()));
    }
}

void TestPlanMenu::saveThroughTheDialog()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // m4 makes this a game of four rings, the number expected in the proposed name and in the head
    // of the file.
    press(w, "m4 A->B A->C B->C");
    const BoardSnapshot before = BoardSnapshot::of(w);
    QVERIFY(choosePlanCommand(w, QStringLiteral("Сохранить план")));

    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.findChild<QFileDialog*>("PlanFileDialog")) && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить план"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Canonical paths resolve symbolic links, so two spellings of the same folder compare equal.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(planFolder()).canonicalPath());
    // value(0) gives an empty string when nothing is selected, which the pattern below then
    // rejects with a readable failure.
    const QString proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    // The window takes the time from the real clock, so the date and time are checked by their
    // form only.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^План — 4 кольца — \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d\\.txt$"))
                 .match(proposed)
                 .hasMatch(),
        qPrintable(proposed));

    QTemporaryDir dir;
    const QString path = dir.filePath(proposed);
    // The proposed name is kept but the folder is replaced by a temporary one, so the test puts
    // nothing into the user's documents.
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog makes its own protected
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY2(text.startsWith(QStringLiteral("Ханойская башня\r\nКоличество колец: 4\r\n")),
        qPrintable(text));
    // Three moves are an unfinished game, so the text must end with the third one and no remark
    // may follow.
    QVERIFY2(text.endsWith(QStringLiteral("№\tХод\r\n1\tA->B\r\n2\tA->C\r\n3\tB->C\r\n")),
        qPrintable(text));
    QVERIFY(!w.findChild<QMessageBox*>());
    QCOMPARE(BoardSnapshot::of(w), before);
}

void TestPlanMenu::saveFailureIsShownAndTheGameGoesOn()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C A->B");
    const BoardSnapshot before = BoardSnapshot::of(w);
    // The folder chosen is gone by the time the plan is saved, as a USB stick pulled out: that
    // fails on every system, for root as for a pupil.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("plan.txt"));
    QVERIFY(choosePlanCommand(w, QStringLiteral("Сохранить план")));
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.findChild<QFileDialog*>("PlanFileDialog")) && dialog->isVisible());
    dialog->selectFile(path);
    // The folder has to exist while the file is selected in it and be gone before the dialog is
    // accepted, so that it is the saving that fails.
    QVERIFY(QDir(folder).removeRecursively());
    static_cast<QDialog*>(dialog)->accept();

    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = w.findChild<QMessageBox*>("PlanSaveError")) && box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    // Saving again to the same path fails for the same reason and so yields the expected message;
    // other bytes will do, because the message names the path and the reason, not the contents.
    QCOMPARE(box->text(), savePlanFile(path, QByteArray("the same failure")));
    QVERIFY(box->text().startsWith(QStringLiteral("Не удалось сохранить план в файл")));
    QCOMPARE(BoardSnapshot::of(w), before);
    box->accept();
    // Waits until the box is destroyed and not just hidden, as findChild would still return a
    // hidden one.
    QTRY_VERIFY(!w.findChild<QMessageBox*>());

    // A legal third move, the smallest ring from C onto the larger one on B. It must be counted
    // and must appear in row 3 of the plan, which shows that the game goes on after the failure.
    press(w, "C->B");
    QCOMPARE(w.game().KOL(), 3);
    QCOMPARE(Board(w).cell(1, 3), QStringLiteral("C->B"));
}

QTEST_MAIN(TestPlanMenu)
#include "tst_planmenu.moc"
