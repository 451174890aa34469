// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "ui_unit4.h"

#include <QDialog>
#include <QList>

// The window that checks a plan written by a pupil: the ring count, the moves typed, pasted or
// taken from a file, and the pace at which the program is to carry them out. «Выполнить»
// reads the moves and, when they all read, closes the window accepted; otherwise it says
// where the text stops being a plan and selects that part.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    Ui::TForm4& form() { return ui; }

    // Shows the window over the game without stopping it, at the pace chosen last. A text, when
    // there is one, takes the place of the moves written before, with the ring count it names
    // or else the one given; without one, the moves written before stay with their ring count,
    // and an empty window takes the one given.
    void ask(qint32 rings, const QString& text);

    // What «Выполнить» accepted.
    const QList<TGame::Move>& moves() const { return Moves; }
    qint32 rings() const { return ui.RingsBox->value(); }
    int pace() const;

    void runPlan();
    // Asks for a file in a dialog that does not block the game.
    void askForFile();
    // Takes the moves from a file; on failure says why.
    void openFile(const QString& path);

private:
    // Puts a text in the box; a saved plan brings its ring count too.
    void fill(const QString& text);
    void setError(const QString& message);

    Ui::TForm4 ui;
    QList<TGame::Move> Moves;
};
