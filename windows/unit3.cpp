// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit3.h"

#include "design.h"
#include "publisher.h"

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    ui.setupUi(this);
    // Both are kept before the first setCredit, which overwrites the label and may move the photo.
    creditHeading = ui.Label3->text();
    photoBesideCredit = ui.Image1->pos();
    // The form lays out the credit; who publishes the game is the build's to say.
    setCredit({ QString::fromUtf8(kPublisherAuthor), QString::fromUtf8(kPublisherEmail),
        QString::fromUtf8(kPublisherSite) });
    applyDesign(this);
}

void TForm3::setCredit(const QStringList& lines)
{
    QStringList credit;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            credit << line;
    }
    if (credit.isEmpty()) {
        ui.Label3->clear();
        ui.Label3->hide();
        const QRect text = ui.Memo1->geometry();
        // Centred on Memo1: with x 20 and width 300, a photo 100 wide goes to x 120.
        ui.Image1->move(text.x() + (text.width() - ui.Image1->width()) / 2, photoBesideCredit.y());
        return;
    }
    // The heading joins only after the emptiness test, which it would otherwise defeat.
    credit.prepend(creditHeading);
    ui.Label3->setText(credit.join(u'\n'));
    ui.Label3->show();
    // Brings the photo back if an earlier call centred it.
    ui.Image1->move(photoBesideCredit);
}
