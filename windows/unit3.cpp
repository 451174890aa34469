// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

#include "design.h"
#include "publisher.h"

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    // The form lays out the credit; who publishes the game is the build's to say.
    ui.Label3->setText(ui.Label3->text().arg(QString::fromUtf8(kPublisherAuthor),
        QString::fromUtf8(kPublisherEmail), QString::fromUtf8(kPublisherSite)));
    applyDesign(this);
}
