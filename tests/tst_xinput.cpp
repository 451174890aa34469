// SPDX-License-Identifier: GPL-3.0-or-later
// The program used as people use it: real input through the X server (XTest), on every widget of
// every window it can open. The windows are found by walking, as tst_paste finds them: from the
// main window on, every command of a window's menus and every button that opens a window (its
// caption ends in "…") is run, and every window that appears, whether a command or the input
// opened it, is visited in turn. In a visit each widget the window holds gets one input chosen
// at random, then more inputs anywhere in the window follow: left, right and middle clicks,
// double and triple clicks, presses dragged inside a widget and across widgets, wheel turns,
// and keys (Tab, Shift+Tab, Space, Return, Escape, arrows, Ctrl+A/C/V/X/Z, Shift+Insert,
// Shift+F10, the Menu key, typing in Latin and Cyrillic), with the clipboard now and then
// holding a plan, a megabyte of text, a picture or nothing. Once the walk is over, inputs go to
// whatever window is in front until the time is up.
//
// After every input: the program has read it and answers within 2 s (a mark sent behind the
// input comes back; a watchdog ends a program that stops answering altogether), every text box
// holds no more than it may, and the main window shows the game its own plan makes on a fresh
// board (tests/replay.h). A crash, a sanitizer's report or a failed check prints the seed and
// the inputs that led there.
//
// Seeded and bounded in time: HANOI_SEED chooses the seed, HANOI_INPUT_SECONDS how long the
// inputs go on (the walk is finished first); HANOI_INPUT_VERBOSE=1 prints every input. Runs on
// tests/x-session.sh --wm: the file dialogs' folder is kept inside the session's scratch home, so
// that what the input does to files stays there.

#include "board.h"
#include "desktop.h"
#include "replay.h"
#include "seeded.h"
#include "textbox.h"
#include "textguard.h"
#include "xinput.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// The inputs of the last moments, kept where a crash can still print them: a signal handler and
// the watchdog write them out with write(2) alone.
class Trail {
public:
    void add(const QString& line)
    {
        const QByteArray bytes = line.toUtf8().left(kLength - 2) + '\n';
        // Not through Qt Test's log, which stops after 2000 lines.
        if (Verbose)
            say(bytes.constData());
        char* slot = Lines[Next % kLines];
        std::memcpy(slot, bytes.constData(), std::size_t(bytes.size()));
        slot[bytes.size()] = 0;
        ++Next;
    }
    void setHeader(const QString& header)
    {
        const QByteArray bytes = header.toUtf8().left(kLength - 2) + '\n';
        std::memcpy(Header, bytes.constData(), std::size_t(bytes.size()));
        Header[bytes.size()] = 0;
    }
    // Async-signal-safe.
    void print() const
    {
        say(Header);
        const int from = Next > kLines ? Next - kLines : 0;
        for (int i = from; i < Next; ++i)
            say(Lines[i % kLines]);
    }
    QString recent(int count) const
    {
        QStringList lines;
        for (int i = qMax(0, Next - qMin(count, kLines)); i < Next; ++i)
            lines << QString::fromUtf8(Lines[i % kLines]).trimmed();
        return lines.join(u'\n');
    }

private:
    static void say(const char* text)
    {
        const std::size_t length = std::strlen(text);
        if (write(STDERR_FILENO, text, length) < 0)
            return;
    }

    static constexpr int kLines = 40;
    static constexpr int kLength = 300;
    // The sanitizers end the process on their report without a hook to print the trail from:
    // under them every input is printed as it is given.
#if defined(__SANITIZE_ADDRESS__)
    const bool Verbose = true;
#else
    const bool Verbose = qEnvironmentVariableIsSet("HANOI_INPUT_VERBOSE");
#endif
    char Header[kLength] = {};
    char Lines[kLines][kLength] = {};
    int Next = 0;
};

Trail trail;

extern "C" void printTrail() { trail.print(); }

void onFatalSignal(int number)
{
    const char* const said = "\n*** the program died; the seed and its last inputs:\n";
    if (write(STDERR_FILENO, said, std::strlen(said)) < 0)
        return;
    printTrail();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

} // namespace

namespace {

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the process when the program stops answering: its event loop no longer runs the
// driver's ticks.
class Watchdog {
public:
    explicit Watchdog(qint64 limitMs)
        : Limit(limitMs)
        , Thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        Stop = true;
        Thread.join();
    }
    void beat() { Beat = nowMs(); }

private:
    void watch()
    {
        while (!Stop) {
            // A thread of its own polls the beat: the program's thread cannot time itself out.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (nowMs() - Beat > Limit) {
                const char* const said = "\n*** the program has not answered for the time "
                                         "allowed; the seed and its last inputs:\n";
                if (write(STDERR_FILENO, said, std::strlen(said)) < 0)
                    continue;
                printTrail();
                std::abort();
            }
        }
    }

    const qint64 Limit;
    std::atomic<qint64> Beat { nowMs() };
    std::atomic<bool> Stop { false };
    std::thread Thread;
};

// A command of a window: a menu's action or a button that opens a window.
struct Command {
    QString name;
    std::function<bool()> enabled;
    std::function<void()> run;
    int tries = 0;
};

// The inputs a person gives.
enum Kind {
    LeftClick,
    RightClick,
    MiddleClick,
    DoubleClick,
    TripleClick,
    DragInside,
    DragAcross,
    Wheel,
    Key,
    Typing,
    Clipboard,
    Pause,
    Escape,
};

// What every widget of a window is given once in a visit: every kind of pointer input, and a key
// or typing.
const Kind kSwept[] = { LeftClick, RightClick, MiddleClick, DoubleClick, TripleClick, DragInside,
    DragAcross, Wheel };

// An input chosen at random, mostly of the pointer and the keys.
Kind randomKind(QRandomGenerator& random)
{
    const struct {
        Kind kind;
        quint32 weight;
    } weights[] = { { LeftClick, 22 }, { RightClick, 8 }, { MiddleClick, 6 }, { DoubleClick, 6 },
        { TripleClick, 3 }, { DragInside, 4 }, { DragAcross, 4 }, { Wheel, 6 }, { Key, 23 },
        { Typing, 10 }, { Clipboard, 5 }, { Pause, 3 } };
    quint32 roll = random.bounded(100);
    for (const auto& w : weights) {
        if (roll < w.weight)
            return w.kind;
        roll -= w.weight;
    }
    return LeftClick;
}

// A widget to give an input of a kind.
struct Aim {
    QPointer<QWidget> widget;
    Kind kind;
};

// A window being given input: first each of its widgets every kind of pointer input and a key,
// then more anywhere in it, then its commands one by one; then it is closed.
struct Visit {
    QPointer<QWidget> window;
    QString name;
    QList<Aim> sweep;
    int more = 0;
    QList<Command> commands;
    bool listed = false;
    // The command that opened it, to open it again if an input closes it before its widgets
    // have all had their input.
    std::optional<Command> opener;
    bool escaped = false;
};

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    if (widget->window() != widget)
        name += QStringLiteral(" in «%1»").arg(widget->window()->windowTitle());
    else
        name += QStringLiteral(" «%1»").arg(widget->windowTitle());
    return name;
}

// Whether a window is one that input can reach and a visit is for.
bool isVisitable(const QWidget* window)
{
    return window->isVisible() && window->windowType() != Qt::ToolTip
        && !window->testAttribute(Qt::WA_DontShowOnScreen) && window->width() > 1;
}

// Windows whose own commands are not run: Qt's dialogs, whose commands delete and rename
// files, and menus, whose items are input's to choose.
bool runsNoCommands(const QWidget* window)
{
    return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QMessageBox*>(window)
        || qobject_cast<const QMenu*>(window) || window->windowType() == Qt::Popup;
}

void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// Plans and words as pupils type them, in Latin and Cyrillic letters.
const char* const kTyped[] = { "A->C", "A->B ", "C->B\n", "13", "1->3, ", "ac", "АС ", "а->в",
    "В-С", "12. ", "7 ", "x", "Ж", "  ", "\t", "\n", "план", "ход", "0", "99999" };

} // namespace

class InputDriver : public QObject {
public:
    InputDriver(TForm1& main, quint32 seed, int seconds, qint64 answerMs)
        : Main(&main)
        , Seed(seed)
        , Seconds(seconds)
        , AnswerMs(answerMs)
        , Home(QDir::homePath())
    {
        Random.seed(seed);
        Tick.setInterval(2);
        connect(&Tick, &QTimer::timeout, this, &InputDriver::tick);
        QCoreApplication::instance()->installNativeEventFilter(&Marks);
    }
    ~InputDriver() override { QCoreApplication::instance()->removeNativeEventFilter(&Marks); }

    // Runs the walk and the inputs after it to their end; returns what went wrong, if anything.
    QString run(Watchdog& watchdog)
    {
        Dog = &watchdog;
        push(Main);
        Tick.start();
        Loop.exec();
        Tick.stop();
        return Failure;
    }

    QStringList windowsSeen() const { return Seen; }
    // The windows visited, the commands run and the windows closed, in order, with the number
    // of inputs given before each.
    QStringList walk() const { return Walk; }
    int inputs() const { return Inputs; }
    int boxesTyped() const { return Boxes.size(); }

private:
    enum Phase { Acting, Waiting, Settling, Closing };

    void tick()
    {
        Dog->beat();
        switch (Now) {
        case Waiting:
            if (Marks.seen() >= Serial) {
                Now = Settling;
                SettleTicks = 3;
            } else if (Sent.elapsed() > AnswerMs) {
                fail(QStringLiteral("the program did not answer within %1 ms").arg(AnswerMs));
            }
            return;
        case Settling:
            if (--SettleTicks > 0)
                return;
            check();
            if (Now == Settling)
                Now = Acting;
            return;
        case Closing:
            closeAll();
            return;
        case Acting:
            act();
            return;
        }
    }

    // The window input is to go to now: a popup open over everything, else a modal window,
    // else the visit's.
    void discover()
    {
        QList<QWidget*> fresh;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!isVisitable(window) || window == Main)
                continue;
            const bool known = std::any_of(Stack.begin(), Stack.end(),
                [window](const Visit& v) { return v.window == window; });
            if (!known)
                fresh << window;
        }
        // A popup first, then what is modal: input reaches nothing else while they are open.
        std::stable_sort(fresh.begin(), fresh.end(), [](QWidget* a, QWidget* b) {
            const auto rank = [](QWidget* w) {
                return w->windowType() == Qt::Popup ? 0 : w->isModal() ? 1 : 2;
            };
            return rank(a) > rank(b);
        });
        for (QWidget* window : fresh)
            push(window);
    }

    void push(QWidget* window)
    {
        Visit visit;
        visit.window = window;
        visit.name = describe(window);
        visit.opener = std::exchange(Opening, std::nullopt);
        const bool popup = window->windowType() == Qt::Popup;
        QList<QWidget*> widgets { window };
        if (!popup)
            widgets += window->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (!widget->isVisible() || widget->window() != window || widget->width() <= 0
                || widget->height() <= 0)
                continue;
            // A popup's items are for its input to choose, one: the rest of its visit is its
            // few inputs more.
            if (popup) {
                visit.sweep << Aim { widget, randomKind(Random) };
                continue;
            }
            for (const Kind kind : kSwept)
                visit.sweep << Aim { widget, kind };
            visit.sweep << Aim { widget, Random.bounded(2) ? Key : Typing };
        }
        // Random order, so that no widget is always given its input after the same others.
        for (qsizetype i = visit.sweep.size() - 1; i > 0; --i)
            visit.sweep.swapItemsAt(i, qsizetype(Random.bounded(quint32(i + 1))));
        visit.more = popup ? 3 : 12;
        const QString title = window->windowTitle();
        if (!title.isEmpty() && !Seen.contains(title))
            Seen << title;
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
            // The walk may go anywhere; the files it could change must be the session's own.
            connect(dialog, &QFileDialog::directoryEntered, dialog,
                [this, dialog](const QString& path) {
                    if (!QDir::cleanPath(path).startsWith(Home))
                        dialog->setDirectory(Home);
                });
            if (!QDir::cleanPath(dialog->directory().absolutePath()).startsWith(Home))
                dialog->setDirectory(Home);
        }
        walked(QStringLiteral("   window %1").arg(visit.name));
        Stack << visit;
    }

    void walked(const QString& step)
    {
        trail.add(step);
        Walk << QStringLiteral("%1: %2").arg(Inputs).arg(step.trimmed());
    }

    void listCommands(Visit& visit)
    {
        visit.listed = true;
        QWidget* window = visit.window;
        if (runsNoCommands(window))
            return;
        const auto add = [this, &visit](QObject* object, const QString& name,
                             const std::function<bool()>& enabled,
                             const std::function<void()>& run) {
            CommandsRun << name;
            QPointer<QObject> guarded(object);
            visit.commands << Command { name, [guarded, enabled] { return guarded && enabled(); },
                [guarded, enabled, run] {
                    if (guarded && enabled())
                        run();
                } };
        };
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->isSeparator() || action->menu() || CommandsRun.contains(action->text()))
                continue;
            auto* owner = qobject_cast<QWidget*>(action->parent());
            if (owner && owner->window() != window)
                continue;
            add(
                action, action->text(), [action] { return action->isEnabled(); },
                [action] { action->trigger(); });
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || !button->text().endsWith(QChar(0x2026))
                || CommandsRun.contains(button->text()))
                continue;
            add(
                button, button->text(), [button] { return button->isEnabled(); },
                [button] { button->click(); });
        }
    }

    void act()
    {
        if (!Main || !Main->isVisible()) {
            fail(QStringLiteral("the main window is gone"));
            return;
        }
        if (WalkDone && FreeUntil.hasExpired()) {
            Now = Closing;
            return;
        }
        if (CommandPending)
            return;
        discover();
        Visit& visit = Stack.last();
        if (!visit.window || !visit.window->isVisible()) {
            // Closed by the input. Opened again where it was opened by a command and not all of
            // its widgets have had their input, at most twice.
            const Visit closed = Stack.takeLast();
            if (closed.opener && !closed.sweep.isEmpty() && Reopened[closed.opener->name]++ < 2)
                Stack.last().commands.prepend(*closed.opener);
            return;
        }
        while (!visit.sweep.isEmpty() && !visit.sweep.first().widget)
            visit.sweep.removeFirst();
        if (!visit.sweep.isEmpty()) {
            const Aim aim = visit.sweep.takeFirst();
            if (aim.widget->isVisible())
                input(aim.widget, aim.kind);
            return;
        }
        if (visit.more > 0) {
            --visit.more;
            input(anyWidgetOf(visit.window), randomKind(Random));
            return;
        }
        if (!visit.listed)
            listCommands(visit);
        if (!visit.commands.isEmpty()) {
            Command command = visit.commands.takeFirst();
            if (!command.enabled() && command.tries < 2 && visit.window == Main) {
                ++command.tries;
                visit.commands << command;
                prepareForTools();
                return;
            }
            walked(QStringLiteral("   command «%1»").arg(command.name));
            Opening = command;
            CommandPending = true;
            // Run from the event loop, not from this tick: a window it opens may run a loop of
            // its own, in which the ticks go on.
            QTimer::singleShot(0, this, [this, command] {
                CommandPending = false;
                command.run();
            });
            return;
        }
        if (Stack.size() > 1) {
            // Closed as a person closes it, with Escape, when it has the keyboard; else, or if
            // that does not close it, by the program's own means.
            QWidget* window = visit.window;
            const bool inFront = QApplication::activePopupWidget() == window
                || QApplication::activeWindow() == window;
            if (!visit.escaped && inFront) {
                visit.escaped = true;
                walked(QStringLiteral("   close %1 with Escape").arg(visit.name));
                input(window, Escape);
                return;
            }
            walked(QStringLiteral("   close %1").arg(visit.name));
            Stack.removeLast();
            closeWindow(window);
            return;
        }
        if (!WalkDone)
            FreeUntil = QDeadlineTimer(Seconds * 1000);
        WalkDone = true;
        Opening.reset();
        input(anyWidgetOf(frontWindow()), randomKind(Random));
    }

    // The plan's tools want a game in progress with a plan and the program not playing, and
    // the plan's menu sets which of them it offers as it opens. The walk runs the commands by
    // the program's own means, not by input: so it gets them ready.
    void prepareForTools()
    {
        walked(QStringLiteral("   a new game with a move, and the plan's menu shown"));
        Main->Button1Click();
        Main->Button3Click();
        const PlanMenu opened = openPlanMenu(*Main);
        if (opened.menu)
            opened.menu->close();
    }

    // Records the input just sent and sends the mark behind it.
    void given()
    {
        ++Inputs;
        trail.add(QStringLiteral("#%1 %2").arg(Inputs).arg(Said));
        X.mark(Main->winId(), ++Serial);
        Sent.start();
        Now = Waiting;
    }

    QWidget* frontWindow() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (QWidget* active = QApplication::activeWindow())
            return active;
        return Main;
    }

    QWidget* anyWidgetOf(QWidget* window)
    {
        QList<QWidget*> widgets { window };
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isVisible() && child->window() == window && child->width() > 0)
                widgets << child;
        }
        return widgets[qsizetype(Random.bounded(quint32(widgets.size())))];
    }

    // A point of the widget's that is on the screen, in the screen's coordinates.
    QPoint pointIn(QWidget* widget)
    {
        QRect area = widget->rect();
        const QRect visible = widget->visibleRegion().boundingRect();
        if (!visible.isEmpty())
            area = visible;
        QPoint local(area.left() + int(Random.bounded(quint32(qMax(1, area.width())))),
            area.top() + int(Random.bounded(quint32(qMax(1, area.height())))));
        QPoint global = widget->mapToGlobal(local);
        const QRect screen = widget->screen()->geometry();
        global.setX(qBound(screen.left(), global.x(), screen.right()));
        global.setY(qBound(screen.top(), global.y(), screen.bottom()));
        return global;
    }

    void offerClipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QClipboard::Mode mode = clipboard->supportsSelection() && Random.bounded(2)
            ? QClipboard::Selection
            : QClipboard::Clipboard;
        switch (Random.bounded(4)) {
        case 0:
            clipboard->clear(mode);
            Said = QStringLiteral("clipboard: nothing");
            break;
        case 1:
            clipboard->setText(QString(1 << 20, u'ж'), mode);
            Said = QStringLiteral("clipboard: 1 MiB of text");
            break;
        case 2: {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(Qt::red);
            clipboard->setImage(picture, mode);
            Said = QStringLiteral("clipboard: a picture");
            break;
        }
        default:
            clipboard->setText(QStringLiteral("1. A->C\n2. A->B\n3. C->B\nА->С\n"), mode);
            Said = QStringLiteral("clipboard: a plan");
            break;
        }
        if (mode == QClipboard::Selection)
            Said += QStringLiteral(" (the selection)");
    }

    // One input on the widget, chosen at random, sent through the X server.
    // One input of the kind given on the widget, sent through the X server.
    void input(QWidget* widget, Kind kind)
    {
        if (!widget)
            return;
        Target = widget;
        if (isEditableBox(widget) || isEditableBox(widget->parentWidget()))
            Boxes.insert(describe(widget));
        const QPoint at = pointIn(widget);
        const QString where
            = QStringLiteral("at %1,%2 on %3").arg(at.x()).arg(at.y()).arg(describe(widget));
        static const struct {
            Kind kind;
            int button;
            int count;
            const char* name;
        } clicks[] = { { LeftClick, 1, 1, "left click" }, { RightClick, 3, 1, "right click" },
            { MiddleClick, 2, 1, "middle click" }, { DoubleClick, 1, 2, "double click" },
            { TripleClick, 1, 3, "triple click" } };
        for (const auto& click : clicks) {
            if (click.kind == kind) {
                X.moveTo(at);
                X.click(click.button, click.count);
                Said = QString::fromLatin1(click.name) + u' ' + where;
                given();
                return;
            }
        }
        switch (kind) {
        case DragInside:
        case DragAcross: {
            // Inside the widget, or across to another of the window in front.
            const bool across = kind == DragAcross;
            QWidget* other = across ? anyWidgetOf(frontWindow()) : widget;
            const QPoint to = pointIn(other);
            const int button = Random.bounded(4) ? 1 : 2;
            X.moveTo(at);
            X.press(button);
            for (int step = 1; step <= 4; ++step)
                X.moveTo(at + (to - at) * step / 4);
            X.release(button);
            Said = QStringLiteral("drag with button %1 from %2 to %3,%4 on %5")
                       .arg(button)
                       .arg(where)
                       .arg(to.x())
                       .arg(to.y())
                       .arg(describe(other));
            break;
        }
        case Wheel: {
            X.moveTo(at);
            const int turns = 1 + int(Random.bounded(3));
            const int button = Random.bounded(2) ? 4 : 5;
            X.click(button, turns);
            Said = QStringLiteral("wheel %1 %2 ").arg(button == 4 ? "up" : "down").arg(turns)
                + where;
            break;
        }
        case Escape:
            X.key(XK_Escape);
            Said = QStringLiteral("key Escape (the focus on %1)")
                       .arg(describe(QApplication::focusWidget()));
            break;
        case Key: {
            static const struct {
                unsigned long keysym;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            } keys[] = {
                { XK_Tab, {}, "Tab" },
                { XK_Tab, Qt::ShiftModifier, "Shift+Tab" },
                { XK_space, {}, "Space" },
                { XK_Return, {}, "Return" },
                { XK_Escape, {}, "Escape" },
                { XK_Left, {}, "Left" },
                { XK_Right, {}, "Right" },
                { XK_Up, {}, "Up" },
                { XK_Down, {}, "Down" },
                { XK_a, Qt::ControlModifier, "Ctrl+A" },
                { XK_c, Qt::ControlModifier, "Ctrl+C" },
                { XK_v, Qt::ControlModifier, "Ctrl+V" },
                { XK_x, Qt::ControlModifier, "Ctrl+X" },
                { XK_z, Qt::ControlModifier, "Ctrl+Z" },
                { XK_Insert, Qt::ShiftModifier, "Shift+Insert" },
                { XK_F10, Qt::ShiftModifier, "Shift+F10" },
                { XK_Menu, {}, "Menu" },
                { XK_BackSpace, {}, "Backspace" },
                { XK_Delete, {}, "Delete" },
                { XK_Home, {}, "Home" },
                { XK_End, {}, "End" },
            };
            const auto& key = keys[Random.bounded(quint32(std::size(keys)))];
            X.key(key.keysym, key.modifiers);
            Said = QStringLiteral("key %1 (the focus on %2)")
                       .arg(QString::fromLatin1(key.name), describe(QApplication::focusWidget()));
            break;
        }
        case Typing: {
            QString text;
            for (int i = 1 + int(Random.bounded(4)); i > 0; --i)
                text += QString::fromUtf8(kTyped[Random.bounded(quint32(std::size(kTyped)))]);
            X.type(text);
            Said = QStringLiteral("type «%1» (the focus on %2)")
                       .arg(QString(text).replace(u'\n', QStringLiteral("⏎")),
                           describe(QApplication::focusWidget()));
            break;
        }
        case Clipboard:
            offerClipboard();
            break;
        case Pause:
            // Time passes; the program's play of a plan makes its moves meanwhile.
            Said = QStringLiteral("wait");
            WaitUntil = nowMs() + 200 + Random.bounded(800);
            break;
        default:
            break;
        }
        given();
    }

    void check()
    {
        if (WaitUntil && nowMs() < WaitUntil) {
            Now = Settling;
            SettleTicks = 2;
            return;
        }
        WaitUntil = 0;
        if (!Main || !Main->isVisible()) {
            fail(QStringLiteral("the main window is gone"));
            return;
        }
        const QString diff = boardDifferences(*Main);
        if (!diff.isEmpty()) {
            fail(QStringLiteral("the board is not what its plan makes: ") + diff);
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* box : window->findChildren<QWidget*>()) {
                if (!isEditableBox(box))
                    continue;
                const qsizetype held = textOf(box).size();
                if (held > TTextGuard::capacity(box)) {
                    fail(QStringLiteral("%1 holds %2 characters").arg(describe(box)).arg(held));
                    return;
                }
            }
        }
    }

    void fail(const QString& what)
    {
        if (!Failure.isEmpty())
            return;
        Failure = QStringLiteral("seed %1, input %2: %3\nthe last inputs:\n%4")
                      .arg(Seed)
                      .arg(Inputs)
                      .arg(what, trail.recent(30));
        Now = Closing;
        ClosingSince.start();
    }

    // Closes the windows in front one a tick, then ends the run.
    void closeAll()
    {
        if (!ClosingSince.isValid())
            ClosingSince.start();
        if (ClosingSince.elapsed() > 20000) {
            if (Failure.isEmpty())
                Failure = QStringLiteral("seed %1: the windows would not close").arg(Seed);
            Loop.exit();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != Main && window->isVisible() && window->windowType() != Qt::ToolTip) {
                closeWindow(window);
                return;
            }
        }
        Loop.exit();
    }

    QPointer<TForm1> Main;
    const quint32 Seed;
    const int Seconds;
    const qint64 AnswerMs;
    const QString Home;
    QDeadlineTimer FreeUntil;
    QRandomGenerator Random;
    XInput X;
    XMarks Marks;
    QTimer Tick;
    QEventLoop Loop;
    Watchdog* Dog = nullptr;
    Phase Now = Acting;
    int SettleTicks = 0;
    quint32 Serial = 0;
    QElapsedTimer Sent;
    QElapsedTimer ClosingSince;
    qint64 WaitUntil = 0;
    QList<Visit> Stack;
    QStringList CommandsRun;
    QHash<QString, int> Reopened;
    std::optional<Command> Opening;
    bool CommandPending = false;
    bool WalkDone = false;
    QPointer<QWidget> Target;
    QString Said;
    int Inputs = 0;
    QStringList Seen;
    QStringList Walk;
    QSet<QString> Boxes;
    QString Failure;
};

// Read before Qt Test sets its watchdog, which a long run must outlast.
static const int kSeconds = secondsFromEnvironment("HANOI_INPUT_SECONDS", 10, 300);

class TestXInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowTakesRealInput();
};

void TestXInput::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
        "needs an X server: run under tests/x-session.sh --wm");
    QVERIFY2(underWindowManager(), kNeedsWindowManager);
    // The file dialogs' commands delete and rename files: only in a home made for the test.
    QVERIFY2(QDir::homePath().contains(QLatin1String("hanoi-session.")),
        "refuses to run outside tests/x-session.sh, whose home is a scratch folder");
    QVERIFY2(XInput().connected(), "the X server has no XTest extension");
}

void TestXInput::everyWindowTakesRealInput()
{
    const quint32 seed = seedFromEnvironment(20261218u);
    const int seconds = kSeconds;
    const qint64 answerMs = 2000;
    qInfo("seed %u, %d s after the walk (HANOI_SEED and HANOI_INPUT_SECONDS choose others)", seed,
        seconds);
    trail.setHeader(QStringLiteral("seed %1 (HANOI_SEED=%1 repeats it)").arg(seed));
    for (const int number : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal(number, onFatalSignal);

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A game in progress, which the input must not disturb but by its moves.
    w.Button3Click();
    Watchdog watchdog(answerMs + 1000);
    InputDriver driver(w, seed, seconds, answerMs);
    const QString failure = driver.run(watchdog);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Were the walk to stop finding windows it would find nothing to fail on: the windows of
    // today are a floor.
    const QStringList seen = driver.windowsSeen();
    QStringList missing;
    for (const char* title : { "Легенда головоломки", "О программе", "Проверка плана",
             "Сохранить план", "Открыть план", "Разбор плана" }) {
        if (!seen.contains(QString::fromUtf8(title)))
            missing << QString::fromUtf8(title);
    }
    if (!missing.isEmpty()) {
        for (const QString& step : driver.walk())
            qInfo("%s", qPrintable(step));
    }
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("not reached: %1; visited: %2; the walk is above")
                       .arg(missing.join(u", "), seen.join(u", "))));
    qInfo("%d inputs over %d windows, %d text boxes among their targets", driver.inputs(),
        int(seen.size()), driver.boxesTyped());
}

QTEST_MAIN(TestXInput)
#include "tst_xinput.moc"
