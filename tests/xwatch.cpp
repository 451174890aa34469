// SPDX-License-Identifier: GPL-3.0-or-later
#include "xwatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

namespace {

// Finds, queries and messages another process's windows over a plain Xlib connection, matching
// windows to the process by their _NET_WM_PID property. The constructor selects events on the root
// window; waitForMap() and ping() both drain that one queue and drop what they don't look for, so
// a map that arrives during a ping is not seen by a later wait. viewable() walks the window tree
// instead and finds windows whenever they were mapped. Xlib has one error handler for the whole
// process, so the one it replaces is kept here, outside the class.
XErrorHandler defaultHandler = nullptr;

// A window listed a moment ago may be gone by the time it is asked about: programs make and
// destroy helper windows while they start. Asking about such a window is no fault of the test;
// any other error ends it, as it would without this handler.
int ignoreVanishedWindows(Display* display, XErrorEvent* error)
{
    // Returning lets Xlib carry on; the failed request then shows in its own return value, as the
    // zero from XGetWindowAttributes that makes viewable() skip the window.
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    return defaultHandler(display, error);
}

} // namespace

XWatch::XWatch()
    : display_(XOpenDisplay(nullptr))
{
    if (display_) {
        XErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows);
        // A second XWatch gets this very handler back as the previous one; storing it would make
        // the handler call itself without end.
        if (previous != ignoreVanishedWindows)
            defaultHandler = previous;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        // The round trip puts the selection in force before the constructor returns, so a program
        // started afterwards can't map a window unnoticed.
        XSync(display_, False);
    }
}

XWatch::~XWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

pid_t XWatch::pidOf(unsigned long window)
{
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // Xlib hands out format 32 data as unsigned longs, 8 bytes each on 64-bit Linux, hence the
    // cast. A window without the property gives count 0 and so pid 0.
    if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
            &count, &rest, &data)
            == Success
        && data && count == 1 && format == 32)
        pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

unsigned long XWatch::waitForMap(
    pid_t pid, std::chrono::milliseconds timeout, Clock::time_point* mappedAt)
{
    if (!display_)
        return 0;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Events already read into Xlib's queue no longer show on the socket, so the queue must be
        // empty before poll() or the wait could sleep through them.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect
                && pidOf(event.xmap.window) == pid) {
                if (mappedAt)
                    *mappedAt = Clock::now();
                return event.xmap.window;
            }
        }
        // The cast cuts fractions off: with 0.6 ms left the count is 0 and the wait ends.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return 0;
        pollfd fd { ConnectionNumber(display_), POLLIN, 0 };
        poll(&fd, 1, int(left.count()));
    }
}

unsigned long XWatch::findViewable(pid_t pid)
{
    const std::vector<unsigned long> all = viewable(pid);
    return all.empty() ? 0 : all.front();
}

std::vector<unsigned long> XWatch::viewable(pid_t pid, bool popups)
{
    std::vector<unsigned long> found;
    if (!display_)
        return found;
    // Top-level windows are the root's children, or their children when a window manager
    // has put them in frames.
    std::vector<Window> windows { DefaultRootWindow(display_) };
    // The first pass looks at the root's children, the second at their children, where a framed
    // window sits. Windows are appended pass by pass, so unframed ones come before framed ones.
    for (int depth = 0; depth < 2; ++depth) {
        std::vector<Window> next;
        for (const Window parent : windows) {
            Window root, up, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, parent, &root, &up, &children, &count))
                continue;
            next.insert(next.end(), children, children + count);
            if (children)
                XFree(children);
        }
        for (const Window window : next) {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes(display_, window, &attributes)
                && attributes.map_state == IsViewable && (popups || !attributes.override_redirect)
                && pidOf(window) == pid)
                found.push_back(window);
        }
        windows = std::move(next);
    }
    return found;
}

bool XWatch::ping(unsigned long window, std::chrono::milliseconds timeout)
{
    if (!display_)
        return false;
    // Shared by all instances and raised for each ping, so that a late answer isn't mistaken for a
    // new one: if ping 4 timed out, its answer arriving during ping 5 carries 4 and is dropped.
    static long stamp = 0;
    ++stamp;
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom pingAtom = XInternAtom(display_, "_NET_WM_PING", False);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(pingAtom);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = long(window);
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
    // The answer goes to the root window, where this client listens for its children's news.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        while (XPending(display_)) {
            XEvent answer;
            XNextEvent(display_, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                && Atom(answer.xclient.data.l[0]) == pingAtom && answer.xclient.data.l[1] == stamp)
                return true;
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd { ConnectionNumber(display_), POLLIN, 0 };
        poll(&fd, 1, int(left.count()));
    }
}

XWatch::Rect XWatch::geometry(unsigned long window)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes(display_, window, &attributes);
    Window child;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which may be a frame. With a frame at
    // (100, 50) and the window at (4, 24) inside it, this gives (104, 74), borders aside.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

std::vector<std::uint32_t> XWatch::grab(const Rect& area)
{
    std::vector<std::uint32_t> pixels;
    // The area must lie within the root window; otherwise the server answers BadMatch, which the
    // error handler passes on to the default one.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
        unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = 0; y < area.height; ++y) {
        // The pixel at (x, y) lands at index y * width + x. The mask drops what lies above the
        // colour: 0xFF336699 becomes 0x336699.
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return pixels;
}

void XWatch::requestClose(unsigned long window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // This is only a request: the program decides whether to close, and the call doesn't wait for
    // it.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XWatch::disownSelection(const char* selection)
{
    XSetSelectionOwner(display_, XInternAtom(display_, selection, False), None, CurrentTime);
    // Waits until the server has dropped the owner, so that a program asking afterwards finds
    // none.
    XSync(display_, False);
}
