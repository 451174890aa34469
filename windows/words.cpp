// SPDX-License-Identifier: GPL-3.0-or-later
#include "words.h"

namespace {

// The noun after 1 (and 21, 31 …), after 2 to 4 (and 22 to 24 …), and after the rest.
const char* const kForms[][3] = {
    { "ход", "хода", "ходов" },
    { "кольцо", "кольца", "колец" },
    { "знак", "знака", "знаков" },
};

QString digits(qint64 count)
{
    QString text = QString::number(count);
    if (text.size() < 5)
        return text;
    // Working from the right keeps the remaining positions valid after each insertion. The bound
    // keeps a space from following the minus: -123456 is split at 4 only.
    for (qsizetype at = text.size() - 3; at > (count < 0 ? 1 : 0); at -= 3)
        text.insert(at, QChar(0xA0));
    return text;
}

} // namespace

QString counted(qint64 count, TNoun noun)
{
    // Two digits are needed because 11 to 14 break the last-digit rule: 111 takes form 2, 121 form
    // 0.
    const qint64 lastTwo = qAbs(count) % 100;
    const qint64 last = lastTwo % 10;
    int form = 2;
    if (last == 1 && lastTwo != 11)
        form = 0;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = 1;
    // The noun's value picks the row, so kForms must keep TNoun's order.
    return digits(count) + u' ' + QString::fromUtf8(kForms[int(noun)][form]);
}
