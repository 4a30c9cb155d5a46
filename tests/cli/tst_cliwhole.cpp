// No ordinary mistake ends in a wrong register: files that do not hold the whole table, a read
// that ends early and is resumed, and acknowledgements that are copied, lost or answer nothing.
// The built vantro-cli against the built vantro-sim with the demonstration shop.

#include "support/clishop.h"
#include "support/filetools.h"
#include "support/programs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Upper limit in milliseconds for the processes that tests start themselves and for their polls of
// a trace file. A wait ends as soon as its condition holds, so the size costs time only when
// something hangs.
constexpr int kBoundMs = 60000;

using Run = CliRun;

// The demonstration register, its runs in the decimal comma with a short time-out.
class Shop : public CliShop
{
public:
    // The options apply to the first simulator alone. Tests that need the register to behave
    // differently later call restart() with a new list, and an empty list gives a register without
    // special behaviour.
    explicit Shop(const QStringList& simOptions = {})
        : CliShop(simOptions, QStringLiteral("sr_RS.UTF-8"), 300)
    {
    }
};

// Builds a valid row, so a refusal can come only from which numbers are present. For 4 the row is
// 4;"D4";1,5;1;, then the quoted tax letter and two empty fields. The price has a decimal comma to
// suit the locale of the runs, and the letter is the single byte C0, which is not valid UTF-8; the
// row must therefore stay a QByteArray.
QByteArray departmentLine(int number)
{
    return QByteArray::number(number) + ";\"D" + QByteArray::number(number) +
           "\";1,5;1;\"\xC0\";;\r\n";
}

// Keeps the order and the duplicates of the list, so a caller makes a gap, a repeated row or a
// foreign number just by the numbers it passes.
QByteArray departmentLines(const QList<int>& numbers)
{
    QByteArray out;
    for (const int number : numbers)
        out += departmentLine(number);
    return out;
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once for
// each row. Each test builds its own Shop, so no register state passes from one to the next. The
// exit codes expected here are 0 for success, 1 for refused data, doubtful writes or a failed
// comparison, 2 for wrong usage, 3 for a register that stops answering and 5 for a run ended by
// SIGTERM.
class CliWholeTest : public QObject
{
    Q_OBJECT
private slots:
    void fileThatDoesNotHoldTheRowsIsRefusedBeforeTheFirstFrame_data();
    void fileThatDoesNotHoldTheRowsIsRefusedBeforeTheFirstFrame();
    void rangeUploadsTheRowsTheFileHolds();
    void readThatEndsEarlyKeepsItsRowsAndResumes_data();
    void readThatEndsEarlyKeepsItsRowsAndResumes();
    void copiedAcknowledgementNeverTakesTheNextWrite();
    void unaskedAcknowledgementPutsTheWritesInDoubt_data();
    void unaskedAcknowledgementPutsTheWritesInDoubt();
    void registerWhoseAcknowledgementsCarryNothingStillWorks();
    void backupReplacesOnlyABackup_data();
    void backupReplacesOnlyABackup();
    void backupTakesOnlyAPlaceItMayFill_data();
    void backupTakesOnlyAPlaceItMayFill();
    void restoreChecksTheManifest_data();
    void restoreChecksTheManifest();
    void restoreChecksEveryRowBeforeTheFirstFrame();
    void failedRestoreSaysWhatWasWritten();
    void restoreVerifyChecksEveryOperator_data();
    void restoreVerifyChecksEveryOperator();
    void baselineRestoreWritesTheOperatorsWhenOneDiffers_data();
    void baselineRestoreWritesTheOperatorsWhenOneDiffers();
    void restoreVerifyComparesWhatAWriteCarries();
    void restoreWritesTheRecordsAsTheRegisterSentThem();
    void turnoverThatIsNoAmountIsADataError_data();
    void turnoverThatIsNoAmountIsADataError();
    void rangeGivenTwiceIsAUsageError_data();
    void rangeGivenTwiceIsAUsageError();
    void stopDuringTheCheckSaysTheUploadWasComplete();
    void stopWhileListeningForALateAcknowledgementSaysAllWasSent();
};

void CliWholeTest::fileThatDoesNotHoldTheRowsIsRefusedBeforeTheFirstFrame_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named"); // what the message names

    // With no rows at all, the missing range is the whole table: 2100 articles, 8 operators or 10
    // departments. The number in brackets is the count of rows, not of ranges.
    QTest::newRow("empty article file") << QStringLiteral("upload-articles") << QByteArray()
                                        << QStringLiteral("rows missing: 1-2100 (2100)");
    QTest::newRow("empty operator file") << QStringLiteral("write-operators") << QByteArray()
                                         << QStringLiteral("rows missing: 1-8 (8)");
    QTest::newRow("empty department file") << QStringLiteral("upload-departments") << QByteArray()
                                           << QStringLiteral("rows missing: 1-10 (10)");
    QTest::newRow("department missing")
        << QStringLiteral("upload-departments") << departmentLines({1, 2, 3, 5, 6, 7, 8, 9, 10})
        << QStringLiteral("rows missing: 4 (1)");
    // Rows 1 to 10 are all present, so the second 7 is the sole fault. Without this case a check
    // that looked only for gaps would pass.
    QTest::newRow("department twice") << QStringLiteral("upload-departments")
                                      << departmentLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7})
                                      << QStringLiteral("rows given twice: 7 (1)");
    // Again the ten real rows are complete, which leaves 11 as the only reason to refuse.
    QTest::newRow("department outside the table")
        << QStringLiteral("upload-departments")
        << departmentLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        << QStringLiteral("numbers outside the table: 11 (1)");
    // Holds the even rows from 2 to 2100, which is 1050 rows, so the 1050 odd ones are missing and
    // no two of them form a range. The message is expected to name the first five and then an
    // ellipsis, while the bracket still gives the full count.
    QByteArray gaps;
    for (int row = 2; row <= 2100; row += 2)
        gaps += QByteArray::number(row) + ";\"A\";\"\";1;1;\"\xC0\";1;0;;;;;;;;\r\n";
    QTest::newRow("every other article") << QStringLiteral("upload-articles") << gaps
                                         << QStringLiteral("rows missing: 1, 3, 5, 7, 9, … (1050)");
}

void CliWholeTest::fileThatDoesNotHoldTheRowsIsRefusedBeforeTheFirstFrame()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    Shop shop;
    // The register must be up although nothing should reach it: a count of zero frames proves a
    // refusal only if sending was possible.
    QVERIFY(shop.ready());
    const QString in = shop.path(QStringLiteral("in.csv"));
    QVERIFY(writeBytes(in, file));
    const Run run = shop.cli({command, in});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QCOMPARE(run.sentCount(), 0);
}

void CliWholeTest::rangeUploadsTheRowsTheFileHolds()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString part = shop.path(QStringLiteral("part.csv"));
    // The part file comes from the register itself, so its 101 rows are valid and the refusals
    // below can concern only the range.
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), QStringLiteral("--rows"),
                       QStringLiteral("2000-2100"), part})
                 .exitCode,
             0);
    // Uploaded whole it would blank rows 1 to 1999.
    const Run whole = shop.cli({QStringLiteral("upload-articles"), part});
    QCOMPARE(whole.exitCode, 1);
    QVERIFY2(whole.err.contains(QStringLiteral("rows missing: 1-1999 (1999)")),
             qPrintable(whole.err));
    QCOMPARE(whole.sentCount(), 0);
    // A range does not switch the check off; it changes what the file is measured against. From
    // 1990 to 2100 the file lacks 1990 to 1999, ten rows.
    const Run wider = shop.cli({QStringLiteral("upload-articles"), part, QStringLiteral("--rows"),
                                QStringLiteral("1990-2100")});
    QCOMPARE(wider.exitCode, 1);
    QVERIFY2(wider.err.contains(QStringLiteral("rows missing: 1990-1999 (10)")),
             qPrintable(wider.err));
    const Run range = shop.cli({QStringLiteral("upload-articles"), part, QStringLiteral("--rows"),
                                QStringLiteral("2000-2100")});
    QCOMPARE(range.exitCode, 0);
    // Rows 2000 to 2100 inclusive are 101 rows, with at least one frame for each. It is a lower
    // bound, so further frames around the writes do not fail the test.
    QVERIFY(range.sentCount() >= 101);
    // The same file that was refused above goes through once the blanks are asked for. At least
    // 2100 frames shows that the 1999 absent rows are sent too, not merely skipped.
    const Run blank =
        shop.cli({QStringLiteral("upload-articles"), part, QStringLiteral("--blank-missing")});
    QCOMPARE(blank.exitCode, 0);
    QVERIFY(blank.sentCount() >= 2100);
}

void CliWholeTest::readThatEndsEarlyKeepsItsRowsAndResumes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answered"); // replies before the register falls silent
    QTest::addColumn<int>("finished"); // rows the first read finishes
    QTest::addColumn<int>("rows");
    // An article takes two requests, as the step count in the test shows. 935 replies are 467
    // complete rows, 934 replies, plus the first half of row 468, which must not count as
    // finished. The odd number is deliberate: an even one would not test a row cut in two.
    QTest::newRow("articles") << QStringLiteral("read-articles") << 935 << 467 << 2100;
    // Departments and operators take one request a row, so the replies and the finished rows are
    // the same number.
    QTest::newRow("departments") << QStringLiteral("read-departments") << 4 << 4 << 10;
    QTest::newRow("operators") << QStringLiteral("read-operators") << 3 << 3 << 8;
}

void CliWholeTest::readThatEndsEarlyKeepsItsRowsAndResumes()
{
    QFETCH(QString, command);
    QFETCH(int, answered);
    QFETCH(int, finished);
    QFETCH(int, rows);
    Shop shop;
    QVERIFY(shop.ready());
    // An undisturbed read is the reference: both the partial file and the resumed file are
    // compared with it byte for byte.
    const QString clean = shop.path(QStringLiteral("clean.csv"));
    QCOMPARE(shop.cli({command, clean}).exitCode, 0);

    shop.restart({QStringLiteral("--silent-after"), QString::number(answered)});
    QVERIFY(shop.ready());
    const QString file = shop.path(QStringLiteral("t.csv"));
    const Run early = shop.cli({command, file});
    QCOMPARE(early.exitCode, 3);
    // The name the user gave must appear only when the table is complete. Otherwise a part of a
    // table could be taken for the whole and uploaded.
    QVERIFY(!QFile::exists(file));
    const QByteArray partial = readBytes(file + QStringLiteral(".partial"));
    QCOMPARE(partial.count("\r\n"), finished);
    // The partial file must be an exact beginning of the full one, with no half-written row at its
    // end, because the resumed read continues from it.
    QVERIFY(readBytes(clean).startsWith(partial));
    // The message must give the command that continues the read, with the same command name and
    // file.
    QVERIFY2(early.err.contains(command + u' ' + file + QStringLiteral(" --resume")),
             qPrintable(early.err));

    shop.restart({});
    QVERIFY(shop.ready());
    const Run resumed = shop.cli({command, file, QStringLiteral("--resume")});
    QCOMPARE(resumed.exitCode, 0);
    const int steps = command == QLatin1String("read-articles") ? 2 : 1;
    // An exact count shows that finished rows are not asked for again and that a half-read row is
    // asked for from its start. Articles: (2100 - 467) * 2 = 3266 requests; departments: 10 - 4 =
    // 6; operators: 8 - 3 = 5.
    QCOMPARE(resumed.sentCount(), (rows - finished) * steps);
    QCOMPARE(readBytes(file), readBytes(clean));
    // A leftover partial file could be picked up by a later --resume, so success must remove it.
    QVERIFY(!QFile::exists(file + QStringLiteral(".partial")));
}

// The acknowledgement of write 3 comes twice, the copy 30 ms later, and write 4 never reaches
// the register: the copy must not be taken for write 4's.
void CliWholeTest::copiedAcknowledgementNeverTakesTheNextWrite()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString file = shop.path(QStringLiteral("d.csv"));
    // Reading the table first gives an upload file that holds all ten rows and passes the
    // whole-table check.
    QCOMPARE(shop.cli({QStringLiteral("read-departments"), file}).exitCode, 0);
    // The 30 ms delay lies well within the 300 that Shop sets as the time-out, so the copy arrives
    // while the program is already waiting for the reply to write 4. A copy that came at once
    // could be discarded before that write was sent and would prove less.
    shop.restart({QStringLiteral("--double-apart"), QStringLiteral("3"),
                  QStringLiteral("--double-apart-ms"), QStringLiteral("30"),
                  QStringLiteral("--lose-write"), QStringLiteral("4")});
    QVERIFY(shop.ready());
    const Run run = shop.cli({QStringLiteral("upload-departments"), file});
    QCOMPARE(run.exitCode, 3);
    // Were the copy accepted, write 4 would count as done and the stop would be reported at a
    // later row or not at all. Row 4 must be the one named, since it never reached the register.
    QVERIFY2(run.err.contains(QStringLiteral("it stopped at row 4")), qPrintable(run.err));
}

void CliWholeTest::unaskedAcknowledgementPutsTheWritesInDoubt_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QString>("rows");
    // Another client's acknowledgement first: every reply after it answers the request before.
    QTest::newRow("taken over, acknowledgements naming nothing")
        << QStringList{QStringLiteral("upload-departments"), QStringLiteral("FILE")}
        << QStringList{QStringLiteral("--bare-acks"), QStringLiteral("--unasked"),
                       QStringLiteral("47:1:10")}
        << QStringLiteral("1-10");
    // Here the acknowledgement does name its article, and it is not the one written. The command
    // makes a single write, and the message is expected to call it row 1, not article 57.
    QTest::newRow("another article's acknowledgement")
        << QStringList{QStringLiteral("write-article"), QStringLiteral("--number"),
                       QStringLiteral("57"), QStringLiteral("--name"), QStringLiteral("MLEKO")}
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("4E:1")} << QStringLiteral("1");
}

void CliWholeTest::unaskedAcknowledgementPutsTheWritesInDoubt()
{
    QFETCH(QStringList, command);
    QFETCH(QStringList, simOptions);
    QFETCH(QString, rows);
    Shop shop;
    QVERIFY(shop.ready());
    const QString file = shop.path(QStringLiteral("d.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-departments"), file}).exitCode, 0);
    // FILE in the data table stands for a path that is known only once the Shop exists. A command
    // without it is left unchanged.
    command.replaceInStrings(QStringLiteral("FILE"), file);
    // The unasked acknowledgement is switched on only after the file has been read, so it can
    // disturb the write under test and not the preparation.
    shop.restart(simOptions);
    QVERIFY(shop.ready());
    const Run run = shop.cli(command);
    // Exit code 1, not 3: replies did arrive, but they cannot be matched to the writes. The
    // program must not claim success, and it must not claim that the register was silent.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("the writes of rows %1 may be lost").arg(rows)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("--verify")), qPrintable(run.err));
}

void CliWholeTest::registerWhoseAcknowledgementsCarryNothingStillWorks()
{
    // The counterpart of the doubtful case above: empty acknowledgements alone, with no extra one
    // among them, must not be an error.
    Shop shop({QStringLiteral("--bare-acks")});
    QVERIFY(shop.ready());
    const QString file = shop.path(QStringLiteral("d.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-departments"), file}).exitCode, 0);
    const Run run =
        shop.cli({QStringLiteral("upload-departments"), file, QStringLiteral("--verify")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Ten writes and ten read requests for --verify, one for each department. More would mean
    // repeats, fewer an incomplete check.
    QCOMPARE(run.sentCount(), 20);
}

void CliWholeTest::backupReplacesOnlyABackup_data()
{
    QTest::addColumn<bool>("backupFirst");    // DIR is a backup before the test's file goes in
    QTest::addColumn<QByteArray>("manifest"); // written over its manifest; empty: left
    QTest::addColumn<bool>("traceInside");
    // A file with the manifest's name does not make a folder a backup. Its content has to parse,
    // or the folder counts as someone else's and stays as it is.
    QTest::newRow("manifest that does not parse, and another file")
        << false << QByteArray("{ not json") << false;
    QTest::newRow("a backup with another file") << true << QByteArray() << false;
    QTest::newRow("a backup, the trace inside it") << true << QByteArray() << true;
}

void CliWholeTest::backupReplacesOnlyABackup()
{
    QFETCH(bool, backupFirst);
    QFETCH(QByteArray, manifest);
    QFETCH(bool, traceInside);
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    if (backupFirst)
        QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    else
        QVERIFY(QDir().mkdir(dir));
    if (!manifest.isEmpty())
        QVERIFY(writeBytes(dir + QStringLiteral("/vantro-backup.json"), manifest));
    // In the trace case the program itself creates the file through --trace, so the test does not
    // write it and it is absent from the listing taken before the run.
    const QString other =
        dir + (traceInside ? QStringLiteral("/trace.txt") : QStringLiteral("/notes.txt"));
    if (!traceInside)
        QVERIFY(writeBytes(other, "the shop's own notes\n"));
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList arguments{QStringLiteral("backup"), dir};
    if (traceInside)
        arguments << QStringLiteral("--trace") << other;
    const Run run = shop.cli(arguments);
    QCOMPARE(run.exitCode, 1);
    // If the folder had been replaced as a whole, the foreign file would have gone with it. The
    // trace must survive too, since it is the record of the very run that was refused.
    QVERIFY(QFileInfo::exists(other));
    if (!traceInside)
        QCOMPARE(readBytes(other), QByteArray("the shop's own notes\n"));
    QStringList after = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The trace is the one entry the run may add. In the other cases the name is not there and the
    // removal changes nothing.
    after.removeAll(QStringLiteral("trace.txt"));
    QCOMPARE(after, before);
    // Looks beside the backup folder for a hidden .bk* entry that a refused run has left behind.
    // QDir::Hidden is needed, because QDir otherwise leaves out names that begin with a dot.
    const QStringList hidden =
        QDir(shop.path(QString()))
            .entryList({QStringLiteral(".bk*")},
                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u' ')));
}

void CliWholeTest::backupTakesOnlyAPlaceItMayFill_data()
{
    QTest::addColumn<QString>("before"); // what stands at DIR: nothing, empty, backup, file, bad
    QTest::addColumn<int>("exitCode");
    QTest::newRow("nothing yet") << "nothing" << 0;
    QTest::newRow("an empty folder") << "empty" << 0;
    QTest::newRow("last night's backup") << "backup" << 0;
    QTest::newRow("a regular file") << "file" << 1;
    QTest::newRow("a folder whose manifest is a folder") << "manifest folder" << 1;
}

void CliWholeTest::backupTakesOnlyAPlaceItMayFill()
{
    QFETCH(QString, before);
    QFETCH(int, exitCode);
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    if (before == u"empty")
        QVERIFY(QDir().mkdir(dir));
    else if (before == u"backup")
        QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    else if (before == u"file")
        QVERIFY(writeBytes(dir, "not a folder\n"));
    else if (before == u"manifest folder")
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/vantro-backup.json")));
    const QByteArray oldManifest = readBytes(dir + QStringLiteral("/vantro-backup.json"));
    // Not the usual 022, so that neither 0755 nor a temporary folder's 0700 passes by chance.
    const mode_t mask = ::umask(027);
    // The child process inherits the umask. The old mask is put back before the first check,
    // because a failing QVERIFY2 returns from the function and would leave the changed mask to the
    // tests that follow.
    const Run run = shop.cli({QStringLiteral("backup"), dir});
    ::umask(mask);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    if (exitCode == 0) {
        QStringList files = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The full list is compared, so a temporary file left among the five fails as well as a
        // missing one.
        QCOMPARE(files, (QStringList{"Cash_artikli.CSV", "Cash_kasiri.CSV", "Cash_odeljenja.CSV",
                                     "vantro-backup.json", "vantro-records.bin"}));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(dir).constData(), &st), 0);
        // 07777 keeps the permission bits and drops the file type. An ordinary new folder under
        // this mask has 0777 without 027, which is 0750, and the backup folder must be no
        // different.
        QCOMPARE(st.st_mode & 07777, mode_t(0750));
        // The register has not changed between the two backups, so an unchanged manifest would
        // mean that the old folder was left in place.
        if (before == u"backup")
            QVERIFY(readBytes(dir + QStringLiteral("/vantro-backup.json")) != oldManifest);
        // A backup counts only if it can be used, so the folder just made must pass the restore's
        // own checks.
        QCOMPARE(shop.cli({QStringLiteral("restore"), dir}).exitCode, 0);
    } else {
        QVERIFY2(run.err.contains(QStringLiteral("is no backup")), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("no backup was made")), qPrintable(run.err));
        // What stood in the way must still be there after the refusal, with its content or its
        // kind unchanged.
        if (before == u"file")
            QCOMPARE(readBytes(dir), QByteArray("not a folder\n"));
        else
            QVERIFY(QFileInfo(dir + QStringLiteral("/vantro-backup.json")).isDir());
    }
    const QStringList hidden =
        QDir(shop.path(QString()))
            .entryList({QStringLiteral(".bk*")},
                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u' ')));
}

void CliWholeTest::restoreChecksTheManifest_data()
{
    QTest::addColumn<QByteArray>("from"); // replaced in the manifest (regular expression)
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("error"); // empty: the restore goes
    // The word upper is a marker for the test, not replacement text. Hexadecimal digits mean the
    // same in either case, so this manifest must be accepted.
    QTest::newRow("sha256 in capitals")
        << QByteArray("\"([0-9a-f]{64})\"") << QByteArray("upper") << QString();
    QTest::newRow("a file name in another case")
        << QByteArray("\"Cash_odeljenja.CSV\"") << QByteArray("\"cash_odeljenja.csv\"")
        << "Cash_odeljenja.CSV: not in the manifest";
    QTest::newRow("a file the manifest lacks")
        << QByteArray("\"Cash_kasiri.CSV\"") << QByteArray("\"Cash_kasiri.TXT\"")
        << "Cash_kasiri.CSV: not in the manifest";
    // The comma in the pattern ends the number, so 10 cannot match the beginning of a longer one
    // such as 100.
    QTest::newRow("one row more than the file")
        << QByteArray("\"rows\": 10,") << QByteArray("\"rows\": 11,")
        << "Cash_odeljenja.CSV: 10 rows, the manifest says 11";
    // \K drops everything matched before it from the match, so only the 64 digits are replaced
    // while the file name still selects the right entry. The file itself stays as it was; a wrong
    // sum in the manifest has the same effect as a changed file.
    QTest::newRow("a changed file")
        << QByteArray("\"Cash_odeljenja.CSV\",\\s*\"rows\": 10,\\s*\"sha256\": \"\\K[0-9a-f]{64}")
        << QByteArray(64, '0') << "Cash_odeljenja.CSV: its SHA-256 is not the manifest's";
    QTest::newRow("a changed record file")
        << QByteArray("\"vantro-records.bin\",\\s*\"rows\": \\d+,\\s*\"sha256\": \"\\K[0-9a-f]{64}")
        << QByteArray(64, '0') << "vantro-records.bin: its SHA-256 is not the manifest's";
    // Together with the closing bracket that the test appends, this gives valid JSON with an array
    // at the top. The refusal must therefore come from the kind of value, not from a parse error.
    QTest::newRow("an array, not an object")
        << QByteArray("^\\{") << QByteArray("[{")
        << "vantro-backup.json: not a manifest (not a JSON object)";
}

void CliWholeTest::restoreChecksTheManifest()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, error);
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    const QString manifestPath = dir + QStringLiteral("/vantro-backup.json");
    QString manifest = QString::fromUtf8(readBytes(manifestPath));
    // MultilineOption lets ^ match at the start of any line, not just at the start of the text.
    const QRegularExpression pattern(QString::fromUtf8(from), QRegularExpression::MultilineOption);
    // Guards the test itself: if the layout of the manifest changed, the pattern would replace
    // nothing and the restore would run on an intact manifest.
    QVERIFY2(manifest.contains(pattern), qPrintable(manifest));
    if (to == "upper") {
        // The match iterator holds its own copy of the text, so changing the manifest inside the
        // loop does not disturb it. Each sum is replaced by one of equal length.
        for (const QRegularExpressionMatch& m : pattern.globalMatch(manifest))
            manifest.replace(m.captured(1), m.captured(1).toUpper());
    } else {
        manifest.replace(pattern, QString::fromUtf8(to));
        if (to.startsWith('['))
            manifest += u']';
    }
    QVERIFY(writeBytes(manifestPath, manifest.toUtf8()));
    const Run run = shop.cli({QStringLiteral("restore"), dir});
    if (error.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.sentCount() > 0);
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("nothing was sent")), qPrintable(run.err));
    QCOMPARE(run.sentCount(), 0);
}

void CliWholeTest::restoreChecksEveryRowBeforeTheFirstFrame()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    // Department 4 with a tax the register has no letter for, the manifest made to match.
    const QString departments = dir + QStringLiteral("/Cash_odeljenja.CSV");
    // Splitting at the line feed leaves the carriage return at the end of each piece and an empty
    // piece after the last row, so joining gives back the same bytes apart from the changed field.
    // Index 3 is row 4.
    QList<QByteArray> lines = readBytes(departments).split('\n');
    QList<QByteArray> fields = lines[3].split(';');
    fields[4] = "\"Q\"";
    lines[3] = fields.join(';');
    const QByteArray changed = lines.join('\n');
    const QByteArray manifestPath = QFile::encodeName(dir + QStringLiteral("/vantro-backup.json"));
    QByteArray manifest = readBytes(QString::fromLocal8Bit(manifestPath));
    // The new sum replaces the old one so that the manifest check passes and the row check is what
    // refuses. This must come before the file is overwritten, because the old sum is taken from
    // the file on disk. The row count needs no change.
    manifest.replace(
        QCryptographicHash::hash(readBytes(departments), QCryptographicHash::Sha256).toHex(),
        QCryptographicHash::hash(changed, QCryptographicHash::Sha256).toHex());
    QVERIFY(writeBytes(departments, changed));
    QVERIFY(writeBytes(QString::fromLocal8Bit(manifestPath), manifest));
    const Run run = shop.cli({QStringLiteral("restore"), dir});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Cash_odeljenja.CSV: row 4")), qPrintable(run.err));
    // Articles are restored before departments, so zero frames shows that the later file was
    // checked before the first article was written.
    QCOMPARE(run.sentCount(), 0);
}

// The register falls silent in the departments' upload: the articles are written, the
// departments in part, the operators not at all.
void CliWholeTest::failedRestoreSaysWhatWasWritten()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    // A separate upload measures how many frames the articles of this backup need, so the test
    // does not depend on a fixed number.
    const Run articles =
        shop.cli({QStringLiteral("upload-articles"), dir + QStringLiteral("/Cash_artikli.CSV")});
    QCOMPARE(articles.exitCode, 0);
    // The register answers as many requests as the articles took and two more, then falls silent.
    // The restore thus gets past the articles and stops inside the ten departments.
    shop.restart({QStringLiteral("--silent-after"), QString::number(articles.sentCount() + 2)});
    QVERIFY(shop.ready());
    const Run run = shop.cli({QStringLiteral("restore"), dir});
    QCOMPARE(run.exitCode, 3);
    // That sentence belongs to the backup command. In a restore that has already written to the
    // register it would mislead.
    QVERIFY2(!run.err.contains(QStringLiteral("no backup was made")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("the restore stopped at upload-departments; done "
                                             "before it: upload-articles; not begun: "
                                             "write-operators")),
             qPrintable(run.err));
}

void CliWholeTest::restoreVerifyChecksEveryOperator_data()
{
    QTest::addColumn<int>("lost"); // the operator whose write the register takes but drops
    QTest::newRow("the first") << 1;
    QTest::newRow("the eighth") << 8;
}

// The register's operators are changed after the backup; a restore puts them back, but the
// register acknowledges one of its writes without storing it: the read-back must find it.
void CliWholeTest::restoreVerifyChecksEveryOperator()
{
    QFETCH(int, lost);
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    // All eight operators are given, since a file with fewer would be refused. Each differs from
    // the backup, so a dropped write leaves a visible difference whichever operator it hits.
    QByteArray changed;
    for (int number = 1; number <= 8; ++number)
        changed += QByteArray::number(number) + ";\"ZZ\";\"00000000\";0\r\n";
    const QString other = shop.path(QStringLiteral("other.csv"));
    QVERIFY(writeBytes(other, changed));
    QCOMPARE(shop.cli({QStringLiteral("write-operators"), other}).exitCode, 0);
    // This is the third run of the Shop, and the traces are numbered by run: trace2 belongs to the
    // change and trace3 to this restore. A run added before this point would shift the names used
    // below.
    QCOMPARE(shop.cli({QStringLiteral("restore"), dir, QStringLiteral("--verify")}).exitCode, 0);
    // The reply that acknowledged that operator's write in the good restore.
    int replies = 0;
    int writes = 0;
    int reply = 0;
    // Counts the replies seen so far and the operator writes. When the wanted write goes out, its
    // answer is the next reply: with 4 replies before it, reply becomes 5. The increment runs only
    // for lines that are operator writes, and it equals the wanted number just once.
    for (const QByteArray& line : readBytes(shop.path(QStringLiteral("trace3"))).split('\n')) {
        if (line.contains(" rx "))
            ++replies;
        else if (line.contains(" tx AA 55 01 4A ") && ++writes == lost)
            reply = replies + 1;
    }
    // If the trace showed no such writes, reply would stay 0 and the option below would point at
    // the wrong write. This check stops the test first.
    QCOMPARE(writes, 8);
    // A fresh register counts its replies from one: the change again, then the restore.
    const int changeReplies = int(readBytes(shop.path(QStringLiteral("trace2"))).count(" rx "));
    // The change is replayed before the restore, so its replies are added. If it drew 8 replies
    // and the wanted write was answered by the 5th of the restore, the number passed is 13.
    shop.restart({QStringLiteral("--forget-write"), QString::number(changeReplies + reply)});
    QVERIFY(shop.ready());
    // Must be the same command with the same file as before, or the reply number worked out above
    // no longer meets the chosen operator.
    QCOMPARE(shop.cli({QStringLiteral("write-operators"), other}).exitCode, 0);
    const Run run = shop.cli({QStringLiteral("restore"), dir, QStringLiteral("--verify")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("the operators read back differ")),
             qPrintable(run.err));
}

void CliWholeTest::baselineRestoreWritesTheOperatorsWhenOneDiffers_data()
{
    QTest::addColumn<int>("changed"); // the operator that differs in the register; 0: none
    QTest::addColumn<int>("writes");  // operator writes the restore sends
    QTest::newRow("none") << 0 << 0;
    // One differing operator, first or last, causes all eight to be written: operators go out as a
    // whole table, not singly. The last one shows that the comparison does not end early.
    QTest::newRow("the first") << 1 << 8;
    QTest::newRow("the eighth") << 8 << 8;
}

void CliWholeTest::baselineRestoreWritesTheOperatorsWhenOneDiffers()
{
    QFETCH(int, changed);
    QFETCH(int, writes);
    Shop shop;
    QVERIFY(shop.ready());
    const QString dir = shop.path(QStringLiteral("bk"));
    const QString held = shop.path(QStringLiteral("held"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), dir}).exitCode, 0);
    if (changed) {
        // Rows are in order from 1, so operator 8 is at index 7. Only the name is changed, which
        // keeps the other fields equal to the backup.
        QList<QByteArray> lines = readBytes(dir + QStringLiteral("/Cash_kasiri.CSV")).split('\n');
        QList<QByteArray> fields = lines[changed - 1].split(';');
        fields[1] = "\"ZZ\"";
        lines[changed - 1] = fields.join(';');
        const QString other = shop.path(QStringLiteral("other.csv"));
        QVERIFY(writeBytes(other, lines.join('\n')));
        QCOMPARE(shop.cli({QStringLiteral("write-operators"), other}).exitCode, 0);
    }
    // The baseline records what the register holds now, so it must be taken after the change.
    // Taken earlier it would equal the backup, and the restore would see no difference.
    QCOMPARE(shop.cli({QStringLiteral("backup"), held}).exitCode, 0);
    const QString trace = shop.path(QStringLiteral("restore.trace"));
    const Run run = shop.cli({QStringLiteral("restore"), dir, QStringLiteral("--baseline"), held,
                              QStringLiteral("--trace"), trace, QStringLiteral("--verify")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Counts the operator write frames in the trace, because the total number of frames would also
    // include the reads for --verify.
    QCOMPARE(int(readBytes(trace).count(" tx AA 55 01 4A ")), writes);
}

// Operators whose reserved bytes the register keeps as its own: a write sends zeros there.
void CliWholeTest::restoreVerifyComparesWhatAWriteCarries()
{
    // The state file has to exist before the Shop is built, since its path is an option of the
    // first simulator. It therefore needs a folder of its own.
    QTemporaryDir dir;
    QByteArray op(20, '\0');
    op[1] = 1;
    op.replace(2, 3, QByteArray("ANA"));
    // The last byte of the record is a reserved one. After the restore the register still holds 7
    // there while the write carried 0, so a check of the whole record would report a difference
    // that no write can remove.
    op[19] = 7;
    const QString state = dir.filePath(QStringLiteral("memory"));
    QVERIFY(writeBytes(state, "vantro-sim memory 1\noperator 1 " + op.toHex() + "\nend 1\n"));
    Shop shop({QStringLiteral("--state"), state});
    QVERIFY(shop.ready());
    const QString backup = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), backup}).exitCode, 0);
    const Run run = shop.cli({QStringLiteral("restore"), backup, QStringLiteral("--verify")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
}

// A code with F nibbles and a name with a byte after its terminator, which no table file holds.
void CliWholeTest::restoreWritesTheRecordsAsTheRegisterSentThem()
{
    QTemporaryDir dir;
    QByteArray op(20, '\0');
    op[1] = 1;
    // The length is given explicitly because the text contains a zero byte; without it QByteArray
    // would stop after ANA and the byte behind the terminator would be lost.
    op.replace(2, 5, QByteArray("ANA\0X", 5));
    op.replace(14, 4, QByteArray::fromHex("1234FFFF"));
    const QString state = dir.filePath(QStringLiteral("memory"));
    QVERIFY(writeBytes(state, "vantro-sim memory 1\noperator 1 " + op.toHex() + "\nend 1\n"));
    Shop shop({QStringLiteral("--state"), state});
    QVERIFY(shop.ready());
    const QString backup = shop.path(QStringLiteral("bk"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), backup}).exitCode, 0);
    // The table files cannot express these bytes, so the restore depends on this file for them.
    QVERIFY(QFileInfo::exists(backup + QStringLiteral("/vantro-records.bin")));
    shop.restart({}); // the demonstration shop's operators
    QVERIFY(shop.ready());
    const Run restored = shop.cli({QStringLiteral("restore"), backup, QStringLiteral("--verify")});
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    const QString trace = shop.path(QStringLiteral("read-trace"));
    // The restored record is checked by a separate read with a trace, because a table file written
    // by read-operators would not show the bytes in question.
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    const ProgramRun read =
        runProgram(cli, QStringLiteral(VANTRO_CLI),
                   {QStringLiteral("--port"), shop.path(QStringLiteral("register")),
                    QStringLiteral("--config"), shop.path(QStringLiteral("fkase.ini")),
                    QStringLiteral("--trace"), trace, QStringLiteral("read-operators"),
                    shop.path(QStringLiteral("o.csv"))},
                   kBoundMs);
    QCOMPARE(read.exitCode, 0);
    // The record is written as the trace shows bytes, in capitals with spaces between. 18 bytes
    // take 18 * 3 - 1 = 53 characters, as the last has no space after it. The final two bytes of
    // the record are left out of the comparison.
    const QByteArray record = op.toHex(' ').toUpper();
    QVERIFY2(readBytes(trace).contains(" rx AA 55 01 1A 14 " + record.left(18 * 3 - 1)),
             readBytes(trace).constData());
}

void CliWholeTest::turnoverThatIsNoAmountIsADataError_data()
{
    QTest::addColumn<QByteArray>("turnover");
    QTest::addColumn<bool>("pictureOverInput");
    QTest::addColumn<int>("exitCode");
    // These include values that a number parser may well accept: infinity, an amount far too large
    // and a negative one. Being a number is not enough for a turnover.
    for (const char* bad : {"NaN", "inf", "1e29", "-5"})
        QTest::newRow(bad) << QByteArray(bad) << false << 1;
    // The turnover 12,5 is valid here, so the refusal can come only from the output path being the
    // input file. That is wrong usage, hence 2 and not 1.
    QTest::newRow("picture over the article file") << QByteArray("12,5") << true << 2;
    QTest::newRow("report over the article file") << QByteArray("12,5") << true << -2;
}

void CliWholeTest::turnoverThatIsNoAmountIsADataError()
{
    QFETCH(QByteArray, turnover);
    QFETCH(bool, pictureOverInput);
    QFETCH(int, exitCode);
    // No check that the register is ready: both commands here are given only files.
    Shop shop;
    const QString in = shop.path(QStringLiteral("a.csv"));
    // The turnover is the ninth field. Row 2 is valid, so the message has to name row 1 as the
    // faulty one.
    const QByteArray file = "1;\"A\";\"\";1;1;\"\xC0\";1;0;" + turnover +
                            ";0;0;0;0;0;;\r\n2;\"B\";\"\";1;1;\"\xC0\";1;0;3;0;0;0;0;0;;\r\n";
    QVERIFY(writeBytes(in, file));
    const QString out = pictureOverInput ? in : shop.path(QStringLiteral("t.png"));
    // -2: print-articles --pdf over its input, a usage error as well.
    const Run run =
        exitCode == -2
            ? shop.cli({QStringLiteral("print-articles"), in, QStringLiteral("--pdf"), out})
            : shop.cli({QStringLiteral("turnover-report"), in, QStringLiteral("--png"), out});
    QCOMPARE(run.exitCode, std::abs(exitCode));
    if (exitCode == 1)
        QVERIFY2(run.err.contains(QStringLiteral("row 1: the turnover is no amount")),
                 qPrintable(run.err));
    // Checked in every case: whatever the reason for the refusal, the article file must not have
    // been opened for writing, for that alone could empty it.
    QCOMPARE(readBytes(in), file);
}

void CliWholeTest::rangeGivenTwiceIsAUsageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The two ranges differ, so quietly taking the first or the last would read rows the user did
    // not expect.
    QTest::newRow("--rows twice") << QStringList{QStringLiteral("--rows"), QStringLiteral("1-5"),
                                                 QStringLiteral("--rows"), QStringLiteral("7-9")};
    // The two options both set the range, so together they are as ambiguous as one given twice.
    QTest::newRow("--rows and --last")
        << QStringList{QStringLiteral("--rows"), QStringLiteral("1-5"), QStringLiteral("--last"),
                       QStringLiteral("9")};
}

void CliWholeTest::rangeGivenTwiceIsAUsageError()
{
    QFETCH(QStringList, arguments);
    Shop shop;
    QVERIFY(shop.ready());
    const Run run =
        shop.cli(QStringList{QStringLiteral("read-articles"), shop.path(QStringLiteral("a.csv"))} +
                 arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.sentCount(), 0);
}

void CliWholeTest::stopDuringTheCheckSaysTheUploadWasComplete()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString file = shop.path(QStringLiteral("a.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), file}).exitCode, 0);
    const QString trace = shop.path(QStringLiteral("verify-trace"));
    // The process is started directly because the test has to signal it while it runs, and
    // shop.cli() returns only with a finished run. The locale must match the one in which the file
    // was read, or its decimal commas would not fit.
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.start(QStringLiteral(VANTRO_CLI),
              {QStringLiteral("--port"), shop.path(QStringLiteral("register")),
               QStringLiteral("--config"), shop.path(QStringLiteral("fkase.ini")),
               QStringLiteral("--trace"), trace, QStringLiteral("upload-articles"), file,
               QStringLiteral("--verify")});
    // The check has begun: a record request after the writes.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).contains(" tx AA 55 01 16 02 00 0A"), kBoundMs);
    ::kill(pid_t(cli.processId()), SIGTERM);
    QVERIFY(cli.waitForFinished(kBoundMs));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // The program must catch SIGTERM and end by itself with code 5. Killed by the signal, it would
    // have no chance to print the message checked next.
    QCOMPARE(cli.exitCode(), 5);
    QVERIFY2(err.contains(QStringLiteral("the upload was complete")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("no file was written")), qPrintable(err));
}

void CliWholeTest::stopWhileListeningForALateAcknowledgementSaysAllWasSent()
{
    Shop shop;
    QVERIFY(shop.ready());
    const QString trace = shop.path(QStringLiteral("write-trace"));
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    // The long time-out keeps the program listening after the acknowledgement. With the usual
    // short one it could finish normally before the signal arrived, and the exit code would not be
    // 5.
    cli.start(QStringLiteral(VANTRO_CLI),
              {QStringLiteral("--port"), shop.path(QStringLiteral("register")),
               QStringLiteral("--config"), shop.path(QStringLiteral("fkase.ini")),
               QStringLiteral("--timeout-ms"), QStringLiteral("20000"), QStringLiteral("--trace"),
               trace, QStringLiteral("write-department"), QStringLiteral("--number"),
               QStringLiteral("3"), QStringLiteral("--name"), QStringLiteral("X")});
    // Waits until the acknowledgement of the write is in the trace. A signal sent earlier would
    // meet a write still unanswered, and the message about all rows being acknowledged would not
    // be true.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).contains(" rx AA 55 01 47"), kBoundMs);
    ::kill(pid_t(cli.processId()), SIGTERM);
    QVERIFY(cli.waitForFinished(kBoundMs));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), 5);
    QVERIFY2(err.contains(QStringLiteral("every row was sent and acknowledged")), qPrintable(err));
}

// The test program runs on QCoreApplication and needs no display. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CliWholeTest)
#include "tst_cliwhole.moc"
