#include "unit3.h"

#include "design.h"

#include <QShowEvent>

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    applyDesign(this);
}

void TForm3::showEvent(QShowEvent* event)
{
    prepareToShow(this);
    QDialog::showEvent(event);
}
