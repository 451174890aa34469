// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the program counts in its texts.
enum class TNoun { Move, Ring, Character };

// A number with its noun in the form Russian grammar gives it after that number: "1 ход",
// "3 хода", "11 ходов", "21 ход", "22 хода", "25 ходов"; "4 кольца", "5 колец"; "10 000
// знаков". Numbers of five digits and more have their thousands set apart by a no-break space,
// as Russian typesetting writes them. Every text that counts says it this way.
QString counted(qint64 count, TNoun noun);
