// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_unit2.h"

#include <QDialog>

// The legend window: a small tool window shown modally from the main menu.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    Ui::TForm2& form() { return ui; }

private:
    Ui::TForm2 ui;
};
