// SPDX-License-Identifier: GPL-3.0-or-later
// The legend and about windows: how the menu opens them and what they show.

#include "board.h"
#include "design.h"
#include "publisher.h"
#include "qtcompat.h"
#include "unit2.h"
#include "unit3.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>

namespace {

enum Window { Legend, About };

// The window, once its menu command has built it; null before.
QDialog* window(TForm1& w, Window which)
{
    return which == Legend ? static_cast<QDialog*>(w.findChild<TForm2*>()) : w.findChild<TForm3*>();
}

QTextEdit* memo(TForm1& w, Window which)
{
    return which == Legend ? w.findChild<TForm2*>()->form().Memo1
                           : w.findChild<TForm3*>()->form().Memo1;
}

// Chooses the window's menu command and runs whileShown inside the window's modal loop, then
// closes the window; returns when the command does. The window is not asked for beforehand:
// the command builds it when it first opens it.
void openAndClose(TForm1& w, Window which, const std::function<void()>& whileShown)
{
    bool ran = false;
    // Local, so that a window that never opens cannot run the check after this call.
    QTimer inLoop;
    inLoop.setSingleShot(true);
    QObject::connect(&inLoop, &QTimer::timeout, [&] {
        ran = true;
        whileShown();
        if (QWidget* shown = QApplication::activeModalWidget())
            shown->close();
    });
    inLoop.start(0);
    which == Legend ? w.MenuItem6Click() : w.MenuItem7Click();
    QVERIFY2(ran, "the command returned without running a modal loop");
}

// The window as its menu command builds it, opened once and closed.
QDialog* built(TForm1& w, Window which)
{
    openAndClose(w, which, [] {});
    return window(w, which);
}

// Clicks a main-window button the way the desktop delivers a user's click, so that a modal
// window can block it.
void clickOnScreen(TForm1& w, const QString& button)
{
    const QPoint centre = Board(w).control(button)->rect().center();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.mapFromGlobal(centre));
}

QStringList lines(const QString& text) { return text.split(u'\n'); }

// Whether the build gave the about window anything to credit.
bool credited() { return *kPublisherAuthor || *kPublisherEmail || *kPublisherSite; }

// The about window's photo: at the window's edge beside the credit, or alone on the axis of the
// description below it (x 8, 318 wide).
QRect aboutPhoto(bool credit) { return credit ? QRect(0, 80, 96, 78) : QRect(119, 80, 96, 78); }

} // namespace

Q_DECLARE_METATYPE(Window)

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void builtOnFirstOpen_data();
    void builtOnFirstOpen();
    void menuOpensWindowModally_data();
    void menuOpensWindowModally();
    void typedTextStays_data();
    void typedTextStays();
    void windowProperties_data();
    void windowProperties();
    void controls_data();
    void controls();
    void textStyle_data();
    void textStyle();
    void photos_data();
    void photos();
    void textBox_data();
    void textBox();
    void legendText();
    void aboutTexts();
    void aboutCredit_data();
    void aboutCredit();
};

void TestWindows::builtOnFirstOpen_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("className");
    QTest::newRow("legend") << Legend << "TForm2";
    QTest::newRow("about") << About << "TForm3";
}

// Neither window is built at start-up, which it would only slow; the first opening builds it
// once, as a window of the main window, and every later one shows the same window again.
void TestWindows::builtOnFirstOpen()
{
    QFETCH(Window, which);
    QFETCH(QString, className);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto built = [&] {
        QList<QDialog*> found;
        for (QDialog* dialog : w.findChildren<QDialog*>()) {
            if (className == QLatin1String(dialog->metaObject()->className()))
                found << dialog;
        }
        return found;
    };
    QVERIFY(built().isEmpty());

    QDialog* opened = nullptr;
    openAndClose(
        w, which, [&] { opened = qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
    QVERIFY(opened);
    QCOMPARE(built(), QList<QDialog*>({ opened }));
    QCOMPARE(opened->parentWidget(), &w);
    openAndClose(w, which, [] {});
    QCOMPARE(built(), QList<QDialog*>({ opened }));
    QCOMPARE(window(w, which), opened);
}

void TestWindows::menuOpensWindowModally_data()
{
    QTest::addColumn<Window>("which");
    // clang-format off
    QTest::newRow("legend") << Legend;
    QTest::newRow("about")  << About;
    // clang-format on
}

void TestWindows::menuOpensWindowModally()
{
    QFETCH(Window, which);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    press(w, "A->C");
    const BoardSnapshot before = BoardSnapshot::of(w);

    QDialog* dialog = nullptr;
    openAndClose(w, which, [&] {
        dialog = window(w, which);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        clickOnScreen(w, QStringLiteral("Button2"));
        QCOMPARE(BoardSnapshot::of(w), before);
    });
    if (QTest::currentTestFailed())
        return;

    QVERIFY(dialog->isHidden());
    QVERIFY(w.isVisible());
    // Activated again, and its activation handler has kept the game.
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(BoardSnapshot::of(w), before);
    // The same click now reaches the board: it was the window that held it back.
    clickOnScreen(w, QStringLiteral("Button2"));
    QCOMPARE(w.game().B(), QStringLiteral("5"));
}

void TestWindows::typedTextStays_data() { menuOpensWindowModally_data(); }

void TestWindows::typedTextStays()
{
    QFETCH(Window, which);

    TForm1 w;
    w.show();
    QString stored;
    QTextEdit* edit = nullptr;
    openAndClose(w, which, [&] {
        edit = memo(w, which);
        stored = edit->toPlainText();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral(" Hello!"));
    });
    openAndClose(w, which, [] {});
    QCOMPARE(edit->toPlainText(), stored + QStringLiteral(" Hello!"));
}

void TestWindows::windowProperties_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QStringList>("controls"); // in order of creation

    // clang-format off
    QTest::newRow("legend") << Legend << QStringLiteral("Легенда головоломки") << QPoint(281, 63)  << QSize(569, 561) << QStringList { "Image1", "Image2", "Memo1" };
    QTest::newRow("about")  << About  << QStringLiteral("О программе")         << QPoint(310, 156) << QSize(343, 331) << QStringList { "Image1", "Label1", "Label2", "Label3", "Memo1" };
    // clang-format on
}

void TestWindows::windowProperties()
{
    QFETCH(Window, which);
    QFETCH(QString, title);
    QFETCH(QPoint, pos);
    QFETCH(QSize, clientSize);
    QFETCH(QStringList, controls);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Placed where designed rather than centred over the main window, from its first showing.
    openAndClose(w, which, [&] {
        QDialog* dialog = window(w, which);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->pos(), placeOnTestScreen(dialog, pos));
        QCOMPARE(dialog->size(), clientSize);
    });
    if (QTest::currentTestFailed())
        return;
    QDialog* dialog = window(w, which);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->windowType(), Qt::Tool);
    QCOMPARE(dialog->minimumSize(), clientSize);
    QCOMPARE(dialog->maximumSize(), clientSize);
    QCOMPARE(
        dialog->palette().color(QPalette::Window), dialog->palette().color(QPalette::ToolTipBase));
    QStringList names;
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        names << child->objectName();
    QCOMPARE(names, controls);
}

void TestWindows::controls_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // an empty size: the control fits its text

    // clang-format off
    QTest::newRow("legend Memo1")               << Legend << "Memo1"  << QRect(16, 16, 536, 344);
    QTest::newRow("legend Image1")              << Legend << "Image1" << QRect(24, 368, 242, 178);
    QTest::newRow("legend Image2")              << Legend << "Image2" << QRect(304, 384, 232, 138);
    QTest::newRow("about Image1")               << About  << "Image1" << aboutPhoto(credited());
    QTest::newRow("about Label1 fits its text") << About  << "Label1" << QRect(88, 16, 0, 0);
    QTest::newRow("about Label2 fits its text") << About  << "Label2" << QRect(128, 48, 0, 0);
    QTest::newRow("about Label3")               << About  << "Label3" << QRect(98, 74, 228, 104);
    QTest::newRow("about Memo1")                << About  << "Memo1"  << QRect(8, 184, 318, 136);
    // clang-format on
}

void TestWindows::controls()
{
    QFETCH(Window, which);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    TForm1 w;
    w.show();
    // Labels fit their text as their window is shown.
    openAndClose(w, which, [&] {
        QDialog* dialog = window(w, which);
        QVERIFY(dialog);
        auto* control = dialog->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), geometry.isEmpty() ? control->sizeHint() : geometry.size());
    });
}

void TestWindows::textStyle_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour"); // invalid: the toolkit's default

    const QColor desktop(0x3A, 0x6E, 0xA5);
    // clang-format off
    QTest::newRow("legend Memo1")                              << Legend << "Memo1"  << false << false << QColor();
    QTest::newRow("about Label1, bold, desktop colour")        << About  << "Label1" << true  << false << desktop;
    QTest::newRow("about Label2, bold italic, desktop colour") << About  << "Label2" << true  << true  << desktop;
    QTest::newRow("about Label3, bold, green")                 << About  << "Label3" << true  << false << QColor(0x00, 0x80, 0x00);
    QTest::newRow("about Memo1, blue")                         << About  << "Memo1"  << false << false << QColor(0x00, 0x00, 0xFF);
    // clang-format on
}

void TestWindows::textStyle()
{
    QFETCH(Window, which);
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    TForm1 w;
    auto* control = built(w, which)->findChild<QWidget*>(name);
    QVERIFY(control);
    const QFont font = control->font();
    // Arial as the platform names it, which it holds itself: no lookup falls back.
    QCOMPARE(font.family(), platformFontFamily(QStringLiteral("Arial")));
    QCOMPARE(QFontInfo(font).family(), font.family());
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    if (colour.isValid()) {
        const auto role = qobject_cast<QTextEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        QCOMPARE(control->palette().color(QPalette::Active, role), colour);
        QCOMPARE(control->palette().color(QPalette::Inactive, role), colour);
    }
}

void TestWindows::photos_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QSize>("photoSize");
    QTest::addColumn<bool>("stretched");

    // clang-format off
    QTest::newRow("legend city at natural size, cut") << Legend << "Image1" << ":/photos/city.jpg" << QSize(243, 181) << false;
    QTest::newRow("legend pegs stretched")            << Legend << "Image2" << ":/photos/pegs.jpg" << QSize(600, 298) << true;
    QTest::newRow("about city stretched")             << About  << "Image1" << ":/photos/city.jpg" << QSize(243, 181) << true;
    // clang-format on
}

// Each photo is shown as designed. Nothing of a window, its photos included, is made before its
// first opening (builtOnFirstOpen): start-up does not pay for it.
void TestWindows::photos()
{
    QFETCH(Window, which);
    QFETCH(QString, name);
    QFETCH(QString, photo);
    QFETCH(QSize, photoSize);
    QFETCH(bool, stretched);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage expected(photo);
    QCOMPARE(expected.size(), photoSize);
    openAndClose(w, which, [&] {
        QDialog* dialog = window(w, which);
        QVERIFY(dialog);
        auto* picture = dialog->findChild<QLabel*>(name);
        QVERIFY(picture);
        QCOMPARE(labelPixmap(picture).toImage().convertToFormat(expected.format()), expected);
        QCOMPARE(picture->hasScaledContents(), stretched);
        if (!stretched)
            QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    });
}

void TestWindows::textBox_data() { menuOpensWindowModally_data(); }

void TestWindows::textBox()
{
    QFETCH(Window, which);

    TForm1 w;
    w.show();
    // Every stored line fits on one line of the box, and all of them fit in its height.
    openAndClose(w, which, [&] {
        QTextEdit* edit = memo(w, which);
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QDialog* dialog = window(w, which);
        QWidget* first = dialog->nextInFocusChain();
        while (first != dialog && !(first->focusPolicy() & Qt::TabFocus))
            first = first->nextInFocusChain();
        QCOMPARE(first, edit);

        QTextDocument* document = edit->document();
        const qreal bottom
            = document->documentLayout()->blockBoundingRect(document->lastBlock()).bottom();
        QVERIFY2(bottom <= edit->viewport()->height(), qPrintable(QString::number(bottom)));
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.layout()->lineCount(), 1);
    });
}

void TestWindows::legendText()
{
    TForm1 w;
    built(w, Legend);
    const QStringList text = lines(memo(w, Legend)->toPlainText());
    // Three paragraphs of 8, 4 and 4 lines with an empty line between them.
    QCOMPARE(text.size(), 18);
    for (int line = 0; line < text.size(); ++line)
        QCOMPARE(text[line].isEmpty(), line == 8 || line == 13);
    const QString all = text.join(u' ');
    for (const char* phrase :
        { "Бенарес", "64 диска", "Брахм", "18 446 744 073 709 551 615", "584 миллиарда лет" })
        QVERIFY2(all.contains(QString::fromUtf8(phrase)), phrase);
}

void TestWindows::aboutTexts()
{
    TForm1 w;
    Ui::TForm3& ui = static_cast<TForm3*>(built(w, About))->form();
    QCOMPARE(ui.Label1->text(), QStringLiteral("Ханойская башня"));
    QCOMPARE(ui.Label2->text(), QStringLiteral("версия 1"));

    // Who publishes the game comes from the build: the lines it was given under «Автор», or
    // no credit at all.
    QStringList given;
    for (const char* line : { kPublisherAuthor, kPublisherEmail, kPublisherSite }) {
        if (*line)
            given << QString::fromUtf8(line);
    }
    if (given.isEmpty()) {
        QVERIFY(ui.Label3->isHidden());
        QCOMPARE(ui.Label3->text(), QString());
    } else {
        QVERIFY(!ui.Label3->isHidden());
        QCOMPARE(lines(ui.Label3->text()), QStringList(QStringLiteral("Автор")) + given);
    }
    QCOMPARE(ui.Label3->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(ui.Label3->wordWrap());

    const QTextDocument* document = ui.Memo1->document();
    QCOMPARE(document->blockCount(), 7);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QString all = lines(ui.Memo1->toPlainText()).join(u' ');
    for (const char* phrase : { "информатики в 5 классе", "«Составление плана действий»",
             "учебнику информатики для 5 класса", "«Алгоритмы» по любому учебнику" })
        QVERIFY2(all.contains(QString::fromUtf8(phrase)), phrase);
}

void TestWindows::aboutCredit_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("shown");
    const QString heading = QStringLiteral("Автор");
    const QString author = QStringLiteral("Школа № 5");
    const QString email = QStringLiteral("teacher@school5.test");
    const QString site = QStringLiteral("school5.test/hanoi");
    QTest::newRow("all three")      << QStringList { author, email, site } << QStringList { heading, author, email, site };
    QTest::newRow("none")           << QStringList { "", "", "" }          << QStringList {};
    QTest::newRow("author only")    << QStringList { author, "", "" }      << QStringList { heading, author };
    QTest::newRow("e-mail only")    << QStringList { "", email, "" }       << QStringList { heading, email };
    QTest::newRow("page only")      << QStringList { "", "", site }        << QStringList { heading, site };
    QTest::newRow("no e-mail")      << QStringList { author, "", site }    << QStringList { heading, author, site };
}

// Whatever the build was told, the credit shows just the lines given, under its heading; with
// none given, no heading is left over an empty space and the photo leaves the edge. Each row
// starts from a window that shows all three lines, so that a credit is seen to be taken away as
// well as put up.
void TestWindows::aboutCredit()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, shown);

    TForm3 about;
    QLabel* label = about.form().Label3;
    about.setCredit({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    about.setCredit(given);
    QCOMPARE(label->isHidden(), shown.isEmpty());
    QCOMPARE(shown.isEmpty() ? QStringList() : lines(label->text()), shown);
    if (shown.isEmpty())
        QCOMPARE(label->text(), QString());
    QCOMPARE(about.form().Image1->geometry(), aboutPhoto(!shown.isEmpty()));
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
