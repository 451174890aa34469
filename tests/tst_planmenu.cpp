// SPDX-License-Identifier: GPL-3.0-or-later
// The plan leaves the window: its Copy key, its context menu and saving it to a file.

#include "board.h"
#include "plan.h"
#include "planmenu.h"

#include <QAccessible>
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

const QString kUntouched = QStringLiteral("what the pupil copied before");

QTableWidget* plan(TForm1& w) { return w.form().StringGrid1; }

// The centre of a move cell, in the viewport's coordinates.
QPoint cellCentre(TForm1& w, int row)
{
    return plan(w)->visualItemRect(plan(w)->item(row - 1, 1)).center();
}

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

} // namespace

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

void TestPlanMenu::init() { QGuiApplication::clipboard()->setText(kUntouched); }

void TestPlanMenu::copyKey()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C A->B undo C->B A->B");
    plan(w)->setFocus();
    const BoardSnapshot before = BoardSnapshot::of(w);
    const QList<QKeySequence> copyKeys = QKeySequence::keyBindings(QKeySequence::Copy);
    QVERIFY(copyKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_C)));
    for (const QKeySequence& key : copyKeys) {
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
    press(w, "A->C undo");
    plan(w)->setFocus();
    QTest::keyClick(plan(w), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
    w.planMenu()->copyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
}

void TestPlanMenu::copyNeedsThePlanFocused()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C");
    w.form().Button2->setFocus();
    QTest::keyClick(w.form().Button2, Qt::Key_C, Qt::ControlModifier);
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
    plan(w)->setFocus();
    const BoardSnapshot before = BoardSnapshot::of(w);
    QWidget* viewport = plan(w)->viewport();
    if (how == u"mouse") {
        const QPoint inWindow = viewport->mapTo(&w, cellCentre(w, 3));
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, inWindow);
    } else if (how == u"menu key") {
        // What the window receives from the system for the Menu key.
        const QPoint at = plan(w)->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, plan(w)->mapToGlobal(at));
        QApplication::sendEvent(plan(w), &request);
    } else {
        QTest::keyClick(plan(w), Qt::Key_F10, Qt::ShiftModifier);
    }

    QMenu* menu = w.planMenu()->menu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(accessibleName(menu), QStringLiteral("Действия с планом"));
    // The plan's own commands, then the lesson's tools.
    const QStringList names = { "Копировать план", "Сохранить план…", "", "Проверить план…",
        "Показать самое короткое решение", "Подсказка" };
    QCOMPARE(menu->actions().size(), names.size());
    QVERIFY(menu->actions()[2]->isSeparator());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(iface->childCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(iface->child(i)->text(QAccessible::Name), names[i]);
    if (atCell) {
        const QRect cell(
            viewport->mapToGlobal(plan(w)->visualItemRect(plan(w)->currentItem()).topLeft()),
            plan(w)->visualItemRect(plan(w)->currentItem()).size());
        // At the cell; where the screen ends below it, moved up just enough to fit.
        const QRect opened = menu->geometry();
        const QRect screen = menu->screen()->availableGeometry();
        QVERIFY2(cell.contains(opened.topLeft())
                || (opened.bottom() == screen.bottom()
                    && cell.contains(QPoint(opened.left(), cell.center().y()))
                    && opened.contains(cell.center())),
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
    QList<QAction*> actions = w.menuBar()->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (QMenu* sub = actions[i]->menu())
            actions += sub->actions();
        QVERIFY2(actions[i]->shortcuts().isEmpty(), qPrintable(actions[i]->text()));
        const TPlanMenu* plan = w.planMenu();
        for (const QAction* own : { plan->copyAction(), plan->saveAction(), plan->checkAction(),
                 plan->solutionAction(), plan->hintAction() })
            QVERIFY(actions[i] != own);
    }
}

void TestPlanMenu::saveThroughTheDialog()
{
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "m4 A->B A->C B->C");
    const BoardSnapshot before = BoardSnapshot::of(w);
    w.planMenu()->saveAction()->trigger();

    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.findChild<QFileDialog*>("PlanFileDialog")) && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить план"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(planFolder()).canonicalPath());
    const QString proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^План — 4 кольца — \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d\\.txt$"))
                 .match(proposed)
                 .hasMatch(),
        qPrintable(proposed));

    QTemporaryDir dir;
    const QString path = dir.filePath(proposed);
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
    // A folder that is not there fails on every system, for root as for a pupil.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/plan.txt"));
    w.planMenu()->savePlanTo(path);

    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = w.findChild<QMessageBox*>("PlanSaveError")) && box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->text(), savePlanFile(path, QByteArray("the same failure")));
    QVERIFY(box->text().startsWith(QStringLiteral("Не удалось сохранить план в файл")));
    QCOMPARE(BoardSnapshot::of(w), before);
    box->accept();
    QTRY_VERIFY(!w.findChild<QMessageBox*>());

    press(w, "C->B");
    QCOMPARE(w.game().KOL, 3);
    QCOMPARE(w.planCell(1, 3), QStringLiteral("C->B"));
}

QTEST_MAIN(TestPlanMenu)
#include "tst_planmenu.moc"
