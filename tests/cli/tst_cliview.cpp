// decode-trace and turnover-report: the built vantro-cli against the built vantro-sim.
#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "link/frame.h"
#include "support/bytes.h"
#include "support/filetools.h"
#include "support/programs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

namespace {

// One minute, the limit for each run of the tool and for each wait on the simulator or pdftotext.
// A program that hangs fails its test instead of stopping the whole suite.
constexpr int kBoundMs = 60000;

using Run = ProgramRun;

} // namespace

// The tests share nothing but m_dir: path() names files in it, cli() runs the tool there, and
// results are checked from exit code, output and the files left behind.
class CliViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row. Assigning a
    // new directory destroys the former one with its files, so names such as t.log can be reused
    // without meeting leftovers.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(writeBytes(path("fkase.ini"), "1\r\n"));
    }

    // A read's trace, decoded: each request and its reply on a line, the names as the saved file
    // has them (the register's character set turned into text).
    void decodeTraceOfARead()
    {
        SimulatorProgram sim;
        // The port comes back as text for --port; an empty one means the simulator did not start.
        const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
        QVERIFY(!port.isEmpty());
        const Run read = cli({"--port", port, "--trace", path("trace.log"), "read-articles",
                              "--last", "3", path("a.csv")});
        QCOMPARE(read.exitCode, 0);
        const Run decoded = cli({"decode-trace", path("trace.log")});
        QCOMPARE(decoded.exitCode, 0);
        QVERIFY2(decoded.err.isEmpty(), qPrintable(decoded.err));
        const QStringList lines = decoded.out.split(u'\n', Qt::SkipEmptyParts);
        // Three articles, each with a request and a reply for the article and another pair for its
        // barcode: 3 * 4 = 12 lines.
        QCOMPARE(lines.size(), 12);

        ArticleTable saved;
        // The expected values come from the file this same read saved, so the test holds whatever
        // the demo articles are called.
        QVERIFY(loadArticleFile(saved, path("a.csv"), u';'));
        // A date, T, a time of digits, colons and dots, then one space. A zone suffix after the
        // time would not match.
        const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT[0-9:.]+ "));
        for (int article = 1; article <= 3; ++article) {
            const QStringList four = lines.mid((article - 1) * 4, 4);
            for (const QString& line : four)
                QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
            // Cuts off the stamp, which differs from run to run, and keeps everything after the
            // first space, including spaces inside a name.
            const auto rest = [&](int i) { return four[i].section(u' ', 1); };
            const QString n = QString::number(article);
            QCOMPARE(rest(0), "tx read-article #" + n);
            // The space after %3 ends the price, so a longer number that merely begins with it
            // does not pass. All three values go into one arg() call, which keeps a "%3" inside a
            // name from being replaced in turn.
            QVERIFY2(rest(1).startsWith(QStringLiteral("rx read-article #%1 name=\"%2\" price=%3 ")
                                            .arg(n, saved.cell(ArticleColumn::Name, article),
                                                 saved.cell(ArticleColumn::Price, article))),
                     qPrintable(rest(1)));
            QVERIFY(rest(1).contains(" tax=" + saved.cell(ArticleColumn::Tax, article) + u' '));
            QCOMPARE(rest(2), "tx read-barcode #" + n);
            QCOMPARE(rest(3), "rx read-barcode #" + n +
                                  " barcode=" + saved.cell(ArticleColumn::Barcode, article));
        }
    }

    // The simulator's own log of the same read: its rx is what the tool sent, and a reply it
    // sent twice in one write shows as two.
    void decodeTraceOfTheRegisterSide()
    {
        SimulatorProgram sim;
        // The second reply of this read is the barcode's, so that is the one expected twice below.
        // The log has to be kept because its text is the input of the decoding.
        const QString port =
            sim.start(m_dir->path(),
                      {QStringLiteral("--demo"), QStringLiteral("--double"), QStringLiteral("2")},
                      SimulatorProgram::Log::Kept);
        QVERIFY(!port.isEmpty());
        QCOMPARE(cli({"--port", port, "read-articles", "--last", "1", path("a.csv")}).exitCode, 0);
        // Ended, so every line it logged has arrived.
        sim.process().terminate();
        QVERIFY(sim.process().waitForFinished(kBoundMs));
        QVERIFY(writeBytes(path("sim.log"), sim.process().readAllStandardError()));
        const Run decoded = cli({"decode-trace", "--register-side", path("sim.log")});
        QCOMPARE(decoded.exitCode, 0);
        QStringList lines;
        // Keeps fields 1 to 3, direction, command and number: "STAMP rx read-article #1 name=..."
        // becomes "rx read-article #1".
        for (const QString& line : decoded.out.split(u'\n', Qt::SkipEmptyParts))
            lines << line.section(u' ', 1, 3);
        QCOMPARE(lines,
                 (QStringList{"tx read-article #1", "rx read-article #1", "tx read-barcode #1",
                              "rx read-barcode #1", "rx read-barcode #1"}));
    }

    // Also behind global options: they may stand before any command.
    void decodeTraceMarksForeignLines()
    {
        // The first word is passed through as it stands, so "x" serves as a stamp. The second line
        // cannot be decoded: it makes the exit code 1, yet the good line before it is still
        // printed.
        QVERIFY(writeBytes(path("t.log"), "x tx AA 55 01 2F 00 D0\nnot a trace\n"));
        for (const QStringList& global :
             {QStringList{}, QStringList{"--language", "en", "--address", "2"}}) {
            const Run decoded = cli(global + QStringList{"decode-trace", path("t.log")});
            QCOMPARE(decoded.exitCode, 1);
            QCOMPARE(decoded.out, QStringLiteral("x tx delete-barcodes\n"));
            QVERIFY2(decoded.err.contains("line 2"), qPrintable(decoded.err));
        }
    }

    // A trace is decoded as it is read, from standard input too, whatever its size: here a
    // first line of 65 MiB (a hole in the file, no disk used), too long for a trace line.
    void decodeTraceOfAnyLengthAndFromStandardInput()
    {
        const QByteArray frameLine = "x tx AA 55 01 2F 00 D0\n";
        {
            // The inner block matters: leaving it closes the file and so flushes the buffered
            // bytes before the tool opens it.
            QFile big(path("big.log"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.seek(65LL * 1024 * 1024));
            QVERIFY(big.write("\n" + frameLine) == frameLine.size() + 1);
        }
        const Run decoded = cli({"decode-trace", path("big.log")});
        QCOMPARE(decoded.exitCode, 1);
        QCOMPARE(decoded.out, QStringLiteral("x tx delete-barcodes\n"));
        QVERIFY2(decoded.err.contains("line 1:") && !decoded.err.contains("line 2"),
                 qPrintable(decoded.err));

        QVERIFY(writeBytes(path("t.log"), frameLine + frameLine));
        // "-" in place of a file name reads standard input, which cli() connects to the file given
        // as its second argument.
        const Run piped = cli({"decode-trace", "-"}, path("t.log"));
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.out, QStringLiteral("x tx delete-barcodes\nx tx delete-barcodes\n"));

        // Output that cannot be written is a failure.
        const Run full = cli({"decode-trace", path("t.log")}, {}, QStringLiteral("/dev/full"));
        // Every write to /dev/full fails for lack of space, so the tool must notice the failed
        // output and not just the decoding that went well.
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains("Disk full"), qPrintable(full.err));
    }

    // Every byte of a trace shows in its decoding: on the register's side, where a write may
    // carry a frame, stray bytes and a frame again, and on the tool's side, where a drop says
    // why the link let the frame answer nothing.
    void decodeTraceShowsEveryByte_data()
    {
        // registerSide chooses the option, trace is written to the file byte for byte, and out is
        // the complete expected output, not a part of it.
        QTest::addColumn<bool>("registerSide");
        QTest::addColumn<QByteArray>("trace");
        QTest::addColumn<QString>("out");
        // Builds one trace line: "T1 rx " with the bytes 00 07 gives "T1 rx 00 07" and a newline.
        // The prefix may itself end in hex bytes, which is how stray bytes get in front of a
        // frame.
        const auto line = [](const char* prefix, const QByteArray& bytes) {
            return prefix + bytes.toHex(' ').toUpper() + '\n';
        };
        const QByteArray del = buildFrame(1, Cmd::DeleteBarcodes, {});
        const QByteArray delWithData = buildFrame(1, Cmd::DeleteBarcodes, hex("00 07"));
        // The request as the register logs it. Its rx is the tool's tx, hence the direction in
        // deletion.
        const QByteArray asked = line("T1 rx ", del);
        const QString deletion = QStringLiteral("T1 tx delete-barcodes\n");
        // Request and acknowledgement are the same bytes here; only the direction tells them
        // apart, and the decoding adds "ack" to the reply.
        QTest::newRow("register: a frame that ends its line")
            << true << asked + line("T2 tx ", del) << deletion + "T2 rx delete-barcodes ack\n";
        // Stray bytes get a drop line of their own with the stamp of the write, placed before the
        // frame as they were sent.
        QTest::newRow("register: stray bytes before a frame")
            << true << asked + line("T2 tx 00 41 ", del)
            << deletion + "T2 drop: stray bytes, not a frame [00 41]\n"
                          "T2 rx delete-barcodes ack\n";
        QTest::newRow("register: a byte behind a frame")
            << true << asked + line("T2 tx ", del + hex("07"))
            << deletion + "T2 rx delete-barcodes ack\n"
                          "T2 drop: stray bytes, not a frame [07]\n";
        // DEL would go into the table file as it is; the tables take it, as every control
        // byte, as "?".
        QTest::newRow("a name with DEL")
            << false
            << line("T rx ",
                    buildFrame(1, Cmd::ReadOperator, hex("00 08 41 7F 42 00*9 12 34 FF FF 00 00")))
            << "T rx read-operator #8 name=\"A?B\" code=00001234\n";
        // Unexpected data does not make the frame a drop: it is shown as hex without spaces, 00 07
        // as data=0007.
        QTest::newRow("a deletion that carries data")
            << false << line("T1 tx ", delWithData) + line("T2 rx ", delWithData)
            << "T1 tx delete-barcodes data=0007\nT2 rx delete-barcodes ack data=0007\n";
        // Written by hand because the checksum has to be wrong: D1 where D0 belongs. The 07 after
        // it is counted apart from the frame, but the brackets list all the bytes.
        QTest::newRow("one byte behind a dropped frame")
            << false << QByteArray("T drop AA 55 01 2F 00 D1 07\n")
            << "T drop delete-barcodes ack: bad checksum 0xD1, should be 0xD0, 1 byte behind "
               "it [AA 55 01 2F 00 D1 07]\n";
        // Operator 8 with the name "AB": two letters and ten zero bytes fill the same 12 bytes as
        // the three and nine in the DEL row.
        const QByteArray write8 =
            buildFrame(1, Cmd::WriteOperator, hex("00 08 41 42 00*10 12 34 FF FF 00 00"));
        // An acknowledgement holds just the number, here 7, which does not fit the operator 8
        // asked for.
        const QByteArray ack7 = buildFrame(1, Cmd::WriteOperator, hex("00 07"));
        const QString written =
            QStringLiteral("T1 tx write-operator #8 name=\"AB\" code=00001234\n");
        // The reason for the drop depends on the request line before it: the decoder has to
        // remember that #8 was asked.
        QTest::newRow("an acknowledgement of another number")
            << false << line("T1 tx ", write8) + line("T2 drop ", ack7)
            << written +
                   "T2 drop write-operator #7 ack: an acknowledgement of another number (asked: "
                   "write-operator #8) [" +
                   QString::fromLatin1(ack7.toHex(' ').toUpper()) + "]\n";
        // The register's log has no drops, so the same mismatch appears as a received reply with
        // asked=#8 added. The next row shows that a matching number adds nothing.
        QTest::newRow("register: an acknowledgement of another number")
            << true << line("T1 rx ", write8) + line("T2 tx ", ack7)
            << written + "T2 rx write-operator #7 ack asked=#8\n";
        QTest::newRow("register: an acknowledgement of its own number")
            << true
            << line("T1 rx ", write8) +
                   line("T2 tx ", buildFrame(1, Cmd::WriteOperator, hex("00 08")))
            << written + "T2 rx write-operator #8 ack\n";
    }
    void decodeTraceShowsEveryByte()
    {
        QFETCH(bool, registerSide);
        QFETCH(QByteArray, trace);
        QFETCH(QString, out);
        QVERIFY(writeBytes(path("t.log"), trace));
        QStringList arguments{"decode-trace", path("t.log")};
        // Position 1 is between the command and the file name.
        if (registerSide)
            arguments.insert(1, "--register-side");
        const Run decoded = cli(arguments);
        // The output is compared first because a failed check ends the function, and the text
        // tells more than the exit code.
        QCOMPARE(decoded.out, out);
        QVERIFY2(decoded.err.isEmpty(), qPrintable(decoded.err));
        QCOMPARE(decoded.exitCode, 0);
    }

    // The largest turnover first, the names as text of the PDF, and each department's share.
    void turnoverReportOrder()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ArticleTable articles;
        // Row, name, turnover, department. Sorted as text, "75,25" would come second; by value it
        // is last of the five with a turnover. Row 5 has none.
        const QList<std::tuple<int, QString, QString, int>> rows = {
            {1, "Хлеб", "150,00", 1},
            {2, "Млеко", "2500,50", 2},
            {3, "Ђевреци", "75,25", 1},
            {4, "Шећер", "999999,99", 3},
            {5, "", "0", 0},
            {6, "Чај", "3000", 2},
        };
        for (const auto& [row, name, turnover, department] : rows) {
            articles.setCell(ArticleColumn::Name, row, name);
            articles.setCell(ArticleColumn::Turnover, row, turnover);
            articles.setCell(ArticleColumn::Department, row, QString::number(department));
        }
        QVERIFY(saveArticleFile(articles, path("a.csv"), u';'));
        DepartmentTable departments;
        // Only department 2 gets a name, so the report must show one department with a name and
        // one with its number alone.
        departments.setCell(DepartmentColumn::Name, 2, QStringLiteral("Млечни"));
        QVERIFY(saveDepartmentFile(departments, path("d.csv"), u';'));

        const Run report = cli({"turnover-report", path("a.csv"), "--pdf", path("r.pdf"), "--png",
                                path("r.png"), "--departments", path("d.csv")});
        QCOMPARE(report.exitCode, 0);
        QProcess text;
        // -layout keeps the columns of a table row on one text line, which the patterns below
        // need; the last "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"), {"-layout", path("r.pdf"), "-"});
        QVERIFY(text.waitForFinished(kBoundMs));
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        // Everything after the heading of the list; empty if the heading is missing, which the
        // next check catches.
        const QString list = pdf.section(QStringLiteral("Најпродаванији артикли по промету"), 1);
        QVERIFY2(!list.isEmpty(), qPrintable(pdf));
        // Rank, then article number, then name: "1. 4 Шећер" is article 4 in first place.
        const QStringList order = {"1. 4 Шећер", "2. 6 Чај", "3. 2 Млеко", "4. 1 Хлеб",
                                   "5. 3 Ђевреци"};
        // Starting at -1 also catches a missing entry, since indexOf() then gives -1, which is not
        // greater.
        qsizetype at = -1;
        for (const QString& entry : order) {
            const qsizetype next = list.indexOf(entry);
            QVERIFY2(next > at, qPrintable(entry + "\n" + list));
            at = next;
        }
        // Article 5 has a turnover of 0 and must not take a sixth place.
        QVERIFY(!list.contains(QStringLiteral("6. ")));
        // The turnovers add up to 1005725,74, and 999999,99 of that is 99,4 %.
        QVERIFY(
            list.contains(QRegularExpression(QStringLiteral("4 Шећер\\s+999999,99\\s+99,4 %"))));
        // No department record has a turnover: the shares are the articles' own, by department.
        QVERIFY(list.contains(QRegularExpression(QStringLiteral("Одељење 3\\s+999999,99"))));
        // Articles 2 and 6 together: 2500,50 + 3000 = 5500,50.
        QVERIFY(list.contains(QRegularExpression(QStringLiteral("Одељење 2 Млечни\\s+5500,50"))));
        // Departments are ordered by turnover as well; by number, 2 would stand first.
        QVERIFY(list.indexOf(QStringLiteral("Одељење 3")) <
                list.indexOf(QStringLiteral("Одељење 2")));
        // The bars carry the names too.
        QVERIFY(pdf.section(QStringLiteral("Најпродаванији"), 0, 0)
                    .contains(QStringLiteral("4 Шећер")));

        const QImage picture(path("r.png"));
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 1000);
    }

    // Exit code 2 stands for a command line without an output, 1 for a report that failed on its
    // input or its output file.
    void turnoverReportNeedsAnOutput()
    {
        QVERIFY(saveArticleFile(ArticleTable(), path("a.csv"), u';'));
        QCOMPARE(cli({"turnover-report", path("a.csv")}).exitCode, 2);
        QCOMPARE(cli({"turnover-report", path("none.csv"), "--pdf", path("r.pdf")}).exitCode, 1);
        QVERIFY(!QFile::exists(path("r.pdf")));
        // A directory under the output's name makes the writing fail whatever rights the user
        // running the test has.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("out.pdf")));
        const Run intoDirectory = cli({"turnover-report", path("a.csv"), "--pdf", path("out.pdf")});
        QCOMPARE(intoDirectory.exitCode, 1);
        QVERIFY2(intoDirectory.err.contains(path("out.pdf")), qPrintable(intoDirectory.err));
    }

    // The same articles, once by file name and once through standard input, must give the same
    // picture.
    void turnoverReportReadsStandardInput()
    {
        ArticleTable articles;
        articles.setCell(ArticleColumn::Name, 1, QStringLiteral("Хлеб"));
        articles.setCell(ArticleColumn::Turnover, 1, QStringLiteral("150,00"));
        articles.setCell(ArticleColumn::Department, 1, QStringLiteral("1"));
        QVERIFY(saveArticleFile(articles, path("a.csv"), u';'));
        QCOMPARE(cli({"turnover-report", path("a.csv"), "--png", path("file.png")}).exitCode, 0);
        QProcess process;
        process.setProcessEnvironment(serbianNumbers());
        process.setWorkingDirectory(m_dir->path());
        process.setStandardInputFile(path("a.csv"));
        const Run piped =
            runProgram(process, QStringLiteral(VANTRO_CLI),
                       {"turnover-report", "-", "--png", path("piped.png")}, kBoundMs);
        QVERIFY2(piped.exitCode == 0, qPrintable(piped.err));
        // Two null images compare equal, so without this check the comparison would pass even if
        // neither picture could be loaded.
        QVERIFY(!QImage(path("file.png")).isNull());
        QCOMPARE(QImage(path("piped.png")), QImage(path("file.png")));
    }

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }

    // Runs the tool to its end and returns exit code, output and errors. An empty input or output
    // leaves that stream as it is; with an output file the text goes there and not into the
    // result.
    Run cli(const QStringList& arguments, const QString& input = {}, const QString& output = {})
    {
        QProcess process;
        if (!input.isEmpty())
            process.setStandardInputFile(input);
        if (!output.isEmpty())
            process.setStandardOutputFile(output);
        // Environment and directory are set for each run, so the number format and relative paths
        // do not depend on where the test is started.
        process.setProcessEnvironment(serbianNumbers());
        process.setWorkingDirectory(m_dir->path());
        return runProgram(process, QStringLiteral(VANTRO_CLI), arguments, kBoundMs);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// No GUI application is created, so the test needs no display; QImage loads pictures without one.
QTEST_GUILESS_MAIN(CliViewTest)
#include "tst_cliview.moc"
