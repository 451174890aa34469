// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of playing, in process, painted on a real X server (run under xvfb-run, not on
// Qt's offscreen platform): one move press with the repaint it causes, a whole 63-move
// six-ring game, and a new game.
//   moves [GAMES]

#include "board.h"
#include "median.h"
#include "unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the paint events delivered, to show that each timed step did paint.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Delivers the update request a step posted, which paints the dirty region into the backing
// store and sends it to the X server, then waits until the server has taken it.
void paintNow()
{
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
}

double ms(qint64 ns) { return double(ns) / 1e6; }

struct Samples {
    std::vector<double> ms;
    void print(const char* what) const
    {
        std::printf("  %-44s median %7.3f ms   worst %7.3f ms   (%zu)\n", what, median(ms),
            *std::max_element(ms.begin(), ms.end()), ms.size());
    }
};

template <typename Step> double timed(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    paintNow();
    return ms(timer.nsecsElapsed());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X server: run under xvfb-run\n");
        return 2;
    }
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    QTest::qWait(100);
    PaintCounter counter;
    app.installEventFilter(&counter);

    // The buttons as the tests find them, by the names the window's design gives them.
    const Board board(window);
    std::vector<QAbstractButton*> solution;
    for (const QString& entry : solve(6))
        solution.push_back(qobject_cast<QAbstractButton*>(board.widget(moveButton(entry))));
    Samples press, game, newSix, newThree;
    int pressPaints = 0;
    // The first game only warms the caches and is not recorded.
    for (int round = 0; round <= games; ++round) {
        const bool record = round > 0;
        const double six = timed([&] { window.MenuItem5Click(); });
        double total = 0;
        for (auto button : solution) {
            const int before = counter.paints;
            const double one = timed([&] { button->click(); });
            total += one;
            if (counter.paints == before) {
                std::fprintf(stderr, "a move press painted nothing\n");
                return 1;
            }
            if (record) {
                press.ms.push_back(one);
                pressPaints += counter.paints - before;
            }
        }
        if (window.game().C() != QLatin1String("654321") || window.game().KOL() != 63) {
            std::fprintf(stderr, "the solution did not finish the game\n");
            return 1;
        }
        const double three = timed([&] { window.MenuItem2Click(); });
        if (record) {
            newSix.ms.push_back(six);
            game.ms.push_back(total);
            newThree.ms.push_back(three);
        }
    }

    std::printf(
        "In process, painted on the X server (%d six-ring games after one unrecorded)\n", games);
    std::printf("  timed: the button's click() (signal, handler, game, plan table, ring moved),\n"
                "  then the posted update requests delivered (the dirty region painted and sent)\n"
                "  and a round trip to the X server; %.1f paint events per press\n",
        double(pressPaints) / double(press.ms.size()));
    press.print("one move press + its repaint");
    game.print("full 63-move six-ring game (63 presses)");
    newSix.print("new game, 6 rings (from a 3-ring start)");
    newThree.print("new game, 3 rings (after a finished game)");
    return 0;
}
