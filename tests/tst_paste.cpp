// SPDX-License-Identifier: GPL-3.0-or-later
// Every editable text box of every window the program can open, found by walking the widgets:
// a paste of nothing, of a megabyte of text with no line break, or of a picture alone, by
// Ctrl+V, Shift+Insert, a middle click or the box's own context menu, leaves the program
// running, the board and the plan as they were, and the box within what it may hold.
//
// The windows are found by choosing, in every window of the program's own, every command of its
// menus and every button that opens a window (its caption ends in "…"), and looking at the
// windows that then appear; Qt's dialogs among them (the file dialogs) have their boxes checked
// too. So a box added later, to any window, is covered without a change here.
//
// Runs on a real X server, where the clipboard may have no owner at all and the primary
// selection is pasted with the middle button, with openbox managing the windows.

#include "board.h"
#include "desktop.h"
#include "textbox.h"
#include "textguard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

enum Offer { Nothing, LongText, PictureOnly };
enum Way { CtrlV, ShiftInsert, MiddleClick, MenuPaste };

const char* const kOffers[] = { "nothing", "1 MiB of text", "a picture only" };
const char* const kWays[] = { "Ctrl+V", "Shift+Insert", "a middle click", "the context menu" };

// Everything a screen reader can learn of a window: names, values and whether each part is
// enabled, depth first. Two moments with the same reading show the same board and plan.
void read(QAccessibleInterface* part, QString& into)
{
    if (!part)
        return;
    into += part->text(QAccessible::Name) + u'|' + part->text(QAccessible::Value)
        + (part->state().disabled ? u'-' : u'+') + u'\n';
    for (int i = 0; i < part->childCount(); ++i)
        read(part->child(i), into);
}

QString reading(QWidget* window)
{
    QString text;
    read(QAccessible::queryAccessibleInterface(window), text);
    return text;
}

// Where a box takes the mouse: a multi-line box's viewport, a line edit itself.
QWidget* mouseTarget(QWidget* box)
{
    if (auto* edit = qobject_cast<QAbstractScrollArea*>(box))
        return edit->viewport();
    return box;
}

// A box a pupil can type into now.
bool isBoxInReach(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && isEditableBox(widget);
}

// Qt's own dialogs: their boxes are checked, their commands left alone (a file dialog's
// commands delete and rename files).
bool isQtDialog(const QWidget* window)
{
    return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QMessageBox*>(window);
}

void offer(Offer what)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (QClipboard::Mode mode : { QClipboard::Clipboard, QClipboard::Selection }) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        switch (what) {
        case Nothing:
            // No owner at all, as after a fresh login or once the program that copied has gone.
            clipboard->clear(mode);
            break;
        case LongText:
            clipboard->setText(QString(1 << 20, u'ж'), mode);
            break;
        case PictureOnly: {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(Qt::red);
            clipboard->setImage(picture, mode);
            break;
        }
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Offer)

class TestPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyBoxTakesEveryPaste();

private:
    // Checks the boxes of a window, then opens every window its commands open, in turn.
    void visit(QWidget* window);
    // Runs a command; the windows it opens are visited while they are open, inside their own
    // modal loop if they have one, and closed again.
    void open(const std::function<void()>& command, const QString& what);
    void visitNewWindows();
    void pasteInto(QWidget* box, Way way);

    QPointer<TForm1> main;
    QSet<QWidget*> seen;
    QStringList titles; // of the windows visited
    QStringList boxes; // where each box checked was
    QStringList commandsRun;
};

void TestPaste::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
        "needs an X server: run under tests/x-session.sh");
    QVERIFY2(underWindowManager(), kNeedsWindowManager);
}

void TestPaste::everyBoxTakesEveryPaste()
{
    TForm1 w;
    main = &w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A game in progress, which no paste may touch.
    w.Button3Click();
    visit(&w);
    if (QTest::currentTestFailed())
        return;

    // Were the walk to stop finding windows, it would find nothing to fail on: the windows of
    // today are a floor.
    for (const char* title : { "Легенда головоломки", "О программе", "Проверка плана",
             "Сохранить план", "Открыть план" }) {
        QVERIFY2(titles.contains(QString::fromUtf8(title)),
            qPrintable(QStringLiteral("window «%1» not reached; visited: %2")
                           .arg(QString::fromUtf8(title), titles.join(u", "))));
    }
    qInfo("%s", qPrintable(QStringLiteral("boxes checked: ") + boxes.join(u", ")));
    QVERIFY(boxes.size() >= 5);
}

void TestPaste::visit(QWidget* window)
{
    seen << window;
    titles << window->windowTitle();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isBoxInReach(widget) || widget->window() != window)
            continue;
        boxes << QStringLiteral("%1 in «%2»")
                     .arg(widget->metaObject()->className(), window->windowTitle());
        for (Way way : { CtrlV, ShiftInsert, MiddleClick, MenuPaste }) {
            pasteInto(widget, way);
            if (QTest::currentTestFailed())
                return;
        }
    }
    if (isQtDialog(window))
        return;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isSeparator() || action->menu() || !action->isEnabled()
            || commandsRun.contains(action->text()))
            continue;
        QWidget* owner = qobject_cast<QWidget*>(action->parent());
        if (owner && owner->window() != window)
            continue;
        open([action] { action->trigger(); }, action->text());
        if (QTest::currentTestFailed())
            return;
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isEnabled()
            || !button->text().endsWith(QChar(0x2026)) || commandsRun.contains(button->text()))
            continue;
        open([button] { button->click(); }, button->text());
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPaste::open(const std::function<void()>& command, const QString& what)
{
    commandsRun << what;
    bool looked = false;
    // Local, so that a window that never opens cannot run the look after this call.
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
        looked = true;
        visitNewWindows();
    });
    look.start(0);
    command();
    QTRY_VERIFY(looked);
}

void TestPaste::visitNewWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (seen.contains(window) || !window->isVisible() || qobject_cast<QMenu*>(window)
            || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup)
            continue;
        visit(window);
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
        seen.remove(window);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPaste::pasteInto(QWidget* box, Way way)
{
    for (Offer what : { Nothing, LongText, PictureOnly }) {
        const QString where = QStringLiteral("%1 in «%2», %3 by %4")
                                  .arg(box->metaObject()->className(), box->window()->windowTitle(),
                                      kOffers[what], kWays[way]);
        offer(what);
        const QString before = textOf(box);
        // Nothing between these two readings lets a timer of the program run.
        const QString board = reading(main);
        switch (way) {
        case CtrlV:
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case MiddleClick:
            QTest::mouseClick(mouseTarget(box), Qt::MiddleButton, {}, QPoint(5, 5));
            break;
        case MenuPaste: {
            // Most boxes pop their menu up and return; a spin box runs it in a loop of its own.
            QString missing;
            bool chosen = false;
            const auto choosePaste = [&] {
                chosen = true;
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* paste = menu ? TTextGuard::pasteCommand(menu) : nullptr;
                if (!paste)
                    missing = menu ? QStringLiteral(": no Paste in the context menu")
                                   : QStringLiteral(": no context menu");
                else if (paste->isEnabled())
                    paste->trigger();
                if (menu)
                    menu->close();
            };
            QTimer inMenuLoop;
            inMenuLoop.setSingleShot(true);
            connect(&inMenuLoop, &QTimer::timeout, this, choosePaste);
            inMenuLoop.start(0);
            QWidget* target = mouseTarget(box);
            QContextMenuEvent request(
                QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &request);
            if (!chosen) {
                inMenuLoop.stop();
                choosePaste();
            }
            QVERIFY2(missing.isEmpty(), qPrintable(where + missing));
            break;
        }
        }
        QVERIFY2(reading(main) == board, qPrintable(where + ": the board or the plan changed"));
        const QString after = textOf(box);
        if (what == LongText) {
            QVERIFY2(after.size() <= TTextGuard::capacity(box),
                qPrintable(where + QStringLiteral(": the box holds %1").arg(after.size())));
        } else {
            QVERIFY2(after == before, qPrintable(where + ": the box changed"));
        }
        setTextOf(box, before);
    }
}

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
