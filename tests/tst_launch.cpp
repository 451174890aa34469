// SPDX-License-Identifier: GPL-3.0-or-later
// The built program started where it cannot show itself as designed: with no display it can
// reach, where it says so plainly and exits with code 1, and with scale factors that are no
// number, or make its window too large for the screen, where the window still shows where it
// can be reached, title bar and all; and scaled by the dpi a desktop sets in the X resources
// (Xft.dpi), not by the one the screen reports of itself. Run under tests/x-session.sh on a
// 1280x1024 screen, which says it has 100 dpi; the test with a window manager runs in a session of
// its own (tests/x-session.sh --wm), the others in one without.

#include "desktop.h"
#include "xwatch.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// The test's environment with these changes, and a private runtime folder as a desktop session
// has: without one, the Wayland library says so on stderr itself, past Qt.
QProcessEnvironment environmentWith(const QStringList& set, const QStringList& unset)
{
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& assignment : set)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    return environment;
}

QStringList lines(const QByteArray& output)
{
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestLaunch : public QObject {
    Q_OBJECT

private slots:
    void noDisplay_data();
    void noDisplay();
    void scaleFactor_data();
    void scaleFactor();
    void scaleFactorUnderWindowManager_data();
    void scaleFactorUnderWindowManager();
    void shrunkNoSmallerThanDesigned();

private:
    // Keeps the X server from starting afresh between the programs it serves.
    XWatch x;
};

void TestLaunch::noDisplay_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("unset");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("russian"); // what the Russian line must say
    QTest::addColumn<QString>("english"); // what the English line must say

    const QString noDisplay = "нет графического дисплея";
    const QString noDisplayEn = "no graphical display";
    // clang-format off
    QTest::newRow("no DISPLAY") << QStringList {} << QStringList { "DISPLAY", "WAYLAND_DISPLAY" } << QStringList {} << noDisplay << noDisplayEn;
    QTest::newRow("DISPLAY naming no server") << QStringList { "DISPLAY=:9999" } << QStringList { "WAYLAND_DISPLAY" } << QStringList {} << noDisplay << noDisplayEn;
    QTest::newRow("WAYLAND_DISPLAY naming no compositor, no DISPLAY") << QStringList { "WAYLAND_DISPLAY=hanoi-no-compositor" } << QStringList { "DISPLAY" } << QStringList {} << noDisplay << noDisplayEn;
    QTest::newRow("QT_QPA_PLATFORM naming no platform") << QStringList { "QT_QPA_PLATFORM=nonsense" } << QStringList {} << QStringList {} << "платформа «nonsense»" << "platform \"nonsense\"";
    QTest::newRow("-platform naming no platform") << QStringList {} << QStringList {} << QStringList { "-platform", "nonsense" } << "платформа «nonsense»" << "platform \"nonsense\"";
    QTest::newRow("QT_QPA_PLATFORM=xcb, no DISPLAY") << QStringList { "QT_QPA_PLATFORM=xcb" } << QStringList { "DISPLAY", "WAYLAND_DISPLAY" } << QStringList {} << "платформа «xcb»" << "platform \"xcb\"";
    // clang-format on
}

void TestLaunch::noDisplay()
{
    QFETCH(QStringList, set);
    QFETCH(QStringList, unset);
    QFETCH(QStringList, arguments);
    QFETCH(QString, russian);
    QFETCH(QString, english);

    QProcess program;
    program.setProcessEnvironment(environmentWith(set, unset));
    program.start(PROJECT1_PATH, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    // One Russian line, then one English line, and nothing else.
    const QStringList said = lines(program.readAllStandardError());
    QCOMPARE(said.size(), 2);
    QVERIFY2(
        said[0].startsWith("Ханойская башня: ") && said[0].contains(russian), qPrintable(said[0]));
    QVERIFY2(said[1].startsWith("Hanoi Tower: ") && said[1].contains(english), qPrintable(said[1]));
}

void TestLaunch::scaleFactor_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("resources"); // the X resources a desktop has set, if any
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QPoint>("place"); // the window's top-left corner on the screen
    QTest::addColumn<QSize>("size");

    // clang-format off
    QTest::newRow("1: designed place") << "1" << "" << false << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("0: ignored") << "0" << "" << true << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("-1: ignored") << "-1" << "" << true << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("abc: ignored") << "abc" << "" << true << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("1,5 with a comma: ignored") << "1,5" << "" << true << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("1.25: fits at its designed place") << "1.25" << "" << false << QPoint(286, 116) << QSize(983, 708);
    QTest::newRow("1.5: moved left until it fits") << "1.5" << "" << false << QPoint(101, 140) << QSize(1179, 849);
    QTest::newRow("2: larger than the screen, at its corner") << "2" << "" << false << QPoint(0, 0) << QSize(1572, 1132);
    QTest::newRow("desktop at 96 dpi: designed place") << "1" << "Xft.dpi:\t96\n" << false << QPoint(229, 93) << QSize(786, 566);
    QTest::newRow("desktop at 120 dpi: 1.25 as it is") << "1" << "Xft.antialias:\t1\nXft.dpi:\t120\n" << false << QPoint(286, 116) << QSize(983, 708);
    QTest::newRow("desktop at 144 dpi, times 1.25: 1.875 as it is") << "1.25" << "Xft.dpi:\t144\n" << false << QPoint(0, 0) << QSize(1474, 1061);
    // clang-format on
}

void TestLaunch::scaleFactor()
{
    QFETCH(QString, factor);
    QFETCH(QString, resources);
    QFETCH(bool, warned);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QVERIFY2(x.connected(), "no X server: run under tests/x-session.sh");
    // As xrdb leaves them, on the root window, for the programs started afterwards; the rows
    // after this one find none.
    const auto forget = qScopeGuard([] {
        runTool("xprop", { "-root", "-remove", "RESOURCE_MANAGER" });
    });
    if (!resources.isEmpty()) {
        QVERIFY(runTool("xprop",
            { "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources }));
    }

    QProcess program;
    program.setProcessEnvironment(environmentWith({ "QT_SCALE_FACTOR=" + factor }, {}));
    program.start(PROJECT1_PATH, QStringList());
    QVERIFY(program.waitForStarted());
    const unsigned long window = x.waitForMap(pid_t(program.processId()), std::chrono::seconds(20));
    QVERIFY2(window, "the main window was never mapped");
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(QPoint(area.x, area.y), place);
    // The menu bar's height follows the fonts; a pixel either way is no matter.
    QCOMPARE(area.width, size.width());
    QVERIFY2(qAbs(area.height - size.height()) <= 2, qPrintable(QString::number(area.height)));
    if (size.width() <= kScreenWidth && size.height() <= kScreenHeight) {
        QVERIFY(area.x >= 0 && area.x + area.width <= kScreenWidth);
        QVERIFY(area.y >= 0 && area.y + area.height <= kScreenHeight);
    }

    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList warning = lines(program.readAllStandardError()).filter("QT_SCALE_FACTOR");
    if (warned) {
        QCOMPARE(warning.size(), 2);
        QVERIFY2(warning[0].startsWith("Ханойская башня: ") && warning[0].contains(factor),
            qPrintable(warning[0]));
        QVERIFY2(warning[1].startsWith("Hanoi Tower: ") && warning[1].contains("ignored"),
            qPrintable(warning[1]));
    } else {
        QVERIFY2(warning.isEmpty(), qPrintable(warning.join(u'\n')));
    }
}

void TestLaunch::scaleFactorUnderWindowManager_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QPoint>("place"); // the top-left corner of the window's frame

    QTest::newRow("1: designed place") << "1" << QPoint(229, 93);
    QTest::newRow("1.5: moved left until it fits") << "1.5" << QPoint(101, 140);
    QTest::newRow("2: larger than the screen, title bar at its corner") << "2" << QPoint(0, 0);
}

// The window manager frames the window where the program asked, so long as the program asks
// before the window is made: asked later, the place would be the client area's, and at 2 the
// title bar would be off the top of the screen.
void TestLaunch::scaleFactorUnderWindowManager()
{
    QFETCH(QString, factor);
    QFETCH(QPoint, place);
    QVERIFY2(x.connected(), "no X server: run under tests/x-session.sh");
    QVERIFY2(underWindowManager(), kNeedsWindowManager);

    QProcess program;
    program.setProcessEnvironment(environmentWith({ "QT_SCALE_FACTOR=" + factor }, {}));
    program.start(PROJECT1_PATH, QStringList());
    QVERIFY(program.waitForStarted());
    unsigned long window = 0;
    // A deadline for a machine busy with a whole parallel test run.
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(program.processId(), "Ханойская башня")), 60000);
    QPoint frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = frameOffset(window)).isNull(), 10000);
    const XWatch::Rect area = x.geometry(window);
    QCOMPARE(QPoint(area.x, area.y) + frame, place);

    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
}

// The window manager, asked from outside to make the window smaller than designed (as a pupil
// dragging its corner does), keeps it at the designed size: no control goes out of sight.
void TestLaunch::shrunkNoSmallerThanDesigned()
{
    QVERIFY2(x.connected(), "no X server: run under tests/x-session.sh");
    QVERIFY2(underWindowManager(), kNeedsWindowManager);
    QProcess program;
    program.setProcessEnvironment(environmentWith({}, {}));
    program.start(PROJECT1_PATH, QStringList());
    QVERIFY(program.waitForStarted());
    unsigned long window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(program.processId(), "Ханойская башня")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!frameOffset(window).isNull(), 10000);
    const XWatch::Rect designed = x.geometry(window);
    QVERIFY(designed.width >= 786 && designed.height >= 543);

    for (const char* size : { "300 200", "1100 300", "300 900" }) {
        QStringList arguments { "windowsize", QString::number(window) };
        arguments += QString::fromLatin1(size).split(u' ');
        QVERIFY(runTool("xdotool", arguments));
        const QStringList asked = QString::fromLatin1(size).split(u' ');
        const int width = qMax(asked[0].toInt(), designed.width);
        const int height = qMax(asked[1].toInt(), designed.height);
        QTRY_VERIFY2_WITH_TIMEOUT(
            x.geometry(window).width == width && x.geometry(window).height == height,
            qPrintable(QStringLiteral("asked for %1, got %2x%3")
                           .arg(QString::fromLatin1(size))
                           .arg(x.geometry(window).width)
                           .arg(x.geometry(window).height)),
            10000);
    }
    x.requestClose(window);
    QVERIFY(program.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
