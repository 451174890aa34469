// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit2.h"

#include "design.h"

// A parent given here owns the window and deletes it with itself.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    applyDesign(this);
}
