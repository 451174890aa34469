#include "unit2.h"

#include "design.h"

#include <QShowEvent>

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    applyDesign(this);
}

void TForm2::showEvent(QShowEvent* event)
{
    prepareToShow(this);
    QDialog::showEvent(event);
}
