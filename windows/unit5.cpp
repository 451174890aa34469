// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit5.h"

#include "design.h"

#include <QStringList>

// A dialog as the check window is: it takes the keyboard focus as it opens, so that the text
// can be read line by line and copied at once.
TForm5::TForm5(QWidget* parent)
    : QDialog(parent)
{
    // Qt 5 gives dialogs on Windows a "?" button that would lead nowhere.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui.setupUi(this);
    applyDesign(this);
    connect(ui.Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm5::present(const QStringList& lines)
{
    // A move's entry is never broken after its arrow's hyphen: a word joiner, which the plan's
    // reader skips should the text be pasted there, holds it together.
    QString html;
    for (const QString& line : lines) {
        html += QStringLiteral("<p>")
            + QString(line)
                  .replace(QStringLiteral("->"), QStringLiteral("-\u2060>"))
                  .toHtmlEscaped()
            + QStringLiteral("</p>");
    }
    ui.Memo1->setHtml(html);
    ui.Memo1->setFocus(Qt::OtherFocusReason);
    open();
}
