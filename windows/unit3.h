// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_unit3.h"

#include <QDialog>
#include <QString>
#include <QStringList>

// The about window: a small tool window shown modally from the main menu.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    Ui::TForm3& form() { return ui; }

    // The credit beside the photo: the form's heading («Автор») over the lines given that are
    // not empty, one each. Without any, the label is hidden, since a heading over nothing
    // would promise a name, and the photo, which stands at the window's edge beside the
    // credit, moves onto the axis of the texts above and below it.
    void setCredit(const QStringList& lines);

private:
    Ui::TForm3 ui;
    QString creditHeading;
    QPoint photoBesideCredit;
};
