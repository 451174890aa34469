// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QRegularExpression>

bool runTool(const QString& program, const QStringList& arguments, QString* output, bool quiet)
{
    QProcess tool;
    if (!quiet)
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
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
    if (!runTool("xdotool",
            { "search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name",
                QLatin1Char('^') + title + QLatin1Char('$') },
            &found))
        return 0;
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
    return m.hasMatch() ? QPoint(-m.captured(1).toInt(), -m.captured(3).toInt()) : QPoint();
}

bool WindowManager::start()
{
    process.start("openbox", QStringList());
    return process.waitForStarted();
}

bool WindowManager::managing()
{
    // A window manager names a check window of its own on the root window, and the name stays
    // there after it has gone: the window itself must still be there to answer.
    QString check, name;
    if (!runTool("xprop", { "-root", "_NET_SUPPORTING_WM_CHECK" }, &check, true))
        return false;
    const QRegularExpressionMatch id
        = QRegularExpression(R"(window id # (0x[0-9a-f]+))").match(check);
    return id.hasMatch() && runTool("xprop", { "-id", id.captured(1), "_NET_WM_NAME" }, &name, true)
        && name.contains("Openbox");
}

WindowManager::~WindowManager()
{
    process.terminate();
    process.waitForFinished();
}
