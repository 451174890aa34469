// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPoint>

class QAction;
class QActionGroup;
class QMenu;
class QTableWidget;
class QWidget;
class TGame;

// A file dialog for plans, gone once closed, that leaves no settings of its own behind. Shown with
// open(), it waits for the user without holding up the game.
QFileDialog* newPlanFileDialog(
    QWidget* parent, const QString& title, const QString& path, QFileDialog::AcceptMode mode);

// The plan table's own commands: copying the plan and saving it to a file, then the lesson's
// tools: checking a written plan, showing the shortest solution and the hint. They live on the
// table alone, in its context menu (right click, the Menu key, Shift+F10) and its Copy and
// Paste keys, so the window's menus and layout stay as designed. Copying and saving read the
// game; the tools are the window's to carry out.
class TPlanMenu : public QObject {
    Q_OBJECT

public:
    TPlanMenu(QTableWidget* table, const TGame& game, QWidget* window);

    QAction* copyAction() const { return Copy; }
    QAction* saveAction() const { return Save; }
    QAction* checkAction() const { return Check; }
    QAction* solutionAction() const { return Solution; }
    QAction* hintAction() const { return Hint; }
    QAction* reviewAction() const { return Review; }
    // Milliseconds between the moves of the shortest solution shown, as chosen in «Скорость
    // показа»: «обычно» until another is chosen.
    int solutionPace() const;
    // The context menu, made on its first opening.
    QMenu* menu() const { return Menu; }

    // Puts the plan on the clipboard; with no move written, leaves the clipboard alone.
    void copyPlan();
    // Asks where to save in a file dialog that does not block the game.
    void askWhereToSave();
    // Saves the plan to path; on failure shows why in a message box that does not block.
    void savePlanTo(const QString& path);
    // The tools, which change the game or would start a second run while the program plays.
    void setToolsEnabled(bool enabled);

signals:
    // A plan is to be checked: from the Paste key with the clipboard's text, from the menu with
    // none, which leaves the text written before.
    void checkWanted(const QString& text);
    // The shortest solution is to be shown, at the pace chosen.
    void solutionWanted(int pace);
    void hintWanted();
    void reviewWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& global);
    // Where a menu opened from the keyboard appears: on the current cell.
    QPoint keyboardMenuPoint() const;

    QTableWidget* Table;
    const TGame& Game;
    QWidget* Window;
    QAction* Copy;
    QAction* Save;
    QAction* Check;
    QAction* Solution;
    QAction* Hint;
    QAction* Review;
    QMenu* Paces;
    bool ToolsEnabled = true;
    QMenu* Menu = nullptr;
};
