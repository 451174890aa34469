// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson.h"

#include "plan.h"

#include <tuple>
#include <utility>

namespace {

// Between the plates of a move; the longer spelling of a pair first.
const char* const kArrows[] = { "->", "→", "-", "–", "—" };

// The longest part of a text an error message quotes whole.
constexpr qsizetype kQuotedLength = 24;

enum PlateKind { NoPlate, Letter, Digit };

struct PlateSign {
    PlateKind kind = NoPlate;
    int plate = 0;
};

PlateSign plateSign(QChar c)
{
    for (int plate = TGame::PlateA; plate <= TGame::PlateC; ++plate) {
        if (TGame::writtenLetters(TGame::Plate(plate)).contains(c))
            return { Letter, plate };
    }
    if (c >= u'1' && c <= u'3')
        return { Digit, c.unicode() - u'1' };
    return {};
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Space within a line: between the parts of one move, or after its number.
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0); }
bool isSeparator(QChar c) { return c.isSpace() || c == u',' || c == u';'; }
bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

TGame::Move moveBetween(int from, int to)
{
    return TGame::between(TGame::Plate(from), TGame::Plate(to));
}

// What the digits that begin an item of a plan are.
enum class Numbering {
    None, // no number: the item begins with its move
    Skipped, // a move's number, now behind the scanner
    Unclear, // two plate digits before a move in letters: its number, or a move of their own
};

// Reads a plan's part of a text, a move with its number at a time.
class Scanner {
public:
    Scanner(const QString& text, qsizetype from, qsizetype to)
        : Text(text)
        , At(from)
        , To(to)
    {
    }

    qsizetype at() const { return At; }
    bool atEnd() const { return At >= To; }
    QChar peek(qsizetype ahead = 0) const
    {
        return At + ahead < To ? Text.at(At + ahead) : QChar();
    }

    // Skips what lies between moves; true when a line ended on the way.
    bool skipSeparators()
    {
        bool lineBroke = false;
        for (; !atEnd() && isSeparator(peek()); ++At)
            lineBroke = lineBroke || isLineBreak(peek());
        return lineBroke;
    }

    // Steps past the number written before a move, if there is one. Digits are a number
    // before ".", ")" or ":"; at the start of a line, before a tab and the line's one move,
    // as the program copies a plan; and before a space and more of the line when no move
    // begins at them ("1 1->3", "7 A->C", "10 13"). Two plate digits that are a move stay one
    // before a move in digits ("12 13"), and are Unclear before a move in letters ("12 A->C"):
    // nothing a pupil wrote is dropped on a guess. An Unclear scanner stays at the digits.
    Numbering skipNumber(bool lineStart)
    {
        qsizetype digits = 0;
        while (isDigit(peek(digits)))
            ++digits;
        if (!digits)
            return Numbering::None;
        const QChar after = peek(digits);
        if (after == u'.' || after == u')' || after == u':') {
            At += digits + 1;
            skipSpaces();
            return Numbering::Skipped;
        }
        if (!isSpace(after))
            return Numbering::None;
        Scanner rest = *this;
        rest.At += digits;
        rest.skipSpaces();
        const bool copiedRow = lineStart && after == u'\t' && rest.holdsLastMoveOfLine();
        const bool moveHere = Scanner(*this).readMove().has_value();
        const bool moreOnLine = !rest.atEnd() && !isSeparator(rest.peek());
        if (copiedRow || (!moveHere && moreOnLine)) {
            At = rest.At;
            return Numbering::Skipped;
        }
        // The digits read as a move, alone or with the plate after them; before a letter they
        // are the move alone ("12"), and could as well be the number of the move in letters.
        if (moveHere && plateSign(rest.peek()).kind == Letter && rest.readMove())
            return Numbering::Unclear;
        return Numbering::None;
    }

    // Reads one move and steps past it; when the text there is no move, stops where it
    // stopped making sense.
    std::optional<TGame::Move> readMove()
    {
        const PlateSign from = plateSign(peek());
        if (from.kind == NoPlate)
            return std::nullopt;
        ++At;
        skipSpaces();
        for (const char* arrow : kArrows) {
            const QString spelled = QString::fromUtf8(arrow);
            if (At + spelled.size() <= To && Text.mid(At, spelled.size()) == spelled) {
                At += spelled.size();
                break;
            }
        }
        skipSpaces();
        const PlateSign to = plateSign(peek());
        if (to.kind != from.kind)
            return std::nullopt;
        ++At;
        if ((!atEnd() && !isSeparator(peek())) || to.plate == from.plate)
            return std::nullopt;
        return moveBetween(from.plate, to.plate);
    }

    // Steps to the end of the word it stopped in.
    void skipWord()
    {
        while (!atEnd() && !isSeparator(peek()))
            ++At;
    }

private:
    void skipSpaces()
    {
        while (isSpace(peek()))
            ++At;
    }

    // Whether a move is here and nothing but separators follows it on its line.
    bool holdsLastMoveOfLine() const
    {
        Scanner after = *this;
        if (!after.readMove())
            return false;
        while (!after.atEnd() && isSeparator(after.peek()) && !isLineBreak(after.peek()))
            ++after.At;
        return after.atEnd() || isLineBreak(after.peek());
    }

    const QString& Text;
    qsizetype At;
    qsizetype To;
};

// A text without its invisible format characters (Unicode's Cf: joiners, direction marks, the
// soft hyphen, a byte-order mark in its midst), which a pupil neither sees nor means, and
// where each of the rest stood in it.
class VisibleText {
public:
    explicit VisibleText(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate();
            const uint code
                = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            if (QChar::category(code) == QChar::Other_Format) {
                Hidden << i;
                if (pair)
                    Hidden << ++i;
            } else {
                Text += text.at(i);
            }
        }
        if (Hidden.isEmpty())
            Text = text;
    }

    const QString& text() const { return Text; }

    // The characters of the whole text from the visible one at `at`, for `length` visible
    // ones: the hidden ones among them included, those before and after left out.
    std::pair<qsizetype, qsizetype> span(qsizetype at, qsizetype length) const
    {
        const qsizetype start = original(at);
        return { start, length ? original(at + length - 1) + 1 - start : 0 };
    }

private:
    qsizetype original(qsizetype at) const
    {
        for (const qsizetype hidden : Hidden) {
            if (hidden > at)
                break;
            ++at;
        }
        return at;
    }

    QString Text;
    QList<qsizetype> Hidden; // positions in the whole text, in order
};

const char* const kHowToWrite = "Ход записывается так: A->C";

// Walks the rings from `ring` down to `smallest` onto plate `target`, writing the moves: the
// largest ring not there yet moves once, when every smaller ring waits on the third plate.
void finish(int* where, int ring, int smallest, int target, QList<TGame::Move>& moves)
{
    if (ring < smallest)
        return;
    if (where[ring] == target) {
        finish(where, ring - 1, smallest, target, moves);
        return;
    }
    const int third = 3 - where[ring] - target;
    finish(where, ring - 1, smallest, third, moves);
    moves << moveBetween(where[ring], target);
    where[ring] = target;
    finish(where, ring - 1, smallest, target, moves);
}

// Windows-1251 from 0x80 to 0xBF; from 0xC0 on, А to я follow in order.
const char16_t kCp1251[64] = { 0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457 };

QString fromCp1251(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = uchar(byte);
        text += QChar(b < 0x80 ? ushort(b)
                : b >= 0xC0    ? ushort(0x0410 + b - 0xC0)
                               : ushort(kCp1251[b - 0x80]));
    }
    return text;
}

QString fromUtf16(const QByteArray& bytes, bool littleEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = uchar(bytes.at(i));
        const auto second = uchar(bytes.at(i + 1));
        text += QChar(littleEndian ? ushort(second << 8 | first) : ushort(first << 8 | second));
    }
    return text;
}

// Whether a text read from a file can be a plan's: no control characters but the tab and the
// line ends, no half of a surrogate pair, no non-character. A picture or another file chosen
// by mistake has them, and so has text read in the wrong encoding.
bool isPlainText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r')
            || (code >= 0x7F && code <= 0x9F) || code == 0xFFFE || code == 0xFFFF)
            return false;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

// UTF-16 without a byte-order mark, as Notepad may write it, in the likelier order of bytes;
// nothing when the bytes can hardly be a plan so. A plan is mostly Latin letters, digits,
// spaces and Cyrillic: read in the right order, most of its characters have 0x00 or 0x04 for
// their high byte.
std::optional<QString> fromUnmarkedUtf16(const QByteArray& bytes)
{
    if (bytes.size() % 2)
        return std::nullopt;
    qsizetype plain[2] = {}; // such characters read big and little end first
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        for (const bool little : { false, true }) {
            const char high = bytes.at(little ? i + 1 : i);
            plain[little] += high == 0 || high == 4;
        }
    }
    const bool little = plain[true] >= plain[false];
    if (plain[little] * 2 < bytes.size() / 2)
        return std::nullopt;
    return fromUtf16(bytes, little);
}

} // namespace

TPlanReading readPlan(const QString& written)
{
    const VisibleText visible(written);
    const QString& text = visible.text();
    TPlanReading reading;
    // Refuses the plan for `length` characters of the text from `begin`; `what` follows the
    // line number.
    const auto refuse = [&](qsizetype begin, qsizetype length, const QString& what) {
        TPlanReading::Error error;
        error.line = qint32(text.left(begin).count(u'\n')) + 1;
        std::tie(error.start, error.length) = visible.span(begin, length);
        error.message = QStringLiteral("Строка %1: ").arg(error.line) + what;
        reading.moves.clear();
        reading.error = error;
        return reading;
    };
    qsizetype from = 0;
    qsizetype to = text.size();
    if (const auto saved = savedPlanParts(text)) {
        from = saved->movesFrom;
        to = saved->movesTo;
        reading.rings = saved->rings;
    }
    Scanner scanner(text, from, to);
    bool lineStart = true;
    while (true) {
        lineStart = scanner.skipSeparators() || lineStart;
        if (scanner.atEnd())
            break;
        const qsizetype item = scanner.at();
        const Numbering numbering = scanner.skipNumber(lineStart);
        lineStart = false;
        if (numbering == Numbering::Unclear) {
            const QString digits = text.mid(item, 2);
            // Unclear digits read as a move.
            const TGame::Move move = *Scanner(text, item, to).readMove();
            return refuse(item, digits.size(),
                QStringLiteral("«%1» — номер хода или ход? Номер пиши с точкой («%1.»), ход — "
                               "буквами («%2»).")
                    .arg(digits, TGame::entry(move)));
        }
        const qsizetype afterNumber = scanner.at();
        if (const auto move = scanner.readMove()) {
            reading.moves << *move;
            continue;
        }
        scanner.skipWord();
        // The move is quoted without its number, unless the number is all there is.
        const qsizetype begin = scanner.at() > afterNumber ? afterNumber : item;
        const qsizetype length = text.mid(begin, scanner.at() - begin).trimmed().size();
        QString quoted = text.mid(begin, length);
        if (quoted.size() > kQuotedLength)
            quoted = quoted.left(kQuotedLength - 1) + QChar(0x2026);
        return refuse(begin, length,
            QStringLiteral("не понимаю «%1». ").arg(quoted) + QString::fromUtf8(kHowToWrite));
    }
    if (reading.moves.isEmpty()) {
        TPlanReading::Error error;
        error.message
            = QStringLiteral("В плане нет ни одного хода. ") + QString::fromUtf8(kHowToWrite);
        reading.error = error;
    }
    return reading;
}

QString planFileText(const QByteArray& bytes)
{
    std::optional<QString> text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // With its size: Qt 5 reads a QByteArray only up to its first zero.
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 == 0)
            text = fromUtf16(bytes.mid(2), bytes.startsWith("\xFF\xFE"));
    } else {
        QString eightBit = QString::fromUtf8(bytes.constData(), bytes.size());
        // What is not UTF-8 does not come back from it unchanged.
        if (eightBit.toUtf8() != bytes)
            eightBit = fromCp1251(bytes);
        // UTF-16 read a byte at a time has zeros, or 0x04 for Cyrillic, between its letters.
        text = isPlainText(eightBit) ? eightBit : fromUnmarkedUtf16(bytes);
    }
    if (!text || !isPlainText(*text))
        return QString();
    text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text->replace(u'\r', u'\n');
    // Empty, not null: an empty file is text.
    return text->isEmpty() ? QStringLiteral("") : *text;
}

QList<TGame::Move> shortestFinish(const TGame& game)
{
    QList<TGame::Move> moves;
    if (!game.started())
        return moves;
    int where[7] = {}; // the plate of each ring, by its digit
    for (int plate = TGame::PlateA; plate <= TGame::PlateC; ++plate) {
        for (QChar ring : game.plate(TGame::Plate(plate)))
            where[ring.digitValue()] = plate;
    }
    finish(where, 6, 7 - game.N(), TGame::PlateC, moves);
    return moves;
}

THint hint(const TGame& game)
{
    if (game.finished())
        return { QStringLiteral("Башня уже собрана, подсказка не нужна. Нажми «Заново» или выбери "
                                "другое число колец."),
            std::nullopt };
    // The move would be refused: the pupil is told what to do instead.
    if (game.KOL() >= kPlanRows)
        return { QString::fromUtf8(kPlanFullMessage), std::nullopt };
    const QList<TGame::Move> way = shortestFinish(game);
    if (way.isEmpty())
        return {};
    const TGame::Move move = way.first();
    return { QStringLiteral("Подсказка: переложи кольцо %1 (кнопка «%2»).")
                 .arg(TGame::spoken(move),
                     TGame::entry(move).replace(QStringLiteral("->"), QStringLiteral(" -> "))),
        move };
}

TPlanRun::TPlanRun(Kind kind, const QList<TGame::Move>& moves)
    : RunKind(kind)
    , Moves(moves)
{
}

std::optional<QString> TPlanRun::record(const TStep& step, const TGame& game)
{
    const TGame::Move move = next();
    ++Done;
    const QString refused
        = QStringLiteral("Ход %1 плана (%2) сделать нельзя: ").arg(Done).arg(TGame::entry(move));
    std::optional<QString> message;
    switch (step.outcome) {
    case TStep::Moved:
        if (RunKind == Solution && game.finished())
            message = QStringLiteral("Так выглядит самое короткое решение: %1. Нажми «Заново» "
                                     "и попробуй сам.")
                          .arg(counted(Done, TNoun::Move));
        else if (game.finished() && Done < Moves.size())
            // The message line has room for the verdict and this, not for its advice too, nor
            // for any longer note.
            message = *game.verdict(false)
                + QStringLiteral(" Лишние ходы в конце плана: %1.").arg(Moves.size() - Done);
        else if (game.finished())
            message = game.verdict();
        else if (Done == Moves.size())
            message = QStringLiteral("План выполнен (%1), но башня ещё не собрана на пластине С.")
                          .arg(counted(Moves.size(), TNoun::Move));
        break;
    case TStep::EmptyPlate:
        message = refused
            + QStringLiteral("на пластине %1 нет колец.").arg(TGame::letter(TGame::from(move)));
        break;
    case TStep::OntoSmaller:
        message = refused + QStringLiteral("нельзя класть кольцо на меньшее.");
        break;
    case TStep::PlanFull:
        message = QString::fromUtf8(kPlanFullMessage);
        break;
    default:
        // A finished game refuses every move: a run ends with its game.
        message = game.verdict().value_or(QString());
        break;
    }
    Ended = message.has_value();
    return message;
}

QString TPlanRun::startMessage() const
{
    // Two lines, so that neither breaks in the message line.
    return (RunKind == Solution ? QStringLiteral("Самое короткое решение: %1.")
                                : QStringLiteral("Выполняю план: %1."))
               .arg(counted(Moves.size(), TNoun::Move))
        + QStringLiteral("\nОстановить — Esc.");
}

QString TPlanRun::stopMessage() const
{
    return (RunKind == Solution ? QStringLiteral("Показ решения остановлен.")
                                : QStringLiteral("Выполнение плана остановлено."))
        + QStringLiteral(" Можешь продолжить сам.");
}
