// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_unit5.h"

#include <QDialog>
#include <QStringList>

// «Разбор плана»: what the plan on the board did on its way, as text a pupil reads and a
// teacher copies into a message (select, Ctrl+C or the text's own menu). Shown over the game,
// which it leaves as it is.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

    Ui::TForm5& form() { return ui; }

    // Shows the review's sentences, a line each, in place of those shown before.
    void present(const QStringList& lines);

private:
    Ui::TForm5 ui;
};
