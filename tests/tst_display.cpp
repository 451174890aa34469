// SPDX-License-Identifier: GPL-3.0-or-later
// How start-up scales the windows, on Qt 5 as on Qt 6: by the dpi the platform is given, where
// it is given one, and by QT_SCALE_FACTOR, a fractional factor as it is; with the pictures
// drawn for the factor; and not at all where no dpi is given, whatever size the screen reports
// of itself. Each case starts this program afresh as project1 starts (prepareDisplay), on Qt's
// offscreen platform, whose screen says it has 100 dpi under Qt 5.

#include "board.h"
#include "display.h"
#include "qtcompat.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

// How the scaling came out, as the started copy reports it on one line of its output: the
// main window's device pixel ratio, its screen's logical dpi as text is laid out by, and the
// device pixel ratios of the largest ring's picture and of the window's icon as the window
// list draws it at 32 pixels, as Qt draws its own icons in the dialogs.
int reportScaling(int argc, char* argv[])
{
    prepareDisplay(argc, argv);
    QApplication app(argc, argv);
    displayStarted();
    TForm1 w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    std::printf("%g %g %g %g\n", w.devicePixelRatioF(), w.screen()->logicalDotsPerInch(),
        labelPixmap(qobject_cast<QLabel*>(Board(w).widget(ringControl(6)))).devicePixelRatio(),
        w.windowIcon().pixmap(QSize(32, 32)).devicePixelRatio());
    return 0;
}

const char* const kReport = "--report-scaling";

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void scaling_data();
    void scaling();
};

void TestDisplay::scaling_data()
{
    QTest::addColumn<QString>("fontDpi"); // QT_FONT_DPI, the dpi the platform is given
    QTest::addColumn<QString>("factor"); // QT_SCALE_FACTOR
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("pictureRatio");

    // clang-format off
    QTest::newRow("no dpi given: not scaled")                     << ""    << ""     << 1.0   << 1.0;
    QTest::newRow("120 dpi: 1.25 as it is, fine pictures")        << "120" << ""     << 1.25  << 2.0;
    QTest::newRow("144 dpi, times 1.25: 1.875 as it is")          << "144" << "1.25" << 1.875 << 2.0;
    QTest::newRow("QT_SCALE_FACTOR 1.5 alone: 1.5 as it is")      << ""    << "1.5"  << 1.5   << 2.0;
    QTest::newRow("QT_SCALE_FACTOR 2 alone: 2, fine pictures")    << ""    << "2"    << 2.0   << 2.0;
    // clang-format on
}

void TestDisplay::scaling()
{
    QFETCH(QString, fontDpi);
    QFETCH(QString, factor);
    QFETCH(qreal, ratio);
    QFETCH(qreal, pictureRatio);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's own offscreen screen, not the one the other tests are given.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!fontDpi.isEmpty())
        environment.insert(QStringLiteral("QT_FONT_DPI"), fontDpi);
    if (!factor.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kReport) });
    QVERIFY(copy.waitForFinished(30000));
    QCOMPARE(copy.exitCode(), 0);

    const QStringList report
        = QString::fromLatin1(copy.readAllStandardOutput()).trimmed().split(u' ');
    QCOMPARE(report.size(), 4);
    QCOMPARE(report[0].toDouble(), ratio);
    QCOMPARE(report[1].toDouble(), 96.0);
    QCOMPARE(report[2].toDouble(), pictureRatio);
    QCOMPARE(report[3].toDouble(), ratio);
}

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], kReport) == 0)
        return reportScaling(argc, argv);
    QCoreApplication app(argc, argv);
    TestDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_display.moc"
