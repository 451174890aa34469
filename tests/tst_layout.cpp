// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it is designed: every control's place, size, caption and lettering, the
// menu's items in their order, and the plan's columns and rows.

#include "board.h"
#include "design.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

const QString kInstruction = QStringLiteral(
    "Старинная головоломка. Необходимо переложить все кольца с пластины А на пластину С, "
    "пользуясь пластиной В. Можно перекладывать только меньшее кольцо на большее.");

const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGreen(0x00, 0x80, 0x00);

// What a control shows as its caption: a label's or a button's text, nothing for the rest.
QString caption(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return {};
}

// The palette role a control draws its text in.
QPalette::ColorRole textRole(const QWidget* control)
{
    if (qobject_cast<const QAbstractButton*>(control))
        return QPalette::ButtonText;
    if (qobject_cast<const QAbstractItemView*>(control))
        return QPalette::Text;
    return QPalette::WindowText;
}

// The actions of the menu bar, or of the menu with that name.
QList<QAction*> menuActions(TForm1& w, const QString& menu)
{
    if (menu.isEmpty())
        return w.menuBar()->actions();
    auto* submenu = qobject_cast<QMenu*>(Board(w).control(menu)->object());
    return submenu ? submenu->actions() : QList<QAction*>();
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void controlsInCreationOrder();
    void menu_data();
    void menu();
    void menuHoldsNothingElse();
    void planColumns_data();
    void planColumns();
    void planRows();
};

void TestLayout::window()
{
    TForm1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Ханойская башня"));
    QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::ToolTipBase));
    QCOMPARE(w.font().family(), platformFontFamily(QStringLiteral("Arial")));
    QCOMPARE(w.font().pixelSize(), 16);
}

void TestLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the client area; an empty size: fits its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour"); // invalid: the toolkit's default for the control

    // The forms name Arial; the windows show it under the platform's own name for it.
    const QString arial = platformFontFamily(QStringLiteral("Arial"));
    const QColor standard;
    // clang-format off
    QTest::newRow("Image6 plate C")        << "Image6"      << QRect(520, 61, 250, 244)  << ""             << arial << 16 << false << standard;
    QTest::newRow("Image5 plate B")        << "Image5"      << QRect(264, 61, 250, 244)  << ""             << arial << 16 << false << standard;
    QTest::newRow("Image4 plate A")        << "Image4"      << QRect(8, 61, 250, 244)    << ""             << arial << 16 << false << standard;
    QTest::newRow("Image1 ring 6")         << "Image1"      << QRect(23, 254, 220, 35)   << ""             << arial << 16 << false << standard;
    QTest::newRow("Image2 ring 5")         << "Image2"      << QRect(38, 219, 190, 35)   << ""             << arial << 16 << false << standard;
    QTest::newRow("Image3 ring 4")         << "Image3"      << QRect(53, 184, 160, 35)   << ""             << arial << 16 << false << standard;
    QTest::newRow("Label1 letter А")       << "Label1"      << QRect(128, 312, 0, 0)     << "А"            << arial << 16 << false << standard;
    QTest::newRow("Label2 letter В")       << "Label2"      << QRect(384, 312, 0, 0)     << "В"            << arial << 16 << false << standard;
    QTest::newRow("Label3 letter С")       << "Label3"      << QRect(640, 312, 0, 0)     << "С"            << arial << 16 << false << standard;
    QTest::newRow("Label4 instruction")    << "Label4"      << QRect(8, 16, 730, 42)     << kInstruction   << arial << 16 << true  << kBlue;
    QTest::newRow("Label5 plan title")     << "Label5"      << QRect(18, 344, 0, 0)      << "План решения" << arial << 16 << false << standard;
    QTest::newRow("StringGrid1 plan")      << "StringGrid1" << QRect(18, 368, 174, 168)  << ""             << arial << 16 << false << standard;
    QTest::newRow("Button1 restart")       << "Button1"     << QRect(424, 504, 75, 25)   << "Заново"       << arial << 16 << false << standard;
    QTest::newRow("Button2 A -> B")        << "Button2"     << QRect(247, 424, 75, 25)   << "A -> B"       << arial << 16 << false << standard;
    QTest::newRow("Button3 A -> C")        << "Button3"     << QRect(247, 464, 75, 25)   << "A -> C"       << arial << 16 << false << standard;
    QTest::newRow("Button4 B -> A")        << "Button4"     << QRect(351, 424, 75, 25)   << "B -> A"       << arial << 16 << false << standard;
    QTest::newRow("Button5 B -> C")        << "Button5"     << QRect(352, 464, 75, 25)   << "B -> C"       << arial << 16 << false << standard;
    QTest::newRow("Button6 C -> A")        << "Button6"     << QRect(455, 424, 75, 25)   << "C -> A"       << arial << 16 << false << standard;
    QTest::newRow("Button7 C -> B")        << "Button7"     << QRect(455, 464, 75, 25)   << "C -> B"       << arial << 16 << false << standard;
    QTest::newRow("Label6 message, empty") << "Label6"      << QRect(224, 344, 336, 66)  << ""             << arial << 16 << true  << kGreen;
    QTest::newRow("Button8 undo")          << "Button8"     << QRect(280, 504, 115, 25)  << "Отменить ход" << arial << 16 << false << standard;
    QTest::newRow("Image7 photo")          << "Image7"      << QRect(584, 375, 188, 154) << ""             << arial << 16 << false << standard;
    QTest::newRow("Image8 ring 3")         << "Image8"      << QRect(68, 149, 130, 35)   << ""             << arial << 16 << false << standard;
    QTest::newRow("Image9 ring 2")         << "Image9"      << QRect(83, 114, 100, 35)   << ""             << arial << 16 << false << standard;
    QTest::newRow("Image10 ring 1")        << "Image10"     << QRect(98, 79, 70, 35)     << ""             << arial << 16 << false << standard;
    // clang-format on
}

// Checked on the window as shown with its first game: labels fit their text only then, and
// the first game leaves every ring where it was designed.
void TestLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Hidden rings too: the accessibility tree gives no place for a hidden control.
    const QWidget* control = Board(w).widget(name);
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->size(), geometry.isEmpty() ? control->sizeHint() : geometry.size());
    QCOMPARE(::caption(control), caption);
    const QFont font = control->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), false);
    const QPalette::ColorRole role = textRole(control);
    const QColor expected = colour.isValid() ? colour : QApplication::palette(control).color(role);
    QCOMPARE(control->palette().color(QPalette::Active, role), expected);
    QCOMPARE(control->palette().color(QPalette::Inactive, role), expected);
}

// Later controls are drawn above earlier ones: the rings above the plates. The accessibility
// tree lists a window's controls in that order.
void TestLayout::controlsInCreationOrder()
{
    TForm1 w;
    QAccessibleInterface* client = Board(w).control(QStringLiteral("Image6"))->parent();
    QStringList names;
    for (int i = 0; i < client->childCount(); ++i)
        names << client->child(i)->object()->objectName();
    QCOMPARE(names,
        QStringList({ "Image6", "Image5", "Image4", "Image1", "Image2", "Image3", "Label1",
            "Label2", "Label3", "Label4", "Label5", "StringGrid1", "Button1", "Button2", "Button3",
            "Button4", "Button5", "Button6", "Button7", "Label6", "Button8", "Image7", "Image8",
            "Image9", "Image10" }));
}

void TestLayout::menu_data()
{
    QTest::addColumn<QString>("menu"); // empty: the menu bar
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    // clang-format off
    QTest::newRow("ring counts") << ""          << 0 << "MenuItem1" << "Количество колец";
    QTest::newRow("3 rings")     << "MenuItem1" << 0 << "MenuItem2" << "3 кольца";
    QTest::newRow("4 rings")     << "MenuItem1" << 1 << "MenuItem3" << "4 кольца";
    QTest::newRow("5 rings")     << "MenuItem1" << 2 << "MenuItem4" << "5 колец";
    QTest::newRow("6 rings")     << "MenuItem1" << 3 << "MenuItem5" << "6 колец";
    QTest::newRow("legend")      << ""          << 1 << "MenuItem6" << "Легенда головоломки";
    QTest::newRow("about")       << ""          << 2 << "MenuItem7" << "О программе";
    // clang-format on
}

// Each item in its place, with no check mark, accelerator key or shortcut.
void TestLayout::menu()
{
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);

    TForm1 w;
    QObject* found = Board(w).control(name)->object();
    auto* submenu = qobject_cast<QMenu*>(found);
    QAction* action = submenu ? submenu->menuAction() : qobject_cast<QAction*>(found);
    QVERIFY(action);
    const QList<QAction*> actions = menuActions(w, menu);
    QVERIFY(position < actions.size());
    QCOMPARE(actions[position], action);
    QCOMPARE(action->text(), caption);
    QVERIFY(!action->isCheckable());
    QCOMPARE(action->shortcut(), QKeySequence());
}

void TestLayout::menuHoldsNothingElse()
{
    TForm1 w;
    QCOMPARE(menuActions(w, QString()).size(), 3);
    QCOMPARE(menuActions(w, QStringLiteral("MenuItem1")).size(), 4);
}

void TestLayout::planColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");

    // clang-format off
    QTest::newRow("row numbers") << 0 << "№"   << 40;
    QTest::newRow("moves")       << 1 << "Ход" << 105;
    // clang-format on
}

void TestLayout::planColumns()
{
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(int, width);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Board board(w);
    QCOMPARE(board.control(QStringLiteral("StringGrid1"))->tableInterface()->columnCount(), 2);
    QCOMPARE(board.cell(column, 0), header);
    const auto* plan = qobject_cast<const QTableView*>(board.widget(QStringLiteral("StringGrid1")));
    QCOMPARE(plan->columnWidth(column), width);
    const QFont font = plan->horizontalHeader()->font();
    QCOMPARE(font.family(), platformFontFamily(QStringLiteral("Arial")));
    QCOMPARE(font.pixelSize(), 16);
}

// A header row and 149 rows for moves, numbered by the first column, not by a side header.
void TestLayout::planRows()
{
    TForm1 w;
    const Board board(w);
    QCOMPARE(board.control(QStringLiteral("StringGrid1"))->tableInterface()->rowCount(), 149);
    const auto* plan = qobject_cast<const QTableView*>(board.widget(QStringLiteral("StringGrid1")));
    QVERIFY(plan->horizontalHeader()->isVisibleTo(plan));
    QVERIFY(!plan->verticalHeader()->isVisibleTo(plan));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
