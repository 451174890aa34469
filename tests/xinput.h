// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input as a person gives it, through the X server: XTest's pointer and key events, sent on a
// connection of their own, which the server hands to whichever window is under the pointer or
// has the focus, as it would a real mouse's and keyboard's. After the input, a mark: a client
// message sent to one of the program's windows, which the server delivers after everything sent
// before it, so that the program's side knows when it has read all of it (XMarks).

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QString>

#include <memory>

class XInput {
public:
    // Connects to $DISPLAY; connected() says whether that worked and XTest is there.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool connected() const;

    // The pointer's buttons as X numbers them: 1 left, 2 middle, 3 right, 4 and 5 the wheel
    // turned up and down.
    void moveTo(const QPoint& global);
    void press(int button);
    void release(int button);
    // count clicks in quick succession where the pointer is: 2 a double, 3 a triple click.
    void click(int button, int count = 1);
    // Presses and lets go of a key given by its keysym, with Control, Shift and Alt held as the
    // modifiers say.
    void key(unsigned long keysym, Qt::KeyboardModifiers modifiers = {});
    // Types the text key by key, as a keyboard would: a character no key of the keyboard
    // gives is given by a spare key mapped to it for the moment, as xdotool types.
    void type(const QString& text);

    // Sends mark number serial to the window, behind all input sent so far.
    void mark(unsigned long window, quint32 serial);

private:
    void tap(unsigned char keycode, Qt::KeyboardModifiers modifiers);

    struct Connection;
    std::unique_ptr<Connection> X;
};

// Watches the program's own X connection, in its own process, for the marks XInput sends.
class XMarks : public QAbstractNativeEventFilter {
public:
    XMarks();
    ~XMarks() override;

    // The highest mark the program has read so far; every input sent before it has been read.
    quint32 seen() const { return Seen; }

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
#else
    bool nativeEventFilter(const QByteArray& type, void* message, long* result) override;
#endif

private:
    quint32 Seen = 0;
    quint32 Atom = 0;
};
