// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include "design.h"
#include "unit2.h"
#include "unit3.h"

#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

struct TMove {
    QPushButton* Ui::TForm1::*button;
    void (TForm1::*handler)();
    TGame::Plate from, to;
    const char* entry; // what the plan records; the button captions add spaces
    const char* spoken; // the move for a screen reader, with the plates' Cyrillic letters
};

const TMove kMoves[] = {
    { &Ui::TForm1::Button2, &TForm1::Button2Click, TGame::PlateA, TGame::PlateB, "A->B",
        "с А на В" },
    { &Ui::TForm1::Button3, &TForm1::Button3Click, TGame::PlateA, TGame::PlateC, "A->C",
        "с А на С" },
    { &Ui::TForm1::Button4, &TForm1::Button4Click, TGame::PlateB, TGame::PlateA, "B->A",
        "с В на А" },
    { &Ui::TForm1::Button5, &TForm1::Button5Click, TGame::PlateB, TGame::PlateC, "B->C",
        "с В на С" },
    { &Ui::TForm1::Button6, &TForm1::Button6Click, TGame::PlateC, TGame::PlateA, "C->A",
        "с С на А" },
    { &Ui::TForm1::Button7, &TForm1::Button7Click, TGame::PlateC, TGame::PlateB, "C->B",
        "с С на В" },
};

// What the undo replays for each entry of the plan: the opposite move.
const struct {
    const char* entry;
    void (TForm1::*opposite)();
} kUndo[] = {
    { "A->B", &TForm1::Button4Click },
    { "A->C", &TForm1::Button6Click },
    { "B->C", &TForm1::Button7Click },
    { "B->A", &TForm1::Button2Click },
    { "C->B", &TForm1::Button5Click },
    { "C->A", &TForm1::Button3Click },
};

// Plates A, B and C: their pictures, where the next ring laid on each is drawn, and their
// letters as the window shows them.
const struct {
    QLabel* Ui::TForm1::*picture;
    qint32 (TGame::*top)() const;
    const char* letter;
} kPlates[] = {
    { &Ui::TForm1::Image4, &TGame::A_TOP, "А" },
    { &Ui::TForm1::Image5, &TGame::B_TOP, "В" },
    { &Ui::TForm1::Image6, &TGame::C_TOP, "С" },
};

// Ring k is 40 + 30k wide; this offset from a plate picture's left centres it on the post.
int ringOffset(int ring) { return 105 - 15 * ring; }

// Rows 1 to kPlanRows of either column: the cells that may be written and selected.
bool inPlan(int column, int row)
{
    return column >= 0 && column <= 1 && row >= 1 && row <= kPlanRows;
}

const QString kPlanFull = QStringLiteral("План решения заполнен. Отмени ход или начни заново.");

// What a screen reader says of a plate, its rings bottom first: "Пластина А: кольца 6, 5, 4".
QString plateName(const char* letter, const QString& rings)
{
    QString name = QStringLiteral("Пластина %1: ").arg(QString::fromUtf8(letter));
    if (rings.isEmpty())
        return name + QStringLiteral("пусто");
    name += rings.size() == 1 ? QStringLiteral("кольцо ") : QStringLiteral("кольца ");
    for (int i = 0; i < rings.size(); ++i)
        name += (i ? QStringLiteral(", ") : QString()) + rings[i];
    return name;
}

// Assistive technology is told of a change of name only when there is one, so that a refused
// move, which changes nothing, is heard as nothing.
void setAccessibleNameIfChanged(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// Everything that depends on the ring count of a game.
struct TRingCount {
    qint32 n;
    QAction* Ui::TForm1::*menuItem;
    const char* tower; // starting contents of plate A, and what plate C must reach
    qint32 fewestMoves; // 2^n - 1
    const char* bestMessage;
    const char* otherTail; // follows "Хорошо! ... за K" when the solution is longer
};

const TRingCount kRingCounts[] = {
    { 3, &Ui::TForm1::MenuItem2, "654", 7,
        "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое количество колец в "
        "меню",
        " ходов, но самое короткое решение в 7 ходов." },
    { 4, &Ui::TForm1::MenuItem3, "6543", 15,
        "Молодец! Ты нашел самое короткое решение за 15 ходов. Выбери другое количество колец в "
        "меню",
        " ходов, но самое короткое решение в 15 ходов." },
    { 5, &Ui::TForm1::MenuItem4, "65432", 31,
        "Молодец! Ты нашел самое короткое решение за 31 ход. Выбери другое количество колец в "
        "меню",
        " ходов, но самое короткое решение в 31 ход." },
    { 6, &Ui::TForm1::MenuItem5, "654321", 63,
        "Молодец! Ты нашел самое короткое решение за 63 хода. Выбери другое количество колец в "
        "меню",
        " ходов, но самое короткое решение в 63 хода." },
};

// Draws the plan's cells, and a frame that cannot be missed around the current cell while the
// plan has the keyboard focus: the style's own focus mark hardly shows on the selection colour.
class PlanDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(option.palette.text(), 2));
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

} // namespace

bool TGame::canMove(Plate from, Plate to) const
{
    const QString& source = plate(from);
    const QString& target = plate(to);
    return !source.isEmpty() && (target.isEmpty() || target.back() > source.back());
}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setupUi(this);
    applyDesign(this);
    // Title bars and taskbars take their icon from these sizes; the build chooses them.
    QIcon icon;
    for (int size : { HANOI_WINDOW_ICON_SIZES })
        icon.addFile(QStringLiteral(":/icon/icon-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    connect(ui.MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    connect(ui.MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    connect(ui.MenuItem4, &QAction::triggered, this, &TForm1::MenuItem4Click);
    connect(ui.MenuItem5, &QAction::triggered, this, &TForm1::MenuItem5Click);
    connect(ui.MenuItem6, &QAction::triggered, this, &TForm1::MenuItem6Click);
    connect(ui.MenuItem7, &QAction::triggered, this, &TForm1::MenuItem7Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    for (const TMove& m : kMoves) {
        connect(ui.*m.button, &QPushButton::clicked, this, m.handler);
        // The captions' "->" means nothing read aloud.
        (ui.*m.button)
            ->setAccessibleName(QStringLiteral("Переложить кольцо ") + QString::fromUtf8(m.spoken));
    }
    connect(ui.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);

    // Column 0 holds the row numbers and is drawn like the header: never selected.
    for (int row = 1; row <= kPlanRows; ++row) {
        auto* number = new QTableWidgetItem;
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(palette().button());
        ui.StringGrid1->setItem(row - 1, 0, number);
        ui.StringGrid1->setItem(row - 1, 1, new QTableWidgetItem);
    }
    // The plan starts with its first move cell current, never a number cell.
    selectPlanCell(1, 1);
    ui.StringGrid1->setItemDelegate(new PlanDelegate(ui.StringGrid1));
    // A screen reader names the open submenu as the menu bar shows it.
    ui.MenuItem1->setAccessibleName(ui.MenuItem1->title());

    Form2 = new TForm2(this);
    Form3 = new TForm3(this);
}

QString TForm1::planCell(int column, int row) const
{
    if (!inPlan(column, row) && !(row == 0 && inPlan(column, 1)))
        return {};
    const QTableWidgetItem* item = row == 0 ? ui.StringGrid1->horizontalHeaderItem(column)
                                            : ui.StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

void TForm1::setPlanCell(int column, int row, const QString& text)
{
    if (!inPlan(column, row))
        return;
    QTableWidgetItem* item = ui.StringGrid1->item(row - 1, column);
    item->setText(text);
    if (column != 1)
        return;
    // A move entry is read aloud as the move it records.
    QString spoken;
    for (const TMove& m : kMoves) {
        if (text == QLatin1String(m.entry))
            spoken = QString::fromUtf8(m.spoken);
    }
    item->setData(Qt::AccessibleTextRole, spoken);
}

void TForm1::selectPlanCell(int column, int row)
{
    if (!inPlan(column, row))
        return;
    ui.StringGrid1->setCurrentCell(row - 1, column);
    ui.StringGrid1->scrollToItem(ui.StringGrid1->item(row - 1, column));
}

QLabel* TForm1::ringPicture(int ring) const
{
    QLabel* const pictures[]
        = { ui.Image10, ui.Image9, ui.Image8, ui.Image3, ui.Image2, ui.Image1 };
    return ring >= 1 && ring <= 6 ? pictures[ring - 1] : nullptr;
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    // A desktop without a window manager, or one that keeps new windows from taking the
    // focus, never activates the window: the first game must be there all the same.
    if (!event->spontaneous())
        FormActivate();
    // Focus marks show from the start, not only once Tab has been pressed: whoever works the
    // board from the keyboard, even after a click, always sees where Space will act. Showing a
    // window clears this, so it is set here.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QMainWindow::showEvent(event);
}

void TForm1::FormActivate()
{
    // Only the first activation starts a game; later ones (returning from the legend, the
    // about window or another program) keep the pupil's game.
    if (G.N == 0)
        ui.MenuItem2->trigger();
}

void TForm1::MenuItem2Click() { newGame(3); }
void TForm1::MenuItem3Click() { newGame(4); }
void TForm1::MenuItem4Click() { newGame(5); }
void TForm1::MenuItem5Click() { newGame(6); }

// Both windows are application-modal while shown. Afterwards the main window is made active
// again itself, since a desktop without a window manager would leave no window active; its
// activation keeps the game in progress (FormActivate).
void TForm1::MenuItem6Click()
{
    Form2->exec();
    activateWindow();
}

void TForm1::MenuItem7Click()
{
    Form3->exec();
    activateWindow();
}

void TForm1::newGame(qint32 n)
{
    const TRingCount& count = kRingCounts[n - 3];
    G.N = n;
    G.A = QString::fromLatin1(count.tower);
    G.B.clear();
    G.C.clear();
    G.KOL = 0;
    for (int row = 1; row <= kPlanRows; ++row) {
        setPlanCell(0, row, QString::number(row));
        setPlanCell(1, row, QString());
    }
    setMessage(QString());
    G.I = 1;
    setCommandsEnabled(true);
    for (int ring = 1; ring <= 6; ++ring) {
        // Each ring starts at its place in a full six-ring tower on plate A.
        QLabel* picture = ringPicture(ring);
        picture->move(ui.Image4->x() + ringOffset(ring), 254 - 35 * (6 - ring));
        if (ring <= 3)
            picture->setVisible(ring >= 7 - n);
    }
    describePlates();
}

void TForm1::Button1Click()
{
    selectPlanCell(1, 1);
    ui.StringGrid1->setFocus();
    for (const TRingCount& count : kRingCounts) {
        if (G.N == count.n)
            (ui.*count.menuItem)->trigger();
    }
}

void TForm1::Button2Click() { moveRing(0); }
void TForm1::Button3Click() { moveRing(1); }
void TForm1::Button4Click() { moveRing(2); }
void TForm1::Button5Click() { moveRing(3); }
void TForm1::Button6Click() { moveRing(4); }
void TForm1::Button7Click() { moveRing(5); }

void TForm1::moveRing(int moveIndex)
{
    const TMove& m = kMoves[moveIndex];
    if (!G.T && G.KOL >= kPlanRows) {
        // The plan has no row left for this move.
        setMessage(kPlanFull);
    } else if (G.canMove(m.from, m.to)) {
        QString& source = G.plate(m.from);
        QString& target = G.plate(m.to);
        const int ring = source.back().digitValue();
        QLabel* picture = ringPicture(ring);
        // The top is taken while the target still holds its old rings.
        const auto& plate = kPlates[m.to];
        picture->move((ui.*plate.picture)->x() + ringOffset(ring), (G.*plate.top)());
        target.append(source.back());
        source.chop(1);
        if (G.T) {
            G.T = false;
        } else {
            setPlanCell(1, G.I, QString::fromLatin1(m.entry));
            ++G.I;
            ++G.KOL;
        }
        describePlates();
        if (ui.Label6->text() == kPlanFull)
            setMessage(QString());
    }
    PROV();
}

void TForm1::Button8Click()
{
    if (G.I <= 1)
        return;
    G.T = true;
    const QString entry = planCell(1, G.I - 1);
    setPlanCell(1, G.I - 1, QString());
    --G.I;
    --G.KOL;
    // The opposite move is legal whenever the entry was, so the replay always takes T. It
    // is run directly rather than through its button, which a click from the program would
    // skip if the button were disabled.
    for (const auto& undo : kUndo) {
        if (entry == QLatin1String(undo.entry))
            (this->*undo.opposite)();
    }
}

void TForm1::PROV()
{
    // After the plan's last row is filled, the selection stays on that row.
    selectPlanCell(1, qMin(G.I, kPlanRows));
    for (const TRingCount& count : kRingCounts) {
        if (G.C == QLatin1String(count.tower) && G.N == count.n) {
            // The commands are about to be disabled, and Qt would walk the focus off them one
            // button at a time, ending on the plan. It goes to the plan in one step, and before
            // the message, so that a screen reader is not cut short by focus moves but speaks
            // the message last.
            if (commandHasFocus())
                ui.StringGrid1->setFocus(Qt::OtherFocusReason);
            setMessage(G.KOL == count.fewestMoves
                    ? QString::fromUtf8(count.bestMessage)
                    : QStringLiteral("Хорошо! Ты справился с заданием за ") + QString::number(G.KOL)
                        + QString::fromUtf8(count.otherTail));
            setCommandsEnabled(false);
        }
    }
}

void TForm1::setMessage(const QString& text)
{
    // Named first: a label without a name of its own reports its text changing as well.
    setAccessibleNameIfChanged(ui.Label6, text.isEmpty() ? QStringLiteral("Сообщений нет") : text);
    ui.Label6->setText(text);
}

void TForm1::describePlates()
{
    for (const auto& plate : kPlates) {
        const auto index = TGame::Plate(&plate - kPlates);
        setAccessibleNameIfChanged(ui.*plate.picture, plateName(plate.letter, G.plate(index)));
    }
}

std::array<QPushButton*, 7> TForm1::commands() const
{
    return { ui.Button2, ui.Button3, ui.Button4, ui.Button5, ui.Button6, ui.Button7, ui.Button8 };
}

bool TForm1::commandHasFocus() const
{
    const auto all = commands();
    return std::any_of(all.begin(), all.end(), [](QPushButton* b) { return b->hasFocus(); });
}

void TForm1::setCommandsEnabled(bool enabled)
{
    for (QPushButton* button : commands())
        button->setEnabled(enabled);
}
