// SPDX-License-Identifier: GPL-3.0-or-later
#include "xinput.h"

#include <QCoreApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// Injects pointer, button and key events through XTest on a connection of its own, and lets the
// receiving process tell how far it has read. XInput's calls queue requests and flush them; mark()
// sends a client message down the same connection, so it stays behind the input. XMarks filters
// the receiver's native events for that message and keeps the highest serial. Both sides intern
// the name below, which gives them the same atom. The input and mark calls need connected() to be
// true first.
const char* const kMarkAtom = "_HANOI_TEST_MARK";

} // namespace

struct XInput::Connection {
    Display* display = nullptr;
    bool xtest = false;
    unsigned long markAtom = 0;
    // A key with no symbol of its own, for the characters the keyboard does not give.
    KeyCode spare = 0;
};

XInput::XInput()
    : X(new Connection)
{
    X->display = XOpenDisplay(nullptr);
    if (!X->display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    X->xtest = XTestQueryExtension(X->display, &event, &error, &major, &minor);
    X->markAtom = XInternAtom(X->display, kMarkAtom, False);
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(X->display, &first, &last);
    KeySym* map = XGetKeyboardMapping(X->display, KeyCode(first), last - first + 1, &perKey);
    // The map is flat, perKey keysyms to a keycode: with first 8 and perKey 7, keycode 10 has
    // entries 14 to 20. The search takes the highest keycode whose entries are all NoSymbol; spare
    // stays 0 if there is none.
    for (int code = last; code >= first && !X->spare; --code) {
        bool empty = true;
        for (int i = 0; i < perKey; ++i)
            empty = empty && map[(code - first) * perKey + i] == NoSymbol;
        if (empty)
            X->spare = KeyCode(code);
    }
    XFree(map);
}

XInput::~XInput()
{
    if (X->display)
        XCloseDisplay(X->display);
}

bool XInput::connected() const { return X->display && X->xtest; }

void XInput::moveTo(const QPoint& global)
{
    XTestFakeMotionEvent(X->display, -1, global.x(), global.y(), CurrentTime);
    XFlush(X->display);
}

void XInput::press(int button)
{
    XTestFakeButtonEvent(X->display, unsigned(button), True, CurrentTime);
    XFlush(X->display);
}

void XInput::release(int button)
{
    XTestFakeButtonEvent(X->display, unsigned(button), False, CurrentTime);
    XFlush(X->display);
}

void XInput::click(int button, int count)
{
    for (int i = 0; i < count; ++i) {
        press(button);
        release(button);
    }
}

void XInput::key(unsigned long keysym, Qt::KeyboardModifiers modifiers)
{
    // A keysym on no key gives keycode 0, and tap() then sends the modifiers alone. A symbol on a
    // key's shifted level needs Qt::ShiftModifier from the caller.
    tap(XKeysymToKeycode(X->display, keysym), modifiers);
}

void XInput::tap(unsigned char code, Qt::KeyboardModifiers modifiers)
{
    const struct {
        Qt::KeyboardModifier modifier;
        KeySym key;
    } held[] = { { Qt::ControlModifier, XK_Control_L }, { Qt::ShiftModifier, XK_Shift_L },
        { Qt::AltModifier, XK_Alt_L } };
    for (const auto& h : held) {
        if (modifiers & h.modifier)
            XTestFakeKeyEvent(X->display, XKeysymToKeycode(X->display, h.key), True, CurrentTime);
    }
    if (code) {
        XTestFakeKeyEvent(X->display, code, True, CurrentTime);
        XTestFakeKeyEvent(X->display, code, False, CurrentTime);
    }
    for (const auto& h : held) {
        if (modifiers & h.modifier)
            XTestFakeKeyEvent(X->display, XKeysymToKeycode(X->display, h.key), False, CurrentTime);
    }
    XFlush(X->display);
}

void XInput::type(const QString& text)
{
    for (const uint c : text.toUcs4()) {
        KeySym keysym = 0x01000000 + c; // Unicode's keysyms
        if (c == u'\n')
            keysym = XK_Return;
        else if (c == u'\t')
            keysym = XK_Tab;
        else if (c >= 0x20 && c < 0x7F)
            keysym = c; // ASCII's are its code points
        KeyCode code = XKeysymToKeycode(X->display, keysym);
        // The lower of the first two levels that holds the keysym wins: with 'a' and 'A' on one
        // key, 'A' gives level 1 and so a held Shift. A symbol found on neither leaves -1 and goes
        // to the spare key.
        int level = -1;
        for (int i = 1; code && i >= 0; --i) {
            if (XkbKeycodeToKeysym(X->display, code, 0, i) == keysym)
                level = i;
        }
        if (level >= 0) {
            tap(code, level ? Qt::ShiftModifier : Qt::NoModifier);
            continue;
        }
        if (!X->spare)
            continue;
        // The same keysym on both levels makes the key give it with or without Shift.
        KeySym both[2] = { keysym, keysym };
        XChangeKeyboardMapping(X->display, X->spare, 2, both, 1);
        XSync(X->display, False);
        tap(X->spare, Qt::NoModifier);
        KeySym none[2] = { NoSymbol, NoSymbol };
        XChangeKeyboardMapping(X->display, X->spare, 2, none, 1);
        XSync(X->display, False);
    }
}

void XInput::mark(unsigned long window, quint32 serial)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = X->markAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(serial);
    // With NoEventMask the server delivers to the client that created the window, whatever events
    // that client selected.
    XSendEvent(X->display, window, False, NoEventMask, &event);
    XFlush(X->display);
}

XMarks::XMarks()
{
    if (Display* display = XOpenDisplay(nullptr)) {
        // Atoms belong to the server, not to a connection, so this one also serves on the
        // program's own connection.
        Atom = quint32(XInternAtom(display, kMarkAtom, False));
        XCloseDisplay(display);
    }
}

XMarks::~XMarks() = default;

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
bool XMarks::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
#else
bool XMarks::nativeEventFilter(const QByteArray& type, void* message, long*)
#endif
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Events from XSendEvent carry the top bit: a mark arrives as 33 + 128 = 161, and the mask
    // brings back 33.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != Atom)
        return false;
    // Serials must rise from 1, since a mark at or below Seen changes nothing.
    Seen = qMax(Seen, client->data.data32[0]);
    return true;
}
