// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers shared by the areas that play the game through its main window.

#include "solver.h"
#include "unit1.h"

#include <QScreen>
#include <QStringList>
#include <QTest>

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

// The move button whose caption reads entry ("A->C") without its spaces.
inline QPushButton* moveButton(TForm1& w, const QString& entry)
{
    Ui::TForm1& ui = w.form();
    for (QPushButton* b :
        { ui.Button2, ui.Button3, ui.Button4, ui.Button5, ui.Button6, ui.Button7 }) {
        if (QString(b->text()).remove(u' ') == entry)
            return b;
    }
    return nullptr;
}

// Runs a script of presses on the window, as a pupil would make them: move entries
// ("A->C") press the move buttons, "undo" and "new" the two other buttons, "m3" … "m6"
// choose the ring count from the menu.
inline void press(TForm1& w, const QString& script)
{
    Ui::TForm1& ui = w.form();
    QAction* const menu[] = { ui.MenuItem2, ui.MenuItem3, ui.MenuItem4, ui.MenuItem5 };
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        QPushButton* button = nullptr;
        if (step == u"undo")
            button = ui.Button8;
        else if (step == u"new")
            button = ui.Button1;
        else if (step.size() == 2 && step[0] == u'm')
            menu[step[1].digitValue() - 3]->trigger();
        else {
            button = moveButton(w, step);
            QVERIFY2(button, qPrintable("unknown step " + step));
        }
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

// The moves written in the plan, first to last.
inline QStringList writtenPlan(TForm1& w)
{
    QStringList plan;
    for (int row = 1; row <= kPlanRows; ++row) {
        if (!w.planCell(1, row).isEmpty())
            plan << w.planCell(1, row);
    }
    return plan;
}

// How many of the six move buttons and the undo button are enabled: 7 during a game, 0
// once it is finished or while the program plays.
inline int enabledMoveCommands(TForm1& w)
{
    const Ui::TForm1& ui = w.form();
    int enabled = 0;
    for (QPushButton* b :
        { ui.Button2, ui.Button3, ui.Button4, ui.Button5, ui.Button6, ui.Button7, ui.Button8 })
        enabled += b->isEnabled();
    return enabled;
}

// Everything a pupil can see of a game, and the state behind it, for comparing two moments.
struct BoardSnapshot {
    QString A, B, C;
    qint32 N, KOL, I;
    bool T;
    QStringList plan; // column 1 of rows 1 to kPlanRows
    QList<QRect> rings; // ring 1 to 6
    QList<bool> ringsShown;
    QString message;
    QList<bool> buttonsEnabled; // Button1 to Button8
    int selectedRow, selectedColumn; // in the plan's own numbering

    static BoardSnapshot of(TForm1& w)
    {
        const TGame& g = w.game();
        BoardSnapshot s { g.A, g.B, g.C, g.N, g.KOL, g.I, g.T, {}, {}, {}, w.form().Label6->text(),
            {}, w.form().StringGrid1->currentRow() + 1, w.form().StringGrid1->currentColumn() };
        for (int row = 1; row <= kPlanRows; ++row)
            s.plan << w.planCell(1, row);
        for (int ring = 1; ring <= 6; ++ring) {
            s.rings << w.ringPicture(ring)->geometry();
            s.ringsShown << !w.ringPicture(ring)->isHidden();
        }
        Ui::TForm1& ui = w.form();
        for (QPushButton* b : { ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
                 ui.Button6, ui.Button7, ui.Button8 })
            s.buttonsEnabled << b->isEnabled();
        return s;
    }

    bool operator==(const BoardSnapshot& o) const
    {
        return A == o.A && B == o.B && C == o.C && N == o.N && KOL == o.KOL && I == o.I && T == o.T
            && plan == o.plan && rings == o.rings && ringsShown == o.ringsShown
            && message == o.message && buttonsEnabled == o.buttonsEnabled
            && selectedRow == o.selectedRow && selectedColumn == o.selectedColumn;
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
    return qstrdup(qPrintable(QStringLiteral("A=%1 B=%2 C=%3 N=%4 KOL=%5 I=%6 T=%7 sel=%8,%9 "
                                             "msg='%10' plan=[%11] rings=[%12]")
                                  .arg(s.A, s.B, s.C)
                                  .arg(s.N)
                                  .arg(s.KOL)
                                  .arg(s.I)
                                  .arg(s.T)
                                  .arg(s.selectedColumn)
                                  .arg(s.selectedRow)
                                  .arg(s.message, plan.join(u' '), rings.join(u' '))));
}
