// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback.h"

#include <QShortcut>
#include <QTimer>
#include <QWidget>

TPlayback::TPlayback(const TGame& game, Press press, QWidget* window)
    : QObject(window)
    , Game(game)
    , PressMove(std::move(press))
    , Timer(new QTimer(this))
    , StopKey(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    connect(Timer, &QTimer::timeout, this, &TPlayback::playNextMove);
    StopKey->setContext(Qt::WindowShortcut);
    StopKey->setEnabled(false);
    connect(StopKey, &QShortcut::activated, this, &TPlayback::stop);
}

void TPlayback::start(const TPlanRun& run, int pace)
{
    // Ends a play still under way first, even if the new run turns out to have nothing to play;
    // listeners then get runningChanged(false) but no finished().
    drop();
    if (!run.active())
        return;
    // Said before the play begins: while it plays, the window's message line keeps still.
    emit started(run.startMessage());
    Run = run;
    StopKey->setEnabled(true);
    emit runningChanged(true);
    if (pace > 0) {
        Timer->start(pace);
        return;
    }
    // No timer here: the loop ends when a move brings the closing message, as end() then empties
    // Run and running() turns false.
    while (running())
        playNextMove();
}

void TPlayback::playNextMove()
{
    const TStep step = PressMove(Run.next());
    if (const auto message = Run.record(step, Game)) {
        // Ends before telling, so a listener to finished() already finds running() false and can
        // start another play.
        end();
        emit finished(*message);
    }
}

void TPlayback::stop()
{
    if (!running())
        return;
    // Taken before end(), which replaces Run with an empty one.
    const QString message = Run.stopMessage();
    end();
    emit finished(message);
}

void TPlayback::drop()
{
    if (running())
        end();
}

void TPlayback::end()
{
    Timer->stop();
    StopKey->setEnabled(false);
    Run = TPlanRun();
    emit runningChanged(false);
}
