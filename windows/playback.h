// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson.h"

#include <QObject>
#include <functional>

class QShortcut;
class QTimer;
class QWidget;

// The program playing a plan on the board move by move: a pupil's plan being checked, or its
// own shortest solution being shown. Each move is made by the function the window gives, as a
// pressed button makes it; the window listens to started() and finished() to lock and unlock
// its commands and to show what the run says. Escape in the window stops it.
class TPlayback : public QObject {
    Q_OBJECT

public:
    // How long each move stays on the board before the next, in milliseconds, for «медленно»,
    // «обычно» and «сразу» in that order; 0 makes every move at once.
    static constexpr int kPaces[3] = { 1500, 700, 0 };
    static constexpr int kNormalPace = kPaces[1];

    using Press = std::function<TStep(TGame::Move)>;

    // Plays on game through press; Escape is taken in window.
    TPlayback(const TGame& game, Press press, QWidget* window);

    // Plays the run's moves on the board as it stands, one every pace milliseconds; with pace 0
    // all of them before returning.
    void start(const TPlanRun& run, int pace);
    // Ends the play before its end, saying so; nothing when it does not play.
    void stop();
    // Ends the play without a word, as a new game does.
    void drop();
    bool running() const { return Run.active(); }

signals:
    // The play begins; message is what the message line says meanwhile.
    void started(const QString& message);
    // The play is over, by its end or by stop(); message says how it ended.
    void finished(const QString& message);
    // Whether the program plays, for the commands that would start a second play.
    void runningChanged(bool running);

private:
    void playNextMove();
    void end();

    const TGame& Game;
    Press PressMove;
    TPlanRun Run;
    QTimer* Timer;
    QShortcut* StopKey;
};
