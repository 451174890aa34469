// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include "design.h"
#include "planmenu.h"
#include "playback.h"
#include "review.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"

#include <QMessageBox>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The move buttons and their handlers, in the order of the rules' moves (TGame::Move).
const struct {
    QPushButton* Ui::TForm1::*button;
    void (TForm1::*handler)();
} kMoves[] = {
    { &Ui::TForm1::Button2, &TForm1::Button2Click },
    { &Ui::TForm1::Button3, &TForm1::Button3Click },
    { &Ui::TForm1::Button4, &TForm1::Button4Click },
    { &Ui::TForm1::Button5, &TForm1::Button5Click },
    { &Ui::TForm1::Button6, &TForm1::Button6Click },
    { &Ui::TForm1::Button7, &TForm1::Button7Click },
};

// The pictures of plates A, B and C.
QLabel* Ui::TForm1::*const kPlatePictures[] = {
    &Ui::TForm1::Image4,
    &Ui::TForm1::Image5,
    &Ui::TForm1::Image6,
};

// The menu commands of ring counts 3 to 6.
QAction* Ui::TForm1::*const kRingMenu[] = {
    &Ui::TForm1::MenuItem2,
    &Ui::TForm1::MenuItem3,
    &Ui::TForm1::MenuItem4,
    &Ui::TForm1::MenuItem5,
};

// Where rings are drawn. A ring is 35 high and lies directly on the one below; the lowest lies
// on a plate's base with its top at 254. Ring k is 40 + 30k wide; this offset from a plate
// picture's left centres it on the post.
constexpr qint32 kBottomRingTop = 254;
constexpr qint32 kRingHeight = 35;
int ringOffset(int ring) { return 105 - 15 * ring; }
// The top of a ring laid on a plate that holds `rings` rings.
qint32 topOver(qsizetype rings) { return kBottomRingTop - kRingHeight * qint32(rings); }

// Rows 1 to kPlanRows of either column: the cells that may be written and selected.
bool inPlan(int column, int row)
{
    return column >= 0 && column <= 1 && row >= 1 && row <= kPlanRows;
}

// What a screen reader says of a plate, its rings bottom first: "Пластина А: кольца 6, 5, 4".
QString plateName(TGame::Plate plate, const QString& rings)
{
    QString name = QStringLiteral("Пластина %1: ").arg(TGame::letter(plate));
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
            ->setAccessibleName(
                QStringLiteral("Переложить кольцо ") + TGame::spoken(TGame::Move(&m - kMoves)));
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
    connect(PlanMenu, &TPlanMenu::solutionWanted, this, &TForm1::showSolution);
    connect(PlanMenu, &TPlanMenu::hintWanted, this, &TForm1::showHint);
    connect(PlanMenu, &TPlanMenu::reviewWanted, this, &TForm1::showReview);

    Playback = new TPlayback(
        G, [this](TGame::Move move) { return play(move); }, this);
    connect(Playback, &TPlayback::started, this, &TForm1::lockCommands);
    connect(Playback, &TPlayback::finished, this, &TForm1::runFinished);
    connect(Playback, &TPlayback::runningChanged, PlanMenu,
        [this](bool playing) { PlanMenu->setToolsEnabled(!playing); });

    // A screen reader names the open submenu as the menu bar shows it.
    ui.MenuItem1->setAccessibleName(ui.MenuItem1->title());
}

qint32 TForm1::A_TOP() const { return topOver(G.A().size()); }
qint32 TForm1::B_TOP() const { return topOver(G.B().size()); }
qint32 TForm1::C_TOP() const { return topOver(G.C().size()); }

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

TForm5* TForm1::reviewWindow()
{
    if (!Form5)
        Form5 = new TForm5(this);
    return Form5;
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
    for (int move = TGame::MoveAB; move <= TGame::MoveCB; ++move) {
        if (text == TGame::entry(TGame::Move(move)))
            spoken = TGame::spoken(TGame::Move(move));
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
    if (!G.started())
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
    Playback->drop();
    G.newGame(n);
    for (int row = 1; row <= kPlanRows; ++row) {
        setPlanCell(0, row, QString::number(row));
        setPlanCell(1, row, QString());
    }
    // However the game starts, the plan shows its first row: the moves of a longer game before
    // may have scrolled it.
    selectPlanCell(1, 1);
    setMessage(QString());
    setCommandsEnabled(true);
    for (int ring = 1; ring <= 6; ++ring) {
        // Each ring starts at its place in a full six-ring tower on plate A.
        QLabel* picture = ringPicture(ring);
        picture->move(ui.Image4->x() + ringOffset(ring), topOver(6 - ring));
        if (ring <= 3)
            picture->setVisible(G.inPlay(ring));
    }
    describePlates();
}

void TForm1::Button1Click()
{
    selectPlanCell(1, 1);
    ui.StringGrid1->setFocus();
    if (G.started())
        (ui.*kRingMenu[G.N() - 3])->trigger();
}

void TForm1::Button2Click() { play(TGame::MoveAB); }
void TForm1::Button3Click() { play(TGame::MoveAC); }
void TForm1::Button4Click() { play(TGame::MoveBA); }
void TForm1::Button5Click() { play(TGame::MoveBC); }
void TForm1::Button6Click() { play(TGame::MoveCA); }
void TForm1::Button7Click() { play(TGame::MoveCB); }

TStep TForm1::play(TGame::Move move)
{
    // Taken while the target still holds its old rings.
    const std::array<qint32, 3> tops { A_TOP(), B_TOP(), C_TOP() };
    const TStep step = G.move(move);
    showStep(step, tops);
    PROV();
    return step;
}

void TForm1::Button8Click()
{
    const std::array<qint32, 3> tops { A_TOP(), B_TOP(), C_TOP() };
    const TStep step = G.undo();
    if (step.outcome == TStep::NothingToUndo || step.outcome == TStep::GameOver)
        return;
    showStep(step, tops);
    PROV();
}

void TForm1::showStep(const TStep& step, const std::array<qint32, 3>& tops)
{
    if (step.moved()) {
        QLabel* plate = ui.*kPlatePictures[step.to];
        ringPicture(step.ring)->move(plate->x() + ringOffset(step.ring), tops[step.to]);
    }
    if (step.row)
        setPlanCell(
            1, step.row, step.row <= G.KOL() ? TGame::entry(G.plan()[step.row - 1]) : QString());
    if (step.message)
        setMessage(*step.message);
    if (step.moved())
        describePlates();
}

void TForm1::PROV()
{
    // After the plan's last row is filled, the selection stays on that row.
    selectPlanCell(1, qMin(G.I(), kPlanRows));
    if (const auto verdict = G.verdict())
        lockCommands(*verdict);
}

void TForm1::checkPlan(const QString& text) { checkWindow()->ask(G.N(), text); }

void TForm1::runCheckedPlan()
{
    newGame(Form4->rings());
    Playback->start(TPlanRun(TPlanRun::CheckedPlan, Form4->moves()), Form4->pace());
}

void TForm1::showSolution(int pace)
{
    if (G.finished() || G.plan().isEmpty()) {
        startSolution(pace);
        return;
    }
    auto* question
        = new QMessageBox(QMessageBox::Question, QStringLiteral("Показать самое короткое решение"),
            QStringLiteral("Показ решения начнёт новую игру, и ходы этой игры (%1) сотрутся "
                           "из плана. Показать решение?")
                .arg(counted(G.KOL(), TNoun::Move)),
            QMessageBox::Yes | QMessageBox::No, this);
    question->setObjectName(QStringLiteral("SolutionQuestion"));
    question->setDefaultButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [this, question, pace] {
        if (question->clickedButton() == question->button(QMessageBox::Yes))
            startSolution(pace);
    });
    question->open();
}

void TForm1::startSolution(int pace)
{
    TGame fresh;
    fresh.newGame(G.N());
    newGame(G.N());
    Playback->start(TPlanRun(TPlanRun::Solution, shortestFinish(fresh)), pace);
}

void TForm1::showHint()
{
    const THint told = hint(G);
    if (told.move)
        (ui.*kMoves[*told.move].button)->setFocus(Qt::OtherFocusReason);
    setMessage(told.message);
}

void TForm1::showReview() { reviewWindow()->present(reviewText(reviewPlan(G.N(), G.plan()))); }

void TForm1::stopRun() { Playback->stop(); }
bool TForm1::running() const { return Playback->running(); }

void TForm1::runFinished(const QString& message)
{
    setCommandsEnabled(!G.finished());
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
    // A screen reader hears the play's start, a refusal and its result, not each move.
    if (running())
        return;
    // Named first: a label without a name of its own reports its text changing as well.
    setAccessibleNameIfChanged(ui.Label6, text.isEmpty() ? QStringLiteral("Сообщений нет") : text);
    ui.Label6->setText(text);
}

void TForm1::describePlates()
{
    for (int plate = TGame::PlateA; plate <= TGame::PlateC; ++plate) {
        setAccessibleNameIfChanged(ui.*kPlatePictures[plate],
            plateName(TGame::Plate(plate), G.plate(TGame::Plate(plate))));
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
