// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the game's start-up: a bare Qt main window of the game's size showing the
// text the game shows when it first appears, in the game's fonts, and nothing else. The
// three menu titles, the instruction, the plates' letters, the plan's title, header and
// first rows, the eight button captions; no pictures, no icon, no form, no game, no hidden
// windows, no names for assistive technology. What the game pays beyond this is its own.

#include "design.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

QLabel* label(QWidget* parent, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    label->resize(label->sizeHint());
    return label;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QFont font(platformFontFamily(QStringLiteral("Arial")));
    font.setPixelSize(16);
    window.setFont(font);
    for (const char* title : { "Количество колец", "Легенда головоломки", "О программе" })
        window.menuBar()->addMenu(QString::fromUtf8(title));
    auto* board = new QWidget;
    window.setCentralWidget(board);

    QLabel* instruction = label(board,
        "Старинная головоломка. Необходимо переложить все кольца с пластины А на пластину С, "
        "пользуясь пластиной В. Можно перекладывать только меньшее кольцо на большее.",
        8, 16);
    QFont bold = font;
    bold.setBold(true);
    instruction->setFont(bold);
    instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    instruction->setWordWrap(true);
    instruction->setGeometry(8, 16, 730, 42);
    label(board, "А", 128, 312);
    label(board, "В", 384, 312);
    label(board, "С", 640, 312);
    label(board, "План решения", 18, 344);

    // The rows the plan shows at first, and one more to scroll to, as the game's has.
    constexpr int rows = 6;
    auto* plan = new QTableWidget(rows, 2, board);
    plan->setGeometry(18, 368, 174, 168);
    plan->setHorizontalHeaderLabels({ QStringLiteral("№"), QStringLiteral("Ход") });
    plan->verticalHeader()->hide();
    plan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plan->setColumnWidth(0, 40);
    plan->setColumnWidth(1, 105);
    for (int row = 0; row < rows; ++row)
        plan->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));

    const struct {
        const char* caption;
        int x, y, width;
    } buttons[] = {
        { "Заново", 424, 504, 75 },
        { "A -> B", 247, 424, 75 },
        { "A -> C", 247, 464, 75 },
        { "B -> A", 351, 424, 75 },
        { "B -> C", 352, 464, 75 },
        { "C -> A", 455, 424, 75 },
        { "C -> B", 455, 464, 75 },
        { "Отменить ход", 280, 504, 115 },
    };
    for (const auto& b : buttons)
        (new QPushButton(QString::fromUtf8(b.caption), board))->setGeometry(b.x, b.y, b.width, 25);

    window.resize(786, 543 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
