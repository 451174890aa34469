// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit4.h"

#include "design.h"
#include "lesson.h"
#include "plan.h"
#include "planmenu.h"
#include "playback.h"
#include "textguard.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>

namespace {

// The most read of a file: more than the moves' box holds in any encoding a plan file may have
// (three bytes a character), far more than any plan (a saved plan of 149 moves takes about 2 KB).
constexpr qint64 kLargestFile = 64 * 1024;

// A file's name as a message quotes it: a long one loses its middle, so that the message keeps
// to the two lines it has.
QString quotedName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.size() <= 40 ? name : name.left(19) + QChar(0x2026) + name.right(20);
}

} // namespace

// A dialog rather than a tool window as the legend is: it is typed into, so it must take the
// keyboard focus as it opens, as desktops give dialogs.
TForm4::TForm4(QWidget* parent)
    : QDialog(parent)
{
    // Qt 5 gives dialogs on Windows a "?" button that would lead nowhere.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui.setupUi(this);
    applyDesign(this);
    // The list the pace box opens is read out under the box's name.
    ui.PaceBox->view()->setAccessibleName(ui.PaceBox->accessibleName());
    connect(ui.Button1, &QPushButton::clicked, this, &TForm4::askForFile);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm4::runPlan);
    connect(ui.Button3, &QPushButton::clicked, this, &QDialog::reject);
    // What the moves' box could not take is said in the window's own line, which stays.
    connect(TTextGuard::instance(), &TTextGuard::cut, this,
        [this](QWidget* box, const QString& message) {
            if (box == ui.PlanBox)
                setError(message);
        });
    // Return starts a new line in the moves, so there Ctrl+Return stands for «Выполнить».
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* run = new QShortcut(QKeySequence(Qt::CTRL | key), ui.PlanBox);
        run->setContext(Qt::WidgetShortcut);
        connect(run, &QShortcut::activated, this, &TForm4::runPlan);
    }
}

void TForm4::ask(qint32 rings, const QString& text)
{
    setError(QString());
    // The ring count shown is the one of the text shown: a text kept from before keeps its own,
    // a new one brings its own or takes the game's.
    if (!text.isEmpty() || ui.PlanBox->document()->isEmpty())
        ui.RingsBox->setValue(rings);
    if (!text.isEmpty())
        fill(text);
    ui.PlanBox->setFocus(Qt::OtherFocusReason);
    open();
}

int TForm4::pace() const { return TPlayback::kPaces[qBound(0, ui.PaceBox->currentIndex(), 2)]; }

void TForm4::runPlan()
{
    const TPlanReading reading = readPlan(ui.PlanBox->toPlainText());
    if (reading.error) {
        setError(reading.error->message);
        QTextCursor cursor = ui.PlanBox->textCursor();
        cursor.setPosition(int(reading.error->start));
        cursor.setPosition(
            int(reading.error->start + reading.error->length), QTextCursor::KeepAnchor);
        ui.PlanBox->setTextCursor(cursor);
        ui.PlanBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    Moves = reading.moves;
    accept();
}

void TForm4::askForFile()
{
    QFileDialog* dialog = newPlanFileDialog(
        this, QStringLiteral("Открыть план"), planFolder(), QFileDialog::AcceptOpen);
    dialog->setObjectName(QStringLiteral("PlanOpenDialog"));
    connect(dialog, &QFileDialog::fileSelected, this, &TForm4::openFile);
    dialog->open();
}

void TForm4::openFile(const QString& path)
{
    const QString name = quotedName(path);
    // Only a regular file, or a link to one: opening a named pipe waits for a writer, for good
    // if none comes, and a device may never end.
    const QFileInfo info(path);
    if (info.isDir()) {
        setError(QStringLiteral("Не удалось открыть «%1»: это папка.").arg(name));
        return;
    }
    if (info.exists() && !info.isFile()) {
        setError(QStringLiteral("Не удалось открыть «%1»: это не обычный файл.").arg(name));
        return;
    }
    QFile file(path);
    const QString cannotOpen = QStringLiteral("Не удалось открыть файл «%1».").arg(name);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(cannotOpen);
        return;
    }
    // A byte past the limit tells a file too large, however long it is or grows while read.
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(cannotOpen);
        return;
    }
    const QString tooLarge = QStringLiteral("Файл «%1» слишком большой для плана.").arg(name);
    if (bytes.size() > kLargestFile) {
        setError(tooLarge);
        return;
    }
    const QString text = planFileText(bytes);
    if (text.isNull()) {
        setError(QStringLiteral("Файл «%1» не текстовый: плана в нём нет.").arg(name));
        return;
    }
    if (text.isEmpty()) {
        setError(QStringLiteral("Файл «%1» пустой: плана в нём нет.").arg(name));
        return;
    }
    if (text.size() > TTextGuard::capacity(ui.PlanBox)) {
        setError(tooLarge);
        return;
    }
    fill(text);
}

void TForm4::fill(const QString& text)
{
    setError(QString());
    // Taken as a paste is: a text too long for the box is cut, and the window says so.
    ui.PlanBox->clear();
    TTextGuard::instance()->insert(ui.PlanBox, text);
    // Read as the box holds it, cut to what it may hold: a text of many megabytes is not read
    // whole before the window opens.
    if (const qint32 rings = readPlan(ui.PlanBox->toPlainText()).rings)
        ui.RingsBox->setValue(rings);
}

void TForm4::setError(const QString& message)
{
    // Named first, as the main window's message line is, so that a screen reader hears of a
    // new message, and only of a new one.
    const QString name = message.isEmpty() ? QStringLiteral("Ошибок нет") : message;
    if (ui.Label4->accessibleName() != name)
        ui.Label4->setAccessibleName(name);
    ui.Label4->setText(message);
}
