// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <iterator>

namespace {

// The lines of a saved plan around its moves, which reading it back recognises.
const char* const kTitle = "Ханойская башня";
const char* const kRingCountLine = "Количество колец: %1";
const char* const kTableHead = "№\tХод";
const char* const kNoMoves = "(ходов нет)";

} // namespace

QString planText(const TGame& game)
{
    QString text;
    for (int row = 1; row <= game.KOL(); ++row)
        text += QString::number(row) + u'\t' + TGame::entry(game.plan()[row - 1]) + u'\n';
    return text;
}

QString planDocument(const TGame& game, const QDateTime& when)
{
    QString text = QString::fromUtf8(kTitle) + u'\n';
    text += QString::fromUtf8(kRingCountLine).arg(game.N()) + u'\n';
    text += QStringLiteral("Дата: %1\n").arg(when.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    text += QStringLiteral("\nПлан решения\n") + QString::fromUtf8(kTableHead) + u'\n';
    text += game.plan().isEmpty() ? QString::fromUtf8(kNoMoves) + u'\n' : planText(game);
    if (const auto verdict = game.verdict())
        text += u'\n' + *verdict + u'\n';
    return text;
}

std::optional<TSavedPlan> savedPlanParts(const QString& text)
{
    // Lines compare with their spaces and tabs simplified, as an editor may have changed them.
    const auto line = [](const char* text) { return QString::fromUtf8(text).simplified(); };
    const auto isVerdict = [](const QString& line) {
        return std::any_of(std::begin(kVerdictOpenings), std::end(kVerdictOpenings),
            [&line](const char* opening) { return line.startsWith(QString::fromUtf8(opening)); });
    };
    TSavedPlan parts;
    bool titled = false;
    bool inMoves = false;
    bool afterBlank = false;
    bool anyMove = false;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QString here = text.mid(start, end - start).simplified();
        const qsizetype next = std::min<qsizetype>(end + 1, text.size());
        if (inMoves) {
            // The moves run to the end of the text, blank lines among them too (an editor may
            // have put them there): nothing written is left unread. Only a verdict as the
            // program writes it, after a blank line, ends them.
            if (here.isEmpty()) {
                afterBlank = true;
            } else if (afterBlank && isVerdict(here)) {
                parts.verdict = text.mid(start).simplified();
                break;
            } else if (here == line(kNoMoves) && !anyMove) {
                // The line a plan without moves has in their place.
                parts.movesFrom = parts.movesTo = next;
            } else {
                anyMove = true;
                afterBlank = false;
                parts.movesTo = next;
            }
        } else if (!titled) {
            if (here == line(kTitle))
                titled = true;
            else if (!here.isEmpty())
                return std::nullopt;
        } else if (here == line(kTableHead)) {
            inMoves = true;
            parts.movesFrom = parts.movesTo = next;
        } else {
            for (qint32 rings = 3; rings <= 6; ++rings) {
                if (here == QString::fromUtf8(kRingCountLine).arg(rings))
                    parts.rings = rings;
            }
        }
        start = end + 1;
    }
    if (!inMoves)
        return std::nullopt;
    return parts;
}

QByteArray planFileBytes(const QString& document)
{
    QString crlf = document;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return QByteArrayLiteral("\xEF\xBB\xBF") + crlf.toUtf8();
}

QString planFileName(qint32 rings, const QDateTime& when)
{
    return QStringLiteral("План — %1 — %2.txt")
        .arg(counted(rings, TNoun::Ring), when.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
}

QString planFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString savePlanFile(const QString& path, const QByteArray& bytes)
{
    // A name with a line break, a tab or another control character in it is one no Windows
    // accepts and no pupil meant: it came from a paste. Quoted with such characters as spaces.
    const QString name = QFileInfo(path).fileName();
    const bool controlInName = std::any_of(
        name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    QString shown = QDir::toNativeSeparators(path);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    const QString failed = QStringLiteral("Не удалось сохранить план в файл\n«%1».\n\n").arg(shown);
    const QString keep = QStringLiteral(
        "\n\nПлан остался в окне: сохраните его в другую папку или под другим именем.");
    const QString cannotCreate = failed
        + QStringLiteral("В эту папку нельзя записывать, или система не принимает такое имя файла.")
        + keep;
    const QString cannotWrite = failed
        + QStringLiteral("Файл не удалось записать до конца: возможно, диск заполнен или "
                         "недоступен. Если файл с таким именем уже был, он не изменён.")
        + keep;

    if (controlInName)
        return failed
            + QStringLiteral("В имени файла есть перевод строки, табуляция или другой "
                             "невидимый знак.")
            + keep;

    // Unbuffered, so that a write the disk refuses is seen here: through Qt's buffer a short
    // write at closing goes unreported and commit() would put a cut file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreate;
    if (file.write(bytes) != bytes.size())
        return cannotWrite;
    // Where the system makes the file only at the end, under its final name, this is where a
    // name it refuses shows.
    if (!file.commit())
        return file.error() == QFileDevice::RenameError ? cannotCreate : cannotWrite;
    return {};
}
