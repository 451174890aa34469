// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a seeded random test takes from its environment: the seed (HANOI_SEED) and how long it
// runs, and Qt Test's own watchdog set to outlast a long run asked for.

#include <QByteArray>
#include <QtGlobal>

// HANOI_SEED, else the test's own seed.
inline quint32 seedFromEnvironment(quint32 fallback)
{
    return qEnvironmentVariableIsSet("HANOI_SEED")
        ? quint32(qEnvironmentVariableIntValue("HANOI_SEED"))
        : fallback;
}

// The seconds the variable names, else the test's own. Qt Test's watchdog ends a test function
// after five minutes: a longer run asked for gets its time and the margin more, unless the
// watchdog's time is set already. Called before the test function starts.
inline int secondsFromEnvironment(const char* variable, int fallback, int margin)
{
    if (!qEnvironmentVariableIsSet(variable))
        return fallback;
    const int seconds = qEnvironmentVariableIntValue(variable);
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((seconds + margin) * 1000));
    return seconds;
}
