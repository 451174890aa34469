// SPDX-License-Identifier: GPL-3.0-or-later
#include "textguard.h"

#include "qtcompat.h"
#include "words.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolTip>

namespace {

// The viewport of a multi-line box, which takes its mouse, drop and context-menu events.
QWidget* viewportOf(QWidget* box)
{
    if (auto* edit = qobject_cast<QTextEdit*>(box))
        return edit->viewport();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        return edit->viewport();
    return nullptr;
}

bool isBox(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object)
        || qobject_cast<const QPlainTextEdit*>(object);
}

// The text box an event sent to object is for: the box itself, the viewport of a multi-line
// one, or the line edit of a spin box or combo box, which hand their keys on to it.
QWidget* boxOf(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (isBox(widget))
        return widget;
    QWidget* parent = widget->parentWidget();
    if (parent && isBox(parent) && viewportOf(parent) == widget)
        return parent;
    if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget))
        return widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool editable(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return !line->isReadOnly() && line->isEnabled();
    if (auto* edit = qobject_cast<const QTextEdit*>(box))
        return !edit->isReadOnly() && edit->isEnabled();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        return !edit->isReadOnly() && edit->isEnabled();
    return false;
}

// The text cursor of a multi-line box; a null cursor for a line edit.
QTextCursor textCursorOf(const QWidget* box)
{
    if (auto* edit = qobject_cast<const QTextEdit*>(box))
        return edit->textCursor();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        return edit->textCursor();
    return {};
}

qsizetype held(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text().size();
    const QTextCursor cursor = textCursorOf(box);
    // characterCount() includes the separator after the last paragraph.
    return cursor.isNull() ? 0 : cursor.document()->characterCount() - 1;
}

qsizetype selected(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->selectionLength();
    const QTextCursor cursor = textCursorOf(box);
    return cursor.selectionEnd() - cursor.selectionStart();
}

// Characters that may still be inserted at the cursor, its selection being replaced.
qsizetype room(const QWidget* box)
{
    return qMax<qsizetype>(0, TTextGuard::capacity(box) - held(box) + selected(box));
}

// How much of text fits in room characters: a character beyond 16 bits, two UTF-16 units, is
// kept whole or not at all.
qsizetype fitting(const QString& text, qsizetype room)
{
    qsizetype fits = qBound<qsizetype>(0, room, text.size());
    if (fits > 0 && fits < text.size() && text.at(fits).isLowSurrogate())
        --fits;
    return fits;
}

// Whether a key puts its text into a box. Qt's text input takes any text but Ctrl and
// Ctrl+Shift keys, which are commands; yet it takes format characters (U+200D and the like)
// even with those, as some keyboards type them so. Tab and Return insert, other control
// characters (Backspace, Escape) do not. Whatever else Qt may leave out, such as a code point
// with no character, is counted too: refusing it in a full box loses nothing.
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

// Characters an input method's commit takes out of the text besides the selection. Qt's text
// controls take the range from the cursor once the selection is gone. A range that leaves the
// text is credited with nothing, where Qt may still take some of it: the cap holds.
qsizetype replacedBy(const QWidget* box, const QInputMethodEvent* event)
{
    const qsizetype text = held(box) - selected(box);
    qsizetype cursor = 0;
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        cursor = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    else
        cursor = textCursorOf(box).selectionStart();
    const qsizetype from = cursor + event->replacementStart();
    const qsizetype length = event->replacementLength();
    return from >= 0 && length >= 0 && from + length <= text ? length : 0;
}

// Puts the cursor where a point of the box's own widget (the viewport for a multi-line box)
// lies, as a middle click or a drop there does.
void placeCursor(QWidget* box, const QPoint& at)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setCursorPosition(line->cursorPositionAt(at));
    else if (auto* edit = qobject_cast<QTextEdit*>(box))
        edit->setTextCursor(edit->cursorForPosition(at));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->setTextCursor(edit->cursorForPosition(at));
}

QString offeredText(const QMimeData* data)
{
    return data && data->hasText() ? data->text() : QString();
}

// The text as the box is to take it: a box of one line, such as a file name's, takes no line
// breaks, tabs or other control characters, which no system accepts in a name and no pupil
// means there; each run of them becomes one space.
QString forBox(const QWidget* box, const QString& text)
{
    if (!qobject_cast<const QLineEdit*>(box))
        return text;
    QString line;
    line.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        const bool control = c.category() == QChar::Other_Control;
        if (!control)
            line += c;
        else if (!inRun)
            line += u' ';
        inRun = control;
    }
    return line;
}

} // namespace

TTextGuard::TTextGuard(QObject* parent)
    : QObject(parent)
{
}

TTextGuard* TTextGuard::instance()
{
    static QPointer<TTextGuard> guard;
    if (!guard) {
        guard = new TTextGuard(qApp);
        qApp->installEventFilter(guard);
    }
    return guard;
}

QAction* TTextGuard::pasteCommand(const QWidget* menu)
{
    // The command of a multi-line box's menu is named by Qt, and this guard names a line edit's
    // once it has found it (guardContextMenu).
    return menu->findChild<QAction*>(QString::fromLatin1(kPasteName));
}

int TTextGuard::capacity(const QWidget* box)
{
    const QVariant own = box->property("textCapacity");
    int most = own.isValid() ? own.toInt() : kCapacity;
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        most = qMin(most, line->maxLength());
    return most;
}

// Each kind of event goes to the code written for it, and to nothing else: a cast meets only the
// events of the types it is for.
bool TTextGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return filterInputMethod(watched, static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return filterMouseButton(watched, static_cast<QMouseEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return filterDrop(watched, static_cast<QDropEvent*>(event));
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched))
            guardContextMenu(menu);
        return false;
    default:
        return false;
    }
}

bool TTextGuard::filterKey(QObject* watched, QKeyEvent* key)
{
    QWidget* box = boxOf(watched);
    if (!box)
        return false;
    if (key->matches(QKeySequence::Paste)) {
        if (editable(box))
            paste(box, QClipboard::Clipboard);
        return true;
    }
    if (insertsText(key) && editable(box) && room(box) < key->text().size()) {
        key->accept();
        return true;
    }
    return false;
}

bool TTextGuard::filterInputMethod(QObject* watched, QInputMethodEvent* commit)
{
    QWidget* box = boxOf(watched);
    if (!box || !editable(box))
        return false;
    const QString committed = commit->commitString();
    QString kept = forBox(box, committed);
    const qsizetype fits = fitting(kept, room(box) + replacedBy(box, commit));
    if (fits < kept.size() || kept != committed) {
        commit->setCommitString(
            kept.left(fits), commit->replacementStart(), commit->replacementLength());
        if (fits < kept.size())
            tellCut(box, fits > 0);
    }
    return false;
}

// The primary selection, pasted with the middle button where the system has one: taken here as
// the button is let go, where Qt would take it. The other buttons are Qt's.
bool TTextGuard::filterMouseButton(QObject* watched, QMouseEvent* click)
{
    if (click->button() != Qt::MiddleButton)
        return false;
    QWidget* box = boxOf(watched);
    if (!box || !editable(box) || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    if (click->type() == QEvent::MouseButtonRelease) {
        placeCursor(box, click->pos());
        paste(box, QClipboard::Selection);
    }
    return true;
}

bool TTextGuard::filterDrop(QObject* watched, QDropEvent* drop)
{
    QWidget* box = boxOf(watched);
    if (!box)
        return false;
    const QString text = offeredText(drop->mimeData());
    // A box moving its own text keeps its length: that is Qt's to do.
    const QWidget* source = qobject_cast<QWidget*>(drop->source());
    if ((source == box || source == viewportOf(box)) && drop->dropAction() == Qt::MoveAction)
        return false;
    if (!editable(box) || text.isEmpty()) {
        drop->ignore();
        return true;
    }
    if (drop->type() != QEvent::Drop)
        return false;
    placeCursor(box, dropPosition(drop));
    insert(box, text);
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

void TTextGuard::paste(QWidget* box, int mode)
{
    insert(box, offeredText(QGuiApplication::clipboard()->mimeData(QClipboard::Mode(mode))));
}

void TTextGuard::insert(QWidget* box, const QString& given)
{
    const QString text = forBox(box, given);
    if (text.isEmpty())
        return;
    const qsizetype fits = fitting(text, room(box));
    const QString kept = text.left(fits);
    if (!kept.isEmpty()) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->insert(kept);
        } else if (auto* edit = qobject_cast<QTextEdit*>(box)) {
            edit->insertPlainText(kept);
            edit->ensureCursorVisible();
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
            edit->insertPlainText(kept);
            edit->ensureCursorVisible();
        }
    }
    if (fits < text.size())
        tellCut(box, fits > 0);
}

void TTextGuard::tellCut(QWidget* box, bool partly)
{
    const QString most = counted(capacity(box), TNoun::Character);
    const QString message = partly
        ? QStringLiteral("Здесь помещается не больше %1: вставлено только начало текста.").arg(most)
        : QStringLiteral("Здесь помещается не больше %1: текст не вставлен.").arg(most);
    if (box->isVisible())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
    emit cut(box, message);
}

void TTextGuard::guardContextMenu(QMenu* menu)
{
    QWidget* box = boxOf(menu->parentWidget());
    if (!box)
        return;
    QAction* pasteAction = pasteCommand(menu);
    if (!pasteAction) {
        // A line edit's menu names no command: its Paste is the one that runs the box's paste(),
        // whatever its caption says and whether or not it shows the key. Taken away from it
        // here, as every Paste's connection is below.
        auto* line = qobject_cast<QLineEdit*>(box);
        for (QAction* action : menu->actions()) {
            if (!line || action->property("guarded").toBool())
                break;
            const bool byName
                = QObject::disconnect(action, SIGNAL(triggered()), line, SLOT(paste()));
            const bool byPointer
                = QObject::disconnect(action, &QAction::triggered, line, &QLineEdit::paste);
            if (byName || byPointer) {
                action->setObjectName(QString::fromLatin1(kPasteName));
                pasteAction = action;
                break;
            }
        }
    }
    if (!pasteAction || pasteAction->property("guarded").toBool())
        return;
    pasteAction->setProperty("guarded", true);
    disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
    QPointer<QWidget> target(box);
    connect(pasteAction, &QAction::triggered, this, [this, target] {
        if (target && editable(target))
            paste(target, QClipboard::Clipboard);
    });
    pasteAction->setEnabled(
        editable(box) && !offeredText(QGuiApplication::clipboard()->mimeData()).isEmpty());
}
