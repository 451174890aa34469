// SPDX-License-Identifier: GPL-3.0-or-later
// How long a paste keeps the pupil waiting, in process and painted on a real X server (run under
// tests/x-session.sh): Ctrl+V with a large text on the clipboard into the legend window's text
// box, until the window has painted what it now holds; and Ctrl+V on the main window's plan,
// until the check window it opens is painted. Each text is pasted into a fresh window.
//   paste [KIB...]     sizes of the pasted texts in KiB, 1024 unless given

#include "unit1.h"
#include "unit2.h"
#include "unit4.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

// One word of the given length, with no space or line break to wrap it at.
QString unbroken(int length) { return QString(length, u'ж'); }

// Ordinary prose: words of two to nine letters, a line break now and then.
QString words(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; text.size() < length; ++i) {
        text += QString(2 + i % 8, QChar(u'а' + i % 32));
        text += i % 12 == 11 ? u'\n' : u' ';
    }
    text.truncate(length);
    return text;
}

struct Result {
    double ms;
    qsizetype accepted; // characters the box gained
};

Result pasteInto(const QString& text)
{
    TForm2 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return { -1, 0 };
    QTextEdit* box = window.form().Memo1;
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    const qsizetype before = box->document()->characterCount();
    QGuiApplication::clipboard()->setText(text);

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Lays out and paints what the box shows, and waits until the X server has taken it.
    box->viewport()->repaint();
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return { ms, box->document()->characterCount() - before };
}

// Ctrl+V on the plan of a fresh main window, until the check window shows the text.
Result pasteOnPlan(const QString& text)
{
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return { -1, 0 };
    auto* plan = window.findChild<QWidget*>(QStringLiteral("StringGrid1"));
    plan->setFocus();
    QGuiApplication::clipboard()->setText(text);

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(plan, Qt::Key_V, Qt::ControlModifier);
    auto* check = window.findChild<TForm4*>();
    if (!check || !QTest::qWaitForWindowExposed(check))
        return { -1, 0 };
    check->repaint();
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return { ms, check->form().PlanBox->document()->characterCount() - 1 };
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes.append(1024);

    std::printf("Paste into the legend text box (Ctrl+V until painted)\n");
    for (int kib : sizes) {
        const int length = kib * 1024;
        for (const auto& [name, text] :
            { std::pair { "unbroken", unbroken(length) }, std::pair { "words", words(length) } }) {
            const Result r = pasteInto(text);
            std::printf("  %5d KiB %-9s %9.1f ms   %8lld characters accepted\n", kib, name, r.ms,
                static_cast<long long>(r.accepted));
            std::fflush(stdout);
        }
    }
    std::printf("Paste on the plan (Ctrl+V until the check window is painted)\n");
    for (int kib : sizes) {
        const QString text = QStringLiteral("A->C ").repeated(kib * 1024 / 5);
        const Result r = pasteOnPlan(text);
        std::printf("  %5d KiB of moves %9.1f ms   %8lld characters accepted\n", kib, r.ms,
            static_cast<long long>(r.accepted));
        std::fflush(stdout);
    }
    return 0;
}
