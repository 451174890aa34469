// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include <QKeyEvent>
#include <QMimeData>

TMemo::TMemo(QWidget* parent)
    : QTextEdit(parent)
{
}

qsizetype TMemo::room() const
{
    const QTextCursor cursor = textCursor();
    // characterCount() includes the separator after the last paragraph.
    const qsizetype held = document()->characterCount() - 1;
    return kCapacity - held + (cursor.selectionEnd() - cursor.selectionStart());
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && source && source->hasText() && !source->text().isEmpty();
}

// Never handed on to QTextEdit's own insertion: Qt 6.4 looks at the first of the offered
// formats without checking that there is one, and dies on an empty clipboard.
void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    qsizetype fits = qMin<qsizetype>(text.size(), room());
    // A character outside the Basic Multilingual Plane is kept whole or not at all.
    if (fits > 0 && fits < text.size() && text.at(fits).isLowSurrogate())
        --fits;
    if (fits <= 0)
        return;
    insertPlainText(text.left(fits));
    ensureCursorVisible();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // As Qt's text input tells them apart: with Ctrl, Shift or not, a key is a command such as
    // Ctrl+V, whose paste is cut to fit, not text.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool command = modifiers == Qt::ControlModifier
        || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const QString typed = event->text();
    const bool inserts = !command && !typed.isEmpty()
        && (typed.front().isPrint() || typed.front() == u'\r' || typed.front() == u'\t');
    if (inserts && !isReadOnly() && room() < typed.size()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
