// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

// Every editable text box of the application, of every window made now or later (line edits,
// those inside spin boxes and file dialogs too, plain and rich text edits), takes text from
// outside only as plain text and only up to its capacity, whatever way it comes: Ctrl+V,
// Shift+Insert, a middle click, the box's context menu, a drop, an input method's commit or a
// key; a box of one line takes it on one line. A clipboard that offers nothing, or nothing but a
// picture, leaves the box as it was; a text longer than the room left is cut to what fits, and the
// guard says so. Qt's own insertion is never reached from a paste: Qt 6.4 dies in it on an empty
// clipboard, and lays out a huge unbroken paste for minutes.
//
// One guard watches the whole application; windows do nothing to get it. It is installed the
// first time a window of the program is built (applyDesign).
class TTextGuard : public QObject {
    Q_OBJECT

public:
    // What a box holds at most, in UTF-16 units as QString counts them, unless the box's
    // "textCapacity" property names another number: ten times what the larger information
    // window shows, small enough that even an unbroken paste is laid out at once (bench/paste).
    static constexpr int kCapacity = 10000;

    // The application's guard, installed on it when first asked for.
    static TTextGuard* instance();

    // The most a box may hold: its "textCapacity", else kCapacity; no more than a line edit's
    // own maximum length.
    static int capacity(const QWidget* box);

    // Puts text into box at its cursor as a paste would: plain, cut to the room left, with the
    // message when it is cut.
    void insert(QWidget* box, const QString& text);

    // The Paste command of a text box's standard context menu, once the menu has been shown:
    // found by what it does, not by its caption, which may or may not show the key.
    static QAction* pasteCommand(const QWidget* menu);

signals:
    // Something put into box was cut to fit; message says so, in Russian. The guard shows it as
    // the box's tool tip too, for windows that have no line of their own for it.
    void cut(QWidget* box, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TTextGuard(QObject* parent);

    // The name a Paste command of a box's context menu has, as Qt names a multi-line box's.
    static constexpr const char* kPasteName = "edit-paste";

    // One for each kind of event the guard looks at; each is given only events of its kind.
    bool filterKey(QObject* watched, QKeyEvent* key);
    bool filterInputMethod(QObject* watched, QInputMethodEvent* commit);
    bool filterMouseButton(QObject* watched, QMouseEvent* click);
    bool filterDrop(QObject* watched, QDropEvent* drop);

    // Pastes what the clipboard (or the selection) offers, as insert() does.
    void paste(QWidget* box, int mode);
    // Says that what came was cut, partly or whole.
    void tellCut(QWidget* box, bool partly);
    // Rewires the Paste command of a box's standard context menu to paste().
    void guardContextMenu(QMenu* menu);
};
