// SPDX-License-Identifier: GPL-3.0-or-later
#include "russian.h"

#include "qtcompat.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Qt 6 asks for the file types its file dialog shows ("Folder", "%1 File") under a context of
// their own, under which Qt 6.4's Russian translation does not have them yet; it has them under
// the file dialog's, where Qt 5 asks for them.
class QtTranslation : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(
        const char* context, const char* source, const char* disambiguation, int n) const override
    {
        const QString found = QTranslator::translate(context, source, disambiguation, n);
        if (found.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return QTranslator::translate("QFileDialog", source, disambiguation, n);
        return found;
    }
};

} // namespace

void useRussianQtTexts(QCoreApplication& app)
{
    auto* translator = new QtTranslation(&app);
    const QString name = QStringLiteral("qtbase_ru");
    if (translator->load(name, QStringLiteral(":/translations"))
        || translator->load(name, qtTranslationsPath()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
