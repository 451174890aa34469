// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a real X server with a window manager, as a pupil meets it: with a game
// in progress, a paste into the text box of the legend or the about window, by Ctrl+V,
// Shift+Insert or a middle click, while the clipboard and the primary selection hold nothing
// or only a picture. The program must still run, the text and the board be as they were.
// Run under xvfb-run; starts its own openbox and drives the desktop with xdotool and xclip.

#include "desktop.h"
#include "xwatch.h"

#include <QProcess>
#include <QTest>

#include <array>

namespace {

bool xdotool(const QStringList& arguments) { return runTool("xdotool", arguments); }

// What a selection ("clipboard", "primary") offers in the given form; empty if nothing.
QString offered(const char* selection, const char* target)
{
    QString text;
    // Asked before an owner is there, or for a form it lacks, xclip says so: no news.
    runTool("xclip", { "-o", "-selection", selection, "-t", target }, &text, true);
    return text;
}

// Where each ring is drawn: the box its colour fills in the window, empty when not drawn.
using Rings = std::array<QRect, 6>;

Rings ringsIn(XWatch& x, unsigned long window)
{
    static const std::uint32_t colours[]
        = { 0xFFAEC9, 0xA349A4, 0xED1C24, 0xFFF200, 0x22B14C, 0x00A2E8 };
    const XWatch::Rect area = x.geometry(window);
    const std::vector<std::uint32_t> pixels = x.grab(area);
    Rings rings;
    if (pixels.empty())
        return rings;
    for (int py = 0; py < area.height; ++py) {
        for (int px = 0; px < area.width; ++px) {
            const std::uint32_t pixel = pixels[std::size_t(py * area.width + px)];
            for (int ring = 0; ring < 6; ++ring) {
                if (colours[ring] == pixel)
                    rings[std::size_t(ring)] |= QRect(px, py, 1, 1);
            }
        }
    }
    return rings;
}

// Ring 4 lies on plate C, whose post stands at x 645 of the client area.
bool ring4OnPlateC(const Rings& rings)
{
    const QRect& ring4 = rings[3];
    return !ring4.isEmpty() && qAbs(ring4.center().x() - 645) < 5;
}

enum Way { CtrlV, ShiftInsert, MiddleClick };
enum Clipboard { Empty, PictureOnly };

} // namespace

// Columns of test data; Qt 5 knows no type for them unless told.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Clipboard)

class TestPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteChangesNothing_data();
    void pasteChangesNothing();

private:
    // Offers the picture on both selections, until the program takes one of them.
    void offerPicture(QProcess (&owners)[2]);

    XWatch x;
    WindowManager windowManager;
};

void TestPaste::initTestCase()
{
    QVERIFY2(x.connected(), "no X server: run under xvfb-run");
    QVERIFY2(windowManager.start(), "openbox did not start");
    QTRY_VERIFY_WITH_TIMEOUT(WindowManager::managing(), 10000);
}

void TestPaste::offerPicture(QProcess (&owners)[2])
{
    const char* selections[] = { "clipboard", "primary" };
    for (int i = 0; i < 2; ++i) {
        owners[i].start("xclip",
            { "-quiet", "-selection", selections[i], "-t", "image/png", "-i", PICTURE_PATH });
        QVERIFY2(owners[i].waitForStarted(), "xclip did not start");
        QTRY_VERIFY_WITH_TIMEOUT(
            offered(selections[i], "TARGETS").split(u'\n').contains("image/png"), 10000);
        QVERIFY(offered(selections[i], "TARGETS").split(u'\n').filter("text").isEmpty());
    }
}

void TestPaste::pasteChangesNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("menuSteps"); // presses of Right from the first menu title
    QTest::addColumn<QPoint>("inBox"); // a point inside its text box
    QTest::addColumn<Way>("way");
    QTest::addColumn<Clipboard>("clipboard");

    const struct {
        const char* title;
        int menuSteps;
        QPoint inBox;
    } windows[] = {
        { "Легенда головоломки", 1, { 200, 150 } },
        { "О программе", 2, { 160, 250 } },
    };
    const char* ways[] = { "Ctrl+V", "Shift+Insert", "middle click" };
    const char* clipboards[] = { "nothing", "a picture only" };
    for (const auto& w : windows) {
        for (int way : { CtrlV, ShiftInsert, MiddleClick }) {
            for (int clipboard : { Empty, PictureOnly }) {
                QTest::addRow("%s, %s, %s offered", w.title, ways[way], clipboards[clipboard])
                    << QString::fromUtf8(w.title) << w.menuSteps << w.inBox << Way(way)
                    << Clipboard(clipboard);
            }
        }
    }
}

void TestPaste::pasteChangesNothing()
{
    QFETCH(QString, title);
    QFETCH(int, menuSteps);
    QFETCH(QPoint, inBox);
    QFETCH(Way, way);
    QFETCH(Clipboard, clipboard);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(PROJECT1_PATH, QStringList());
    QVERIFY(program.waitForStarted());
    const qint64 pid = program.processId();

    // A game in progress: "A -> C" puts ring 4 on plate C.
    unsigned long main = 0;
    QTRY_VERIFY_WITH_TIMEOUT((main = findWindow(pid, "Ханойская башня")) != 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!ringsIn(x, main)[3].isEmpty(), 10000);
    QVERIFY(
        xdotool({ "mousemove", "--window", QString::number(main), "284", "500", "click", "1" }));
    Rings game;
    QTRY_VERIFY_WITH_TIMEOUT(ring4OnPlateC(game = ringsIn(x, main)), 10000);

    // Open the window from the menu bar by keyboard, and read its text through the primary
    // selection, which the program fills when all its text is selected.
    QVERIFY(xdotool({ "key", "alt" }));
    for (int i = 0; i < menuSteps; ++i)
        QVERIFY(xdotool({ "key", "Right" }));
    QVERIFY(xdotool({ "key", "Return" }));
    unsigned long window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(pid, title)) != 0, 10000);
    x.disownSelection("PRIMARY");
    QVERIFY(xdotool({ "key", "ctrl+a" }));
    QString text;
    QTRY_VERIFY_WITH_TIMEOUT(!(text = offered("primary", "UTF8_STRING")).isEmpty(), 10000);
    QVERIFY(xdotool({ "key", "ctrl+Home" }));

    QProcess owners[2];
    if (clipboard == PictureOnly) {
        offerPicture(owners);
        if (QTest::currentTestFailed())
            return;
    } else {
        x.disownSelection("CLIPBOARD");
        x.disownSelection("PRIMARY");
    }

    switch (way) {
    case CtrlV:
        QVERIFY(xdotool({ "key", "ctrl+v" }));
        break;
    case ShiftInsert:
        QVERIFY(xdotool({ "key", "shift+Insert" }));
        break;
    case MiddleClick:
        QVERIFY(xdotool({ "mousemove", "--window", QString::number(window),
            QString::number(inBox.x()), QString::number(inBox.y()), "click", "2" }));
        break;
    }

    // The program answers only once it has dealt with the paste.
    QVERIFY(xdotool({ "key", "ctrl+a" }));
    QString after;
    QTRY_VERIFY_WITH_TIMEOUT(program.state() != QProcess::Running
            || !(after = offered("primary", "UTF8_STRING")).isEmpty(),
        10000);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(after, text);

    QVERIFY(xdotool({ "key", "Escape" }));
    QTRY_COMPARE_WITH_TIMEOUT(findWindow(pid, title), 0ul, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ringsIn(x, main), game, 10000);

    for (QProcess& owner : owners) {
        owner.kill();
        owner.waitForFinished();
    }
    x.requestClose(main);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestPaste)
#include "tst_paste.moc"
