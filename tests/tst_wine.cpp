// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows executable from the portable zip, run by Wine reporting Windows 7 on an X server
// with a window manager, watched and clicked from outside: the first game on plate А, a
// move writing the plan, the plan's Copy key, a 3-ring game played to its message, and a clean
// exit when the window is closed; and at 144 dpi the same window scaled by 1.5 and whole on the
// screen. Then every window the program opens, clicked all over through the X server, its text
// boxes included: the program answers after each click and exits cleanly at the end. Run under
// wine-session.sh, which gives a fresh prefix in which Arial is Liberation Sans.

#include "rings.h"
#include "xinput.h"
#include "xwatch.h"

#include <X11/keysym.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Where the window's parts are designed, in the client area below the menu bar.
constexpr int kPlateLeft[] = { 8, 264, 520 }; // pictures of plates А, В and С, 250 wide
constexpr int kBottomRingTop = 254; // rings are 35 high, stacked upwards from here
constexpr QRect kMessage(224, 344, 336, 66);
constexpr QRect kPlanMoves(18 + 40, 368, 105, 168); // the plan's column of moves
// A row of the client area with the form's colour at both ends (above the rings, across the
// posts), and a column of the right margin from the menu bar down to the bottom.
constexpr int kMarginRow = 79;
constexpr int kMarginColumn = 780;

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
    int menuBar; // height above the designed client area, in screen pixels
    qreal scale; // screen pixels to a designed pixel
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row

    // The pixel at a place of the designed client area.
    std::uint32_t at(int x, int y) const
    {
        x = qRound(x * scale);
        y = qRound(y * scale) + menuBar;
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
    // The first and the last pixel in the form's colour along the row (or the column) of the
    // window at a designed place: the client area the program lays out, whatever frame of its
    // own Wine draws around it inside the X window.
    std::pair<int, int> span(Qt::Orientation along, int designed) const
    {
        const std::uint32_t form = at(2, kMarginRow);
        const bool row = along == Qt::Horizontal;
        const int fixed = row ? qRound(designed * scale) + menuBar : qRound(designed * scale);
        const int length = row ? area.width : area.height;
        const auto pixel = [&](int i) {
            return pixels[std::size_t(row ? fixed * area.width + i : i * area.width + fixed)];
        };
        int first = 0;
        while (first < length && pixel(first) != form)
            ++first;
        int last = length - 1;
        while (last > first && pixel(last) != form)
            --last;
        return { first, last };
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
    void playsAndExits_data();
    void playsAndExits();
    void clicksEverywhere();
    void cleanup();

private:
    // Starts the program at the dpi given and waits until its window has settled, measuring
    // the menu bar.
    void start(int dpi);
    // Clicks all over the window through the X server, waiting for the program's answer after
    // each click; a window that a click opens is closed again with Escape.
    void clickAllOver(unsigned long target, int top, const QString& name);
    std::vector<unsigned long> otherWindows();
    Shot shot();
    void clickAt(const QPoint& designed);
    void click(const char* move);
    void save(const QString& name);
    void setDpi(int dpi);

    XWatch x;
    QTemporaryDir scratch;
    QProcess program;
    unsigned long window = 0;
    int menuBar = 0;
    qreal scale = 1;
};

void TestWine::initTestCase()
{
    QVERIFY2(x.connected(), "no X server: run under wine-session.sh");
    QVERIFY2(qEnvironmentVariableIsSet("WINEPREFIX") && qEnvironmentVariableIsSet("HANOI_WINE"),
        "no Wine prefix: run under wine-session.sh");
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
    Shot s { x.geometry(window), menuBar, scale, {} };
    s.pixels = x.grab(s.area);
    return s;
}

void TestWine::clickAt(const QPoint& designed)
{
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(area.x + qRound(designed.x() * scale)),
                QString::number(area.y + menuBar + qRound(designed.y() * scale)),
                QStringLiteral("click"), QStringLiteral("1") }),
        0);
}

void TestWine::click(const char* move)
{
    for (const auto& button : kButtons) {
        if (qstrcmp(button.move, move) == 0)
            return clickAt(button.button.center());
    }
    QFAIL(move);
}

// The dpi Windows reports to programs, as its display settings set it; Wine reads it as a
// program starts.
void TestWine::setDpi(int dpi)
{
    for (const char* key : { "HKCU\\Control Panel\\Desktop", "HKCC\\Software\\Fonts" }) {
        QCOMPARE(QProcess::execute(qEnvironmentVariable("HANOI_WINE"),
                     { QStringLiteral("reg"), QStringLiteral("add"), QString::fromLatin1(key),
                         QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"),
                         QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(dpi),
                         QStringLiteral("/f") }),
            0);
    }
}

// Keeps what the screen shows for a person to look at, when a folder is named for it.
void TestWine::save(const QString& name)
{
    const QString folder = qEnvironmentVariable("HANOI_SHOTS");
    if (!folder.isEmpty())
        QProcess::execute(QStringLiteral("import"),
            { QStringLiteral("-window"), QStringLiteral("root"), folder + '/' + name });
}

void TestWine::playsAndExits_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("wholeGame"); // else the first move only

    QTest::newRow("96 dpi") << 96 << true;
    QTest::newRow("144 dpi, scaled by 1.5") << 144 << false;
}

void TestWine::start(int dpi)
{
    setDpi(dpi);
    scale = dpi / 96.0;

    // Wine hands the environment on, and a Windows Qt would obey a platform or a scale asked
    // for here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS" })
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(scratch.path());
    program.start(qEnvironmentVariable("HANOI_WINE"), { QStringLiteral("project1.exe") });
    QVERIFY(program.waitForStarted());
    // Wine starts its own services first: a cold prefix takes a while.
    QTRY_VERIFY_WITH_TIMEOUT((window = x.findViewable(pid_t(program.processId()))), 120000);

    // The first frame comes a little after the map, and the window manager may still move the
    // window then. Ring 4, on top of plate А, lies below the menu bar, which tells its height
    // once the window has settled: two shots agree on a menu bar of a menu's size.
    const auto ring4Top = [&] {
        const Shot s = shot();
        const int column = qRound((kPlateLeft[0] + 125) * scale);
        for (int y = 0; y < s.area.height; ++y) {
            if (ringAt(s.pixels[std::size_t(y * s.area.width + column)]) == 4)
                return y;
        }
        return -1;
    };
    const int ring4Designed = qRound((kBottomRingTop - 2 * 35) * scale);
    int measured = 0;
    QTRY_VERIFY_WITH_TIMEOUT((measured = ring4Top() - ring4Designed) >= 16 * scale
            && measured <= 40 * scale && ring4Top() - ring4Designed == measured,
        30000);
    menuBar = measured;
    qInfo("menu bar height: %d px", menuBar);
}

void TestWine::playsAndExits()
{
    QFETCH(int, dpi);
    QFETCH(bool, wholeGame);
    start(dpi);
    if (QTest::currentTestFailed())
        return;
    save(QStringLiteral("wine-%1dpi-start.png").arg(dpi));

    // The designed client area, scaled as a whole: measured by the form's colour along its
    // margins, since the X window is Wine's to size. Wine 10 draws a 1-pixel border and a strip
    // of a caption of its own inside it at 144 dpi (the window is 1181 pixels wide there, its
    // client area 1179), Wine 8 nothing.
    const Shot laidOut = shot();
    const auto [left, right] = laidOut.span(Qt::Horizontal, kMarginRow);
    QCOMPARE(right - left + 1, qRound(786 * scale));
    const auto [top, bottom] = laidOut.span(Qt::Vertical, kMarginColumn);
    QVERIFY2(qAbs(bottom - top + 1 - 543 * scale) <= 1,
        qPrintable(QStringLiteral("client area %1 high below the menu bar").arg(bottom - top + 1)));
    // All of the window on the screen.
    const XWatch::Rect area = x.geometry(window);
    QVERIFY2(
        area.x >= 0 && area.y >= 0 && area.x + area.width <= 1280 && area.y + area.height <= 1024,
        qPrintable(QStringLiteral("window at %1,%2 sized %3x%4 on a 1280x1024 screen")
                       .arg(area.x)
                       .arg(area.y)
                       .arg(area.width)
                       .arg(area.height)));
    QCOMPARE(shot().plates(), QStringList({ "654", "", "" }));
    QCOMPARE(shot().messagePixels(), 0);

    const std::vector<std::uint32_t> emptyPlan = shot().region(kPlanMoves);
    click("A->C");
    QTRY_COMPARE(shot().plates(), QStringList({ "65", "", "4" }));
    QVERIFY2(shot().region(kPlanMoves) != emptyPlan, "the plan shows nothing of the move");
    save(QStringLiteral("wine-%1dpi-first-move.png").arg(dpi));

    if (wholeGame) {
        // The plan's Copy key puts the plan on the clipboard, which Wine shares with X.
        clickAt(kPlanMoves.topLeft() + QPoint(20, 30));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { QStringLiteral("key"), QStringLiteral("ctrl+c") }),
            0);
        const auto clipboard = [] {
            QProcess xclip;
            xclip.start(QStringLiteral("xclip"),
                { QStringLiteral("-o"), QStringLiteral("-selection"),
                    QStringLiteral("clipboard") });
            xclip.waitForFinished();
            return QString::fromUtf8(xclip.readAllStandardOutput()).remove(u'\r');
        };
        QTRY_COMPARE(clipboard(), QStringLiteral("1\tA->C\n"));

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
        save(QStringLiteral("wine-%1dpi-solved.png").arg(dpi));
    }

    x.requestClose(window);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

std::vector<unsigned long> TestWine::otherWindows()
{
    std::vector<unsigned long> others = x.viewable(pid_t(program.processId()));
    others.erase(std::remove(others.begin(), others.end(), window), others.end());
    return others;
}

void TestWine::clickAllOver(unsigned long target, int top, const QString& name)
{
    XInput input;
    QVERIFY(input.connected());
    const XWatch::Rect area = x.geometry(target);
    const std::vector<unsigned long> before = x.viewable(pid_t(program.processId()));
    const auto gone = [&] {
        const std::vector<unsigned long> now = x.viewable(pid_t(program.processId()));
        return std::find(now.begin(), now.end(), target) == now.end();
    };
    int clicks = 0;
    constexpr int kStep = 29;
    for (int y = top + kStep / 2; y < area.height; y += kStep) {
        for (int x0 = kStep / 2; x0 < area.width; x0 += kStep) {
            if (gone()) {
                qInfo("%d clicks on %s, which a click closed", clicks, qPrintable(name));
                return;
            }
            input.moveTo(QPoint(area.x + x0, area.y + y));
            // Mostly the left button; now and then the right one, whose menu Escape closes, and
            // the middle one, which pastes where there is a box.
            if (clicks % 7 == 3) {
                input.click(3);
                QVERIFY(x.ping(window, std::chrono::milliseconds(20000)));
                if (x.viewable(pid_t(program.processId()), true).size()
                    > x.viewable(pid_t(program.processId())).size())
                    input.key(XK_Escape);
            } else if (clicks % 11 == 5) {
                input.click(2);
            } else {
                input.click(1);
            }
            ++clicks;
            QVERIFY2(program.state() == QProcess::Running,
                qPrintable(QStringLiteral("the program ended after click %1 at %2,%3 on %4")
                               .arg(clicks)
                               .arg(x0)
                               .arg(y)
                               .arg(name)));
            QVERIFY2(x.ping(window, std::chrono::milliseconds(20000)),
                qPrintable(QStringLiteral("no answer after click %1 at %2,%3 on %4")
                               .arg(clicks)
                               .arg(x0)
                               .arg(y)
                               .arg(name)));
            // A window the click opened goes again, so that the next clicks reach this one.
            for (int tries = 0; tries < 5; ++tries) {
                std::vector<unsigned long> now = x.viewable(pid_t(program.processId()));
                std::vector<unsigned long> opened;
                for (unsigned long w : now) {
                    if (std::find(before.begin(), before.end(), w) == before.end())
                        opened.push_back(w);
                }
                if (opened.empty())
                    break;
                input.key(XK_Escape);
                if (tries >= 2)
                    x.requestClose(opened.back());
                QVERIFY(x.ping(window, std::chrono::milliseconds(20000)));
            }
        }
    }
    qInfo("%d clicks on %s", clicks, qPrintable(name));
}

// Every window the program opens, clicked all over: the main window, the legend and the about
// window through the menu bar, the check window, its file dialog, the save dialog and the review
// through the plan's menu. A crash ends the program without Wine's dialog, which would wait for
// a person; so does a click that kills it, and the program must answer after every click.
void TestWine::clicksEverywhere()
{
    QCOMPARE(QProcess::execute(qEnvironmentVariable("HANOI_WINE"),
                 { QStringLiteral("reg"), QStringLiteral("add"),
                     QStringLiteral("HKCU\\Software\\Wine\\WineDbg"), QStringLiteral("/v"),
                     QStringLiteral("ShowCrashDialog"), QStringLiteral("/t"),
                     QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QStringLiteral("0"),
                     QStringLiteral("/f") }),
        0);
    start(96);
    if (QTest::currentTestFailed())
        return;
    XInput input;
    QVERIFY(input.connected());
    const auto key = [&](unsigned long keysym) {
        input.key(keysym);
        QVERIFY(x.ping(window, std::chrono::milliseconds(20000)));
    };
    // The main window active, and a move on the board, whose plan the review looks at.
    const auto ready = [&] {
        clickAt(kMessage.center());
        click("A->C");
    };
    const auto menuBarCommand = [&](int rightwards) {
        ready();
        key(XK_Alt_L);
        for (int i = 0; i < rightwards; ++i)
            key(XK_Right);
        key(XK_Return);
    };
    // The plan's context menu: Копировать, Сохранить, Проверить, Показать, Скорость, Подсказка,
    // Разбор.
    const auto planCommand = [&](int downwards) {
        ready();
        const XWatch::Rect area = x.geometry(window);
        input.moveTo(QPoint(area.x + qRound(kPlanMoves.center().x() * scale),
            area.y + menuBar + qRound(kPlanMoves.center().y() * scale)));
        input.click(3);
        QVERIFY(x.ping(window, std::chrono::milliseconds(20000)));
        for (int i = 0; i < downwards; ++i)
            key(XK_Down);
        key(XK_Return);
    };
    const auto newWindow = [&](const std::vector<unsigned long>& known) {
        unsigned long found = 0;
        const auto look = [&] {
            for (unsigned long w : x.viewable(pid_t(program.processId()))) {
                if (w != window && std::find(known.begin(), known.end(), w) == known.end())
                    found = w;
            }
            return found != 0;
        };
        return QTest::qWaitFor(look, 30000) ? found : 0ul;
    };
    const auto closeAll = [&] {
        for (int tries = 0; tries < 6 && !otherWindows().empty(); ++tries) {
            input.key(XK_Escape);
            if (tries >= 3)
                x.requestClose(otherWindows().back());
            if (QTest::qWaitFor([&] { return otherWindows().empty(); }, 2000))
                break;
        }
        QVERIFY2(otherWindows().empty(), "a window would not close");
    };

    clickAllOver(window, menuBar + 2, QStringLiteral("the main window"));
    if (QTest::currentTestFailed())
        return;
    closeAll();
    const struct {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        { "the legend", [&] { menuBarCommand(1); } },
        { "the about window", [&] { menuBarCommand(2); } },
        { "the check window", [&] { planCommand(3); } },
        { "the save dialog", [&] { planCommand(2); } },
        { "the review", [&] { planCommand(7); } },
    };
    for (const auto& w : windows) {
        w.open();
        const unsigned long opened = newWindow({});
        if (!opened)
            save(QStringLiteral("wine-clicks-not-opened.png"));
        QVERIFY2(opened, w.name);
        clickAllOver(opened, 0, QString::fromLatin1(w.name));
        if (QTest::currentTestFailed())
            return;
        closeAll();
    }
    // The check window's file dialog, from its button «Открыть файл…».
    planCommand(3);
    const unsigned long check = newWindow({});
    QVERIFY(check);
    const XWatch::Rect checkArea = x.geometry(check);
    input.moveTo(QPoint(checkArea.x + 16 + 70, checkArea.y + 320 + 14));
    input.click(1);
    const unsigned long dialog = newWindow({ check });
    QVERIFY2(dialog, "the check window's file dialog");
    clickAllOver(dialog, 0, QStringLiteral("the open dialog"));
    if (QTest::currentTestFailed())
        return;
    closeAll();

    x.requestClose(window);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestWine::cleanup()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    window = 0;
    menuBar = 0;
}

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
