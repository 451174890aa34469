// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QRegularExpression>

bool runTool(const QString& program, const QStringList& arguments, QString* output, bool quiet)
{
    QProcess tool;
    if (!quiet)
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    // A tool that can't start or is still running after 10 seconds fails here too, and output
    // stays untouched; the QProcess destructor then kills one left running.
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput());
    return true;
}

unsigned long findWindow(qint64 pid, const QString& title)
{
    QString found;
    // Without --all, xdotool would accept a window matching either the pid or the name; the
    // anchors rule out longer titles.
    if (!runTool("xdotool",
            { "search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name",
                QLatin1Char('^') + title + QLatin1Char('$') },
            &found))
        return 0;
    // With several matches, the first one printed wins.
    return found.split(u'\n').first().toULong();
}

QPoint frameOffset(unsigned long window)
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    QString extents;
    if (!runTool("xprop", { "-id", QString::number(window), "_NET_FRAME_EXTENTS" }, &extents))
        return {};
    const QRegularExpressionMatch m
        = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
    // Extents "= 1, 2, 20, 5" give (-1, -20), from left and top; without the property the offset
    // is (0, 0).
    return m.hasMatch() ? QPoint(-m.captured(1).toInt(), -m.captured(3).toInt()) : QPoint();
}

bool underWindowManager()
{
    return qEnvironmentVariable("HANOI_WINDOW_MANAGER") == QLatin1String("openbox");
}
