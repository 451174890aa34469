// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_unit3.h"

#include <QDialog>

// The about window: a small tool window shown modally from the main menu.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    Ui::TForm3& form() { return ui; }

private:
    Ui::TForm3 ui;
};
