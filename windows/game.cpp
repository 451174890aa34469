// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include <algorithm>
#include <iterator>

namespace {

const struct {
    TGame::Plate from, to;
    const char* entry;
} kMoveTable[] = {
    { TGame::PlateA, TGame::PlateB, "A->B" },
    { TGame::PlateA, TGame::PlateC, "A->C" },
    { TGame::PlateB, TGame::PlateA, "B->A" },
    { TGame::PlateB, TGame::PlateC, "B->C" },
    { TGame::PlateC, TGame::PlateA, "C->A" },
    { TGame::PlateC, TGame::PlateB, "C->B" },
};

// Where the next ring laid on each plate is drawn.
qint32 (TGame::*const kTop[])() const = { &TGame::A_TOP, &TGame::B_TOP, &TGame::C_TOP };

const TRingCount* ringCountOf(qint32 n)
{
    for (const TRingCount& count : kRingCounts) {
        if (count.n == n)
            return &count;
    }
    return nullptr;
}

} // namespace

QString movesInWords(qint32 count)
{
    const qint32 lastTwo = count % 100;
    const qint32 last = count % 10;
    const char* word = "ходов";
    if (last == 1 && lastTwo != 11)
        word = "ход";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = "хода";
    return QString::number(count) + u' ' + QString::fromUtf8(word);
}

const TRingCount kRingCounts[4] = {
    { 3, "654", 7,
        "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в "
        "меню",
        ", но самое короткое решение в 7 ходов." },
    { 4, "6543", 15,
        "Молодец! Ты нашел самое короткое решение за 15 ходов. Выбери другое количество колец в "
        "меню",
        ", но самое короткое решение в 15 ходов." },
    { 5, "65432", 31,
        "Молодец! Ты нашел самое короткое решение за 31 ход. Выбери другое количество колец в "
        "меню",
        ", но самое короткое решение в 31 ход." },
    { 6, "654321", 63,
        "Молодец! Ты нашел самое короткое решение за 63 хода. Выбери другое количество колец в "
        "меню",
        ", но самое короткое решение в 63 хода." },
};

const char* const kPlanFullMessage = "План решения заполнен. Отмени ход или начни заново.";

QString TGame::entry(Move move) { return QString::fromLatin1(kMoveTable[move].entry); }
TGame::Plate TGame::from(Move move) { return kMoveTable[move].from; }
TGame::Plate TGame::to(Move move) { return kMoveTable[move].to; }

bool TGame::canMove(Plate from, Plate to) const
{
    const QString& source = plate(from);
    const QString& target = plate(to);
    return !source.isEmpty() && (target.isEmpty() || target.back() > source.back());
}

void TGame::newGame(qint32 n)
{
    const TRingCount* count = ringCountOf(n);
    Q_ASSERT_X(count, "TGame::newGame", "a game has 3 to 6 rings");
    if (!count)
        return;
    N = n;
    A = QString::fromLatin1(count->tower);
    B.clear();
    C.clear();
    KOL = 0;
    plan.clear();
    I = 1;
}

TStep TGame::move(Move move)
{
    TStep step;
    const Plate source = from(move);
    const Plate target = to(move);
    if (finished()) {
        step.outcome = TStep::GameOver;
    } else if (!T && KOL >= kPlanRows) {
        step.outcome = TStep::PlanFull;
        step.message = QString::fromUtf8(kPlanFullMessage);
    } else if (plate(source).isEmpty()) {
        step.outcome = TStep::EmptyPlate;
    } else if (!canMove(source, target)) {
        step.outcome = TStep::OntoSmaller;
    } else {
        step.outcome = TStep::Moved;
        step.ring = plate(source).back().digitValue();
        step.to = target;
        // Taken while the target still holds its old rings.
        step.top = (this->*kTop[target])();
        plate(target).append(plate(source).back());
        plate(source).chop(1);
        if (T) {
            T = false;
        } else {
            plan.append(entry(move));
            step.row = I;
            ++I;
            ++KOL;
        }
        // The notice of a full plan is the only message of a game in progress, and a move
        // carried out ends it.
        step.message = QString();
    }
    return step;
}

TStep TGame::undo()
{
    TStep step;
    if (finished()) {
        step.outcome = TStep::GameOver;
        return step;
    }
    if (plan.isEmpty()) {
        step.outcome = TStep::NothingToUndo;
        return step;
    }
    T = true;
    const QString last = plan.takeLast();
    const qint32 row = I - 1;
    --I;
    --KOL;
    const auto written = std::find_if(std::begin(kMoveTable), std::end(kMoveTable),
        [&](const auto& m) { return last == QLatin1String(m.entry); });
    if (written == std::end(kMoveTable)) {
        Q_ASSERT_X(false, "TGame::undo", "unknown plan entry");
        step.outcome = TStep::UnknownEntry;
        step.message = QString();
    } else {
        // The undo replays the opposite move: between the same plates, the other way. The plan
        // only holds moves that were legal when made, so it is legal now and consumes the flag.
        const auto opposite = std::find_if(std::begin(kMoveTable), std::end(kMoveTable),
            [&](const auto& m) { return m.from == written->to && m.to == written->from; });
        step = move(Move(opposite - std::begin(kMoveTable)));
        Q_ASSERT_X(step.moved(), "TGame::undo", "the opposite of a written move is refused");
    }
    T = false;
    step.row = row;
    return step;
}

bool TGame::finished() const
{
    const TRingCount* count = ringCountOf(N);
    return count && C == QLatin1String(count->tower);
}

std::optional<QString> TGame::verdict() const
{
    if (!finished())
        return std::nullopt;
    const TRingCount& count = *ringCountOf(N);
    if (KOL == count.fewestMoves)
        return QString::fromUtf8(count.bestMessage);
    return QStringLiteral("Хорошо! Ты справился с заданием за ") + movesInWords(KOL)
        + QString::fromUtf8(count.otherTail);
}
