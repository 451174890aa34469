// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers shared by the areas that play the game through its main window. The window is
// reached as a pupil and a screen reader reach it: its controls, under the names the window's
// design gives them (Button2, Label6, Image3, StringGrid1 …), are found in the accessibility
// tree and read through their accessible interfaces; buttons are clicked, menu commands chosen.
// The game itself is read through the window's read-only game().

#include "solver.h"
#include "unit1.h"
#include "unit4.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// Where a window shown at its designed place (its form's "designPos") stands on the screen the
// tests run on. Qt 6's offscreen screen is 1280x1024 (tests/CMakeLists.txt) and holds every
// window there. Qt 5's offscreen platform cannot be configured: its screen is 800x600, and a
// window that does not fit there is moved the least that brings it inside, as on any screen too
// small for it (design.h).
inline QPoint placeOnTestScreen([[maybe_unused]] const QWidget* window, const QPoint& designed)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QRect area = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    return { qMax(area.left(), qMin(designed.x(), area.right() + 1 - frame.width())),
        qMax(area.top(), qMin(designed.y(), area.bottom() + 1 - frame.height())) };
#else
    return designed;
#endif
}

// The control of a window whose object has this name, as the accessibility tree holds it; null
// when there is none.
inline QAccessibleInterface* findControl(QAccessibleInterface* part, const QString& name)
{
    if (!part)
        return nullptr;
    if (part->object() && part->object()->objectName() == name)
        return part;
    // A table's cells are no controls of the design.
    if (part->role() == QAccessible::Table)
        return nullptr;
    for (int i = 0; i < part->childCount(); ++i) {
        if (QAccessibleInterface* found = findControl(part->child(i), name))
            return found;
    }
    return nullptr;
}

// The picture of ring 1 to 6, as the window's design names them.
inline QString ringControl(int ring)
{
    const char* const names[] = { "Image10", "Image9", "Image8", "Image3", "Image2", "Image1" };
    return QString::fromLatin1(names[ring - 1]);
}

// The main window as a pupil sees it and a screen reader reads it.
class Board {
public:
    explicit Board(TForm1& window)
        : Window(window)
    {
    }

    QAccessibleInterface* control(const QString& name) const
    {
        // Qt keeps an object's interface as long as the object lives.
        QAccessibleInterface*& found = Found[name];
        if (!found)
            found = findControl(QAccessible::queryAccessibleInterface(&Window), name);
        if (!found)
            qFatal("the main window has no control %s", qPrintable(name));
        return found;
    }

    // The widget behind a control, to click.
    QWidget* widget(const QString& name) const
    {
        return qobject_cast<QWidget*>(control(name)->object());
    }

    // The message line: what it shows, empty when it shows nothing.
    QString message() const
    {
        const QString name = control(QStringLiteral("Label6"))->text(QAccessible::Name);
        return name == QStringLiteral("Сообщений нет") ? QString() : name;
    }

    bool enabled(const QString& name) const { return !control(name)->state().disabled; }
    // Qt 5 leaves the focus out of a table's state; its widget tells it.
    bool focused(const QString& name) const
    {
        return control(name)->state().focused || widget(name)->hasFocus();
    }
    bool shown(const QString& name) const { return !control(name)->state().invisible; }

    // Where a control is drawn in the window's client area, the area below the menu bar that
    // the design's positions are given in.
    QRect placeOf(const QString& name) const
    {
        return control(name)->rect().translated(-clientOrigin());
    }
    QPoint ringAt(int ring) const { return placeOf(ringControl(ring)).topLeft(); }

    // A cell of the plan in its own numbering: row 0 is the header, rows 1 to kPlanRows hold
    // the moves; column 0 the numbers, column 1 the moves as their entries ("A->C"), read back
    // from what a screen reader hears of them.
    QString cell(int column, int row) const
    {
        QAccessibleTableInterface* plan = table();
        if (row == 0)
            return plan->columnDescription(column);
        const QString heard = plan->cellAt(row - 1, column)->text(QAccessible::Name);
        if (column == 0)
            return heard;
        for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
            if (heard == TGame::spoken(TGame::Move(move)))
                return TGame::entry(TGame::Move(move));
        }
        return heard;
    }

    // The moves written in the plan, first to last.
    QStringList writtenPlan() const
    {
        QStringList plan;
        for (int row = 1; row <= kPlanRows; ++row) {
            if (!cell(1, row).isEmpty())
                plan << cell(1, row);
        }
        return plan;
    }

    // The plan's current cell as (column, row) in its own numbering.
    QPoint currentCell() const
    {
        const QList<QAccessibleInterface*> selected = table()->selectedCells();
        if (selected.size() != 1)
            return {};
        QAccessibleTableCellInterface* cell = selected.first()->tableCellInterface();
        return { cell->columnIndex(), cell->rowIndex() + 1 };
    }

    // Where a cell of the plan is drawn on the screen, in the plan's own numbering.
    QRect cellOnScreen(int column, int row) const
    {
        return table()->cellAt(row - 1, column)->rect();
    }

    // Whether the plan's row is in view, wholly.
    bool rowInView(int row) const
    {
        QAccessibleInterface* plan = control(QStringLiteral("StringGrid1"));
        const QRect cell = plan->tableInterface()->cellAt(row - 1, 1)->rect();
        return plan->rect().contains(cell);
    }

    // How many of the six move buttons and the undo button are enabled: 7 during a game, 0
    // once it is finished or while the program plays.
    int enabledMoveCommands() const
    {
        int enabled = 0;
        for (int button = 2; button <= 8; ++button)
            enabled += this->enabled(QStringLiteral("Button%1").arg(button));
        return enabled;
    }

private:
    QAccessibleTableInterface* table() const
    {
        return control(QStringLiteral("StringGrid1"))->tableInterface();
    }

    QPoint clientOrigin() const { return Window.centralWidget()->mapToGlobal(QPoint(0, 0)); }

    TForm1& Window;
    mutable QHash<QString, QAccessibleInterface*> Found;
};

// The move button whose caption reads entry ("A->C") without its spaces.
inline QString moveButton(const QString& entry)
{
    for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
        if (TGame::entry(TGame::Move(move)) == entry)
            return QStringLiteral("Button%1").arg(move + 2);
    }
    return {};
}

// A command of the main window's menu bar, found by its caption.
inline QAction* menuCommand(TForm1& w, const QString& caption)
{
    QList<QAction*> commands = w.menuBar()->actions();
    while (!commands.isEmpty()) {
        QAction* action = commands.takeFirst();
        if (action->text() == caption)
            return action;
        if (action->menu())
            commands += action->menu()->actions();
    }
    qFatal("no menu command «%s»", qPrintable(caption));
    return nullptr;
}

// Runs a script of presses on the window, as a pupil would make them: move entries
// ("A->C") click the move buttons, "undo" and "new" the two other buttons, "m3" … "m6"
// choose the ring count from the menu.
inline void press(TForm1& w, const QString& script)
{
    const Board board(w);
    const char* const ringCounts[] = { "3 кольца", "4 кольца", "5 колец", "6 колец" };
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        QString button;
        if (step == u"undo")
            button = QStringLiteral("Button8");
        else if (step == u"new")
            button = QStringLiteral("Button1");
        else if (step.size() == 2 && step[0] == u'm')
            menuCommand(w, QString::fromUtf8(ringCounts[step[1].digitValue() - 3]))->trigger();
        else {
            button = moveButton(step);
            QVERIFY2(!button.isEmpty(), qPrintable("unknown step " + step));
        }
        if (!button.isEmpty())
            QTest::mouseClick(board.widget(button), Qt::LeftButton);
    }
}

// Gives the activation back to the window a popup menu was opened from, as desktops do when the
// menu closes; Qt's offscreen platform activates the menu as it opens and nothing as it closes.
inline void giveBackActivation(QWidget* window)
{
    // The menu's activation, queued as it opened, comes first.
    QCoreApplication::processEvents();
    if (!window || QApplication::activeWindow() == window)
        return;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QApplication::setActiveWindow(window);
#else
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000))
        qWarning("the window was not activated again");
#endif
}

// The plan's context menu, opened as the Menu key opens it; null when none opens. Closed
// again, with closePlanMenu(), the window that was active is active again.
struct PlanMenu {
    QMenu* menu = nullptr;
    QWidget* active = nullptr;
};

inline PlanMenu openPlanMenu(TForm1& w)
{
    QWidget* plan = Board(w).widget(QStringLiteral("StringGrid1"));
    QContextMenuEvent request(
        QContextMenuEvent::Keyboard, QPoint(5, 5), plan->mapToGlobal(QPoint(5, 5)));
    PlanMenu opened { nullptr, QApplication::activeWindow() };
    QApplication::sendEvent(plan, &request);
    opened.menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return opened;
}

inline void closePlanMenu(const PlanMenu& opened)
{
    opened.menu->close();
    giveBackActivation(opened.active);
}

// The command of a menu with this caption (accelerator marks left out, "Скорость показа/Обычно"
// for a submenu's command); null when there is none.
inline QAction* commandIn(QMenu* menu, const QString& path)
{
    QAction* chosen = nullptr;
    for (const QString& caption : path.split(u'/')) {
        chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (QString(action->text()).remove(u'&').startsWith(caption))
                chosen = action;
        }
        if (!chosen)
            return nullptr;
        if (chosen->menu())
            menu = chosen->menu();
    }
    return chosen;
}

// Opens the plan's context menu and chooses the command (as commandIn names it). False when the
// menu does not offer the command enabled. The windows the commands open do not block: they
// are open when this returns.
inline bool choosePlanCommand(TForm1& w, const QString& path)
{
    const PlanMenu opened = openPlanMenu(w);
    if (!opened.menu)
        return false;
    QAction* chosen = commandIn(opened.menu, path);
    closePlanMenu(opened);
    if (!chosen || !chosen->isEnabled())
        return false;
    chosen->trigger();
    return true;
}

// Whether the plan's context menu offers the command, enabled.
inline bool planCommandEnabled(TForm1& w, const QString& caption)
{
    const PlanMenu opened = openPlanMenu(w);
    if (!opened.menu)
        return false;
    QAction* command = commandIn(opened.menu, caption);
    closePlanMenu(opened);
    return command && command->isEnabled();
}

// How many of the lesson's tools the plan's menu offers enabled: all 3 during a game, none while
// the program plays a plan.
inline int enabledPlanTools(TForm1& w)
{
    int enabled = 0;
    for (const char* tool : { "Проверить план", "Показать самое короткое решение", "Подсказка" })
        enabled += planCommandEnabled(w, QString::fromUtf8(tool));
    return enabled;
}

// Presses Tab until the control has the keyboard focus, as a pupil without a mouse reaches it;
// false if it never gets it.
inline bool tabTo(TForm1& w, const QString& name)
{
    QWidget* target = Board(w).widget(name);
    for (int presses = 0; presses < 12 && QApplication::focusWidget() != target; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Opens «Проверка плана» with the plan's menu command; null when it is not offered or the
// window does not show.
inline TForm4* openCheckWindow(TForm1& w)
{
    if (!choosePlanCommand(w, QStringLiteral("Проверить план")))
        return nullptr;
    TForm4* check = w.findChild<TForm4*>();
    return check && check->isVisible() ? check : nullptr;
}

// Everything a pupil can see of a game, and the state behind it, for comparing two moments.
struct BoardSnapshot {
    QString A, B, C;
    qint32 N, KOL, I;
    QStringList plan; // column 1 of rows 1 to kPlanRows
    QList<QPoint> rings; // ring 1 to 6
    QList<bool> ringsShown;
    QString message;
    QList<bool> buttonsEnabled; // Button1 to Button8
    QPoint selected; // the plan's current cell, (column, row)

    static BoardSnapshot of(TForm1& w)
    {
        const TGame& g = w.game();
        const Board board(w);
        BoardSnapshot s { g.A(), g.B(), g.C(), g.N(), g.KOL(), g.I(), {}, {}, {}, board.message(),
            {}, board.currentCell() };
        for (int row = 1; row <= kPlanRows; ++row)
            s.plan << board.cell(1, row);
        for (int ring = 1; ring <= 6; ++ring) {
            s.rings << board.ringAt(ring);
            s.ringsShown << board.shown(ringControl(ring));
        }
        for (int button = 1; button <= 8; ++button)
            s.buttonsEnabled << board.enabled(QStringLiteral("Button%1").arg(button));
        return s;
    }

    bool operator==(const BoardSnapshot& o) const
    {
        return A == o.A && B == o.B && C == o.C && N == o.N && KOL == o.KOL && I == o.I
            && plan == o.plan && rings == o.rings && ringsShown == o.ringsShown
            && message == o.message && buttonsEnabled == o.buttonsEnabled && selected == o.selected;
    }
};

inline char* toString(const BoardSnapshot& s)
{
    QStringList rings;
    for (int i = 0; i < 6; ++i)
        rings << QStringLiteral("%1@%2,%3%4")
                     .arg(i + 1)
                     .arg(s.rings[i].x())
                     .arg(s.rings[i].y())
                     .arg(s.ringsShown[i] ? "" : "(hidden)");
    QStringList plan;
    for (const QString& e : s.plan) {
        if (!e.isEmpty())
            plan << e;
    }
    return qstrdup(qPrintable(QStringLiteral("A=%1 B=%2 C=%3 N=%4 KOL=%5 I=%6 sel=%7,%8 "
                                             "msg='%9' plan=[%10] rings=[%11]")
                                  .arg(s.A, s.B, s.C)
                                  .arg(s.N)
                                  .arg(s.KOL)
                                  .arg(s.I)
                                  .arg(s.selected.x())
                                  .arg(s.selected.y())
                                  .arg(s.message, plan.join(u' '), rings.join(u' '))));
}
