// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include "design.h"
#include "planmenu.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"

#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {

// The move buttons in the order of the rules' moves (TGame::Move).
const struct {
    QPushButton* Ui::TForm1::*button;
    void (TForm1::*handler)();
    const char* spoken; // the move for a screen reader, with the plates' Cyrillic letters
} kMoves[] = {
    { &Ui::TForm1::Button2, &TForm1::Button2Click, "с А на В" },
    { &Ui::TForm1::Button3, &TForm1::Button3Click, "с А на С" },
    { &Ui::TForm1::Button4, &TForm1::Button4Click, "с В на А" },
    { &Ui::TForm1::Button5, &TForm1::Button5Click, "с В на С" },
    { &Ui::TForm1::Button6, &TForm1::Button6Click, "с С на А" },
    { &Ui::TForm1::Button7, &TForm1::Button7Click, "с С на В" },
};

// Plates A, B and C: their pictures and their letters as the window shows them.
const struct {
    QLabel* Ui::TForm1::*picture;
    const char* letter;
} kPlates[] = {
    { &Ui::TForm1::Image4, "А" },
    { &Ui::TForm1::Image5, "В" },
    { &Ui::TForm1::Image6, "С" },
};

// Ring k is 40 + 30k wide; this offset from a plate picture's left centres it on the post.
int ringOffset(int ring) { return 105 - 15 * ring; }

// Rows 1 to kPlanRows of either column: the cells that may be written and selected.
bool inPlan(int column, int row)
{
    return column >= 0 && column <= 1 && row >= 1 && row <= kPlanRows;
}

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

// The menu commands of ring counts 3 to 6, in the order of the rules' ring-count table.
QAction* Ui::TForm1::*const kRingMenu[] = {
    &Ui::TForm1::MenuItem2,
    &Ui::TForm1::MenuItem3,
    &Ui::TForm1::MenuItem4,
    &Ui::TForm1::MenuItem5,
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

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , Pace(TForm4::kPaces[1])
    , RunTimer(new QTimer(this))
    , StopKey(new QShortcut(QKeySequence(Qt::Key_Escape), this))
{
    usePlatformFontFamily(this);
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
    for (const auto& m : kMoves) {
        connect(ui.*m.button, &QPushButton::clicked, this, m.handler);
        // The captions' "->" means nothing read aloud.
        (ui.*m.button)
            ->setAccessibleName(QStringLiteral("Переложить кольцо ") + QString::fromUtf8(m.spoken));
    }
    connect(ui.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);

    // Column 0 holds the row numbers and is drawn like the header: never selected. The cells
    // start as a new game leaves them, so that the first game, which comes before the first
    // paint, finds nothing to change and sends no change through the table's model.
    for (int row = 1; row <= kPlanRows; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row));
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(palette().button());
        ui.StringGrid1->setItem(row - 1, 0, number);
        auto* entry = new QTableWidgetItem(QString());
        entry->setData(Qt::AccessibleTextRole, QString());
        ui.StringGrid1->setItem(row - 1, 1, entry);
    }
    // The plan starts with its first move cell current, never a number cell.
    selectPlanCell(1, 1);
    ui.StringGrid1->setItemDelegate(new PlanDelegate(ui.StringGrid1));
    PlanMenu = new TPlanMenu(ui.StringGrid1, G, this);
    connect(PlanMenu, &TPlanMenu::checkWanted, this, &TForm1::checkPlan);
    connect(PlanMenu->solutionAction(), &QAction::triggered, this, &TForm1::showSolution);
    connect(PlanMenu->hintAction(), &QAction::triggered, this, &TForm1::showHint);
    connect(RunTimer, &QTimer::timeout, this, &TForm1::playNextMove);
    StopKey->setContext(Qt::WindowShortcut);
    StopKey->setEnabled(false);
    connect(StopKey, &QShortcut::activated, this, &TForm1::stopRun);
    // A screen reader names the open submenu as the menu bar shows it.
    ui.MenuItem1->setAccessibleName(ui.MenuItem1->title());
}

TForm2* TForm1::legendWindow()
{
    if (!Form2)
        Form2 = new TForm2(this);
    return Form2;
}

TForm3* TForm1::aboutWindow()
{
    if (!Form3)
        Form3 = new TForm3(this);
    return Form3;
}

TForm4* TForm1::checkWindow()
{
    if (!Form4) {
        Form4 = new TForm4(this);
        connect(Form4, &QDialog::accepted, this, &TForm1::runCheckedPlan);
    }
    return Form4;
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
    for (const auto& m : kMoves) {
        if (text == TGame::entry(TGame::Move(&m - kMoves)))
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
    if (G.startsOnActivation())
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
    stopRun();
    legendWindow()->exec();
    activateWindow();
}

void TForm1::MenuItem7Click()
{
    stopRun();
    aboutWindow()->exec();
    activateWindow();
}

void TForm1::newGame(qint32 n)
{
    dropRun();
    G.newGame(n);
    for (int row = 1; row <= kPlanRows; ++row) {
        setPlanCell(0, row, QString::number(row));
        setPlanCell(1, row, G.plan.value(row - 1));
    }
    setMessage(QString());
    setCommandsEnabled(true);
    for (int ring = 1; ring <= 6; ++ring) {
        // Each ring starts at its place in a full six-ring tower on plate A.
        QLabel* picture = ringPicture(ring);
        picture->move(ui.Image4->x() + ringOffset(ring), 254 - 35 * (6 - ring));
        if (ring <= 3)
            picture->setVisible(G.inPlay(ring));
    }
    describePlates();
}

void TForm1::Button1Click()
{
    selectPlanCell(1, 1);
    ui.StringGrid1->setFocus();
    for (const TRingCount& count : kRingCounts) {
        if (G.N == count.n)
            (ui.*kRingMenu[&count - kRingCounts])->trigger();
    }
}

void TForm1::Button2Click() { moveRing(TGame::MoveAB); }
void TForm1::Button3Click() { moveRing(TGame::MoveAC); }
void TForm1::Button4Click() { moveRing(TGame::MoveBA); }
void TForm1::Button5Click() { moveRing(TGame::MoveBC); }
void TForm1::Button6Click() { moveRing(TGame::MoveCA); }
void TForm1::Button7Click() { moveRing(TGame::MoveCB); }

TStep TForm1::moveRing(int moveIndex)
{
    const TStep step = G.move(TGame::Move(moveIndex));
    showStep(step);
    PROV();
    return step;
}

void TForm1::Button8Click()
{
    const TStep step = G.undo();
    if (step.outcome == TStep::NothingToUndo || step.outcome == TStep::GameOver)
        return;
    showStep(step);
    PROV();
}

void TForm1::showStep(const TStep& step)
{
    if (step.moved()) {
        const auto& plate = kPlates[step.to];
        ringPicture(step.ring)->move((ui.*plate.picture)->x() + ringOffset(step.ring), step.top);
    }
    if (step.row)
        setPlanCell(1, step.row, G.plan.value(step.row - 1));
    if (step.message)
        setMessage(*step.message);
    if (step.moved())
        describePlates();
}

void TForm1::PROV()
{
    // After the plan's last row is filled, the selection stays on that row.
    selectPlanCell(1, qMin(G.I, kPlanRows));
    if (const auto verdict = G.verdict())
        lockCommands(*verdict);
}

void TForm1::checkPlan(const QString& text) { checkWindow()->ask(G.N, Pace, text); }

void TForm1::runCheckedPlan()
{
    Pace = Form4->pace();
    startRun(Form4->rings(), Form4->moves(), TPlanRun::CheckedPlan);
}

void TForm1::showSolution()
{
    TGame fresh;
    fresh.newGame(G.N);
    startRun(G.N, shortestFinish(fresh), TPlanRun::Solution);
}

void TForm1::showHint()
{
    const QList<TGame::Move> way = shortestFinish(G);
    if (!way.isEmpty())
        (ui.*kMoves[way.first()].button)->setFocus(Qt::OtherFocusReason);
    setMessage(hintMessage(G));
}

void TForm1::startRun(qint32 n, const QList<TGame::Move>& moves, TPlanRun::Kind kind)
{
    if (moves.isEmpty())
        return;
    newGame(n);
    const TPlanRun run(kind, moves);
    lockCommands(run.startMessage());
    PlanMenu->setToolsEnabled(false);
    StopKey->setEnabled(true);
    Run = run;
    if (Pace > 0) {
        RunTimer->start(Pace);
        return;
    }
    while (Run.active())
        playNextMove();
}

void TForm1::playNextMove()
{
    // The same move, plan entry and check as a pressed button's; only what a screen reader
    // hears waits for the end (setMessage, describePlates).
    const TStep step = moveRing(Run.next());
    if (const auto end = Run.took(step, G))
        finishRun(*end);
}

void TForm1::stopRun()
{
    if (running())
        finishRun(Run.stopMessage());
}

void TForm1::dropRun()
{
    RunTimer->stop();
    StopKey->setEnabled(false);
    PlanMenu->setToolsEnabled(true);
    Run = TPlanRun();
}

void TForm1::finishRun(const QString& message)
{
    dropRun();
    setCommandsEnabled(!G.finished());
    describePlates();
    setMessage(message);
}

void TForm1::lockCommands(const QString& message)
{
    if (commandHasFocus())
        ui.StringGrid1->setFocus(Qt::OtherFocusReason);
    setMessage(message);
    setCommandsEnabled(false);
}

void TForm1::setMessage(const QString& text)
{
    // While the program plays, the line keeps the run's first words and the plates their names
    // until its end: a screen reader hears the start, a refusal and the result, not each move.
    if (running())
        return;
    // Named first: a label without a name of its own reports its text changing as well.
    setAccessibleNameIfChanged(ui.Label6, text.isEmpty() ? QStringLiteral("Сообщений нет") : text);
    ui.Label6->setText(text);
}

void TForm1::describePlates()
{
    if (running())
        return;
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
