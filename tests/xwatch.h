// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small X client that watches, from outside, for the windows another program maps, and
// treats them as a window manager would. Plain Xlib: it must not share the watched
// program's toolkit.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <vector>

class XWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to $DISPLAY and listens for top-level maps from here on.
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Waits for a top-level window of process pid to be mapped and returns it, or 0 when
    // the time runs out. mappedAt is when the map reached this client.
    unsigned long waitForMap(
        pid_t pid, std::chrono::milliseconds timeout, Clock::time_point* mappedAt = nullptr);

    // A viewable top-level window of process pid, framed by a window manager or not, or 0.
    unsigned long findViewable(pid_t pid);
    // All of them, in stacking order, bottom first; with popups, the windows no window manager
    // frames (menus, tool tips) too.
    std::vector<unsigned long> viewable(pid_t pid, bool popups = false);

    // Asks the window's program whether it answers (_NET_WM_PING, as window managers ask it):
    // true once its answer comes, false when the time runs out first.
    bool ping(unsigned long window, std::chrono::milliseconds timeout);

    struct Rect {
        int x, y, width, height;
    };
    Rect geometry(unsigned long window);

    // The screen's pixels in a rectangle, as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> grab(const Rect& area);

    // Sends WM_DELETE_WINDOW, as the close button of a window frame does.
    void requestClose(unsigned long window);

    // Leaves a selection ("PRIMARY", "CLIPBOARD") with no owner, as on a desktop where nothing
    // has been selected or copied.
    void disownSelection(const char* selection);

private:
    pid_t pidOf(unsigned long window);

    struct _XDisplay* display_ = nullptr;
};
