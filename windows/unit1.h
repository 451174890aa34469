// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "lesson.h"
#include "ui_unit1.h"

#include <QMainWindow>
#include <QString>
#include <array>

class QShortcut;
class QTimer;
class TForm2;
class TForm3;
class TForm4;
class TPlanMenu;

// The main window: the board, the plan and the commands of the game.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    const TGame& game() const { return G; }
    Ui::TForm1& form() { return ui; }
    // The legend and about windows, built when first wanted: until their menu commands show
    // them, they would only slow the start.
    TForm2* legendWindow();
    TForm3* aboutWindow();
    TForm4* checkWindow();
    TPlanMenu* planMenu() const { return PlanMenu; }

    // Cells of the plan table in its own numbering: row 0 is the header, rows 1 to
    // kPlanRows hold the moves; column 0 the row numbers, column 1 the move entries.
    // Cells outside that range are neither read nor written.
    QString planCell(int column, int row) const;
    void setPlanCell(int column, int row, const QString& text);
    // Makes the cell current and scrolls the table to it.
    void selectPlanCell(int column, int row);

    QLabel* ringPicture(int ring) const;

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
    void PROV();

    // The lesson's tools, from the plan's context menu. While the program plays a plan, the
    // move buttons, the undo and the menu's tools are disabled; Escape, «Заново» and every
    // command of the main menu stop it, leaving the game as it stands (or the new game chosen).

    // Opens the check window; a text, when there is one, replaces the moves written there.
    void checkPlan(const QString& text);
    // Starts a new game with the check window's ring count and plays its plan.
    void runCheckedPlan();
    void showSolution();
    // Names the first move of a shortest way to finish and gives its button the focus.
    void showHint();
    // Stops the program's play, if it plays, saying so.
    void stopRun();
    bool running() const { return Run.active(); }
    // Milliseconds between the moves of the program's play; 0 plays them all at once.
    int pace() const { return Pace; }
    void setPace(int milliseconds) { Pace = milliseconds; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void newGame(qint32 n);
    TStep moveRing(int moveIndex);
    // Draws what a move or an undo did: the ring, the plan's entry and the message line.
    void showStep(const TStep& step);
    // The six move buttons and the undo button, in the order they are enabled and disabled.
    std::array<QPushButton*, 7> commands() const;
    void setCommandsEnabled(bool enabled);
    // Disables the commands, the focus going to the plan first if one of them has it, so that
    // Qt does not walk it off them one button at a time and a screen reader speaks the
    // message last.
    void lockCommands(const QString& message);
    // A new game of n rings, played by the program move by move at the pace chosen.
    void startRun(qint32 n, const QList<TGame::Move>& moves, TPlanRun::Kind kind);
    void playNextMove();
    // Ends the program's play: silently before a new game, or with the message it ends with.
    void dropRun();
    void finishRun(const QString& message);
    // Whether one of the move buttons or the undo button has the keyboard focus.
    bool commandHasFocus() const;
    // The message line, and what assistive technology reads of it.
    void setMessage(const QString& text);
    // Names each plate picture for assistive technology by the rings it holds.
    void describePlates();

    Ui::TForm1 ui;
    TGame G;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TPlanMenu* PlanMenu = nullptr;
    TPlanRun Run;
    int Pace;
    QTimer* RunTimer;
    QShortcut* StopKey;
};
