// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "ui_unit1.h"

#include <QMainWindow>
#include <QString>
#include <array>

class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TPlanMenu;
class TPlayback;

// The main window: the board, the plan and the commands of the game. It asks the rules (TGame)
// and draws their answers; the plan's menu (TPlanMenu) and the program's play of a plan
// (TPlayback) are parts of its own that it connects.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The game on the board, to read.
    const TGame& game() const { return G; }

    // The window's events, under the names of its controls.
    void FormActivate();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    // The completion check that ends every press of a move.
    void PROV();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Top (y) at which the next ring laid on each plate is drawn.
    qint32 A_TOP() const;
    qint32 B_TOP() const;
    qint32 C_TOP() const;

    // Cells of the plan table in its own numbering: row 0 is the header, rows 1 to kPlanRows
    // hold the moves; column 0 the row numbers, column 1 the move entries. Cells outside that
    // range are neither read nor written.
    void setPlanCell(int column, int row, const QString& text);
    // Makes the cell current and scrolls the table to it.
    void selectPlanCell(int column, int row);
    QLabel* ringPicture(int ring) const;

    TForm2* legendWindow();
    TForm3* aboutWindow();
    TForm4* checkWindow();
    TForm5* reviewWindow();

    void newGame(qint32 n);
    // Makes a move as its button does: the rules, the drawing, the completion check.
    TStep play(TGame::Move move);
    // Draws what a move or an undo did: the ring, taken where tops said before it, the plan's
    // entry and the message line.
    void showStep(const TStep& step, const std::array<qint32, 3>& tops);

    // The lesson's tools, from the plan's context menu. While the program plays a plan, the
    // move buttons, the undo and the menu's tools are disabled; Escape, «Заново» and every
    // command of the main menu stop it, leaving the game as it stands (or the new game chosen).
    void checkPlan(const QString& text);
    void runCheckedPlan();
    // Shows the shortest solution at the pace given, after asking whether a game in progress
    // may go.
    void showSolution(int pace);
    void startSolution(int pace);
    void showHint();
    // Shows what the plan on the board did on its way, as it stands now.
    void showReview();
    void stopRun();
    bool running() const;

    // The six move buttons and the undo button, in the order they are enabled and disabled.
    std::array<QPushButton*, 7> commands() const;
    void setCommandsEnabled(bool enabled);
    // Disables the commands, the focus going to the plan first if one of them has it, so that
    // Qt does not walk it off them one button at a time and a screen reader speaks the
    // message last.
    void lockCommands(const QString& message);
    void runFinished(const QString& message);
    bool commandHasFocus() const;
    // The message line, and what assistive technology reads of it. While the program plays, the
    // line keeps the play's first words until its end.
    void setMessage(const QString& text);
    // Names each plate picture for assistive technology by the rings it holds.
    void describePlates();

    Ui::TForm1 ui;
    TGame G;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TPlanMenu* PlanMenu;
    TPlayback* Playback;
};
