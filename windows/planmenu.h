// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QTableWidget;
class QWidget;
struct TGame;

// The plan table's own commands: copying the plan and saving it to a file. They live on the
// table alone, in its context menu (right click, the Menu key, Shift+F10) and its Copy key, so
// the window's menus and layout stay as designed. They read the game and never change it.
class TPlanMenu : public QObject {
    Q_OBJECT

public:
    TPlanMenu(QTableWidget* table, const TGame& game, QWidget* window);

    QAction* copyAction() const { return Copy; }
    QAction* saveAction() const { return Save; }
    // The context menu, made on its first opening.
    QMenu* menu() const { return Menu; }

    // Puts the plan on the clipboard; with no move written, leaves the clipboard alone.
    void copyPlan();
    // Asks where to save in a file dialog that does not block the game.
    void askWhereToSave();
    // Saves the plan to path; on failure shows why in a message box that does not block.
    void savePlanTo(const QString& path);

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
    QMenu* Menu = nullptr;
};
