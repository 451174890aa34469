// SPDX-License-Identifier: GPL-3.0-or-later
#include "display.h"

#include "qtcompat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
QList<HeldMessage> held;
QtMessageHandler passOn = nullptr;
// Where warnings are made fatal, Qt ends the program as soon as one is handled: it must be out.
bool holdBack = true;
// The platform named by QT_QPA_PLATFORM or -platform, if any: Qt tried that one.
QString namedPlatform;

void printLine(const QString& line) { std::fputs(qPrintable(line + u'\n'), stderr); }

[[noreturn]] void noDisplay()
{
    if (namedPlatform.isEmpty()) {
        printLine(QStringLiteral("Ханойская башня: нет графического дисплея. Запустите игру с "
                                 "рабочего стола или задайте переменную DISPLAY."));
        printLine(QStringLiteral("Hanoi Tower: no graphical display. Start the game from the "
                                 "desktop, or set DISPLAY."));
    } else {
        printLine(QStringLiteral("Ханойская башня: графическая платформа «%1» не запускается. "
                                 "Запустите игру с рабочего стола, без QT_QPA_PLATFORM и "
                                 "-platform.")
                      .arg(namedPlatform));
        printLine(QStringLiteral("Hanoi Tower: the graphical platform \"%1\" cannot start. Start "
                                 "the game from the desktop, without QT_QPA_PLATFORM or "
                                 "-platform.")
                      .arg(namedPlatform));
    }
    std::fflush(stderr);
    // Not exit(): this runs inside the application object's constructor, half made.
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The only fatal message Qt has while the application object is made: no platform plugin
    // could start.
    if (type == QtFatalMsg)
        noDisplay();
    if (!holdBack)
        return passOn(type, context, text);
    const std::lock_guard<std::mutex> lock(heldLock);
    held.append({ type, context.category, text });
}

void dropBadScaleFactor()
{
    const char* name = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(name))
        return;
    // Read as Qt reads it: a number in the C locale, so that "1,5" is none.
    const QString value = qEnvironmentVariable(name);
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && factor > 0 && qIsFinite(factor))
        return;
    qunsetenv(name);
    printLine(QStringLiteral("Ханойская башня: QT_SCALE_FACTOR «%1» — не положительное число "
                             "(пример: 1.5), масштаб не меняется.")
                  .arg(value));
    printLine(QStringLiteral("Hanoi Tower: QT_SCALE_FACTOR \"%1\" is not a positive number "
                             "(for example 1.5) and is ignored.")
                  .arg(value));
}

} // namespace

void prepareDisplay(int argc, char* argv[])
{
    dropBadScaleFactor();
    namedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            namedPlatform = QString::fromLocal8Bit(argv[i + 1]);
    }
    scaleAsQt6(namedPlatform);
    holdBack = !qEnvironmentVariableIsSet("QT_FATAL_WARNINGS")
        && !qEnvironmentVariableIsSet("QT_FATAL_CRITICALS");
    passOn = qInstallMessageHandler(holdMessage);
}

void displayStarted()
{
    qInstallMessageHandler(passOn);
    const std::lock_guard<std::mutex> lock(heldLock);
    for (const HeldMessage& message : std::as_const(held))
        passOn(message.type, { nullptr, 0, nullptr, message.category.constData() }, message.text);
    held.clear();
}
