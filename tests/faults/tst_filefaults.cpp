// The table files under hostile input and failing disks, beyond the everyday cases: a file that
// cannot be opened leaves any table as it was, odd bytes and huge files load without a crash and
// with the message the line deserves, and a save that fails part-way leaves the old file whole.

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "fields/charset.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

#include "support/filetools.h"
#include "support/outcome.h"
#include "support/tablekinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vantro;

namespace {

// One cell the load must leave with this text.
struct Cell
{
    // Column 0 is the row's own number and rows count from 1, so {0, 1, "1"} expects row 1 to
    // carry its number and {1, 1, "a"} expects its name.
    int column;
    int row;
    QString text;
};

} // namespace

// Lets QTest carry the expected cells in a data column. The macro specialises a template of the
// global namespace, so it has to stay outside the unnamed one.
Q_DECLARE_METATYPE(QList<Cell>)

class FileFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void unopenableFileLeavesTableAsItWas_data();
    void unopenableFileLeavesTableAsItWas();
    void hostileContentLoadsAsFarAsItGoes_data();
    void hostileContentLoadsAsFarAsItGoes();
    void hundredThousandLinesLastLineWins_data();
    void hundredThousandLinesLastLineWins();
    void megabyteCellsSurviveSaveAndLoad();
    void writeFailingPartWayKeepsOldFile_data();
    void writeFailingPartWayKeepsOldFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // One folder serves the whole run and is removed with the test object. A test that changes its
    // permissions has to put them back, or later tests could not write here.
    QTemporaryDir m_dir;
};

void FileFaultsTest::unopenableFileLeavesTableAsItWas_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("denied"); // opened by a user who may not enter the folder
    QTest::addColumn<QString>("error");
    // The article file's missing and directory cases, and the operator file's denied one, are
    // the everyday file tests' own.
    QTest::newRow("departments, missing") << Kind::Departments << QStringLiteral("missing.CSV")
                                          << false << QStringLiteral("File not found");
    QTest::newRow("departments, a directory") << Kind::Departments << QStringLiteral("sub") << false
                                              << QStringLiteral("I/O error 21: Is a directory");
    // kept.CSV does exist: what is refused is the way into its folder, and the message must say so
    // rather than call the file missing.
    QTest::newRow("departments, denied") << Kind::Departments << QStringLiteral("kept.CSV") << true
                                         << QStringLiteral("File access denied");
    QTest::newRow("operators, missing") << Kind::Operators << QStringLiteral("missing.CSV") << false
                                        << QStringLiteral("File not found");
    QTest::newRow("operators, a directory") << Kind::Operators << QStringLiteral("sub") << false
                                            << QStringLiteral("I/O error 21: Is a directory");
    QTest::newRow("articles, denied") << Kind::Articles << QStringLiteral("kept.CSV") << true
                                      << QStringLiteral("File access denied");
}

// The job hands back one string: the load's message, or a marker in angle brackets when access
// could not be dropped or a cell changed. No expected message looks like a marker, so the single
// comparison at the end covers all these outcomes.
void FileFaultsTest::unopenableFileLeavesTableAsItWas()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(bool, denied);
    QFETCH(QString, error);
    // mkpath also succeeds when the folder is already there, so later data rows pass this check
    // too.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(writeBytes(path(QStringLiteral("kept.CSV")), "1;\"a\"\r\n"));

    // A lambda returning QString cannot use QCOMPARE, which leaves its function with a bare
    // return, so failures travel as text.
    const auto job = [&] {
        // Root passes over permission bits, so it becomes another user, whom a temporary folder
        // open to its owner alone keeps out; anyone else takes the search right off the folder.
        // Either half is true when its step failed: setuid returns nonzero, setPermissions false.
        if (denied &&
            (::geteuid() == 0 ? ::setuid(65534) != 0
                              : !QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner)))
            return QStringLiteral("<cannot drop access>");
        const auto table = makeTable(kind);
        fillAll(*table, QStringLiteral("до сада"));
        const QString loadError = errorText(loadTable(kind, *table, path(name)));
        // The title row 0 and the number column 0 are left out; every other cell must still hold
        // the filler.
        for (int r = 1; r <= table->rows(); ++r) {
            for (int c = 1; c < table->columns(); ++c) {
                if (table->cell(c, r) != QStringLiteral("до сада"))
                    return QStringLiteral("<cell %1,%2 changed>").arg(c).arg(r);
            }
        }
        return loadError;
    };
    // A process that gave up root with setuid cannot take it back, so the denied case runs in a
    // child and the later tests keep their rights.
    const QString result = denied ? inChild(job) : job();
    // The folder's mode is on disk and outlives the child. It is restored before the comparison
    // because a failing QCOMPARE leaves the function at once, and the folder would stay shut to
    // later tests and to its own removal.
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result, error);
}

void FileFaultsTest::hostileContentLoadsAsFarAsItGoes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<Cell>>("cells");

    // Kept as a string of its own: written in one literal with the text after it, \xBF followed by
    // the digit 1 would be read as a longer hex escape.
    const QByteArray bom("\xEF\xBB\xBF");
    // UTF-8's mark before ASCII: the file is UTF-8, and the mark is no part of the first field.
    QTest::newRow("departments, byte-order mark")
        << Kind::Departments << bom + "1;\"a\"\r\n"
        << QString() << QList<Cell>{{1, 1, QStringLiteral("a")}, {0, 1, QStringLiteral("1")}};
    QTest::newRow("operators, byte-order mark")
        << Kind::Operators << bom + "1;\"a\"\r\n"
        << QString() << QList<Cell>{{1, 1, QStringLiteral("a")}};

    const QByteArray megabyte(1 << 20, 'M');
    for (const Kind kind : {Kind::Articles, Kind::Departments, Kind::Operators}) {
        const char* name = kind == Kind::Articles      ? "articles"
                           : kind == Kind::Departments ? "departments"
                                                       : "operators";
        // Article names are cut to 18; department and operator names are taken whole.
        const QString longName =
            QString::fromLatin1(kind == Kind::Articles ? megabyte.left(18) : megabyte);
        // The short line for row 3 shows that the load goes on past the long one.
        QTest::newRow(qPrintable(QStringLiteral("%1, name of a megabyte").arg(name)))
            << kind << "2;\"" + megabyte + "\"\r\n3;\"b\"\r\n"
            << QString() << QList<Cell>{{1, 2, longName}, {1, 3, QStringLiteral("b")}};

        // Far too long for any integer type. The message quotes the first 40 digits and an
        // ellipsis, and row 1, read before the bad line, keeps its cell.
        const QByteArray digits(1 << 20, '7');
        QTest::newRow(qPrintable(QStringLiteral("%1, number of a megabyte").arg(name)))
            << kind << "1;\"a\"\r\n" + digits + ";\"b\"\r\n"
            << QStringLiteral("ред 2, колона „Број“: „%1…“ није цео број")
                   .arg(QLatin1String(digits.left(40)))
            << QList<Cell>{{1, 1, QStringLiteral("a")}};

        static const char zeros[] = "1;\"a\0b\";\"\0\"\r\n2\0;\"c\"\r\n3;\"d\"\r\n";
        QTest::newRow(qPrintable(QStringLiteral("%1, zero bytes in fields").arg(name)))
            << kind << QByteArray(zeros, sizeof zeros - 1)
            << QStringLiteral("ред 2, колона „Број“: „2%1“ није цео број").arg(QChar(0))
            << QList<Cell>{{1, 1, QStringLiteral("a%1b").arg(QChar(0))},
                           {2, 1, QString(QChar(0))},
                           {1, 3, QString()}};

        // The source literal is UTF-8, so the word is swapped for its Windows-1251 bytes; the
        // message must quote it decoded. A line without a separator is all number field, and the
        // load stops there: the good line for row 2 after it is not read.
        QTest::newRow(qPrintable(QStringLiteral("%1, text without separators").arg(name)))
            << kind
            << QByteArray("1;\"a\"\r\nединица\r\n2;\"b\"\r\n")
                   .replace("единица", toWin1251(QStringLiteral("единица")))
            << QStringLiteral("ред 2, колона „Број“: „единица“ није цео број")
            << QList<Cell>{{1, 1, QStringLiteral("a")}, {1, 2, QString()}};

        // A lone \n ends a line as \r\n does. A \r inside quotes stays, and of "x\r\r\n" one \r
        // goes with the line end and the other stays in the text. The last line needs no line end,
        // and row 5 may come before row 4, since the number picks the row.
        QTest::newRow(qPrintable(QStringLiteral("%1, line ends of every kind").arg(name)))
            << kind << QByteArray("1;\"a\"\n2;\"b\"\r\n3;\"c\r\"\r\n5;x\r\r\n4;\"d\"") << QString()
            << QList<Cell>{{1, 1, QStringLiteral("a")},
                           {1, 2, QStringLiteral("b")},
                           {1, 3, QStringLiteral("c\r")},
                           {1, 5, QStringLiteral("x\r")},
                           {1, 4, QStringLiteral("d")}};
    }
}

void FileFaultsTest::hostileContentLoadsAsFarAsItGoes()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QList<Cell>, cells);

    const QString name = path(QStringLiteral("hostile.CSV"));
    QVERIFY(writeBytes(name, file));
    const auto table = makeTable(kind);
    // The filler makes leftovers visible. The lines above have three fields at most, so the check
    // of the last column at the end finds filler there if the table was not cleared.
    fillAll(*table, QStringLiteral("до сада"));
    QCOMPARE(errorText(loadTable(kind, *table, name)), error);
    for (const Cell& cell : cells) {
        // Compares with == and reports lengths, as a cell may be a megabyte long and printing it
        // would bury the message.
        QVERIFY2(table->cell(cell.column, cell.row) == cell.text,
                 qPrintable(QStringLiteral("cell %1,%2: %3 characters, %4 expected")
                                .arg(cell.column)
                                .arg(cell.row)
                                .arg(table->cell(cell.column, cell.row).size())
                                .arg(cell.text.size())));
    }
    // The file was open, so the table was cleared first: nothing from before survives.
    for (int r = 1; r <= table->rows(); ++r)
        QVERIFY(table->cell(table->columns() - 1, r).isEmpty());
}

void FileFaultsTest::hundredThousandLinesLastLineWins_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("articles") << Kind::Articles;
    QTest::newRow("departments") << Kind::Departments;
    QTest::newRow("operators") << Kind::Operators;
}

void FileFaultsTest::hundredThousandLinesLastLineWins()
{
    QFETCH(Kind, kind);
    // Enough lines to name the same row again and again where the table is shorter than this, so
    // the order of the lines decides what stays.
    constexpr int kLines = 100000;
    const auto table = makeTable(kind);
    const int rows = table->rows();
    // Line n names row (n - 1) % rows + 1; one line in seven is out of range and skipped.
    QByteArray file;
    for (int n = 1; n <= kLines; ++n) {
        // rows + n is above the last row for every n, so such a line names no row. The expected
        // message is empty all the same: skipping is not an error.
        const int number = n % 7 == 0 ? rows + n : (n - 1) % rows + 1;
        file += QByteArray::number(number) + ";\"L" + QByteArray::number(n) + "\"\r\n";
    }
    const QString name = path(QStringLiteral("big.CSV"));
    QVERIFY(writeBytes(name, file));
    QCOMPARE(errorText(loadTable(kind, *table, name)), QString());
    for (int r = 1; r <= rows; ++r) {
        int last = 0;
        for (int n = r; n <= kLines; n += rows) {
            if (n % 7 != 0)
                last = n;
        }
        // A row whose every line was out of range stays cleared.
        QCOMPARE(table->cell(1, r), last > 0 ? QStringLiteral("L%1").arg(last) : QString());
    }
}

void FileFaultsTest::megabyteCellsSurviveSaveAndLoad()
{
    // Departments and operators keep names of any length; their file carries them whole.
    const QString huge = QString(1 << 20, u'Ш') + u'"' + QString(1000, u';');
    for (const Kind kind : {Kind::Departments, Kind::Operators}) {
        const auto table = makeTable(kind);
        // The quote and the separators in the name have to be escaped by the save and undone by
        // the load, or the cell would break into several fields.
        table->setCell(1, 4, huge);
        const QString name = path(QStringLiteral("huge.CSV"));
        QCOMPARE(errorText(saveTable(kind, *table, name)), QString());
        const auto loaded = makeTable(kind);
        QCOMPARE(errorText(loadTable(kind, *loaded, name)), QString());
        // QVERIFY with ==, so a failure does not print the text.
        QVERIFY(loaded->cell(1, 4) == huge);
        // The row after the long one is empty: nothing of the name ran over into it.
        QCOMPARE(loaded->cell(1, 5), QString());
    }
}

void FileFaultsTest::writeFailingPartWayKeepsOldFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("limit"); // bytes the process may write to one file
    // The article file's own case is an everyday file test; these files are small.
    QTest::newRow("departments") << Kind::Departments << 64;
    // The limit has to stay below the size of the whole file, or the save would succeed and the
    // test would show nothing.
    QTest::newRow("operators") << Kind::Operators << 32;
}

void FileFaultsTest::writeFailingPartWayKeepsOldFile()
{
    QFETCH(Kind, kind);
    QFETCH(int, limit);
    // A folder of its own, since the listing below must find table.CSV and nothing else; m_dir
    // holds the files of other tests.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("table.CSV"));
    const QByteArray old = "1;\"old\"\r\n";
    QVERIFY(writeBytes(name, old));
    const auto table = makeTable(kind);
    fillAll(*table, QStringLiteral("нов"));
    // Lowering the hard limit cannot be undone without privileges, so it is done in a child; this
    // process saves the same table again further down.
    const QString error = inChild([&] {
        const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with errno 27
        // instead, which the save can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return QStringLiteral("<cannot limit>");
        return errorText(saveTable(kind, *table, name));
    });
    QCOMPARE(error, QStringLiteral("I/O error 27: File too large"));
    QCOMPARE(readBytes(name), old);
    // Hidden files are listed too, so a half-written temporary file left behind would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.CSV"});

    // The same save without the limit goes through, and the file reads back.
    QCOMPARE(errorText(saveTable(kind, *table, name)), QString());
    const auto loaded = makeTable(kind);
    QCOMPARE(errorText(loadTable(kind, *loaded, name)), QString());
    // The old file had a line for row 1 alone, so text in row 2 can have come from the new save
    // only.
    for (int c = 0; c < readBackColumns(kind); ++c)
        QCOMPARE(loaded->cell(c, 2), table->cell(c, 2));
}

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "tst_filefaults.moc"
