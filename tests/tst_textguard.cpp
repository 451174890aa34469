// SPDX-License-Identifier: GPL-3.0-or-later
// What any text box of the application takes once the guard is installed, whatever kind of box
// it is: a paste, a drop, a key or an input method's commit, up to the box's capacity, as plain
// text; a read-only box takes nothing; a click other than the middle button's is the box's own.
// That every box of every window is guarded, and that an empty clipboard or a picture changes
// nothing, is tst_paste's matter; real input on every box, tst_xinput's.

#include "textbox.h"
#include "textguard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

constexpr int kCapacity = TTextGuard::kCapacity;

enum Kind { Rich, Plain, Line };
const char* const kKinds[] = { "rich text box", "plain text box", "line edit" };

std::unique_ptr<QWidget> makeBox(Kind kind)
{
    switch (kind) {
    case Rich:
        return std::make_unique<QTextEdit>();
    case Plain:
        return std::make_unique<QPlainTextEdit>();
    case Line:
        break;
    }
    auto line = std::make_unique<QLineEdit>();
    // A line edit's own limit is below the guard's by default: out of the way here.
    line->setMaxLength(1 << 20);
    return line;
}

// The box holds `held` letters "a", its cursor at the end with the last `selected` of them
// selected.
void fill(QWidget* box, int held, int selected)
{
    const QString text(held, u'a');
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setSelection(held, -selected);
        return;
    }
    QTextCursor cursor;
    if (auto* edit = qobject_cast<QTextEdit*>(box)) {
        edit->setPlainText(text);
        cursor = edit->textCursor();
    } else {
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
        cursor = static_cast<QPlainTextEdit*>(box)->textCursor();
    }
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
    if (auto* edit = qobject_cast<QTextEdit*>(box))
        edit->setTextCursor(cursor);
    else
        static_cast<QPlainTextEdit*>(box)->setTextCursor(cursor);
}

// Each row once for every kind of box, unless it needs lines.
template <typename Row> void forEachKind(bool needsLines, const char* name, const Row& row)
{
    for (Kind kind : { Rich, Plain, Line }) {
        if (needsLines && kind == Line)
            continue;
        row(QTest::addRow("%s, %s", kKinds[kind], name) << int(kind));
    }
}

} // namespace

class TestTextGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteIsCutToWhatFits_data();
    void pasteIsCutToWhatFits();
    void cutIsToldInRussian_data();
    void cutIsToldInRussian();
    void typingStopsAtCapacity_data();
    void typingStopsAtCapacity();
    void everyTypedCharacterCounts_data();
    void everyTypedCharacterCounts();
    void inputMethodCommitIsCutToWhatFits_data();
    void inputMethodCommitIsCutToWhatFits();
    void dropIsPlainTextCutToWhatFits_data();
    void dropIsPlainTextCutToWhatFits();
    void clicksAreTheBoxs_data();
    void clicksAreTheBoxs();
    void readOnlyBoxTakesNothing_data();
    void readOnlyBoxTakesNothing();
    void menuPasteWithoutShownKey_data();
    void menuPasteWithoutShownKey();
    void lineEditTakesOneLine_data();
    void lineEditTakesOneLine();
};

void TestTextGuard::initTestCase() { TTextGuard::instance(); }

void TestTextGuard::pasteIsCutToWhatFits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("gained"); // what follows the letters kept

    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString huge(1 << 20, u'ж');
    // clang-format off
    forEachKind(false, "fits whole", [&](QTestData& r) { r << 10 << 0 << "bcd" << "bcd"; });
    forEachKind(false, "cut to the room left", [&](QTestData& r) { r << kCapacity - 2 << 0 << "bcd" << "bc"; });
    forEachKind(false, "full box refuses it", [&](QTestData& r) { r << kCapacity << 0 << "b" << ""; });
    forEachKind(false, "selection replaced makes room", [&](QTestData& r) { r << kCapacity << 3 << "bcd" << "bcd"; });
    forEachKind(true, "line breaks count", [&](QTestData& r) { r << kCapacity - 3 << 0 << "b\nc\nd" << "b\nc"; });
    forEachKind(false, "character beyond 16 bits not split", [&](QTestData& r) { r << kCapacity - 1 << 0 << smile << ""; });
    forEachKind(false, "1 MiB with no break into an empty box", [&](QTestData& r) { r << 0 << 0 << huge << QString(kCapacity, u'ж'); });
    forEachKind(false, "HTML offered is taken as its text", [&](QTestData& r) { r << 0 << 0 << "<b>bold</b>" << "<b>bold</b>"; });
    // clang-format on
}

void TestTextGuard::pasteIsCutToWhatFits()
{
    QFETCH(int, kind);
    QFETCH(int, held);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, gained);

    const auto box = makeBox(Kind(kind));
    fill(box.get(), held, selected);
    auto* offered = new QMimeData;
    offered->setText(pasted);
    offered->setHtml(QStringLiteral("<p>rich <b>text</b></p>"));
    QGuiApplication::clipboard()->setMimeData(offered);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    const QString text = textOf(box.get());
    QCOMPARE(text.size(), held - selected + gained.size());
    QCOMPARE(text.left(held - selected), QString(held - selected, u'a'));
    QCOMPARE(text.mid(held - selected), gained);
}

void TestTextGuard::cutIsToldInRussian_data()
{
    QTest::addColumn<QVariant>("capacity"); // the box's "textCapacity"; none when invalid
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("message");

    const QString partly
        = QStringLiteral("Здесь помещается не больше %1 знаков: вставлено только начало текста.");
    const QString nothing
        = QStringLiteral("Здесь помещается не больше %1 знаков: текст не вставлен.");
    // clang-format off
    QTest::newRow("cut, the capacity of any box") << QVariant() << 0 << partly.arg(QStringLiteral("10\u00A0000"));
    QTest::newRow("cut, a box's own capacity") << QVariant(20000) << 0 << partly.arg(QStringLiteral("20\u00A0000"));
    QTest::newRow("a full box") << QVariant(5) << 5 << nothing.arg(5);
    // clang-format on
}

void TestTextGuard::cutIsToldInRussian()
{
    QFETCH(QVariant, capacity);
    QFETCH(int, held);
    QFETCH(QString, message);

    QPlainTextEdit box;
    if (capacity.isValid())
        box.setProperty("textCapacity", capacity);
    fill(&box, held, 0);
    QSignalSpy told(TTextGuard::instance(), &TTextGuard::cut);
    QGuiApplication::clipboard()->setText(QString(30000, u'b'));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].value<QWidget*>(), &box);
    QCOMPARE(told[0][1].toString(), message);
    QCOMPARE(box.toPlainText().size(), capacity.isValid() ? capacity.toInt() : kCapacity);

    // What fits whole is not told of.
    box.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("bc"));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(told.size(), 1);
}

void TestTextGuard::typingStopsAtCapacity_data()
{
    QTest::addColumn<int>("kind");
    forEachKind(false, "letters", [](QTestData&) {});
}

void TestTextGuard::typingStopsAtCapacity()
{
    QFETCH(int, kind);

    const auto box = makeBox(Kind(kind));
    fill(box.get(), kCapacity - 1, 0);
    QTest::keyClicks(box.get(), "bc");
    QCOMPARE(textOf(box.get()), QString(kCapacity - 1, u'a') + "b");
    // Keys that take text away, or move, still work in a full box.
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    QTest::keyClicks(box.get(), "c");
    QCOMPARE(textOf(box.get()), QString(kCapacity - 1, u'a') + "c");
    if (kind != Line) {
        QTest::keyClick(box.get(), Qt::Key_Backspace);
        QTest::keyClick(box.get(), Qt::Key_Return);
        QTest::keyClick(box.get(), Qt::Key_Return);
        QCOMPARE(textOf(box.get()).size(), kCapacity);
    }
}

void TestTextGuard::everyTypedCharacterCounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Keys whose text Qt's text input inserts though QChar::isPrint() calls it unprintable, or
    // with modifiers that make other keys commands.
    const Qt::KeyboardModifiers none;
    const QString joiner(QChar(0x200D));
    // clang-format off
    forEachKind(false, "letter", [&](QTestData& r) { r << "b" << none; });
    forEachKind(true, "tab", [&](QTestData& r) { r << "\t" << none; });
    forEachKind(false, "emoji, two UTF-16 units", [&](QTestData& r) { r << QString::fromUtf8("\xF0\x9F\x98\x80") << none; });
    forEachKind(false, "zero width joiner U+200D", [&](QTestData& r) { r << joiner << none; });
    forEachKind(false, "U+200D typed with Ctrl+Shift", [&](QTestData& r) { r << joiner << (Qt::ControlModifier | Qt::ShiftModifier); });
    forEachKind(false, "right-to-left mark U+200F", [&](QTestData& r) { r << QString(QChar(0x200F)) << none; });
    forEachKind(false, "soft hyphen U+00AD", [&](QTestData& r) { r << QString(QChar(0x00AD)) << none; });
    forEachKind(false, "private use U+E000", [&](QTestData& r) { r << QString(QChar(0xE000)) << none; });
    forEachKind(false, "private use U+F0000, two units", [&](QTestData& r) { r << QString::fromUcs4(U"\U000F0000") << none; });
    forEachKind(false, "keypad digit with Ctrl", [&](QTestData& r) { r << "5" << (Qt::ControlModifier | Qt::KeypadModifier); });
    // clang-format on
}

void TestTextGuard::everyTypedCharacterCounts()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // Room for two characters of 16 bits or one beyond; the key is pressed until it fits no more.
    const auto box = makeBox(Kind(kind));
    fill(box.get(), kCapacity - 2, 0);
    const QString before = textOf(box.get());
    for (int press = 0; press < 3; ++press) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, modifiers, typed);
        QApplication::sendEvent(box.get(), &key);
    }
    const QString text = textOf(box.get());
    // Whatever the box itself makes of the key, it never holds more.
    QVERIFY2(text.size() <= kCapacity, qPrintable(QString::number(text.size())));
    if (text != before) {
        QCOMPARE(text.size(), kCapacity);
        QCOMPARE(text.mid(kCapacity - 2), typed.repeated(2 / typed.size()));
    }
}

void TestTextGuard::inputMethodCommitIsCutToWhatFits_data()
{
    QTest::addColumn<int>("kind");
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
    forEachKind(false, "fits whole", [&](QTestData& r) { r << 10 << 0 << "bcd" << 0 << 0 << 10 << "bcd"; });
    forEachKind(false, "cut to the room left", [&](QTestData& r) { r << kCapacity - 2 << 0 << "bcd" << 0 << 0 << kCapacity - 2 << "bc"; });
    forEachKind(false, "full box takes none", [&](QTestData& r) { r << kCapacity << 0 << "b" << 0 << 0 << kCapacity << ""; });
    forEachKind(false, "selection replaced makes room", [&](QTestData& r) { r << kCapacity << 2 << "bcd" << 0 << 0 << kCapacity - 2 << "bc"; });
    forEachKind(false, "letters replaced make room", [&](QTestData& r) { r << kCapacity << 0 << "bcd" << -2 << 2 << kCapacity - 2 << "bc"; });
    forEachKind(true, "range outside the text makes none", [&](QTestData& r) { r << kCapacity << 0 << "bc" << -kCapacity - 2 << 2 << kCapacity << ""; });
    forEachKind(false, "character beyond 16 bits not split", [&](QTestData& r) { r << kCapacity - 4 << 0 << man + joiner + man << 0 << 0 << kCapacity - 4 << man + joiner; });
    forEachKind(false, "joiners count", [&](QTestData& r) { r << kCapacity - 2 << 0 << joiner + joiner + joiner << 0 << 0 << kCapacity - 2 << joiner + joiner; });
    // clang-format on
}

void TestTextGuard::inputMethodCommitIsCutToWhatFits()
{
    QFETCH(int, kind);
    QFETCH(int, held);
    QFETCH(int, selected);
    QFETCH(QString, committed);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, kept);
    QFETCH(QString, gained);

    const auto box = makeBox(Kind(kind));
    fill(box.get(), held, selected);
    if (from + held - selected < 0) {
        const QRegularExpression outside(QStringLiteral("^QTextCursor::setPosition: Position"));
        QTest::ignoreMessage(QtWarningMsg, outside);
        QTest::ignoreMessage(QtWarningMsg, outside);
    }
    QInputMethodEvent commit;
    commit.setCommitString(committed, from, length);
    QApplication::sendEvent(box.get(), &commit);
    const QString text = textOf(box.get());
    QCOMPARE(text.size(), kept + gained.size());
    QCOMPARE(text.mid(kept), gained);
}

void TestTextGuard::dropIsPlainTextCutToWhatFits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("picture"); // the drop offers a picture besides the text
    QTest::addColumn<QString>("text"); // empty: no text offered
    QTest::addColumn<QString>("gained");

    // clang-format off
    forEachKind(false, "text that fits", [](QTestData& r) { r << false << "bcd" << "bcd"; });
    forEachKind(false, "text cut to the room left", [](QTestData& r) { r << false << "bcdef" << "bcd"; });
    forEachKind(false, "a picture alone is refused", [](QTestData& r) { r << true << "" << ""; });
    forEachKind(false, "a picture with text gives the text", [](QTestData& r) { r << true << "bc" << "bc"; });
    // clang-format on
}

void TestTextGuard::dropIsPlainTextCutToWhatFits()
{
    QFETCH(int, kind);
    QFETCH(bool, picture);
    QFETCH(QString, text);
    QFETCH(QString, gained);

    const auto box = makeBox(Kind(kind));
    box->setProperty("textCapacity", 13);
    fill(box.get(), 10, 0);
    QMimeData offered;
    if (!text.isEmpty())
        offered.setText(text);
    if (picture)
        offered.setImageData(QImage(16, 16, QImage::Format_RGB32));
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(box.get());
    QWidget* target = scrollArea ? scrollArea->viewport() : box.get();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Behind the text, so that the cursor goes to its end.
    const QPoint end(target->width() - 2, target->height() - 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &offered, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), !text.isEmpty());
    QDropEvent drop(end, Qt::CopyAction, &offered, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QCOMPARE(textOf(box.get()), QString(10, u'a') + gained);
}

void TestTextGuard::clicksAreTheBoxs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");

    // clang-format off
    forEachKind(false, "left click", [](QTestData& r) { r << int(Qt::LeftButton) << 1; });
    forEachKind(false, "double click", [](QTestData& r) { r << int(Qt::LeftButton) << 2; });
    forEachKind(false, "right button pressed and let go", [](QTestData& r) { r << int(Qt::RightButton) << 1; });
    // clang-format on
}

// Clicks other than the middle button's are the box's own: they reach it, where it puts the
// cursor, and the guard, which looks only at a middle click, takes nothing from them. The
// first thing a pupil does in a box is to click into it.
void TestTextGuard::clicksAreTheBoxs()
{
    QFETCH(int, kind);
    QFETCH(int, button);
    QFETCH(int, clicks);

    const auto box = makeBox(Kind(kind));
    box->resize(300, 100);
    fill(box.get(), 10, 0);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(box.get());
    QWidget* target = scrollArea ? scrollArea->viewport() : box.get();
    // In front of the text, where the cursor goes to.
    const QPoint start(2, scrollArea ? 6 : target->height() / 2);
    if (clicks == 2)
        QTest::mouseDClick(target, Qt::MouseButton(button), {}, start);
    else
        QTest::mouseClick(target, Qt::MouseButton(button), {}, start);
    QCOMPARE(textOf(box.get()), QString(10, u'a'));
    if (button == Qt::LeftButton && clicks == 1) {
        if (auto* line = qobject_cast<QLineEdit*>(box.get()))
            QCOMPARE(line->cursorPosition(), 0);
        else if (auto* edit = qobject_cast<QTextEdit*>(box.get()))
            QCOMPARE(edit->textCursor().position(), 0);
        else
            QCOMPARE(static_cast<QPlainTextEdit*>(box.get())->textCursor().position(), 0);
    }
}

void TestTextGuard::readOnlyBoxTakesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("way");

    for (const char* way : { "Ctrl+V", "Shift+Insert", "middle click", "context menu", "drop" })
        forEachKind(false, way, [way](QTestData& r) { r << QString::fromLatin1(way); });
}

// A box that shows a text to read (the legend, the review) takes nothing from outside, however
// it comes.
void TestTextGuard::readOnlyBoxTakesNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, way);

    const auto box = makeBox(Kind(kind));
    fill(box.get(), 10, 0);
    if (auto* line = qobject_cast<QLineEdit*>(box.get()))
        line->setReadOnly(true);
    else if (auto* edit = qobject_cast<QTextEdit*>(box.get()))
        edit->setReadOnly(true);
    else
        static_cast<QPlainTextEdit*>(box.get())->setReadOnly(true);
    box->resize(300, 100);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(box.get());
    QWidget* target = scrollArea ? scrollArea->viewport() : box.get();
    const QPoint inside(5, 5);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("pasted"));
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("pasted"), QClipboard::Selection);

    if (way == u"Ctrl+V") {
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(box.get(), Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"middle click") {
        QTest::mouseClick(target, Qt::MiddleButton, {}, inside);
    } else if (way == u"context menu") {
        QMenu* menu = nullptr;
        QTimer::singleShot(0, this, [&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (QAction* paste = menu ? TTextGuard::pasteCommand(menu) : nullptr)
                paste->trigger();
            if (menu)
                menu->close();
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
        QApplication::sendEvent(target, &request);
        QTRY_VERIFY(menu);
    } else {
        QMimeData offered;
        offered.setText(QStringLiteral("dropped"));
        QDragEnterEvent enter(inside, Qt::CopyAction, &offered, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(inside, Qt::CopyAction, &offered, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }
    QCOMPARE(textOf(box.get()), QString(10, u'a'));
}

void TestTextGuard::menuPasteWithoutShownKey_data()
{
    QTest::addColumn<int>("kind");
    forEachKind(false, "shortcuts hidden in context menus", [](QTestData&) {});
}

// Where context menus show no shortcuts, the Paste command is found all the same, by what it
// does, and a text too long for the box is cut to what it may hold.
void TestTextGuard::menuPasteWithoutShownKey()
{
    QFETCH(int, kind);

    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
    const auto restore = qScopeGuard(
        [] { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false); });
    const auto box = makeBox(Kind(kind));
    box->setProperty("textCapacity", 13);
    fill(box.get(), 10, 0);
    box->resize(300, 100);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(box.get());
    QWidget* target = scrollArea ? scrollArea->viewport() : box.get();
    QGuiApplication::clipboard()->setText(QStringLiteral("bcdefgh"));
    QString missing;
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu;
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().contains(u'\t'))
                missing = QStringLiteral("a command shows its key: ") + action->text();
        }
        if (QAction* paste = TTextGuard::pasteCommand(menu))
            paste->trigger();
        else
            missing = QStringLiteral("no Paste found");
        menu->close();
    });
    const QPoint end(target->width() - 2, target->height() - 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, end, target->mapToGlobal(end));
    QApplication::sendEvent(target, &request);
    QTRY_VERIFY(shown);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QCOMPARE(textOf(box.get()), QString(10, u'a') + QStringLiteral("bcd"));
}

void TestTextGuard::lineEditTakesOneLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("taken");

    for (const char* way : { "paste", "drop", "input method" }) {
        const QString w = QString::fromLatin1(way);
        QTest::addRow("%s, a line break", way) << w << "line1\nline2.txt"
                                               << "line1 line2.txt";
        QTest::addRow("%s, CR LF at the end", way) << w << "plan.txt\r\n"
                                                   << "plan.txt ";
        QTest::addRow("%s, a tab", way) << w << "plan\t1"
                                        << "plan 1";
        QTest::addRow("%s, one line as it is", way) << w << "План — 3 кольца"
                                                    << "План — 3 кольца";
    }
}

// A box of one line, such as the save dialog's file name, takes a text on one line: no name a
// system refuses, or a pupil did not mean, comes of a paste.
void TestTextGuard::lineEditTakesOneLine()
{
    QFETCH(QString, way);
    QFETCH(QString, given);
    QFETCH(QString, taken);

    QLineEdit box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (way == u"paste") {
        QGuiApplication::clipboard()->setText(given);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"drop") {
        QMimeData offered;
        offered.setText(given);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &offered, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &offered, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drop);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(given);
        QApplication::sendEvent(&box, &commit);
    }
    QCOMPARE(box.text(), taken);
}

QTEST_MAIN(TestTextGuard)
#include "tst_textguard.moc"
