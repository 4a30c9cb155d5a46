// vantro-cli and the files and inputs that fight back: special files as configuration and as
// targets, writes cut by a file size limit, control characters and non-digits on the command
// line and from the register, a locale whose decimal separator Windows-1251 lacks, and a file
// name that is not UTF-8. The built program against the built simulator.

#include "articles/articletable.h"
#include "fields/charset.h"
#include "files/tablefiles.h"
#include "support/filetools.h"
#include "support/programs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Handed to each wait on a started vantro-cli, so a program that hangs shows up as a failed check
// after 30 seconds and does not stall the whole suite.
constexpr int kBoundMs = 30000;

using CliResult = ProgramRun;

// What identifies a directory entry without opening it: inode, type with permission bits, and
// device number. A file put in place by a rename gets another inode, so equality also catches a
// replacement of the same kind. Size and content are not part of it.
struct Node
{
    ino_t inode = 0;
    mode_t mode = 0;
    dev_t rdev = 0;
    bool operator==(const Node&) const = default;
};

// Uses lstat(), so a symbolic link would be described as itself and not as what it points to. A
// failed lookup yields the all-zero Node, which differs from that of an existing entry: a target
// that was removed therefore compares unequal to the one noted before.
Node nodeAt(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mode, info.st_rdev};
}

// A register memory file with one article and one operator whose names carry control bytes.
QByteArray memoryWithControlBytes()
{
    QByteArray article(41, '\0');
    // The record repeats the number 5 that its text line gives; the remaining bytes stay zero
    // except for the name.
    article[1] = 5;
    article[11] = 0; // tax А
    const QByteArray name("a\r\nb\x01\x7F", 6);
    // Replaces as many bytes as it inserts, so the record keeps its 41 bytes and what follows the
    // name does not shift.
    article.replace(17, name.size(), name);
    QByteArray op(20, '\0');
    op[1] = 1;
    // Three bytes over three again, in a record of 20. The tab in the middle is what the operator
    // file should show as "c?d".
    op.replace(2, 3, QByteArray("c\td"));
    return "vantro-sim memory 1\narticle 5 " + article.toHex() + "\noperator 1 " + op.toHex() +
           "\nend 2\n";
}

} // namespace

// Qt Test calls init() before each test function and again before each data row, so no row sees
// files left by another. The tests share nothing but the directory behind m_dir, which serves as
// working directory of the program and holds its inputs and outputs.
class CliFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void configThatIsNoPlainFileExitsOneAtOnce_data();
    void configThatIsNoPlainFileExitsOneAtOnce();
    void saveOntoNodeExitsOneAndLeavesIt_data();
    void saveOntoNodeExitsOneAndLeavesIt();
    void pdfCutByFileSizeLimitKeepsOldPdf();
    void traceThatFailsIsReportedOnceAndExitsOne_data();
    void traceThatFailsIsReportedOnceAndExitsOne();
    void controlCharactersAndNonDigitsAreDataErrors_data();
    void controlCharactersAndNonDigitsAreDataErrors();
    void controlBytesFromRegisterBecomeQuestionMarks();
    void arabicLocaleWritesFilesThatLoadBack();
    void fileNameKeepsItsBytes();
    void dashIsStandardOutputForAReadAndInputForAnUpload_data();
    void dashIsStandardOutputForAReadAndInputForAnUpload();

private:
    CliResult runCli(const QStringList& arguments,
                     const QProcessEnvironment& env = serbianNumbers(),
                     rlim_t fileSizeLimit = RLIM_INFINITY);
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Held by pointer so that init() can put a new directory in its place; the assignment destroys
    // the former QTemporaryDir, which removes its files with it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Needed by the runs that give no --config: runCli() starts the program in this directory, and
    // this is the one configuration file there.
    QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "1\r\n"));
}

CliResult CliFilesTest::runCli(const QStringList& arguments, const QProcessEnvironment& env,
                               rlim_t fileSizeLimit)
{
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(m_dir->path());
    // SIGXFSZ is left at its default: the program itself must turn the limit into an error.
    if (fileSizeLimit != RLIM_INFINITY) {
        // The modifier runs in the child between fork and exec, so the limit binds vantro-cli and
        // not this test or the simulator. Soft and hard limit are set alike, which keeps an
        // unprivileged program from raising its own. Only async-signal-safe calls belong in here.
        cli.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    return runProgram(cli, QStringLiteral(VANTRO_CLI), arguments, kBoundMs);
}

void CliFilesTest::configThatIsNoPlainFileExitsOneAtOnce_data()
{
    // Either a word for a node the test makes in its own directory, or an absolute path that is
    // used as it stands.
    QTest::addColumn<QString>("kind");
    // The pipe once hung the program in open(); /dev/zero grew its memory without limit.
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("/dev/zero") << "/dev/zero";
    // The same device under an ordinary file name: a check that compared path names would let it
    // through, one that looks at the file type does not.
    QTest::newRow("device node like /dev/zero") << "node";
}

void CliFilesTest::configThatIsNoPlainFileExitsOneAtOnce()
{
    QFETCH(QString, kind);
    QString config = path(QStringLiteral("special.ini"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(config));
    else if (kind == QLatin1String("node"))
        QVERIFY(makeDeviceNode(config, 1, 5));
    else
        config = kind;
    // The port does not exist either. A configuration wrongly accepted would thus still end in an
    // error, but in one about the port; the message checked below tells the two apart.
    const CliResult result =
        runCli({QStringLiteral("--config"), config, QStringLiteral("--port"),
                path(QStringLiteral("no-port")), QStringLiteral("delete-barcodes")});
    // Checked before the exit code, because opening a pipe for reading blocks while nobody has it
    // open for writing, and a run cut off at the time bound has no exit code worth comparing.
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(config + QStringLiteral(": I/O error: not a regular file")),
             qPrintable(result.err));
}

void CliFilesTest::saveOntoNodeExitsOneAndLeavesIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("device node like /dev/null") << "node";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("file with a second hard link") << "hard link";
}

// Puts one of three entries where the read wants to write, notes its identity, runs a read that
// otherwise succeeds against the demonstration register, and expects a refusal with the entry
// unchanged. The register has to answer, or the exit code 1 could come from the port instead of
// the target.
void CliFilesTest::saveOntoNodeExitsOneAndLeavesIt()
{
    QFETCH(QString, kind);
    const QString target = path(QStringLiteral("Cash_kasiri.CSV"));
    const QString other = path(QStringLiteral("other.CSV"));
    if (kind == QLatin1String("node")) {
        QVERIFY(makeDeviceNode(target, 1, 3));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(target));
    } else {
        QVERIFY(writeBytes(target, "old\r\n"));
        QVERIFY(QFile::link(target, path(QStringLiteral("symbolic"))));
        // The system call is used because QFile::link() makes a symbolic link on Unix, and the
        // case needs a second name for the same inode.
        QCOMPARE(
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
    }
    // Taken after the target is made and before the program runs. A save by temporary file and
    // rename would swap the inode, cutting the second hard link off or turning a device into a
    // plain file.
    const Node before = nodeAt(target);
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
    QVERIFY(!port.isEmpty());
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("read-operators"), target});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("left as it is")), qPrintable(result.err));
    // The text says that the data were written successfully; beside the refusal it would
    // contradict the exit code.
    QVERIFY2(!result.err.contains(QStringLiteral("Подаци су успешно уписани!")),
             qPrintable(result.err));
    QVERIFY(nodeAt(target) == before);
    // An overwrite in place keeps inode and mode, so the Node comparison cannot see it. Reading
    // through the second name shows that the shared content is still the old one.
    if (kind == QLatin1String("hard link"))
        QCOMPARE(readBytes(other), QByteArray("old\r\n"));
}

void CliFilesTest::pdfCutByFileSizeLimitKeepsOldPdf()
{
    const QString source = path(QStringLiteral("in.csv"));
    // Encoded before writing because the row goes to disk in the one-byte charset: the tax letter
    // takes one byte there and two in UTF-8. Fields are split at semicolons, which leaves the
    // comma in 89,99 free to be the decimal separator.
    QVERIFY(writeBytes(source, vantro::toWin1251(QStringLiteral(
                                   "3;\"MLEKO\";\"860012345678\";1;89,99;\"Ђ\";1;0;;;;;;;;\r\n"))));
    const QString pdf = path(QStringLiteral("report.pdf"));
    QVERIFY(writeBytes(pdf, "the old report"));
    // Listed with hidden entries once both input files exist, so that a temporary file left by the
    // failed run makes the later list differ. entryList() sorts by name, which lets the two lists
    // be compared directly.
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList arguments{QStringLiteral("print-articles"), source, QStringLiteral("--pdf"),
                                pdf};
    // 1024 bytes is less than the report needs. The limit concerns writing alone, so the source
    // file is still read in full and the failure falls on the PDF; error 27 is EFBIG on Linux.
    const CliResult cut = runCli(arguments, serbianNumbers(), 1024);
    QCOMPARE(cut.exitCode, 1);
    QVERIFY2(cut.err.contains(pdf + QStringLiteral(": I/O error 27: File too large")),
             qPrintable(cut.err));
    QCOMPARE(readBytes(pdf), QByteArray("the old report"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entries);

    // The same arguments without the limit: the source is printable and the old report may be
    // replaced, so the failure above came from the limit and nothing else.
    const CliResult whole = runCli(arguments);
    QCOMPARE(whole.exitCode, 0);
    QVERIFY(readBytes(pdf).startsWith("%PDF"));
}

void CliFilesTest::traceThatFailsIsReportedOnceAndExitsOne_data()
{
    QTest::addColumn<QString>("trace");
    QTest::addColumn<qulonglong>("fileSizeLimit");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("sends");
    // The folder "none" is never made, so opening fails with ENOENT before the read starts. The
    // limit travels as qulonglong because the column needs a type Qt Test knows; cast back, it
    // equals RLIM_INFINITY again and runCli() sets no limit.
    QTest::newRow("cannot be opened") << "none/trace.txt" << qulonglong(RLIM_INFINITY)
                                      << "I/O error 2: No such file or directory" << false;
    // This device opens normally and refuses each write with ENOSPC, so the failure comes only
    // once trace lines are written.
    QTest::newRow("/dev/full") << "/dev/full" << qulonglong(RLIM_INFINITY) << "Disk full" << true;
    // Room for the serial port's lock file and the operator file, not for sixteen trace lines.
    QTest::newRow("cut by a file size limit")
        << "trace.txt" << qulonglong(600) << "I/O error 27: File too large" << true;
}

void CliFilesTest::traceThatFailsIsReportedOnceAndExitsOne()
{
    QFETCH(QString, trace);
    QFETCH(qulonglong, fileSizeLimit);
    QFETCH(QString, reason);
    QFETCH(bool, sends);
    if (!trace.startsWith(u'/'))
        trace = path(trace);
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
    QVERIFY(!port.isEmpty());
    const QString out = path(QStringLiteral("Cash_kasiri.CSV"));
    const CliResult result = runCli({QStringLiteral("--port"), port, QStringLiteral("--trace"),
                                     trace, QStringLiteral("read-operators"), out},
                                    serbianNumbers(), rlim_t(fileSizeLimit));
    QCOMPARE(result.exitCode, 1);
    // Many trace lines are due after the one that fails; the count of exactly one shows that the
    // error is not repeated for them.
    QCOMPARE(result.err.count(trace + QStringLiteral(": ") + reason), 1);
    // The read goes on to its end when only the trace fails, and its file is whole.
    QCOMPARE(readBytes(out).count("\r\n"), sends ? 8 : 0);
}

void CliFilesTest::controlCharactersAndNonDigitsAreDataErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Empty for the rows whose bad value stands on the command line; those use their arguments
    // unchanged.
    QTest::addColumn<QByteArray>("file"); // the FILE of the arguments
    const QString write = QStringLiteral("write-article");
    const QStringList article{write, QStringLiteral("--number"), QStringLiteral("3")};
    QTest::newRow("article name with CR LF")
        << article + QStringList{QStringLiteral("--name"), QStringLiteral("a\r\nb")}
        << QByteArray();
    QTest::newRow("article name with DEL")
        << article + QStringList{QStringLiteral("--name"), QStringLiteral("a\u007Fb")}
        << QByteArray();
    // The characters from colon to question mark follow directly after 9 in ASCII, and the at sign
    // comes just before A. A digit test with a loose upper bound would take them, and letters test
    // it further up.
    QTest::newRow("barcode with letters and signs")
        << article + QStringList{QStringLiteral("--name"), QStringLiteral("MLEKO"),
                                 QStringLiteral("--barcode"), QStringLiteral("86ABC:;<=>?@")}
        << QByteArray();
    QTest::newRow("barcode with a tab")
        << article + QStringList{QStringLiteral("--name"), QStringLiteral("MLEKO"),
                                 QStringLiteral("--barcode"), QStringLiteral("86\t01")}
        << QByteArray();
    QTest::newRow("department name with a tab")
        << QStringList{QStringLiteral("write-department"), QStringLiteral("--number"),
                       QStringLiteral("2"), QStringLiteral("--name"), QStringLiteral("a\tb")}
        << QByteArray();
    // One row of the table: the others are asked to go out empty, so the row's error is the one.
    const QStringList upload{QStringLiteral("upload-articles"), QStringLiteral("FILE"),
                             QStringLiteral("--blank-missing")};
    QTest::newRow("barcode with letters in an article file")
        << upload << QByteArray("1;\"MLEKO\";\"86ABC\";1;89,99;\"\xC0\";1;0;;;;;;;;\r\n");
    // Once sent as 01234567: the letter O packed as the digit 0.
    QTest::newRow("operator code with the letter O in an operator file")
        << QStringList{QStringLiteral("write-operators"), QStringLiteral("FILE"),
                       QStringLiteral("--blank-missing")}
        << QByteArray("1;\"Ana\";\"1234567O\";\r\n");
}

void CliFilesTest::controlCharactersAndNonDigitsAreDataErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    // The placeholder is swapped for the real path here, since the data function runs before
    // init() has made the directory. Replacement works inside strings, so no other argument of
    // these rows may contain FILE in capitals.
    if (!file.isEmpty()) {
        QVERIFY(writeBytes(path(QStringLiteral("in.csv")), file));
        arguments.replaceInStrings(QStringLiteral("FILE"), path(QStringLiteral("in.csv")));
    }
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    const QString trace = path(QStringLiteral("trace.txt"));
    const CliResult result = runCli(
        QStringList{QStringLiteral("--port"), port, QStringLiteral("--trace"), trace} + arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Грешка у подацима. Унос отказан!")),
             qPrintable(result.err));
    // The spaces on both sides match the direction word of a trace line, which stands between the
    // time and the bytes. None at all means that the data were refused before a single frame went
    // out, not halfway through.
    QCOMPARE(readBytes(trace).count(" tx "), 0);
}

void CliFilesTest::controlBytesFromRegisterBecomeQuestionMarks()
{
    const QString state = path(QStringLiteral("memory"));
    QVERIFY(writeBytes(state, memoryWithControlBytes()));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--state"), state});
    QVERIFY(!port.isEmpty());

    const QString articles = path(QStringLiteral("Cash_artikli.CSV"));
    QCOMPARE(runCli({QStringLiteral("--port"), port, QStringLiteral("read-articles"), articles})
                 .exitCode,
             0);
    const QByteArray file = readBytes(articles);
    // One line end for each of 2100 articles. Had the CR LF in the name of article 5 come through,
    // the first count would be 2101; a line feed alone would raise the second count and not the
    // first.
    QCOMPARE(file.count("\r\n"), 2100);
    QCOMPARE(file.count('\n'), 2100);
    // The leading line end ties the match to the start of a row, so the text cannot be found in
    // the middle of another one.
    QVERIFY2(file.contains("\r\n5;\"a??b??\";"), file.mid(0, 400).constData());
    vantro::ArticleTable table;
    QVERIFY(vantro::loadArticleFile(table, articles, u';'));
    QCOMPARE(table.cell(vantro::ArticleColumn::Name, 5), QStringLiteral("a??b??"));
    // The row after the odd name still carries its own number, so the name did not shift the rows
    // that follow when the file was loaded.
    QCOMPARE(table.cell(vantro::ArticleColumn::Number, 6), QStringLiteral("6"));

    const QString operators = path(QStringLiteral("Cash_kasiri.CSV"));
    QCOMPARE(runCli({QStringLiteral("--port"), port, QStringLiteral("read-operators"), operators})
                 .exitCode,
             0);
    QVERIFY(readBytes(operators).startsWith("1;\"c?d\";"));
    QCOMPARE(readBytes(operators).count("\r\n"), 8);
}

void CliFilesTest::arabicLocaleWritesFilesThatLoadBack()
{
    QProcessEnvironment arabic = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks the single categories, so one inherited from the machine would hide the
    // LC_NUMERIC set below. LANG ranks lowest and fills in the rest.
    arabic.remove(QStringLiteral("LC_ALL"));
    arabic.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    arabic.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("ar_EG.UTF-8"));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
    QVERIFY(!port.isEmpty());
    const QString file = path(QStringLiteral("Cash_artikli.CSV"));
    QCOMPARE(runCli({QStringLiteral("--port"), port, QStringLiteral("read-articles"), file}, arabic)
                 .exitCode,
             0);
    // Article 3 costs 189,99: once written "189?99", which no upload read back. Its name holds
    // the field separator now, and is quoted.
    const QStringList lines = vantro::fromWin1251(readBytes(file)).split(QStringLiteral("\r\n"));
    // Index 2 is the row of article 3, as the file has no heading line. The price has a dot and
    // the fields a comma between them, so the comma inside 1,5Л needs the quotes. value() gives an
    // empty string for a short file, which fails the check without an out-of-range access.
    QVERIFY2(lines.value(2).startsWith(
                 QStringLiteral("3,\"ЈОГУРТ 1,5Л\",\"860000100003\",2,189.99,\"Д\",36,")),
             qPrintable(lines.value(2)));
    // The file is its own baseline, so both readings of it must succeed under the same locale, and
    // --dry-run leaves the register alone. An unreadable price would end the run with an error.
    const CliResult upload =
        runCli({QStringLiteral("--port"), port, QStringLiteral("upload-articles"), file,
                QStringLiteral("--baseline"), file, QStringLiteral("--dry-run")},
               arabic);
    QCOMPARE(upload.exitCode, 0);
}

void CliFilesTest::fileNameKeepsItsBytes()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
    QVERIFY(!port.isEmpty());
    // QProcess passes arguments through QString; a shell puts the byte 0xFF in.
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(m_dir->path());
    // In the script $0 is the program and $1 the port, which spares quoting either. exec replaces
    // the shell, so the exit code and standard error are those of vantro-cli. printf turns the
    // octal 377 into the byte 0xFF.
    cli.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" --port \"$1\" read-operators \"$(printf 'bad\\377.csv')\""),
         QStringLiteral(VANTRO_CLI), port});
    QVERIFY(cli.waitForFinished(kBoundMs));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    const QByteArray dir = QFile::encodeName(m_dir->path());
    struct stat info;
    QCOMPARE(::stat((dir + "/bad\xFF.csv").constData(), &info), 0);
    // EF BF BD is U+FFFD in UTF-8, the replacement character that a trip through QString puts in
    // place of an invalid byte. A file of that name would mean the name had been decoded and
    // encoded again.
    QCOMPARE(::stat((dir + "/bad\xEF\xBF\xBD.csv").constData(), &info), -1);
    QByteArray bytes;
    {
        // Opened with the system call because QFile takes a QString, which cannot carry the byte
        // 0xFF. The loop ends at end of file and on an error alike; the line count afterwards
        // notices a file cut short.
        const int fd = ::open((dir + "/bad\xFF.csv").constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        char chunk[4096];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, n);
        ::close(fd);
    }
    QCOMPARE(bytes.count("\r\n"), 8);
}

void CliFilesTest::dashIsStandardOutputForAReadAndInputForAnUpload_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("upload");
    QTest::addColumn<int>("written"); // the leading fields a write carries
    QTest::newRow("departments") << "read-departments"
                                 << "upload-departments" << 5;
    QTest::newRow("operators") << "read-operators"
                               << "write-operators" << 3;
}

void CliFilesTest::dashIsStandardOutputForAReadAndInputForAnUpload()
{
    QFETCH(QString, read);
    QFETCH(QString, upload);
    QFETCH(int, written);
    // Two registers run at once, each from a folder of its own, so their files do not collide. The
    // first holds the demonstration tables, the second starts without them and receives what the
    // first gave.
    SimulatorProgram shop;
    SimulatorProgram blank;
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("shop")) &&
            QDir(m_dir->path()).mkpath(QStringLiteral("blank")));
    const QString shopPort = shop.start(path(QStringLiteral("shop")), {QStringLiteral("--demo")});
    const QString blankPort = blank.start(path(QStringLiteral("blank")));
    QVERIFY(!shopPort.isEmpty() && !blankPort.isEmpty());

    // Standard output holds the table alone, byte for byte the file a read writes.
    const CliResult toFile =
        runCli({QStringLiteral("--port"), shopPort, read, path(QStringLiteral("table.csv"))});
    QCOMPARE(toFile.exitCode, 0);
    const QByteArray table = readBytes(path(QStringLiteral("table.csv")));
    // Without this, two empty outputs would pass the comparison below.
    QVERIFY(!table.isEmpty());
    // Started by hand and not through runCli(), because the test needs the raw bytes of standard
    // output, separate from the messages.
    QProcess reader;
    reader.setProcessEnvironment(serbianNumbers());
    reader.setWorkingDirectory(m_dir->path());
    reader.start(QStringLiteral(VANTRO_CLI),
                 {QStringLiteral("--port"), shopPort, read, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(kBoundMs));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(reader.readAllStandardOutput(), table);
    // The messages stay on standard error.
    QVERIFY(!reader.readAllStandardError().isEmpty());
    QVERIFY(!QFile::exists(path(QStringLiteral("-"))));

    // The same table from standard input into the blank register.
    QProcess uploader;
    uploader.setProcessEnvironment(serbianNumbers());
    uploader.setWorkingDirectory(m_dir->path());
    uploader.start(QStringLiteral(VANTRO_CLI),
                   {QStringLiteral("--port"), blankPort, upload, QStringLiteral("-")});
    QVERIFY(uploader.waitForStarted(kBoundMs));
    uploader.write(table);
    // Closing the channel sends the end of input. The program has no other sign that the table is
    // complete and would wait for more until the bound runs out.
    uploader.closeWriteChannel();
    QVERIFY(uploader.waitForFinished(kBoundMs));
    QVERIFY2(uploader.exitCode() == 0, uploader.readAllStandardError().constData());
    QCOMPARE(uploader.readAllStandardOutput(), QByteArray());
    const CliResult back =
        runCli({QStringLiteral("--port"), blankPort, read, path(QStringLiteral("back.csv"))});
    QCOMPARE(back.exitCode, 0);
    // What the register keeps of its own (turnover, reserved bytes) stays: the fields a write
    // carries came through.
    const QList<QByteArray> sent = table.split('\n');
    const QList<QByteArray> got = readBytes(path(QStringLiteral("back.csv"))).split('\n');
    QCOMPARE(got.size(), sent.size());
    // Compares 5 leading fields for departments and 3 for operators. The split ignores quotes,
    // which does no harm as both sides are cut in the same way.
    for (qsizetype i = 0; i < sent.size(); ++i)
        QCOMPARE(got.at(i).split(';').mid(0, written), sent.at(i).split(';').mid(0, written));
}

QTEST_GUILESS_MAIN(CliFilesTest)
#include "tst_clifiles.moc"
