// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

namespace {

// The plates: the Latin capital of the plan's entries and the buttons, the Cyrillic one of the
// window's labels, and every letter a pupil may write for the plate.
const struct {
    char latin;
    const char* cyrillic;
    const char* written;
} kPlates[] = {
    { 'A', "А", "AaАа" },
    { 'B', "В", "BbВв" },
    { 'C', "С", "CcСс" },
};

// The moves in the order of their buttons.
const struct {
    TGame::Plate from, to;
} kMoves[] = {
    { TGame::PlateA, TGame::PlateB },
    { TGame::PlateA, TGame::PlateC },
    { TGame::PlateB, TGame::PlateA },
    { TGame::PlateB, TGame::PlateC },
    { TGame::PlateC, TGame::PlateA },
    { TGame::PlateC, TGame::PlateB },
};

// The full tower of n rings, largest first: "654" for 3.
QString tower(qint32 n) { return QStringLiteral("654321").left(n); }

} // namespace

const char* const kPlanFullMessage = "План решения заполнен. Отмени ход или начни заново.";
const char* const kVerdictOpenings[2] = { "Молодец!", "Хорошо!" };

QString TGame::entry(Move move)
{
    return QString(QLatin1Char(kPlates[from(move)].latin)) + QStringLiteral("->")
        + QLatin1Char(kPlates[to(move)].latin);
}

QString TGame::letter(Plate plate) { return QString::fromUtf8(kPlates[plate].cyrillic); }
QString TGame::writtenLetters(Plate plate) { return QString::fromUtf8(kPlates[plate].written); }

QString TGame::spoken(Move move)
{
    return QStringLiteral("с %1 на %2").arg(letter(from(move)), letter(to(move)));
}

TGame::Plate TGame::from(Move move) { return kMoves[move].from; }
TGame::Plate TGame::to(Move move) { return kMoves[move].to; }

TGame::Move TGame::between(Plate from, Plate to)
{
    int move = MoveAB;
    while (move < MoveCB && (kMoves[move].from != from || kMoves[move].to != to))
        ++move;
    return Move(move);
}

bool TGame::canMove(Plate from, Plate to) const
{
    const QString& source = plate(from);
    const QString& target = plate(to);
    return !source.isEmpty() && (target.isEmpty() || target.back() > source.back());
}

bool TGame::finished() const { return started() && C() == tower(Rings); }

std::optional<QString> TGame::verdict(bool advice) const
{
    if (!finished())
        return std::nullopt;
    const QString fewest = counted(fewestMoves(Rings), TNoun::Move);
    if (KOL() == fewestMoves(Rings))
        return QString::fromUtf8(kVerdictOpenings[0])
            + QStringLiteral(" Ты нашел самое короткое решение за %1.").arg(fewest)
            + (advice ? QStringLiteral(" Выбери другое количество колец в меню") : QString());
    return QString::fromUtf8(kVerdictOpenings[1])
        + QStringLiteral(" Ты справился с заданием за %1, но самое короткое решение в %2.")
              .arg(counted(KOL(), TNoun::Move), fewest);
}

void TGame::newGame(qint32 n)
{
    Q_ASSERT_X(n >= 3 && n <= 6, "TGame::newGame", "a game has 3 to 6 rings");
    if (n < 3 || n > 6)
        return;
    Rings = n;
    Plates[PlateA] = tower(n);
    Plates[PlateB].clear();
    Plates[PlateC].clear();
    Plan.clear();
}

TStep TGame::move(Move move)
{
    TStep step;
    QString& source = Plates[from(move)];
    QString& target = Plates[to(move)];
    if (finished()) {
        step.outcome = TStep::GameOver;
    } else if (!T && KOL() >= kPlanRows) {
        step.outcome = TStep::PlanFull;
        step.message = QString::fromUtf8(kPlanFullMessage);
    } else if (source.isEmpty()) {
        step.outcome = TStep::EmptyPlate;
    } else if (!canMove(from(move), to(move))) {
        step.outcome = TStep::OntoSmaller;
    } else {
        step.outcome = TStep::Moved;
        step.ring = source.back().digitValue();
        step.to = to(move);
        target.append(source.back());
        source.chop(1);
        if (T) {
            T = false;
        } else {
            Plan.append(move);
            step.row = KOL();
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
    if (Plan.isEmpty()) {
        step.outcome = TStep::NothingToUndo;
        return step;
    }
    const qint32 row = KOL();
    const Move last = Plan.takeLast();
    // Between the same plates, the other way. The plan only holds moves that were legal when
    // made, so this one is legal now and consumes the flag.
    T = true;
    step = this->move(between(to(last), from(last)));
    Q_ASSERT_X(step.moved() && !T, "TGame::undo", "the opposite of a written move is refused");
    T = false;
    step.row = row;
    return step;
}
