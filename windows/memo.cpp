// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// How much of text fits in room characters: a character beyond 16 bits, two UTF-16 units, is
// kept whole or not at all.
qsizetype fitting(const QString& text, qsizetype room)
{
    qsizetype fits = qBound<qsizetype>(0, room, text.size());
    if (fits > 0 && fits < text.size() && text.at(fits).isLowSurrogate())
        --fits;
    return fits;
}

// Whether a key puts its text into the box. Qt's text input takes any text but Ctrl and
// Ctrl+Shift keys, which are commands such as Ctrl+V whose paste is cut to fit; yet it takes
// format characters (U+200D and the like) even with those, as some keyboards type them so.
// Tab and Return insert, other control characters (Backspace, Escape) do not. Whatever else
// Qt may leave out, such as a code point with no character, is counted too: refusing it in a
// full box loses nothing.
bool insertsText(const QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const QChar first = typed.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.category() != QChar::Other_Control || first == u'\t' || first == u'\r';
}

} // namespace

TMemo::TMemo(QWidget* parent)
    : QTextEdit(parent)
{
}

qsizetype TMemo::room() const
{
    const QTextCursor cursor = textCursor();
    return kCapacity - held() + (cursor.selectionEnd() - cursor.selectionStart());
}

qsizetype TMemo::held() const
{
    // characterCount() includes the separator after the last paragraph.
    return document()->characterCount() - 1;
}

qsizetype TMemo::replacedBy(const QInputMethodEvent* event) const
{
    // Qt's text control takes the range from the cursor once the selection is gone. A range that
    // leaves the text is credited with nothing, where Qt may still take some of it: the cap holds.
    const QTextCursor cursor = textCursor();
    const qsizetype text = held() - (cursor.selectionEnd() - cursor.selectionStart());
    const qsizetype from = cursor.selectionStart() + event->replacementStart();
    const qsizetype length = event->replacementLength();
    return from >= 0 && length >= 0 && from + length <= text ? length : 0;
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
    const qsizetype fits = fitting(text, room());
    if (fits <= 0)
        return;
    insertPlainText(text.left(fits));
    ensureCursorVisible();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (insertsText(event) && !isReadOnly() && room() < event->text().size()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const qsizetype fits = fitting(committed, room() + replacedBy(event));
    if (isReadOnly() || fits == committed.size())
        return QTextEdit::inputMethodEvent(event);
    // What the input method is still composing stays as it is.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(
        committed.left(fits), event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
}
