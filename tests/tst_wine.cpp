// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows executable from the portable zip, run by Wine on an X server with a window
// manager, watched and clicked from outside: the first game on plate А, a move writing the
// plan, a 3-ring game played to its message, and a clean exit when the window is closed.
// Run under wine-session.sh, which gives a fresh Wine prefix in which Arial is Liberation Sans.

#include "rings.h"
#include "xwatch.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where the window's parts are designed, in the client area below the menu bar.
constexpr int kPlateLeft[] = { 8, 264, 520 }; // pictures of plates А, В and С, 250 wide
constexpr int kBottomRingTop = 254; // rings are 35 high, stacked upwards from here
constexpr QRect kMessage(224, 344, 336, 66);
constexpr QRect kPlanMoves(18 + 40, 368, 105, 168); // the plan's column of moves

// The buttons of the six moves, by their designed geometry.
const struct {
    const char* move;
    QRect button;
} kButtons[] = {
    { "A->B", { 247, 424, 75, 25 } },
    { "A->C", { 247, 464, 75, 25 } },
    { "B->A", { 351, 424, 75, 25 } },
    { "B->C", { 352, 464, 75, 25 } },
    { "C->A", { 455, 424, 75, 25 } },
    { "C->B", { 455, 464, 75, 25 } },
};

// What the window shows, read off the X server.
struct Shot {
    XWatch::Rect area;
    int menuBar; // height above the designed client area
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row

    std::uint32_t at(int x, int y) const
    {
        y += menuBar;
        if (x < 0 || y < 0 || x >= area.width || y >= area.height)
            return 0xFFFFFFFF;
        return pixels[std::size_t(y * area.width + x)];
    }
    // The rings on each plate, bottom first, as "654", read down the middle of its post.
    QStringList plates() const
    {
        QStringList stacks;
        for (const int left : kPlateLeft) {
            QString stack;
            for (int level = 0; level < 6; ++level) {
                const int ring = ringAt(at(left + 125, kBottomRingTop - 35 * level + 17));
                if (!ring)
                    break;
                stack += QString::number(ring);
            }
            stacks << stack;
        }
        return stacks;
    }
    // Pixels of the message's green text.
    int messagePixels() const
    {
        int count = 0;
        for (int y = kMessage.top(); y <= kMessage.bottom(); ++y) {
            for (int x = kMessage.left(); x <= kMessage.right(); ++x) {
                const std::uint32_t p = at(x, y);
                count += (p >> 16) < 0x60 && ((p >> 8) & 0xFF) > 0x60 && (p & 0xFF) < 0x60;
            }
        }
        return count;
    }
    std::vector<std::uint32_t> region(const QRect& rect) const
    {
        std::vector<std::uint32_t> part;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                part.push_back(at(x, y));
        }
        return part;
    }
};

} // namespace

class TestWine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsAndExits();
    void cleanupTestCase();

private:
    Shot shot();
    void click(const char* move);
    void save(const QString& name);

    XWatch x;
    QTemporaryDir scratch;
    QProcess program;
    unsigned long window = 0;
    int menuBar = 0;
};

void TestWine::initTestCase()
{
    QVERIFY2(x.connected(), "no X server: run under wine-session.sh");
    QVERIFY2(qEnvironmentVariableIsSet("WINEPREFIX"), "no Wine prefix: run under wine-session.sh");
    QCOMPARE(QProcess::execute(QStringLiteral("unzip"),
                 { QStringLiteral("-q"), QStringLiteral(HANOI_WINDOWS_ZIP), QStringLiteral("-d"),
                     scratch.path() }),
        0);
    // Everything runs from the unpacked folder, with no DLL beside the program.
    const QStringList dlls = QDir(scratch.path()).entryList({ QStringLiteral("*.dll") });
    QVERIFY2(dlls.isEmpty(), qPrintable(dlls.join(' ')));
}

Shot TestWine::shot()
{
    Shot s { x.geometry(window), menuBar, {} };
    s.pixels = x.grab(s.area);
    return s;
}

void TestWine::click(const char* move)
{
    for (const auto& button : kButtons) {
        if (qstrcmp(button.move, move) == 0) {
            const XWatch::Rect area = x.geometry(window);
            const QPoint centre = button.button.center();
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                         { QStringLiteral("mousemove"), QString::number(area.x + centre.x()),
                             QString::number(area.y + menuBar + centre.y()),
                             QStringLiteral("click"), QStringLiteral("1") }),
                0);
            return;
        }
    }
    QFAIL(move);
}

// Keeps what the screen shows for a person to look at, when a folder is named for it.
void TestWine::save(const QString& name)
{
    const QString folder = qEnvironmentVariable("HANOI_SHOTS");
    if (!folder.isEmpty())
        QProcess::execute(QStringLiteral("import"),
            { QStringLiteral("-window"), QStringLiteral("root"), folder + '/' + name });
}

void TestWine::playsAndExits()
{
    // Wine hands the environment on, and a Windows Qt would obey a platform asked for here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(scratch.path());
    program.start(QStringLiteral(HANOI_WINE64), { QStringLiteral("project1.exe") });
    QVERIFY(program.waitForStarted());
    // Wine starts its own services first: a cold prefix takes a while.
    QTRY_VERIFY_WITH_TIMEOUT((window = x.findViewable(pid_t(program.processId()))), 60000);

    // The first frame comes a little after the map, and the window manager may still move the
    // window then. Ring 4, on top of plate А, lies below the menu bar, which tells its height
    // once the window has settled: two shots agree on a menu bar of a menu's size.
    const auto ring4Top = [&] {
        const Shot s = shot();
        for (int y = 0; y < s.area.height; ++y) {
            if (ringAt(s.at(kPlateLeft[0] + 125, y)) == 4)
                return y;
        }
        return -1;
    };
    int measured = 0;
    QTRY_VERIFY_WITH_TIMEOUT((measured = ring4Top() - (kBottomRingTop - 2 * 35)) >= 16
            && measured <= 40 && ring4Top() - (kBottomRingTop - 2 * 35) == measured,
        20000);
    menuBar = measured;
    qInfo("menu bar height: %d px", menuBar);
    save(QStringLiteral("wine-start.png"));
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(area.width, 786);
    QCOMPARE(area.height, menuBar + 543);
    QCOMPARE(shot().plates(), QStringList({ "654", "", "" }));
    QCOMPARE(shot().messagePixels(), 0);

    const std::vector<std::uint32_t> emptyPlan = shot().region(kPlanMoves);
    click("A->C");
    QTRY_COMPARE(shot().plates(), QStringList({ "65", "", "4" }));
    QVERIFY2(shot().region(kPlanMoves) != emptyPlan, "the plan shows nothing of the move");
    save(QStringLiteral("wine-first-move.png"));

    // The shortest solution of three rings, after the move above.
    const struct {
        const char* move;
        QStringList plates;
    } rest[] = {
        { "A->B", { "6", "5", "4" } },
        { "C->B", { "6", "54", "" } },
        { "A->C", { "", "54", "6" } },
        { "B->A", { "4", "5", "6" } },
        { "B->C", { "4", "", "65" } },
        { "A->C", { "", "", "654" } },
    };
    for (const auto& step : rest) {
        QCOMPARE(shot().messagePixels(), 0);
        click(step.move);
        QTRY_COMPARE(shot().plates(), step.plates);
    }
    QTRY_VERIFY2(shot().messagePixels() > 200, "no message after the last move");
    save(QStringLiteral("wine-solved.png"));

    x.requestClose(window);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestWine::cleanupTestCase()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
