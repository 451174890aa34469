// SPDX-License-Identifier: GPL-3.0-or-later
#include "planmenu.h"

#include "game.h"
#include "plan.h"
#include "playback.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Qt's file dialog, as it closes, writes its folders and view into the settings all Qt programs
// of the user share (QtProject.conf on Linux), and has no option to keep from it. Where settings
// are files, this program's go to a folder of its own that is removed as the program ends, so
// that saving a plan leaves nothing behind but the plan. Windows keeps them in the registry,
// which this cannot redirect. Called before the first file dialog is made.
void keepSettingsTemporary()
{
#ifndef Q_OS_WIN
    static const QTemporaryDir folder;
    if (folder.isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
#endif
}

} // namespace

QFileDialog* newPlanFileDialog(
    QWidget* parent, const QString& title, const QString& path, QFileDialog::AcceptMode mode)
{
    keepSettingsTemporary();
    const bool saving = mode == QFileDialog::AcceptSave;
    auto* dialog = new QFileDialog(parent, title, path,
        saving ? QStringLiteral("Текстовые файлы (*.txt)")
               : QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    if (!saving)
        dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

TPlanMenu::TPlanMenu(QTableWidget* table, const TGame& game, QWidget* window)
    : QObject(table)
    , Table(table)
    , Game(game)
    , Window(window)
    , Copy(new QAction(QStringLiteral("&Копировать план"), table))
    , Save(new QAction(QStringLiteral("&Сохранить план…"), table))
    , Check(new QAction(QStringLiteral("&Проверить план…"), table))
    , Solution(new QAction(QStringLiteral("Показать самое короткое &решение"), table))
    , Hint(new QAction(QStringLiteral("По&дсказка"), table))
    , Review(new QAction(QStringLiteral("Ра&збор плана"), table))
    , Paces(new QMenu(QStringLiteral("Ск&орость показа"), table))
{
    // Ctrl+C, and whatever else the system calls Copy, while the plan has the focus. The table
    // takes these keys for itself, to copy its current cell alone, so the event filter takes
    // them first; the shortcut shows them in the menu.
    Copy->setShortcuts(QKeySequence::Copy);
    Copy->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(Copy);
    connect(Copy, &QAction::triggered, this, &TPlanMenu::copyPlan);
    connect(Save, &QAction::triggered, this, &TPlanMenu::askWhereToSave);
    // Paste, while the plan has the focus, checks the clipboard's plan: the event filter takes
    // the key, since the menu's command leaves the text as it was. The shortcut only shows the
    // key in the menu.
    Check->setShortcuts(QKeySequence::Paste);
    Check->setShortcutContext(Qt::WidgetShortcut);
    connect(Check, &QAction::triggered, this, [this] { emit checkWanted(QString()); });
    connect(Solution, &QAction::triggered, this, [this] { emit solutionWanted(solutionPace()); });
    connect(Hint, &QAction::triggered, this, &TPlanMenu::hintWanted);
    connect(Review, &QAction::triggered, this, &TPlanMenu::reviewWanted);
    // A demonstration is for watching: at its own pace, not at the one a check last used.
    auto* paces = new QActionGroup(Paces);
    const char* const names[] = { "&Медленно (1,5 с на ход)", "&Обычно (0,7 с на ход)", "&Сразу" };
    for (int i = 0; i < 3; ++i) {
        QAction* pace = Paces->addAction(QString::fromUtf8(names[i]));
        pace->setCheckable(true);
        pace->setChecked(TPlayback::kPaces[i] == TPlayback::kNormalPace);
        pace->setData(TPlayback::kPaces[i]);
        paces->addAction(pace);
    }

    // The platform turns a right click and the Menu key into a context menu event. Shift+F10
    // asks for the same on Windows and in most desktops, but X11 delivers it as a plain key, so
    // this shortcut takes it; taking the key first also keeps the menu from opening twice where
    // the system would turn it into a context menu itself.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), table);
    shiftF10->setContext(Qt::WidgetShortcut);
    connect(shiftF10, &QShortcut::activated, this, [this] { showMenu(keyboardMenuPoint()); });
}

bool TPlanMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyPlan();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            if (Check->isEnabled())
                emit checkWanted(QGuiApplication::clipboard()->text());
            return true;
        }
    }
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    const auto* request = static_cast<QContextMenuEvent*>(event);
    showMenu(
        request->reason() == QContextMenuEvent::Mouse ? request->globalPos() : keyboardMenuPoint());
    return true;
}

QPoint TPlanMenu::keyboardMenuPoint() const
{
    QWidget* viewport = Table->viewport();
    QRect cell = Table->visualItemRect(Table->currentItem());
    cell = cell.intersected(viewport->rect());
    return viewport->mapToGlobal(cell.isEmpty() ? viewport->rect().center() : cell.center());
}

void TPlanMenu::showMenu(const QPoint& global)
{
    if (!Menu) {
        Menu = new QMenu(Table);
        Menu->setObjectName(QStringLiteral("PlanMenu"));
        Menu->setAccessibleName(QStringLiteral("Действия с планом"));
        Menu->addAction(Copy);
        Menu->addAction(Save);
        Menu->addSeparator();
        Menu->addAction(Check);
        Menu->addAction(Solution);
        Menu->addMenu(Paces);
        Menu->addAction(Hint);
        Menu->addAction(Review);
    }
    // A plan with no move has nothing to look at.
    Review->setEnabled(ToolsEnabled && !Game.plan().isEmpty());
    Menu->popup(global);
}

int TPlanMenu::solutionPace() const
{
    for (QAction* pace : Paces->actions()) {
        if (pace->isChecked())
            return pace->data().toInt();
    }
    return TPlayback::kNormalPace;
}

void TPlanMenu::setToolsEnabled(bool enabled)
{
    ToolsEnabled = enabled;
    for (QAction* tool : { Check, Solution, Hint, Review })
        tool->setEnabled(enabled);
}

void TPlanMenu::copyPlan()
{
    const QString text = planText(Game);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TPlanMenu::askWhereToSave()
{
    const QString proposed
        = QDir(planFolder()).filePath(planFileName(Game.N(), QDateTime::currentDateTime()));
    QFileDialog* dialog = newPlanFileDialog(
        Window, QStringLiteral("Сохранить план"), proposed, QFileDialog::AcceptSave);
    dialog->setObjectName(QStringLiteral("PlanFileDialog"));
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    connect(dialog, &QFileDialog::fileSelected, this, &TPlanMenu::savePlanTo);
    dialog->open();
}

void TPlanMenu::savePlanTo(const QString& path)
{
    const QString error
        = savePlanFile(path, planFileBytes(planDocument(Game, QDateTime::currentDateTime())));
    if (error.isEmpty())
        return;
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("План не сохранён"), error, QMessageBox::Ok, Window);
    box->setObjectName(QStringLiteral("PlanSaveError"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
