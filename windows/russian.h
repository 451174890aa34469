// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts, such as the text boxes' context menu, the file dialog and its questions, in
// Russian whatever the system's language, as the rest of the program. Qt's translation is
// looked for first among the program's resources (":/translations/qtbase_ru.qm", where a build
// embeds it), then in the translations folder of the Qt in use; where neither has it, Qt's
// texts stay English. Call once the application object is made, before any window is built.
void useRussianQtTexts(QCoreApplication& app);
