// SPDX-License-Identifier: GPL-3.0-or-later
// The text box of the information windows: what it takes from a paste and from the keyboard,
// up to its capacity, and that a clipboard offering nothing, or only a picture, leaves the
// boxes of both windows as they were.

#include "memo.h"
#include "unit2.h"
#include "unit3.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int kCapacity = TMemo::kCapacity;

// A box holding `held` letters "a", its cursor at the end with the last `selected` of them
// selected.
void fill(TMemo& box, int held, int selected)
{
    box.setPlainText(QString(held, u'a'));
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
    box.setTextCursor(cursor);
}

} // namespace

class TestMemo : public QObject {
    Q_OBJECT

private slots:
    void pasteIsCutToWhatFits_data();
    void pasteIsCutToWhatFits();
    void typingStopsAtCapacity();
    void everyTypedCharacterCounts_data();
    void everyTypedCharacterCounts();
    void inputMethodCommitIsCutToWhatFits_data();
    void inputMethodCommitIsCutToWhatFits();
    void pasteOfNoTextChangesNothing_data();
    void pasteOfNoTextChangesNothing();
};

void TestMemo::pasteIsCutToWhatFits_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("gained"); // what follows the letters kept

    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // clang-format off
    QTest::newRow("fits whole") << 10 << 0 << "bcd" << "bcd";
    QTest::newRow("cut to the room left") << kCapacity - 2 << 0 << "bcd" << "bc";
    QTest::newRow("full box refuses it") << kCapacity << 0 << "b" << "";
    QTest::newRow("selection replaced makes room") << kCapacity << 3 << "bcd" << "bcd";
    QTest::newRow("line breaks count") << kCapacity - 3 << 0 << "b\nc\nd" << "b\nc";
    QTest::newRow("character beyond 16 bits not split") << kCapacity - 1 << 0 << smile << "";
    QTest::newRow("1 MiB with no break into an empty box") << 0 << 0 << QString(1 << 20, u'ж') << QString(kCapacity, u'ж');
    // clang-format on
}

void TestMemo::pasteIsCutToWhatFits()
{
    QFETCH(int, held);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, gained);

    TMemo box;
    fill(box, held, selected);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    const QString text = box.toPlainText();
    QCOMPARE(text.size(), held - selected + gained.size());
    QCOMPARE(text.left(held - selected), QString(held - selected, u'a'));
    QCOMPARE(text.mid(held - selected), gained);
    // A paste cut short is one step to undo, like any other.
    if (!gained.isEmpty()) {
        box.undo();
        QCOMPARE(box.toPlainText(), QString(held, u'a'));
    }
}

void TestMemo::typingStopsAtCapacity()
{
    TMemo box;
    fill(box, kCapacity - 1, 0);
    QTest::keyClicks(&box, "bc");
    QCOMPARE(box.toPlainText(), QString(kCapacity - 1, u'a') + "b");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.toPlainText().size(), kCapacity);
    // Keys that take text away, or move, still work in a full box.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "c");
    QCOMPARE(box.toPlainText(), QString(kCapacity - 1, u'a') + "c");
}

void TestMemo::everyTypedCharacterCounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Keys whose text Qt's text input inserts though QChar::isPrint() calls it unprintable, or
    // with modifiers that make other keys commands.
    // clang-format off
    QTest::newRow("letter") << "b" << Qt::KeyboardModifiers();
    QTest::newRow("tab") << "\t" << Qt::KeyboardModifiers();
    QTest::newRow("emoji, two UTF-16 units") << QString::fromUtf8("\xF0\x9F\x98\x80") << Qt::KeyboardModifiers();
    QTest::newRow("zero width joiner U+200D") << QString(QChar(0x200D)) << Qt::KeyboardModifiers();
    QTest::newRow("U+200D typed with Ctrl+Shift") << QString(QChar(0x200D)) << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("right-to-left mark U+200F") << QString(QChar(0x200F)) << Qt::KeyboardModifiers();
    QTest::newRow("soft hyphen U+00AD") << QString(QChar(0x00AD)) << Qt::KeyboardModifiers();
    QTest::newRow("private use U+E000") << QString(QChar(0xE000)) << Qt::KeyboardModifiers();
    QTest::newRow("private use U+F0000, two units") << QString::fromUcs4(U"\U000F0000") << Qt::KeyboardModifiers();
    QTest::newRow("keypad digit with Ctrl") << "5" << (Qt::ControlModifier | Qt::KeypadModifier);
    // clang-format on
}

void TestMemo::everyTypedCharacterCounts()
{
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // Room for two characters of 16 bits or one beyond; the key is pressed until it fits no more.
    TMemo box;
    fill(box, kCapacity - 2, 0);
    for (int press = 0; press < 3; ++press) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, modifiers, typed);
        QApplication::sendEvent(&box, &key);
    }
    const QString text = box.toPlainText();
    QCOMPARE(text.size(), kCapacity);
    QCOMPARE(text.mid(kCapacity - 2), typed.repeated(2 / typed.size()));
}

void TestMemo::inputMethodCommitIsCutToWhatFits_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("committed");
    // The range the commit replaces, from the cursor, as an input method that corrects the last
    // word asks; Qt's text control leaves a range outside the text alone, with two warnings.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept"); // letters left before what is gained
    QTest::addColumn<QString>("gained");

    const QString man = QString::fromUtf8("\xF0\x9F\x91\xA8"); // two UTF-16 units
    const QString joiner(QChar(0x200D));
    // clang-format off
    QTest::newRow("fits whole") << 10 << 0 << "bcd" << 0 << 0 << 10 << "bcd";
    QTest::newRow("cut to the room left") << kCapacity - 2 << 0 << "bcd" << 0 << 0 << kCapacity - 2 << "bc";
    QTest::newRow("full box takes none") << kCapacity << 0 << "b" << 0 << 0 << kCapacity << "";
    QTest::newRow("selection replaced makes room") << kCapacity << 2 << "bcd" << 0 << 0 << kCapacity - 2 << "bc";
    QTest::newRow("letters replaced make room") << kCapacity << 0 << "bcd" << -2 << 2 << kCapacity - 2 << "bc";
    QTest::newRow("range outside the text makes none") << kCapacity << 0 << "bc" << -kCapacity - 2 << 2 << kCapacity << "";
    QTest::newRow("character beyond 16 bits not split") << kCapacity - 4 << 0 << man + joiner + man << 0 << 0 << kCapacity - 4 << man + joiner;
    QTest::newRow("joiners count") << kCapacity - 2 << 0 << joiner + joiner + joiner << 0 << 0 << kCapacity - 2 << joiner + joiner;
    // clang-format on
}

void TestMemo::inputMethodCommitIsCutToWhatFits()
{
    QFETCH(int, held);
    QFETCH(int, selected);
    QFETCH(QString, committed);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, kept);
    QFETCH(QString, gained);

    TMemo box;
    fill(box, held, selected);
    if (from + held - selected < 0) {
        const QRegularExpression outside(QStringLiteral("^QTextCursor::setPosition: Position"));
        QTest::ignoreMessage(QtWarningMsg, outside);
        QTest::ignoreMessage(QtWarningMsg, outside);
    }
    QInputMethodEvent commit;
    commit.setCommitString(committed, from, length);
    QApplication::sendEvent(&box, &commit);
    const QString text = box.toPlainText();
    QCOMPARE(text.size(), kept + gained.size());
    QCOMPARE(text.mid(kept), gained);
}

void TestMemo::pasteOfNoTextChangesNothing_data()
{
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QKeySequence>("keys");

    // clang-format off
    QTest::newRow("legend, nothing offered, Ctrl+V") << true << false << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("legend, nothing offered, Shift+Insert") << true << false << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("legend, a picture only, Ctrl+V") << true << true << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("about, nothing offered, Ctrl+V") << false << false << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("about, nothing offered, Shift+Insert") << false << false << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("about, a picture only, Ctrl+V") << false << true << QKeySequence(Qt::CTRL | Qt::Key_V);
    // clang-format on
}

void TestMemo::pasteOfNoTextChangesNothing()
{
    QFETCH(bool, legend);
    QFETCH(bool, picture);
    QFETCH(QKeySequence, keys);

    TForm2 legendWindow;
    TForm3 aboutWindow;
    QDialog* window = legend ? static_cast<QDialog*>(&legendWindow) : &aboutWindow;
    TMemo* box = legend ? legendWindow.form().Memo1 : aboutWindow.form().Memo1;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString text = box->toPlainText();

    auto* offered = new QMimeData;
    if (picture)
        offered->setImageData(QImage(16, 16, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(offered);
    QTest::keySequence(box, keys);
    QCOMPARE(box->toPlainText(), text);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
