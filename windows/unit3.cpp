// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

#include "design.h"

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    applyDesign(this);
}
