// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of any kind of text box: a line edit, a rich or a plain text edit.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

inline QString textOf(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* edit = qobject_cast<const QTextEdit*>(box))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        return edit->toPlainText();
    return QString();
}

inline void setTextOf(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(box))
        edit->setPlainText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->setPlainText(text);
}

// Whether the widget is a text box that may be typed into: not one that only shows a text.
inline bool isEditableBox(const QWidget* widget)
{
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    return false;
}
