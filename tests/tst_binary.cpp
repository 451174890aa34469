// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a real X server: it starts with a 3-ring game and exits cleanly when
// its window is closed, and at 200 % scaling it draws the same board twice as fine. Run on an
// X server of its own without a window manager (x-session.sh).

#include "rings.h"
#include "xwatch.h"

#include <QProcess>
#include <QTest>

#include <algorithm>

namespace {

// Gives the reason a check of the window's pixels failed.
bool fail(QString* why, const QString& reason)
{
    *why = reason;
    return false;
}

// What the window shows, read off the X server.
struct WindowPixels {
    XWatch::Rect area;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row; empty if unreadable

    WindowPixels(XWatch& x, unsigned long window)
        : area(x.geometry(window))
        , pixels(x.grab(area))
    {
    }
    std::uint32_t at(int px, int py) const { return pixels[std::size_t(py * area.width + px)]; }
};

// Looks at the window's pixels: rings 4, 5, 6 stacked on plate A, no other ring anywhere.
// On success gives the menu bar's height, read off the top of the stack.
bool boardShowsFirstGame(const WindowPixels& shot, int* menuBarHeight, QString* why)
{
    if (shot.pixels.empty())
        return fail(why, "no pixels");

    for (int py = 0; py < shot.area.height; ++py) {
        for (int px = 0; px < shot.area.width; ++px) {
            const int ring = ringAt(shot.at(px, py));
            if (ring && ring < 4)
                return fail(
                    why, QStringLiteral("ring %1 shows at %2,%3").arg(ring).arg(px).arg(py));
            // Every ring in play stands on plate A: centred at x 133 of the client shot.area.
            if (ring && (px < 133 - 110 || px > 133 + 110))
                return fail(
                    why, QStringLiteral("ring %1 off plate A at %2,%3").arg(ring).arg(px).arg(py));
        }
    }
    // Down the middle of plate A: ring 4, then 5, then 6, 35 pixels each, no gaps.
    int top = -1;
    for (int py = 0; py < shot.area.height && top < 0; ++py) {
        if (ringAt(shot.at(133, py)))
            top = py;
    }
    if (top < 0)
        return fail(why, "no ring on plate A");
    for (int i = 0; i < 105; ++i) {
        const int expected = 4 + i / 35;
        if (top + i >= shot.area.height || ringAt(shot.at(133, top + i)) != expected)
            return fail(why, QStringLiteral("ring %1 missing at y %2").arg(expected).arg(top + i));
    }
    if (top + 105 < shot.area.height && ringAt(shot.at(133, top + 105)))
        return fail(why, "more than three rings on plate A");
    *menuBarHeight = top - 184;
    return true;
}

struct Box {
    int left = -1, top = -1, right = -1, bottom = -1; // inclusive; left -1 while empty
    void add(int x, int y)
    {
        if (left < 0) {
            left = right = x;
            top = bottom = y;
        }
        left = qMin(left, x);
        right = qMax(right, x);
        top = qMin(top, y);
        bottom = qMax(bottom, y);
    }
};

// At 200 %: the device pixels of ring 4 fill a box of exactly 2 x 160 by 2 x 35 in its
// place above ring 5 and ring 6, and inside that box every pixel is either the ring's own
// colour or what lies behind it, never a blend of the two.
bool ringSharpAtDoubleScale(const WindowPixels& shot, Box* ring4, QString* why)
{
    if (shot.pixels.empty())
        return fail(why, "no pixels");

    Box boxes[7];
    for (int py = 0; py < shot.area.height; ++py) {
        for (int px = 0; px < shot.area.width; ++px) {
            if (const int ring = ringAt(shot.at(px, py)))
                boxes[ring].add(px, py);
        }
    }
    const Box& box = boxes[4];
    if (box.left < 0 || boxes[5].left < 0 || boxes[6].left < 0)
        return fail(why, "rings 4 to 6 are not all drawn");
    if (box.left != 2 * 53 || box.right - box.left + 1 != 2 * 160
        || box.bottom - box.top + 1 != 2 * 35)
        return fail(why,
            QStringLiteral("ring 4 fills %1,%2 to %3,%4")
                .arg(box.left)
                .arg(box.top)
                .arg(box.right)
                .arg(box.bottom));
    if (boxes[5].top != box.top + 70 || boxes[6].top != box.top + 140)
        return fail(why, "rings 4 to 6 are not stacked 70 device pixels apart");

    const std::uint32_t background = shot.at(shot.area.width - 1, shot.area.height - 1);
    const std::uint32_t behind[] = { 0xFFF200, background, 0xFFCCFE, 0xFEBFFF };
    for (int py = box.top; py <= box.bottom; ++py) {
        for (int px = box.left; px <= box.right; ++px) {
            if (std::find(std::begin(behind), std::end(behind), shot.at(px, py))
                == std::end(behind))
                return fail(why,
                    QStringLiteral("blended colour %1 at %2,%3")
                        .arg(shot.at(px, py), 6, 16, QLatin1Char('0'))
                        .arg(px)
                        .arg(py));
        }
    }
    *ring4 = box;
    return true;
}

// Starts the real program on the X server, with Qt's scale factor if one is given, and waits
// for its main window.
unsigned long start(QProcess& program, XWatch& x, const QString& scaleFactor = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!scaleFactor.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PROJECT1_PATH), QStringList());
    if (!program.waitForStarted())
        return 0;
    return x.waitForMap(pid_t(program.processId()), std::chrono::seconds(20));
}

} // namespace

class TestBinary : public QObject {
    Q_OBJECT

private slots:
    void startsWithFirstGameAndExitsOnClose();
    void drawsSharplyAtDoubleScale();

private:
    // One connection for all the tests: Xvfb starts afresh when its last client leaves, and a
    // connection made while it does so is refused.
    XWatch x;
};

void TestBinary::startsWithFirstGameAndExitsOnClose()
{
    QVERIFY2(x.connected(), "no X server: run under tests/x-session.sh");

    QProcess program;
    const unsigned long window = start(program, x);
    QVERIFY2(window, "the main window was never mapped");
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(area.x, 229);
    QCOMPARE(area.y, 93);

    // The first frame is painted a little after the map.
    int menuBarHeight = 0;
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(
        boardShowsFirstGame(WindowPixels(x, window), &menuBarHeight, &why), qPrintable(why), 10000);
    QCOMPARE(area.height, 543 + menuBarHeight);
    qInfo("menu bar height: %d px", menuBarHeight);

    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestBinary::drawsSharplyAtDoubleScale()
{
    QVERIFY2(x.connected(), "no X server: run under tests/x-session.sh");

    QProcess program;
    const unsigned long window = start(program, x, QStringLiteral("2"));
    QVERIFY2(window, "the main window was never mapped");
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(area.x, 2 * 229);
    QCOMPARE(area.y, 2 * 93);

    Box ring4;
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(
        ringSharpAtDoubleScale(WindowPixels(x, window), &ring4, &why), qPrintable(why), 10000);
    // Everything keeps its proportions: the client area below the menu bar is twice as wide
    // and twice as high, with ring 4 in its place.
    const int menuBar = ring4.top - 2 * 184;
    QCOMPARE(area.width, 2 * 786);
    QCOMPARE(area.height, menuBar + 2 * 543);
    qInfo("menu bar height at 200 %%: %d device pixels", menuBar);

    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestBinary)
#include "tst_binary.moc"
