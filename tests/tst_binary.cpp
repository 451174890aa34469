// The built program on a real X server: it starts with a 3-ring game and exits cleanly when
// its window is closed. Run under xvfb-run, without a window manager.

#include "xwatch.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr std::uint32_t kRings[] = { 0xFFAEC9, 0xA349A4, 0xED1C24, 0xFFF200, 0x22B14C, 0x00A2E8 };

int ringAt(std::uint32_t pixel)
{
    for (int ring = 1; ring <= 6; ++ring) {
        if (kRings[ring - 1] == pixel)
            return ring;
    }
    return 0;
}

// Looks at the window's pixels: rings 4, 5, 6 stacked on plate A, no other ring anywhere.
// On success gives the menu bar's height, read off the top of the stack.
bool boardShowsFirstGame(XWatch& x, unsigned long window, int* menuBarHeight, QString* why)
{
    const XWatch::Rect area = x.geometry(window);
    const std::vector<std::uint32_t> pixels = x.grab(area);
    if (pixels.empty())
        return *why = "no pixels", false;
    const auto at = [&](int px, int py) { return pixels[std::size_t(py * area.width + px)]; };

    for (int py = 0; py < area.height; ++py) {
        for (int px = 0; px < area.width; ++px) {
            const int ring = ringAt(at(px, py));
            if (ring && ring < 4)
                return *why = QStringLiteral("ring %1 shows at %2,%3").arg(ring).arg(px).arg(py),
                       false;
            // Every ring in play stands on plate A: centred at x 133 of the client area.
            if (ring && (px < 133 - 110 || px > 133 + 110))
                return *why
                       = QStringLiteral("ring %1 off plate A at %2,%3").arg(ring).arg(px).arg(py),
                       false;
        }
    }
    // Down the middle of plate A: ring 4, then 5, then 6, 35 pixels each, no gaps.
    int top = -1;
    for (int py = 0; py < area.height && top < 0; ++py) {
        if (ringAt(at(133, py)))
            top = py;
    }
    if (top < 0)
        return *why = "no ring on plate A", false;
    for (int i = 0; i < 105; ++i) {
        const int expected = 4 + i / 35;
        if (top + i >= area.height || ringAt(at(133, top + i)) != expected)
            return *why = QStringLiteral("ring %1 missing at y %2").arg(expected).arg(top + i),
                   false;
    }
    if (top + 105 < area.height && ringAt(at(133, top + 105)))
        return *why = "more than three rings on plate A", false;
    *menuBarHeight = top - 184;
    return true;
}

} // namespace

class TestBinary : public QObject {
    Q_OBJECT

private slots:
    void startsWithFirstGameAndExitsOnClose();
};

void TestBinary::startsWithFirstGameAndExitsOnClose()
{
    XWatch x;
    QVERIFY2(x.connected(), "no X server: run under xvfb-run");

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PROJECT1_PATH), {});
    QVERIFY(program.waitForStarted());

    const unsigned long window = x.waitForMap(pid_t(program.processId()), std::chrono::seconds(20));
    QVERIFY2(window, "the main window was never mapped");
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(area.x, 229);
    QCOMPARE(area.y, 93);

    // The first frame is painted a little after the map.
    int menuBarHeight = 0;
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(
        boardShowsFirstGame(x, window, &menuBarHeight, &why), qPrintable(why), 10000);
    QCOMPARE(area.height, 543 + menuBarHeight);
    qInfo("menu bar height: %d px", menuBarHeight);

    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestBinary)
#include "tst_binary.moc"
