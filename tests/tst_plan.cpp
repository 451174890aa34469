// SPDX-License-Identifier: GPL-3.0-or-later
// The plan as it leaves the program, without a window: its text, its file and the file's name.

#include "plan.h"
#include "solver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// A fixed moment keeps the document and the file name predictable. The 31 seconds show up in
// neither: the head has 10:42 and the name 10-42.
const QDateTime kWhen(QDate(2026, 12, 15), QTime(10, 42, 31));

// The position of a word is cast straight to TGame::Move, "A->B" being 0 and "C->B" 5, so this
// order must stay that of the enum.
const QStringList kEntries = { "A->B", "A->C", "B->A", "B->C", "C->A", "C->B" };

// Plays a script of words parted by spaces into a new game. Empty parts are skipped, so an empty
// script leaves the game without moves. A misspelt word would become -1, which stands for none of
// the six entries.
TGame played(int rings, const QString& script)
{
    TGame game;
    game.newGame(rings);
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"undo")
            game.undo();
        else
            game.move(TGame::Move(kEntries.indexOf(word)));
    }
    return game;
}

// The numbered lines of a plan, written out here apart from the program.
QString numbered(const QStringList& moves)
{
    // Numbers start at 1 and the last line ends with a newline too, so {"A->C"} gives "1\tA->C\n"
    // and an empty list gives an empty text.
    QString text;
    for (int i = 0; i < moves.size(); ++i)
        text += QString::number(i + 1) + "\t" + moves[i] + "\n";
    return text;
}

// Ends right after the column titles, so a test row's tail starts with the first numbered move or
// with the note that there are none.
QString head(int rings)
{
    return "Ханойская башня\nКоличество колец: " + QString::number(rings)
        + "\nДата: 15.12.2026 10:42\n\nПлан решения\n№\tХод\n";
}

QByteArray readAll(const QString& path)
{
    // The marker text makes a file that cannot be opened differ from one that is merely empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// The slots follow the plan outwards: text, bytes, file name, folder, then the saving itself. Each
// builds its own game and temporary folder. Two of them change the whole process, one the
// environment and one the file size limit, and both put it back before comparing results, because
// a failed QCOMPARE leaves the function at once.
class TestPlan : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void fileBytes();
    void fileName_data();
    void fileName();
    void folder_data();
    void folder();
    void saveAndReadBack();
    void saveReplacesWhole();
    void saveFails_data();
    void saveFails();
};

void TestPlan::text_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text"); // what is copied
    QTest::addColumn<QString>("tail"); // what the file has after the head

    const QString in7 = "Молодец! Ты нашел самое короткое решение за 7 ходов. Выбери другое "
                        "количество колец в меню";
    // The script for this row goes A->C and back before the shortest solution, so it takes 2 + 63
    // = 65 moves, 63 being 2^6 - 1.
    const QString in65
        = "Хорошо! Ты справился с заданием за 65 ходов, но самое короткое решение в 63 хода.";
    // 74 pairs and one more move make 149. They only carry the smallest ring to and fro, so the
    // game is not finished and the file gets no closing remark.
    const QStringList full
        = QStringLiteral("A->B B->A ").repeated(74).split(u' ', Qt::SkipEmptyParts)
        + QStringList { "A->B" };

    // clang-format off
    QTest::newRow("empty plan")          << 3 << ""                          << ""                                 << "(ходов нет)\n";
    QTest::newRow("a few moves")         << 4 << "A->B A->C B->C"            << "1\tA->B\n2\tA->C\n3\tB->C\n"      << "1\tA->B\n2\tA->C\n3\tB->C\n";
    QTest::newRow("an undone move")      << 3 << "A->C A->B undo C->B"       << "1\tA->C\n2\tC->B\n"               << "1\tA->C\n2\tC->B\n";
    QTest::newRow("all moves undone")    << 5 << "A->C undo"                 << ""                                 << "(ходов нет)\n";
    QTest::newRow("finished in fewest")  << 3 << solution(3)                 << numbered(solve(3))                 << numbered(solve(3)) + "\n" + in7 + "\n";
    QTest::newRow("finished in more")    << 6 << "A->C C->A " + solution(6)  << numbered(QStringList { "A->C", "C->A" } + solve(6)) << numbered(QStringList { "A->C", "C->A" } + solve(6)) + "\n" + in65 + "\n";
    QTest::newRow("full 149-move plan")  << 3 << full.join(u' ')             << numbered(full)                     << numbered(full);
    // clang-format on
}

void TestPlan::text()
{
    QFETCH(int, rings);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QString, tail);

    const TGame game = played(rings, script);
    // The copied text has the moves alone. The document adds the head, a note when there are no
    // moves and a remark when the game is finished, hence the two expected columns.
    QCOMPARE(planText(game), text);
    QCOMPARE(planDocument(game, kWhen), head(rings) + tail);
}

void TestPlan::fileBytes()
{
    // The expected bytes are the UTF-8 byte order mark, two bytes for each of the four Cyrillic
    // letters, and CR LF in place of each LF.
    QCOMPARE(planFileBytes(QStringLiteral("План\n1\tA->C\n")),
        QByteArray("\xEF\xBB\xBF\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\r\n1\tA->C\r\n"));
}

void TestPlan::fileName_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("3 rings") << 3 << "План — 3 кольца — 2026-12-15 10-42.txt";
    // The word for rings changes its form with the number: one form after 3 and 4, another after 5
    // and 6, so both sides of the change are covered.
    QTest::newRow("4 rings") << 4 << "План — 4 кольца — 2026-12-15 10-42.txt";
    QTest::newRow("5 rings") << 5 << "План — 5 колец — 2026-12-15 10-42.txt";
    QTest::newRow("6 rings") << 6 << "План — 6 колец — 2026-12-15 10-42.txt";
    // clang-format on
}

void TestPlan::fileName()
{
    QFETCH(int, rings);
    QFETCH(QString, name);

    const QString made = planFileName(rings, kWhen);
    QCOMPARE(made, name);
    // Characters Windows refuses in a file name.
    for (QChar c : QStringLiteral("<>:\"/\\|?*"))
        QVERIFY2(!made.contains(c), qPrintable(made));
}

void TestPlan::folder_data()
{
    QTest::addColumn<bool>("documentsExist");

    QTest::newRow("the documents folder") << true;
    QTest::newRow("home when there are no documents") << false;
}

void TestPlan::folder()
{
    QFETCH(bool, documentsExist);

#ifndef Q_OS_UNIX
    QSKIP("the documents folder is set through the XDG user directories");
#else
    // The user's folders as the desktop names them, documents under a Russian name.
    QTemporaryDir config;
    const QString documents = config.filePath(QStringLiteral("Документы"));
    QFile dirs(config.filePath("user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // QStandardPaths finds the documents folder in this file under XDG_CONFIG_HOME, so the test
    // can name a folder without touching the user's own settings.
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    dirs.close();
    if (documentsExist)
        QVERIFY(QDir().mkdir(documents));
    // qgetenv gives an empty array both for an unset and for an empty variable; this flag keeps
    // the two apart when the value is put back.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // The variable is put back right after this call and before the comparison, which could leave
    // the function early.
    const QString folder = planFolder();
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folder, documentsExist ? documents : QDir::homePath());
#endif
}

void TestPlan::saveAndReadBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TGame game = played(3, "A->B B->A " + solution(3));
    const QString path = dir.filePath(planFileName(game.N(), kWhen));
    // An empty string means the file was saved; anything else is the message for the user.
    QCOMPARE(savePlanFile(path, planFileBytes(planDocument(game, kWhen))), QString());
    // Exactly one entry: saving leaves no helper file beside the plan.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { planFileName(3, kWhen) });

    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)).replace("\r\n", "\n"),
        head(3) + numbered(QStringList { "A->B", "B->A" } + solve(3))
            + "\nХорошо! Ты справился с заданием за 9 ходов, но самое короткое решение в 7 "
              "ходов.\n");
    // With the CR LF pairs taken out, an LF still there would be a line that was not converted.
    // The comparison above cannot see that, since it turns CR LF into LF first.
    QVERIFY(!bytes.mid(3).replace("\r\n", "").contains('\n'));
}

void TestPlan::saveReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.txt");
    // Far longer than the five bytes that replace it: writing over the old file without shortening
    // it would leave a tail of x.
    const QByteArray longer(5000, 'x');
    QCOMPARE(savePlanFile(path, longer), QString());
    QCOMPARE(savePlanFile(path, "short"), QString());
    QCOMPARE(readAll(path), QByteArray("short"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "plan.txt" });
}

void TestPlan::saveFails_data()
{
    QTest::addColumn<QString>("where"); // how the destination is made to fail
    QTest::addColumn<QString>("reason"); // the message's middle part

    const QString cannotCreate
        = "В эту папку нельзя записывать, или система не принимает такое имя файла.";
    const QString cannotWrite = "Файл не удалось записать до конца: возможно, диск заполнен или "
                                "недоступен. Если файл с таким именем уже был, он не изменён.";
    const QString invisible
        = "В имени файла есть перевод строки, табуляция или другой невидимый знак.";

    // clang-format off
    QTest::newRow("a folder nobody may write") << "proc"       << cannotCreate;
    QTest::newRow("a read-only folder")        << "read-only"  << cannotCreate;
    QTest::newRow("a folder that is gone")     << "gone"       << cannotCreate;
    QTest::newRow("a name too long")           << "long name"  << cannotCreate;
    QTest::newRow("a disk that fills up")      << "full"       << cannotWrite;
    // From this row on, "where" is the file name itself rather than a word for the kind of
    // failure.
    QTest::newRow("a line break in the name")  << "line1\nline2.txt" << invisible;
    QTest::newRow("a CR LF ending the name")   << "plan.txt\r\n" << invisible;
    QTest::newRow("a tab in the name")         << "plan\t1.txt" << invisible;
    // clang-format on
}

void TestPlan::saveFails()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);

#ifndef Q_OS_UNIX
    QSKIP("the failures are made with Unix means");
#else
    QTemporaryDir dir;
    const QString old = dir.filePath("plan.txt");
    QCOMPARE(savePlanFile(old, "the plan saved before"), QString());
    // The read-only and full-disk cases keep this path, so they try to replace the earlier plan,
    // which must come through unchanged.
    QString path = old;
    rlimit fileSize {};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    const rlimit saved = fileSize;
    if (where == u"proc") {
        path = "/proc/plan.txt";
    } else if (where == u"read-only") {
        // Permission bits do not stop root, so the save would succeed and the row would prove
        // nothing.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    } else if (where == u"gone") {
        path = dir.filePath("gone/plan.txt");
    } else if (where == u"long name") {
        // 300 Cyrillic letters take 600 bytes in UTF-8, beyond the 255 bytes that common Unix file
        // systems allow for one name.
        path = dir.filePath(QString(300, u'п') + ".txt");
    } else if (where.endsWith(u'\n') || where.contains(u'\t') || where.contains(u'\n')) {
        path = dir.filePath(where);
    } else if (where == u"full") {
        // The system stops the file at 100 bytes, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, so the process may raise it again. With SIGXFSZ ignored,
        // a write past the limit fails with an error instead of ending the test program.
        fileSize.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &fileSize), 0);
    }

    const TGame game = played(3, solution(3));
    const QString error = savePlanFile(path, planFileBytes(planDocument(game, kWhen)));
    // Put back before any check, as the limit holds for all files the process writes, a test log
    // included. The folder's rights come back next, so that the temporary folder can be removed.
    setrlimit(RLIMIT_FSIZE, &saved);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A name is quoted with its control characters as spaces, so that the message keeps its lines.
    QString quoted = QDir::toNativeSeparators(path);
    // One space for each control character: a name ending in CR LF is quoted with two spaces at
    // its end.
    quoted.replace(QRegularExpression(QStringLiteral("[\\x{0}-\\x{1F}]")), QStringLiteral(" "));
    QCOMPARE(error,
        "Не удалось сохранить план в файл\n«" + quoted + "».\n\n" + reason
            + "\n\nПлан остался в окне: сохраните его в другую папку или под другим именем.");
    // Nothing half-written: the earlier file is whole and nothing was added beside it.
    QCOMPARE(readAll(old), QByteArray("the plan saved before"));
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "plan.txt" });
    if (path != old)
        QVERIFY(!QFile::exists(path));
#endif
}

// A main without a GUI: the plan's text and files need no display.
QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"
