// SPDX-License-Identifier: GPL-3.0-or-later
// Random input over the lesson tools and the check window, as a restless class would give it:
// moves, undos and new games mixed with plans typed or pasted into «Проверка плана» (moves,
// numbers, nonsense, invisible characters, huge texts), run at any pace, demonstrations asked
// for and answered either way, hints, reviews, Escape and waiting. After every action the game
// is replayed from its own plan on a fresh board and must be where the window shows it: the
// rings, the plan's cells, the plates' names; a hint names a move on a shortest way; a review
// says what the rules say of the plan.
//
// Seeded and bounded in time: HANOI_SEED chooses the seed, HANOI_RANDOM_SECONDS how long it
// runs (20 s unless given). A failure names the seed and the actions that led to it.
// Runs on a real X server with openbox, where windows are activated again after a dialog.

#include "board.h"
#include "desktop.h"
#include "lesson.h"
#include "positions.h"
#include "replay.h"
#include "review.h"
#include "scripts.h"
#include "seeded.h"
#include "unit4.h"
#include "unit5.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>

#include <iterator>

namespace {

// A plan as a pupil might write it, right or wrong.
QString randomPlanText(QRandomGenerator& random)
{
    static const char* const pieces[] = { "A->B", "A->C", "B->A", "B->C", "C->A", "C->B", "ac",
        "а в", "1->3", "13", "21", "12", "1.", "2)", "10", "149.", "A", "->", "x", "ЖЖ",
        "\xE2\x80\x8D", "\xE2\x80\x8F", "\xEF\xBB\xBF", "A\xE2\x80\x8D->C", "\t", "  ", ",", ";",
        "\n", "\r\n", "Ханойская башня\n", "№\tХод\n" };
    const int kind = int(random.bounded(20));
    if (kind == 0)
        return QString(int(random.bounded(1, 40000)), QChar(u'A' + int(random.bounded(3))));
    // Most plans read: moves in the forms pupils write, numbered or not.
    if (kind < 12) {
        static const char* const forms[] = { "%1->%2", "%1-%2", "%1%2", "%1 %2", "%1→%2" };
        static const char* const latin[] = { "A", "B", "C" };
        static const char* const cyrillic[] = { "А", "В", "С" };
        static const char* const digits[] = { "1", "2", "3" };
        QString text;
        const int count = int(random.bounded(1, 70));
        for (int i = 0; i < count; ++i) {
            const int move = int(random.bounded(6));
            const int from = TGame::from(TGame::Move(move));
            const int to = TGame::to(TGame::Move(move));
            const char* const* letters = random.bounded(3) == 0 ? cyrillic
                : random.bounded(3) == 0                        ? digits
                                                                : latin;
            if (kind % 2)
                text += QStringLiteral("%1. ").arg(i + 1);
            text += QString::fromUtf8(forms[random.bounded(letters == digits ? 4 : 5)])
                        .arg(QString::fromUtf8(letters[from]), QString::fromUtf8(letters[to]));
            text += kind % 3 ? QStringLiteral("\n") : QStringLiteral(", ");
        }
        return text;
    }
    QString text;
    const int count = int(random.bounded(1, 40));
    for (int i = 0; i < count; ++i) {
        text += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
        text += random.bounded(3) ? QStringLiteral(" ") : QStringLiteral("\n");
    }
    return text;
}

} // namespace

// Read before Qt Test sets its watchdog, which a long run must outlast.
static const int kSeconds = secondsFromEnvironment("HANOI_RANDOM_SECONDS", 20, 120);

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomLessons();

private:
    // One action chosen at random, in words; empty when it could not be made now.
    QString act(TForm1& w);
    // Empty when the window shows the game its plan replays to, else what differs; after a
    // hint, also whether it named a move on a shortest way.
    QString differences(TForm1& w, const QString& action) const;

    QRandomGenerator random;
    int hints = 0;
    int reviews = 0;
    int runs = 0;
};

void TestRandom::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
        "needs an X server: run under tests/x-session.sh");
    QVERIFY2(underWindowManager(), kNeedsWindowManager);
}

QString TestRandom::act(TForm1& w)
{
    const Board board(w);
    // An open dialog takes the input: it is answered first, as a pupil must.
    if (auto* question = w.findChild<QMessageBox*>(QStringLiteral("SolutionQuestion"))) {
        if (question->isVisible()) {
            const bool yes = random.bounded(2);
            question->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            return yes ? QStringLiteral("answer Yes") : QStringLiteral("answer No");
        }
    }
    if (auto* review = w.findChild<TForm5*>(); review && review->isVisible()) {
        review->reject();
        return QStringLiteral("close the review");
    }
    if (auto* check = w.findChild<TForm4*>(); check && check->isVisible()) {
        switch (random.bounded(5)) {
        case 0:
            check->reject();
            return QStringLiteral("cancel the check");
        case 1: {
            const QString text = randomPlanText(random);
            QGuiApplication::clipboard()->setText(text);
            check->form().PlanBox->selectAll();
            QTest::keyClick(check->form().PlanBox, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste %1 characters").arg(text.size());
        }
        default:
            check->form().RingsBox->setValue(3 + int(random.bounded(4)));
            // Mostly at once, so that many plans are played; now and then at a pace to watch.
            check->form().PaceBox->setCurrentIndex(random.bounded(4) ? 2 : 1);
            check->runPlan();
            runs += !check->isVisible();
            return QStringLiteral("run the check: %1")
                .arg(check->isVisible() ? QStringLiteral("refused") : QStringLiteral("runs"));
        }
    }

    const quint32 roll = random.bounded(100);
    if (roll < 45) {
        const QString entry = kEntries[int(random.bounded(6))];
        press(w, entry);
        return entry;
    }
    if (roll < 55) {
        press(w, QStringLiteral("undo"));
        return QStringLiteral("undo");
    }
    if (roll < 58) {
        const QString ringCount = QStringLiteral("m%1").arg(3 + random.bounded(4));
        press(w, ringCount);
        return ringCount;
    }
    if (roll < 60) {
        press(w, QStringLiteral("new"));
        return QStringLiteral("new");
    }
    if (roll < 68) {
        if (!choosePlanCommand(w, QStringLiteral("Подсказка")))
            return QString();
        ++hints;
        return QStringLiteral("hint");
    }
    if (roll < 74) {
        if (!choosePlanCommand(w, QStringLiteral("Разбор плана")))
            return QString();
        ++reviews;
        return QStringLiteral("review");
    }
    if (roll < 82) {
        const QString text = randomPlanText(random);
        QGuiApplication::clipboard()->setText(text);
        QWidget* plan = board.widget(QStringLiteral("StringGrid1"));
        plan->setFocus();
        QTest::keyClick(plan, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("Ctrl+V on the plan, %1 characters").arg(text.size());
    }
    if (roll < 86) {
        if (!choosePlanCommand(w, QStringLiteral("Проверить план")))
            return QString();
        return QStringLiteral("check a plan");
    }
    if (roll < 90) {
        const char* const paces[] = { "Медленно", "Обычно", "Сразу" };
        const char* pace = paces[random.bounded(4) ? 2 : random.bounded(2)];
        choosePlanCommand(w, QStringLiteral("Скорость показа/") + QString::fromUtf8(pace));
        if (!choosePlanCommand(w, QStringLiteral("Показать самое короткое решение")))
            return QString();
        return QStringLiteral("show the solution, %1").arg(QString::fromUtf8(pace));
    }
    if (roll < 95) {
        if (QApplication::activeWindow() != &w)
            return QString();
        QTest::keyClick(&w, Qt::Key_Escape);
        return QStringLiteral("Escape");
    }
    // Time passes: the program's play makes its next move, if it plays.
    const qint32 before = w.game().KOL();
    const bool moved = QTest::qWaitFor([&] { return w.game().KOL() != before; }, 2000);
    return moved ? QStringLiteral("wait for a move") : QStringLiteral("wait");
}

QString TestRandom::differences(TForm1& w, const QString& action) const
{
    QStringList diff;
    if (const QString board = boardDifferences(w); !board.isEmpty())
        diff << board;
    const TGame& shown = w.game();
    const Board board(w);
    // A hint names a move that brings the goal one move nearer, and gives its button the focus.
    if (action == QStringLiteral("hint")
        && board.message().startsWith(QStringLiteral("Подсказка:"))) {
        const QHash<Position, int> distance = distancesToTower(shown.N());
        const Position here = positionOf(shown);
        bool named = false;
        for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
            const auto m = TGame::Move(move);
            // The window's focus, which its button has once the window is active again.
            if (w.focusWidget() != board.widget(moveButton(TGame::entry(m))))
                continue;
            named = true;
            const auto next = moved(here, TGame::from(m), TGame::to(m));
            if (!next || distance[*next] != distance[here] - 1)
                diff << QStringLiteral("the hint's move %1 leads away").arg(TGame::entry(m));
        }
        if (!named && shown.KOL() < kPlanRows)
            diff << QStringLiteral("the hint gave no button the focus");
    }
    if (auto* review = w.findChild<TForm5*>(); review && review->isVisible()) {
        const QString said = review->form().Memo1->toPlainText().remove(QChar(0x2060));
        if (said != reviewText(reviewPlan(shown.N(), shown.plan())).join(u'\n'))
            diff << QStringLiteral("the review says '%1'").arg(said);
    }
    return diff.join(QStringLiteral("; "));
}

void TestRandom::randomLessons()
{
    const quint32 seed = seedFromEnvironment(20261216u);
    const int seconds = kSeconds;
    random.seed(seed);
    qInfo("seed %u, %d s (HANOI_SEED and HANOI_RANDOM_SECONDS choose others)", seed, seconds);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList actions;
    const QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        const QString action = act(w);
        if (action.isEmpty())
            continue;
        actions << action;
        QCoreApplication::processEvents();
        const QString diff = differences(w, action);
        if (!diff.isEmpty()) {
            QFAIL(qPrintable(
                QStringLiteral("seed %1, action %2: %3\nthe last actions: %4")
                    .arg(seed)
                    .arg(actions.size())
                    .arg(diff, actions.mid(qMax(0, int(actions.size()) - 30)).join(u" | "))));
        }
    }
    qInfo("%d actions: %d hints, %d reviews, %d checked plans run", int(actions.size()), hints,
        reviews, runs);
    QVERIFY(actions.size() > 50);
}

QTEST_MAIN(TestRandom)
#include "tst_random.moc"
