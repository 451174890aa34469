// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's tools without a window: reading a plan, the shortest way to finish, the hint and
// carrying a plan out.

#include "lesson.h"
#include "plan.h"
#include "positions.h"
#include "scripts.h"
#include "solver.h"

#include <QHash>
#include <QQueue>
#include <QTest>
#include <QVector>

namespace {

// Checks the code behind the window by feeding it texts, bytes, game positions and move lists and
// comparing the results with expected ones. Most tests work on a table: a _data slot fills the
// rows, and the slot of the same name fetches one row and checks it. Games are built from scripts
// such as "A->B B->A" and moves are compared as their written entries, so a failure shows readable
// moves. The shortest ways are also measured against a separate search over ring positions. No
// state passes from one test to another, so they can run in any order or alone.
const QDateTime kWhen(QDate(2026, 12, 15), QTime(10, 42));
const QString kHowToWrite = QStringLiteral("Ход записывается так: A->C");
// Ends with the same sentence as kHowToWrite, so a change to the wording belongs in both.
const QString kNoMoves = QStringLiteral("В плане нет ни одного хода. Ход записывается так: A->C");

// Each plate's rings from the bottom up, larger digits for larger rings. Three rings start as
// "654//"; after A->C A->B they read "6/5/4".
QString plates(const TGame& g) { return g.A() + u'/' + g.B() + u'/' + g.C(); }

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its rows, so the two names must stay matched. A slot without its own table would run
// just once, with nothing to fetch.
class TestLesson : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void fileText_data();
    void fileText();
    void shortestFromEveryPosition_data();
    void shortestFromEveryPosition();
    void solutionFromTheStart_data();
    void solutionFromTheStart();
    void hint_data();
    void hint();
    void run_data();
    void run();
    void runMessages_data();
    void runMessages();
};

// Rows for reading(). A row with an error expects no moves at all, even when good ones come before
// the bad one, while the ring count of a saved plan is still expected.
void TestLesson::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("rings"); // named by a saved plan
    QTest::addColumn<QString>("error"); // empty: the text reads
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment"); // the part of the text the error points at

    // Nine moves, two wasted and seven of the solution, so the tower ends up finished; the next
    // game stops after three moves of four rings.
    const TGame solved = gameAfter(3, "A->B B->A " + solution(3));
    const TGame started = gameAfter(4, "A->B A->C B->C");
    const QString savedSolved = planDocument(solved, kWhen);
    // These replacements depend on how planDocument writes a row: number, tab, move, line end. A
    // pattern that matches nothing leaves the text as it was, and the rows with blank lines would
    // then pass without having tested a blank line.
    QString edited = planDocument(started, kWhen);
    edited.replace(QStringLiteral("2\tA->C"), QStringLiteral("2\tA->Д"));
    // Blank lines among the moves, as Notepad leaves them when a pupil edits the file.
    QString gapped = planDocument(started, kWhen);
    gapped.replace(QStringLiteral("1\tA->B\n"), QStringLiteral("1\tA->B\n\n\n"));
    QString gappedSolved = savedSolved;
    // The game has nine moves, so "4\t" can match row 4 but no row 14.
    gappedSolved.replace(QStringLiteral("4\t"), QStringLiteral("\n4\t"));

    // clang-format off
    QTest::newRow("arrow")                      << "A->C"                 << "A->C"                << 0 << "" << 0 << "";
    // From here on, the rows go through the ways to write one move. All of them must come out as
    // the same entry in Latin letters.
    QTest::newRow("dash")                       << "A-C"                  << "A->C"                << 0 << "" << 0 << "";
    QTest::newRow("arrow sign")                 << "A→C"                  << "A->C"                << 0 << "" << 0 << "";
    QTest::newRow("en and em dashes")           << "A–C B—C"              << "A->C B->C"           << 0 << "" << 0 << "";
    QTest::newRow("letters together")           << "AC"                   << "A->C"                << 0 << "" << 0 << "";
    QTest::newRow("letters apart")              << "A C"                  << "A->C"                << 0 << "" << 0 << "";
    QTest::newRow("spaces around the arrow")    << "A -> C\nB - A"        << "A->C B->A"           << 0 << "" << 0 << "";
    // These letters are Cyrillic and look like Latin A, B and C. В stands for plate B and С for
    // plate C, by shape and not by sound.
    QTest::newRow("Cyrillic capitals")          << "А->С\nВ-С\nСВ"        << "A->C B->C C->B"      << 0 << "" << 0 << "";
    QTest::newRow("small letters, both kinds")  << "a->c в-с b a с а"     << "A->C B->C B->A C->A" << 0 << "" << 0 << "";
    QTest::newRow("look-alikes mixed in moves") << "АC Вc СB сa"          << "A->C B->C C->B C->A" << 0 << "" << 0 << "";
    // Plates by number: 1 is A, 2 is B, 3 is C. So 13 is A->C and 3→2 is C->B.
    QTest::newRow("plate numbers")              << "1->3 1 3 13 2-1 3→2"  << "A->C A->C A->C B->A C->B" << 0 << "" << 0 << "";
    QTest::newRow("mixed separators")           << "A->C, A->B;C->B  A-C\n\nB->A,,; BC\r\nA→C\tC-A\r\n" << "A->C A->B C->B A->C B->A B->C A->C C->A" << 0 << "" << 0 << "";
    QTest::newRow("numbered lines")             << "1. A->C\n2) A->B\n3: C->B\n4\tA->C\n5 B-A\n10.B C" << "A->C A->B C->B A->C B->A B->C" << 0 << "" << 0 << "";
    QTest::newRow("numbered in one line")       << "1) A->C, 2) A->B; 3. C->B" << "A->C A->B C->B"   << 0 << "" << 0 << "";
    // After a move on the same line, digits behind a tab are moves: 13 is A->C and 23 is B->C. The
    // tab makes a row number only of digits that open the line, as in the copied rows below.
    QTest::newRow("digits and a tab mid-line") << "A->C\t13\t23"       << "A->C A->C B->C"      << 0 << "" << 0 << "";
    QTest::newRow("numbered plate numbers")     << "1. 13\n2) 1 2\n3:32\n4\t23" << "A->C A->B C->B B->C" << 0 << "" << 0 << "";
    // Move numbers: marked by a sign or a tab, or digits that are no move themselves.
    QTest::newRow("copied rows 12, 13, 21")     << "12\tA->B\n13\tA->C\n21\t1->3" << "A->B A->C A->C" << 0 << "" << 0 << "";
    // A full stop, bracket or colon settles it: 12, 13 and 21 could each be a move, but with the
    // sign they are numbers and drop out.
    QTest::newRow("plate digits with a sign are a number") << "12. A->C\n13) B C\n21:1->3" << "A->C B->C A->C" << 0 << "" << 0 << "";
    // 11 names one plate twice, 149 has three digits and 4 is no plate, so none of them can be a
    // move, and what follows is the move. In "2 12" the lone 2 is a number because 12 is already a
    // whole move.
    QTest::newRow("numbers that are no move, plate digits after") << "1 1->3\n2 12\n11 32\n149 2-1\n4 1 3" << "A->C A->B C->B B->A A->C" << 0 << "" << 0 << "";
    QTest::newRow("numbers that are no move, letters after") << "10 AC\n7  b c\n1\tA->C" << "A->C B->C A->C" << 0 << "" << 0 << "";
    // With no letters near, two plate digits are a move even at the start of a line: 12 13 21
    // gives A->B A->C B->A.
    QTest::newRow("plate digits before plate digits are moves") << "12 13 21\n31 1->2 3 1" << "A->B A->C B->A C->A A->B C->A" << 0 << "" << 0 << "";
    QTest::newRow("plate digits before a comma or a line end") << "12, A->C\n13\nB->C 23 ;C->A" << "A->B A->C A->C B->C B->C C->A" << 0 << "" << 0 << "";
    // Differs from the copied rows above in what follows the tab: here it is a series of digit
    // moves, so 12 is the move A->B and not row 12.
    QTest::newRow("a line of digit moves after a tab") << "12\t13\t21" << "A->B A->C B->A" << 0 << "" << 0 << "";
    QTest::newRow("spaced plate digits are a move") << "1 3 1 2 3 2\n2 3 A->C" << "A->C A->B C->B B->C A->C" << 0 << "" << 0 << "";
    // Here 12 could be row 12 or the move A->B, and guessing wrong would change the plan without a
    // word. The reader refuses and quotes both ways to write it clearly.
    QTest::newRow("plate digits before letters")     << "12 A->C"         << "" << 0 << "Строка 1: «12» — номер хода или ход? Номер пиши с точкой («12.»), ход — буквами («A->B»)." << 1 << "12";
    QTest::newRow("plate digits before letters, mid-line") << "A->C 12 C->B" << "" << 0 << "Строка 1: «12» — номер хода или ход? Номер пиши с точкой («12.»), ход — буквами («A->B»)." << 1 << "12";
    QTest::newRow("plate digits between tabs before letters") << "a b\t13\tbc" << "" << 0 << "Строка 1: «13» — номер хода или ход? Номер пиши с точкой («13.»), ход — буквами («A->C»)." << 1 << "13";
    QTest::newRow("plate digits before letters, line 3") << "A->C\n\n32  a b" << "" << 0 << "Строка 3: «32» — номер хода или ход? Номер пиши с точкой («32.»), ход — буквами («C->B»)." << 3 << "32";
    // A copied row holds one move after its tab. With two moves there, the line is no such row,
    // and 12 is unclear again.
    QTest::newRow("a tab and two moves after plate digits") << "12\tA->C\tB->C" << "" << 0 << "Строка 1: «12» — номер хода или ход? Номер пиши с точкой («12.»), ход — буквами («A->B»)." << 1 << "12";
    // The text that can be no move at all is reported, not the unclear 12 before it.
    QTest::newRow("plate digits before letters that are no move") << "12 A->X" << "" << 0 << "Строка 1: не понимаю «A->X». " + kHowToWrite << 1 << "A->X";
    QTest::newRow("a number alone")                  << "A->C\n7 \nB->C"   << "" << 0 << "Строка 2: не понимаю «7». " + kHowToWrite << 2 << "7";
    QTest::newRow("a number before nonsense")        << "7 A->X"            << "" << 0 << "Строка 1: не понимаю «A->X». " + kHowToWrite << 1 << "A->X";
    // 2 is a plate, so "2 1 2" might be a number and a move or a move and a stray digit; it is
    // refused. "4 1 3" above reads, since 4 is no plate.
    QTest::newRow("a number before spaced plate digits") << "2 1 2"        << "" << 0 << "Строка 1: не понимаю «2». " + kHowToWrite << 1 << "2";
    // Invisible format characters, which no pupil means: read as if absent, selected with their fragment.
    QTest::newRow("a joiner inside a move")     << "A\u200DC"            << "A->C"                << 0 << "" << 0 << "";
    QTest::newRow("a direction mark before a move") << "\u200FA->C"      << "A->C"                << 0 << "" << 0 << "";
    // With the invisible characters left out this is "1. A->C, B C" and "23" on the next line. The
    // one between 2 and 3 must not split them into two digits.
    QTest::newRow("format characters everywhere") << QChar(0xFEFF) + QString("1.\u00AD A\u2060->C\u200B,\u200C B\u200E C\u202A\n2\u200B3") << "A->C B->C B->C" << 0 << "" << 0 << "";
    // These characters take two UTF-16 units each, so looking at single QChars is not enough to
    // recognise them. The first is a tag form of the letter A and must not count as a plate.
    QTest::newRow("a format character past 16 bits") << "A\U000E0041C \U000E0001B\U000E007FA" << "A->C B->A" << 0 << "" << 0 << "";
    QTest::newRow("a saved plan after a byte-order mark") << QChar(0xFEFF) + savedSolved << "A->B B->A " + solution(3) << 3 << "" << 0 << "";
    QTest::newRow("format characters only")     << "\u200B\u200D\n\uFEFF" << ""                  << 0 << kNoMoves << 0 << "";
    // The message quotes the move without invisible characters, but the selection is made in the
    // text as typed. It keeps the joiner inside the fragment and leaves out the marks on either
    // side.
    QTest::newRow("a wrong move with format characters") << "A->C\n\u200FA\u200D->X\u200E B" << "" << 0 << "Строка 2: не понимаю «A->X». " + kHowToWrite << 2 << "A\u200D->X";
    QTest::newRow("a joiner inside unclear digits") << "\u2066A->C 1\u200D2\u2069 B C" << ""   << 0 << "Строка 1: «12» — номер хода или ход? Номер пиши с точкой («12.»), ход — буквами («A->B»)." << 1 << "1\u200D2";
    QTest::newRow("copied plan")                << planText(solved)       << "A->B B->A " + solution(3) << 0 << "" << 0 << "";
    QTest::newRow("saved plan")                 << savedSolved            << "A->B B->A " + solution(3) << 3 << "" << 0 << "";
    // Goes through the bytes of a file and back, so writing and reading must agree on the encoding
    // and line ends.
    QTest::newRow("saved plan, bytes read back") << planFileText(planFileBytes(planDocument(started, kWhen))) << "A->B A->C B->C" << 4 << "" << 0 << "";
    QTest::newRow("saved plan with CRLF")       << planDocument(started, kWhen).replace("\n", "\r\n") << "A->B A->C B->C" << 4 << "" << 0 << "";
    QTest::newRow("saved plan without moves")   << planDocument(gameAfter(5, ""), kWhen) << ""    << 5 << kNoMoves << 0 << "";
    QTest::newRow("saved plan, blank lines among the moves") << gapped << "A->B A->C B->C"  << 4 << "" << 0 << "";
    // The words a finished game's document has after its moves must not be taken for a wrong move,
    // even when a blank line has already broken up the rows.
    QTest::newRow("saved plan, a blank line among the moves, the verdict after") << gappedSolved << "A->B B->A " + solution(3) << 3 << "" << 0 << "";
    QTest::newRow("saved plan, words after the moves") << planDocument(started, kWhen) + "\nпроверено\n" << "" << 4 << "Строка 11: не понимаю «проверено». " + kHowToWrite << 11 << "проверено";
    QTest::newRow("saved plan, a move spoiled") << edited                 << ""                    << 4 << "Строка 8: не понимаю «A->Д». " + kHowToWrite << 8 << "A->Д";
    QTest::newRow("empty text")                 << ""                     << ""                    << 0 << kNoMoves << 0 << "";
    QTest::newRow("separators only")            << " ,;\n\t\r\n"          << ""                    << 0 << kNoMoves << 0 << "";
    QTest::newRow("a plate that is not there")  << "A->C\nA->B\nC->B\nА-Д" << ""                   << 0 << "Строка 4: не понимаю «А-Д». " + kHowToWrite << 4 << "А-Д";
    QTest::newRow("a word")                     << "A->C привет A->B"     << ""                    << 0 << "Строка 1: не понимаю «привет». " + kHowToWrite << 1 << "привет";
    QTest::newRow("one plate to itself")        << "A->B\n\nB->B"         << ""                    << 0 << "Строка 3: не понимаю «B->B». " + kHowToWrite << 3 << "B->B";
    QTest::newRow("three plates")               << "A->B->C"              << ""                    << 0 << "Строка 1: не понимаю «A->B->C». " + kHowToWrite << 1 << "A->B->C";
    // Plate letters and plate numbers do not mix within one move, though 3 alone would mean C.
    QTest::newRow("a letter and a number")      << "A->C A3"              << ""                    << 0 << "Строка 1: не понимаю «A3». " + kHowToWrite << 1 << "A3";
    QTest::newRow("plate number 4")             << "1->4"                 << ""                    << 0 << "Строка 1: не понимаю «1->4». " + kHowToWrite << 1 << "1->4";
    QTest::newRow("a move cut short")           << "A->C, A->\nB->C"      << ""                    << 0 << "Строка 1: не понимаю «A->». " + kHowToWrite << 1 << "A->";
    // Spaces may part the two plates of a move, a line end may not.
    QTest::newRow("a move across lines")        << "A\nC"                 << ""                    << 0 << "Строка 1: не понимаю «A». " + kHowToWrite << 1 << "A";
    QTest::newRow("a number without a move")    << "1. A->C\n2.\n3. C->B" << ""                    << 0 << "Строка 2: не понимаю «2.». " + kHowToWrite << 2 << "2.";
    QTest::newRow("a number, then nonsense")    << "1. A->C\n2. A->X"     << ""                    << 0 << "Строка 2: не понимаю «A->X». " + kHowToWrite << 2 << "A->X";
    // The message cuts the word to 23 letters and an ellipsis, so that it stays short; the
    // selection still covers all 30.
    QTest::newRow("a long word, quoted short")  << "AC " + QString(30, u'ж') << ""                 << 0 << "Строка 1: не понимаю «" + QString(23, u'ж') + "…». " + kHowToWrite << 1 << QString(30, u'ж');
    // clang-format on
}

// The ring count is compared before the error, so it is checked for texts that fail too.
void TestLesson::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, moves);
    QFETCH(int, rings);
    QFETCH(QString, error);
    QFETCH(int, line);
    QFETCH(QString, fragment);

    const TPlanReading reading = readPlan(text);
    QCOMPARE(entriesOf(reading.moves), moves);
    QCOMPARE(reading.rings, rings);
    QCOMPARE(reading.error.has_value(), !error.isEmpty());
    if (reading.error) {
        // Start and length count UTF-16 units of the text exactly as given, invisible characters
        // and CRs included, since the window selects that stretch. Cutting it out of the original
        // text proves both numbers at once.
        QCOMPARE(reading.error->message, error);
        QCOMPARE(reading.error->line, line);
        QCOMPARE(text.mid(reading.error->start, reading.error->length), fragment);
    }
}

// A text's UTF-16 bytes without a byte-order mark.
QByteArray utf16(const QString& text, bool littleEndian)
{
    // Splits each 16-bit unit by hand, so the expected bytes do not come from the converter under
    // test. Х, U+0425, becomes 25 04 with the little end first and 04 25 with the big end first.
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// Rows for fileText(): first the encodings that must be recognised, then bytes that are no text.
// Byte strings with zeros inside are given their length, because a plain C string would end at the
// first zero.
void TestLesson::fileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isText"); // false: a null string, which the window refuses
    QTest::addColumn<QString>("text");

    // Has Ё, ё, №, the quotes and the dash, which in Windows-1251 lie outside the unbroken run
    // from А to я, and ends in я, the last byte value, FF. A decoder that knows only the run of
    // letters would fail here.
    const QString russian = QStringLiteral("Ход №1: А->С\nЁлка «ёж» — конец, я");
    const QString saved = planDocument(gameAfter(3, "A->C A->B"), kWhen);
    const QByteArray picture(
        "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61", 33);
    // clang-format off
    QTest::newRow("UTF-8 with a mark, CRLF") << planFileBytes(russian)              << true << russian;
    QTest::newRow("UTF-8, LF")               << russian.toUtf8()                    << true << russian;
    // A lone CR ends a line as well; the text handed on has LF only.
    QTest::newRow("UTF-8, CR alone")         << QByteArray("A->C\rA->B\r")          << true << "A->C\nA->B\n";
    // The literal is split after \xB9 because a hex escape takes every hex digit that follows, and
    // the 1 would become part of it. Rows below split theirs for the same reason.
    QTest::newRow("Windows-1251, CRLF")      << QByteArray("\xD5\xEE\xE4 \xB9" "1: \xC0->\xD1\r\n\xA8\xEB\xEA\xE0 \xAB\xB8\xE6\xBB \x97 \xEA\xEE\xED\xE5\xF6, \xFF") << true << russian;
    QTest::newRow("UTF-16, little end first") << QByteArray("\xFF\xFE\x25\x04-\0>\0\x21\x04\r\0\n\0", 14) << true << "Х->С\n";
    QTest::newRow("UTF-16, big end first")   << QByteArray("\xFE\xFF\x04\x25\0-\0>\x04\x21", 10) << true << "Х->С";
    // Without a mark the byte order has to be found from the bytes themselves. Latin letters and
    // digits leave a zero in every pair, on one side or the other.
    QTest::newRow("UTF-16, little end first, no mark") << utf16("Ход 1: A->C\r\nB->C", true) << true << "Ход 1: A->C\nB->C";
    QTest::newRow("UTF-16, big end first, no mark") << utf16("Ход 1: A->C\r\nB->C", false) << true << "Ход 1: A->C\nB->C";
    // Cyrillic АС is 10 04 21 04: no zero byte to go by, so a test for zeros alone would miss it.
    QTest::newRow("UTF-16, little end first, no mark, no zero") << utf16("АС", true) << true << "АС";
    QTest::newRow("UTF-16, big end first, no mark, no zero") << utf16("АС", false) << true << "АС";
    QTest::newRow("UTF-16, no mark, a saved plan") << utf16(saved, true)        << true << saved;
    // An empty file is still a text: the result must be empty but not null, or it would count as
    // refused.
    QTest::newRow("nothing")                 << QByteArray()                        << true << "";
    QTest::newRow("a UTF-8 mark alone")      << QByteArray("\xEF\xBB\xBF")          << true << "";
    QTest::newRow("a UTF-16 mark alone")     << QByteArray("\xFE\xFF")              << true << "";
    QTest::newRow("a picture")               << picture                             << false << "";
    QTest::newRow("control characters")      << QByteArray("A->C\x1B[1mB->C")       << false << "";
    // Nine bytes cannot be whole 16-bit units, so the text is refused rather than read without its
    // last byte.
    QTest::newRow("UTF-16 without a mark, cut short") << utf16("A->C", true) + 'B' << false << "";
    QTest::newRow("UTF-16 with a mark, cut short") << QByteArray("\xFF\xFE" "A\0C", 5) << false << "";
    QTest::newRow("UTF-16 with a mark, a control") << QByteArray("\xFF\xFE" "A\0\x07\0", 6) << false << "";
    QTest::newRow("UTF-8 with a mark, a NUL") << QByteArray("\xEF\xBB\xBF" "A->C\0", 8) << false << "";
    // C2 9B is sound UTF-8 for U+009B, a control character. Decoding without an error is therefore
    // not enough; the characters are judged as well.
    QTest::newRow("UTF-8, a C1 control")     << QByteArray("A->C\xC2\x9B" "1m")     << false << "";
    // The unit D800 is the first half of a pair, and the letter A follows instead of the second
    // half.
    QTest::newRow("UTF-16 with a mark, half a surrogate pair") << QByteArray("\xFF\xFE\0\xD8" "A\0", 6) << false << "";
    QTest::newRow("UTF-16 with a mark, a non-character") << QByteArray("\xFF\xFE" "A\0\xFE\xFF", 6) << false << "";
    // Read with the little end first, these are U+4E01 and U+4E02, both real characters. Without a
    // mark, being valid UTF-16 must not be enough.
    QTest::newRow("bytes that only happen to read as UTF-16") << QByteArray("\x01\x4E\x02\x4E") << false << "";
    // clang-format on
}

void TestLesson::fileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isText);
    QFETCH(QString, text);

    const QString read = planFileText(bytes);
    QCOMPARE(read, text);
    // QCOMPARE takes a null string and an empty one as equal, so the line above cannot tell a
    // refused file from an empty one.
    QCOMPARE(!read.isNull(), isText);
}

void TestLesson::shortestFromEveryPosition_data()
{
    QTest::addColumn<int>("rings");
    // With three plates for each ring, 3 rings give 3 * 3 * 3 = 27 ways and 4 rings give 81.
    QTest::addColumn<int>("positions"); // 3^rings: every way to lay the rings is reachable

    QTest::newRow("3 rings") << 3 << 27;
    QTest::newRow("4 rings") << 4 << 81;
}

// From every position the way the program finds is as short as the search says, made of
// moves the rules allow, and ends with the tower on C; so its first move, the hint's, lies on
// a shortest path.
void TestLesson::shortestFromEveryPosition()
{
    QFETCH(int, rings);
    QFETCH(int, positions);

    // The distances come from a search in the test helpers, not from shortestFinish, so the two
    // can check each other. The size check comes first because looking up a missing position below
    // would give 0, the distance of a finished tower.
    const QHash<Position, int> distance = distancesToTower(rings);
    QCOMPARE(distance.size(), positions);
    for (auto it = distance.cbegin(); it != distance.cend(); ++it) {
        const TGame game = gameAt(it.key());
        // Makes sure the game really stands where the search means it to, before its answer is
        // judged.
        QCOMPARE(positionOf(game), it.key());
        const QList<TGame::Move> way = shortestFinish(game);
        const QString where = plates(game);
        QVERIFY2(way.size() == it.value(),
            qPrintable(where + ": " + QString::number(way.size()) + " moves, not "
                + QString::number(it.value())));
        // Walks the way on the position alone. A legal move that does not bring the tower exactly
        // one move nearer fails by name, which tells more than a wrong length would.
        Position position = it.key();
        for (TGame::Move move : way) {
            const auto next = moved(position, TGame::from(move), TGame::to(move));
            QVERIFY2(next, qPrintable(where + ": " + kEntries[move] + " is not allowed"));
            QVERIFY2(distance[*next] == distance[position] - 1,
                qPrintable(where + ": " + kEntries[move] + " leads away"));
            position = *next;
        }
        // One entry for each ring, with 2 for plate C. From the finished tower the way is empty
        // and this still holds.
        QCOMPARE(position, Position(rings, 2));
    }
}

void TestLesson::solutionFromTheStart_data()
{
    QTest::addColumn<int>("rings");
    for (int rings = 3; rings <= 6; ++rings)
        QTest::addRow("%d rings", rings) << rings;
}

// The demonstration plays the classic recursion, 2^N - 1 moves, through the rules themselves.
void TestLesson::solutionFromTheStart()
{
    QFETCH(int, rings);

    TGame game;
    game.newGame(rings);
    const QList<TGame::Move> way = shortestFinish(game);
    // 2^N - 1 by shifting: 3 rings give 8 - 1 = 7 moves, 6 rings give 64 - 1 = 63.
    QCOMPARE(way.size(), (1 << rings) - 1);
    QCOMPARE(entriesOf(way), solution(rings));
    for (TGame::Move move : way)
        QVERIFY(game.move(move).moved());
    QVERIFY(game.finished());
    // A finished game has nothing left to show: the way is empty, not started anew.
    QCOMPARE(shortestFinish(game), QList<TGame::Move>());
}

// Rows for hint(). Each script brings the game to a position, and the expected move is the first
// of the shortest way on from there.
void TestLesson::hint_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button"); // the move whose button gets the focus; empty: none

    // 74 * 2 + 1 = 149 moves, as many as the plan has rows, with the smallest ring left on B. The
    // tower is not finished, yet no further move could be written down, so no hint is given.
    const QString full = QStringLiteral("A->B B->A ").repeated(74) + "A->B";
    // clang-format off
    QTest::newRow("3 rings, start")           << 3 << ""                << "Подсказка: переложи кольцо с А на С (кнопка «A -> C»)." << "A->C";
    // The first move depends on the number of rings: the smallest goes to C when the number is odd
    // and to B when it is even.
    QTest::newRow("4 rings, start")           << 4 << ""                << "Подсказка: переложи кольцо с А на В (кнопка «A -> B»)." << "A->B";
    QTest::newRow("after a wrong first move") << 3 << "A->B"            << "Подсказка: переложи кольцо с В на С (кнопка «B -> C»)." << "B->C";
    QTest::newRow("back towards A")           << 3 << "A->C A->B C->A"  << "Подсказка: переложи кольцо с А на В (кнопка «A -> B»)." << "A->B";
    QTest::newRow("from C to B")              << 4 << "A->C"            << "Подсказка: переложи кольцо с С на В (кнопка «C -> B»)." << "C->B";
    // The first four moves of the solution are A->C A->B C->B A->C, after which the smallest ring
    // must go back from B to A to free the next one.
    QTest::newRow("onto A")                   << 3 << solution(3, 4)    << "Подсказка: переложи кольцо с В на А (кнопка «B -> A»)." << "B->A";
    QTest::newRow("finished")                 << 3 << solution(3)       << "Башня уже собрана, подсказка не нужна. Нажми «Заново» или выбери другое число колец." << "";
    QTest::newRow("a full plan")              << 3 << full              << "План решения заполнен. Отмени ход или начни заново." << "";
    // clang-format on
}

void TestLesson::hint()
{
    QFETCH(int, rings);
    QFETCH(QString, script);
    QFETCH(QString, message);

    QFETCH(QString, button);

    // The leading colons are needed: inside the class, plain hint means this test slot.
    const THint told = ::hint(gameAfter(rings, script));
    QCOMPARE(told.message, message);
    // A hint without a move gives an empty string, so rows that expect no button also prove that
    // no move was offered.
    QCOMPARE(told.move ? TGame::entry(*told.move) : QString(), button);
}

// Rows for run(). Moves taken and moves written differ by one when the last move was refused: the
// run counts the attempt, the game's plan does not keep it.
void TestLesson::run_data()
{
    QTest::addColumn<bool>("solution"); // the program's own shortest solution, not a pupil's plan
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("taken"); // moves the run took, the one it stopped at included
    QTest::addColumn<QString>("plates"); // A/B/C afterwards
    QTest::addColumn<int>("written"); // moves in the game's plan afterwards
    QTest::addColumn<QString>("message");

    const QString backAndForth = QStringLiteral("A->B B->A ");
    // clang-format off
    QTest::newRow("the shortest solution")     << false << 3 << solution(3)                    << 7   << "//654"  << 7   << "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в меню";
    QTest::newRow("a longer solution")         << false << 3 << backAndForth + solution(3)     << 9   << "//654"  << 9   << "Хорошо! Ты справился с заданием за 9 ходов, но самое короткое решение в 7 ходов.";
    // The run stops as soon as the tower stands on C, at move 7 of 9; the other two are only
    // counted in the message.
    QTest::newRow("moves left over")           << false << 3 << solution(3) + " A->B C->B"     << 7   << "//654"  << 7   << "Молодец! Ты нашел самое короткое решение за 7 ходов. Лишние ходы в конце плана: 2.";
    QTest::newRow("a move left over, 4 rings") << false << 4 << backAndForth + solution(4) + " C->A" << 17 << "//6543" << 17 << "Хорошо! Ты справился с заданием за 17 ходов, но самое короткое решение в 15 ходов. Лишние ходы в конце плана: 1.";
    // 2, 9 and 21 moves need three different Russian endings: хода, ходов and ход. The number 21
    // goes with ход although it is far more than one.
    QTest::newRow("ends first, 2 moves")       << false << 3 << "A->C A->B"                    << 2   << "6/5/4"  << 2   << "План выполнен (2 хода), но башня ещё не собрана на пластине С.";
    QTest::newRow("ends first, 9 moves")       << false << 3 << backAndForth.repeated(4) + "A->C" << 9 << "65//4" << 9   << "План выполнен (9 ходов), но башня ещё не собрана на пластине С.";
    QTest::newRow("ends first, 21 moves")      << false << 5 << backAndForth.repeated(10) + "A->C" << 21 << "6543//2" << 21 << "План выполнен (21 ход), но башня ещё не собрана на пластине С.";
    // A whole tower on B is no finish; only plate C counts.
    QTest::newRow("tower on B")                << false << 3 << solve(3, u'A', u'B', u'C').join(u' ') << 7 << "/654/" << 7 << "План выполнен (7 ходов), но башня ещё не собрана на пластине С.";
    // The first four moves carry the smallest ring to C and back twice, so B is still empty when
    // move 5 wants a ring from it. The run ends there and move 6 is never tried.
    QTest::newRow("from an empty plate")       << false << 3 << "A->C C->A A->C C->A B->A A->C" << 5  << "654//"  << 4   << "Ход 5 плана (B->A) сделать нельзя: на пластине В нет колец.";
    QTest::newRow("first move from C")         << false << 6 << "C->A"                         << 1   << "654321//" << 0 << "Ход 1 плана (C->A) сделать нельзя: на пластине С нет колец.";
    QTest::newRow("onto a smaller ring")       << false << 3 << "A->C C->B B->A A->C A->C C->B" << 5  << "65//4"  << 4   << "Ход 5 плана (A->C) сделать нельзя: нельзя класть кольцо на меньшее.";
    // After five moves ring 4 lies on B and ring 3 on C. Move 6 would lay ring 5, now the top of
    // A, on ring 4, and is refused.
    QTest::newRow("onto a smaller ring on B")  << false << 4 << "A->B B->C A->B C->A A->C A->B" << 6  << "65/4/3" << 5  << "Ход 6 плана (A->B) сделать нельзя: нельзя класть кольцо на меньшее.";
    // The plan asks for 76 * 2 = 152 moves. 149 fill the game's plan, the 150th is refused and
    // ends the run: 150 taken, 149 written.
    QTest::newRow("past 149 moves")            << false << 3 << backAndForth.repeated(76)      << 150 << "65/4/"  << 149 << "План решения заполнен. Отмени ход или начни заново.";
    // 71 * 2 + 7 = 149, so the last free row finishes the tower. The message must then be about
    // the solution, not about a full plan.
    QTest::newRow("the tower by move 149")     << false << 3 << backAndForth.repeated(71) + solution(3) + " A->B" << 149 << "//654" << 149 << "Хорошо! Ты справился с заданием за 149 ходов, но самое короткое решение в 7 ходов. Лишние ходы в конце плана: 1.";
    // The same moves as a pupil's shortest plan, but the message gives no praise, since the
    // program played them.
    QTest::newRow("shown solution, 3 rings")   << true  << 3 << solution(3)                    << 7   << "//654"  << 7   << "Так выглядит самое короткое решение: 7 ходов. Нажми «Заново» и попробуй сам.";
    QTest::newRow("shown solution, 4 rings")   << true  << 4 << solution(4)                    << 15  << "//6543" << 15  << "Так выглядит самое короткое решение: 15 ходов. Нажми «Заново» и попробуй сам.";
    QTest::newRow("shown solution, 5 rings")   << true  << 5 << solution(5)                    << 31  << "//65432" << 31 << "Так выглядит самое короткое решение: 31 ход. Нажми «Заново» и попробуй сам.";
    QTest::newRow("shown solution, 6 rings")   << true  << 6 << solution(6)                    << 63  << "//654321" << 63 << "Так выглядит самое короткое решение: 63 хода. Нажми «Заново» и попробуй сам.";
    // clang-format on
}

// A run as the window drives it, one move at a time through the rules, without the pace.
void TestLesson::run()
{
    QFETCH(bool, solution);
    QFETCH(int, rings);
    QFETCH(QString, plan);
    QFETCH(int, taken);
    QFETCH(QString, plates);
    QFETCH(int, written);
    QFETCH(QString, message);

    TGame game;
    game.newGame(rings);
    // The run plays nothing itself. It names the next move, the loop makes it in the game, and
    // record() gets the outcome and decides whether the run goes on. Here solution is the fetched
    // flag, which hides the helper function of that name.
    TPlanRun run(solution ? TPlanRun::Solution : TPlanRun::CheckedPlan, movesOf(plan));
    std::optional<QString> end;
    int took = 0;
    while (run.active()) {
        // A message ends the run, so active() must be false right after one. Without this check a
        // later message could replace the first unseen.
        QVERIFY2(!end, "the run went on after it said its last word");
        end = run.record(game.move(run.next()), game);
        ++took;
    }
    QCOMPARE(took, taken);
    QCOMPARE(end.value_or(QStringLiteral("(no message)")), message);
    // The colons reach the helper function, which the fetched value of the same name hides.
    QCOMPARE(::plates(game), plates);
    QCOMPARE(game.KOL(), written);
    // The game must have kept exactly the plan's first moves, without the refused one or those
    // left over.
    QCOMPARE(entriesOf(game.plan()), entriesOf(movesOf(plan).mid(0, written)));
}

// Rows for runMessages(). The first message follows the number of moves and its Russian ending (1
// ход, 9 ходов, 22 хода); the one for a stopped run depends only on whose moves they are.
void TestLesson::runMessages_data()
{
    QTest::addColumn<bool>("solution");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");

    const QString plan = QStringLiteral("Выполнение плана остановлено. Можешь продолжить сам.");
    const QString shown = QStringLiteral("Показ решения остановлен. Можешь продолжить сам.");
    // clang-format off
    QTest::newRow("a plan of 1 move")    << false << 1  << "Выполняю план: 1 ход.\nОстановить — Esc."   << plan;
    QTest::newRow("a plan of 9 moves")   << false << 9  << "Выполняю план: 9 ходов.\nОстановить — Esc." << plan;
    QTest::newRow("a plan of 22 moves")  << false << 22 << "Выполняю план: 22 хода.\nОстановить — Esc." << plan;
    QTest::newRow("the solution of 7")   << true  << 7  << "Самое короткое решение: 7 ходов.\nОстановить — Esc." << shown;
    QTest::newRow("the solution of 63")  << true  << 63 << "Самое короткое решение: 63 хода.\nОстановить — Esc." << shown;
    // clang-format on
}

void TestLesson::runMessages()
{
    QFETCH(bool, solution);
    QFETCH(int, moves);
    QFETCH(QString, start);
    QFETCH(QString, stop);

    QList<TGame::Move> list;
    // The same move over and over could not be played, but nothing plays it here: the messages use
    // only the length of the list.
    for (int i = 0; i < moves; ++i)
        list << TGame::MoveAB;
    const TPlanRun run(solution ? TPlanRun::Solution : TPlanRun::CheckedPlan, list);
    QCOMPARE(run.startMessage(), start);
    QCOMPARE(run.stopMessage(), stop);
}

// Runs without a GUI application, so these tests need no display. A test that makes a widget could
// not be added here without changing this line.
QTEST_GUILESS_MAIN(TestLesson)
#include "tst_lesson.moc"
