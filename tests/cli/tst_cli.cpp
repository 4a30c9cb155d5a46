// vantro-cli end to end: the built program against the built simulator on a pseudo-terminal.

#include "fields/charset.h"
#include "files/csv.h"
#include "support/filetools.h"
#include "support/programs.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kShortTimeoutMs = 300;
// How long the tests allow a process to start and stop around the time it is given.
constexpr int kProcessSlackMs = 10000;
// Far below the default time-out of 5000 ms, so a run that ignores --timeout-ms is caught.
constexpr int kStartSlackMs = 3000;
// The run's own margin over the reply time-out (CliRun::kWatchdogMarginMs).
constexpr int kCliMarginMs = 1000;
constexpr int kFullRunBoundMs = 120000;

const QString kNoAnswer =
    QStringLiteral("Нема одзива са комуникационог порта. Молимо, проверите прикључке");

using CliResult = ProgramRun;

// The lines of a table file as text, without their CR LF.
QStringList fileLines(const QString& path)
{
    QStringList lines = vantro::fromWin1251(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Fields 1..count of a line, joined by the separator again.
QString leadingFields(const QString& line, int count)
{
    QStringList fields;
    for (int n = 1; n <= count; ++n)
        fields << vantro::CSVGet(line, n, u';');
    return fields.join(u';');
}

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void helpAndVersionExitZero_data();
    void helpAndVersionExitZero();
    void usageErrorsExitTwo_data();
    void usageErrorsExitTwo();
    void missingConfigExitsOne();
    void configThatCannotBeReadExitsOne();
    void addressWithTrailingBlankSendsNothing();
    void nonexistentPortExitsFour();
    void slowConnectThatFailsIsAPortError();
    void deleteBarcodesExitsZero();
    void readArticlesSavesDemoTable();
    void uploadThenReadRestoresArticles();
    void uploadDataErrorNamesRowAndExitsOne();
    void writeArticleThenReadShowsIt();
    void writeArticleDataErrorExitsOne();
    void silentRegisterExitsThreeAndKeepsFile();
    void vanishingPortExitsFour();
    void tableRoundTrip_data();
    void tableRoundTrip();
    void writeDepartmentThenReadShowsIt();
    void printArticlesWritesPdf();

private:
    CliResult runCli(const QStringList& arguments, int boundMs = kFullRunBoundMs);
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "1\r\n"));
}

CliResult CliTest::runCli(const QStringList& arguments, int boundMs)
{
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(m_dir->path());
    return runProgram(cli, QStringLiteral(VANTRO_CLI), arguments, boundMs);
}

void CliTest::helpAndVersionExitZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                            << QStringLiteral("upload-departments FILE");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QStringLiteral("vantro-cli 3.4.0");
    QTest::newRow("command --help")
        << QStringList{QStringLiteral("write-article"), QStringLiteral("--help")}
        << QStringLiteral("--department <D>");
}

void CliTest::helpAndVersionExitZero()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QProcess cli;
    cli.start(QStringLiteral(VANTRO_CLI), arguments);
    QVERIFY(cli.waitForFinished(kProcessSlackMs));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY2(QString::fromUtf8(cli.readAllStandardOutput()).contains(expected),
             qPrintable(expected));
}

void CliTest::usageErrorsExitTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    const auto article = [](const QStringList& options) {
        return QStringList{QStringLiteral("write-article"), QStringLiteral("--number"),
                           QStringLiteral("5")} +
               options;
    };
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("format-register")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--baud"), QStringLiteral("9600"),
                                                   QStringLiteral("delete-barcodes")};
    QTest::newRow("timeout not a number") << QStringList{
        QStringLiteral("--timeout-ms"), QStringLiteral("soon"), QStringLiteral("delete-barcodes")};
    QTest::newRow("trace size of none") << QStringList{
        QStringLiteral("--trace-max"), QStringLiteral("0"), QStringLiteral("delete-barcodes")};
    QTest::newRow("file missing") << QStringList{QStringLiteral("read-articles")};
    QTest::newRow("extra argument")
        << QStringList{QStringLiteral("delete-barcodes"), QStringLiteral("now")};
    QTest::newRow("article number missing") << QStringList{QStringLiteral("write-article")};
    QTest::newRow("article 0") << QStringList{QStringLiteral("write-article"),
                                              QStringLiteral("--number"), QStringLiteral("0")};
    QTest::newRow("article 2101") << QStringList{
        QStringLiteral("write-article"), QStringLiteral("--number"), QStringLiteral("2101")};
    QTest::newRow("group 11") << article({QStringLiteral("--group"), QStringLiteral("11")});
    QTest::newRow("group 0") << article({QStringLiteral("--group"), QStringLiteral("0")});
    QTest::newRow("latin tax A") << article({QStringLiteral("--tax"), QStringLiteral("A")});
    QTest::newRow("department 11")
        << article({QStringLiteral("--department"), QStringLiteral("11")});
    QTest::newRow("name of 19") << article({QStringLiteral("--name"), QString(19, u'Љ')});
    QTest::newRow("barcode of 14") << article({QStringLiteral("--barcode"), QString(14, u'1')});
    QTest::newRow("department 11 of 10") << QStringList{
        QStringLiteral("write-department"), QStringLiteral("--number"), QStringLiteral("11")};
    QTest::newRow("pdf missing") << QStringList{QStringLiteral("print-articles"),
                                                QStringLiteral("articles.csv")};
    // A network name without HOST:PORT is a mistake in the command, not a port that fails.
    QTest::newRow("tcp:// without port")
        << QStringList{QStringLiteral("--port"), QStringLiteral("tcp://127.0.0.1"),
                       QStringLiteral("delete-barcodes")};
    QTest::newRow("tcp:// with a path")
        << QStringList{QStringLiteral("read-departments"), QStringLiteral("d.csv"),
                       QStringLiteral("--port"), QStringLiteral("tcp://10.0.0.5:4001/ttyS0")};
    QTest::newRow("rfc2217:// without host")
        << QStringList{QStringLiteral("--port"), QStringLiteral("rfc2217://:2217"),
                       QStringLiteral("delete-barcodes")};
    // A serial server asks no login: a user in the name would be dropped without a word.
    QTest::newRow("tcp:// with a user")
        << QStringList{QStringLiteral("--port"), QStringLiteral("tcp://user@127.0.0.1:4001"),
                       QStringLiteral("delete-barcodes")};
    QTest::newRow("rfc2217:// with a user and password") << QStringList{
        QStringLiteral("--port"), QStringLiteral("rfc2217://user:secret@127.0.0.1:2217"),
        QStringLiteral("delete-barcodes")};
    QTest::newRow("probe of a malformed tcp://")
        << QStringList{QStringLiteral("probe"), QStringLiteral("tcp://till")};
    QTest::newRow("probe of a bad address list")
        << QStringList{QStringLiteral("probe"), QStringLiteral("--addresses"),
                       QStringLiteral("9-1"), QStringLiteral("/dev/null")};
}

void CliTest::usageErrorsExitTwo()
{
    QFETCH(QStringList, arguments);
    const CliResult result = runCli(arguments, kProcessSlackMs);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("--help")), qPrintable(result.err));
}

void CliTest::missingConfigExitsOne()
{
    const CliResult result = runCli({QStringLiteral("--config"), path(QStringLiteral("none.ini")),
                                     QStringLiteral("--port"), path(QStringLiteral("no-port")),
                                     QStringLiteral("delete-barcodes")},
                                    kProcessSlackMs);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral(
                 "Није пронађена конфигурациона датотека! Позовите администратора.")),
             qPrintable(result.err));
}

void CliTest::configThatCannotBeReadExitsOne()
{
    // A directory opens for no one, whatever the user's rights.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config.d")));
    const CliResult result = runCli({QStringLiteral("--config"), path(QStringLiteral("config.d")),
                                     QStringLiteral("--port"), path(QStringLiteral("no-port")),
                                     QStringLiteral("delete-barcodes")},
                                    kProcessSlackMs);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("config.d")), qPrintable(result.err));
}

void CliTest::addressWithTrailingBlankSendsNothing()
{
    // The first line is the address as it stands, blank included, and that is no number.
    QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "1 \r\n"));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    const QString trace = path(QStringLiteral("trace.txt"));
    const CliResult result = runCli({QStringLiteral("--port"), port, QStringLiteral("--trace"),
                                     trace, QStringLiteral("delete-barcodes")},
                                    kProcessSlackMs);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("vantro-cli: '1 ' is not a valid integer value.")),
             qPrintable(result.err));
    QVERIFY(QFile::exists(trace));
    QCOMPARE(readBytes(trace).count(" tx "), 0);
}

void CliTest::nonexistentPortExitsFour()
{
    const CliResult result = runCli({QStringLiteral("--port"), path(QStringLiteral("no-port")),
                                     QStringLiteral("delete-barcodes")},
                                    kProcessSlackMs);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.err.contains(QStringLiteral("no-port")), qPrintable(result.err));
}

// A server whose connection never stands (its queue of connections is full, so the handshake
// waits) fails at the connect time-out as a port, however short the reply time-out is: the
// register was never asked.
void CliTest::slowConnectThatFailsIsAPortError()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0);
    QVERIFY(::listen(listener, 0) == 0);
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0);
    const int first = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(::connect(first, reinterpret_cast<sockaddr*>(&address), size) == 0);
    const QString port = QString::number(ntohs(address.sin_port));

    const CliResult result =
        runCli({QStringLiteral("--port"), QStringLiteral("tcp://127.0.0.1:") + port,
                QStringLiteral("--timeout-ms"), QStringLiteral("100"),
                QStringLiteral("read-departments"), path(QStringLiteral("d.csv"))},
               kProcessSlackMs);
    ::close(first);
    ::close(listener);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.err.contains(QStringLiteral("no connection to 127.0.0.1 port ") + port +
                                 QStringLiteral(" within")),
             qPrintable(result.err));
    QVERIFY(!QFile::exists(path(QStringLiteral("d.csv"))));
}

void CliTest::deleteBarcodesExitsZero()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("delete-barcodes")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Обрисани баркодови")), qPrintable(result.err));
}

void CliTest::readArticlesSavesDemoTable()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path(), {QStringLiteral("--demo")});
    QVERIFY(!port.isEmpty());
    const QString target = path(QStringLiteral("out.csv"));
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("read-articles"), target});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Завршено читање артикала из касе")),
             qPrintable(result.err));
    // The whole table the demonstration register holds, as the tool writes its file.
    const QString expected = QStringLiteral("demo-articles.csv");
    const QStringList lines = fileLines(target);
    QCOMPARE(lines.size(), 2100);
    QCOMPARE(lines, fileLines(testDataPath(expected)));
    QCOMPARE(readBytes(target), testData(expected));
}

void CliTest::uploadThenReadRestoresArticles()
{
    const QString source = path(QStringLiteral("in.csv"));
    const QStringList rows = {
        QStringLiteral("1;\"ХЛЕБ\";\"860012345678\";1;45,5;\"Ђ\";100;1;0;0;0;0;0;0;;"),
        QStringLiteral("57;\"MLEKO\";\"0000000000000\";3;89,99;\"Е\";10,125;0;0;0;0;0;0;0;;"),
        QStringLiteral(
            "2100;\"Чоколада Љубичица\";\"123\";10;1234567,8;\"К\";0,001;10;0;0;0;0;0;0;;"),
    };
    QVERIFY(writeBytes(
        source, vantro::toWin1251(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());

    CliResult result = runCli({QStringLiteral("--port"), port, QStringLiteral("upload-articles"),
                               source, QStringLiteral("--blank-missing")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Завршен масован унос артикала.")),
             qPrintable(result.err));

    const QString target = path(QStringLiteral("out.csv"));
    result = runCli({QStringLiteral("--port"), port, QStringLiteral("read-articles"), target});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = fileLines(target);
    QCOMPARE(lines.size(), 2100);
    QCOMPARE(leadingFields(lines.at(0), 8), QStringLiteral("1;ХЛЕБ;860012345678;1;45,5;Ђ;100;1"));
    // Thirteen zeros are no barcode: nothing is sent, the register keeps twelve.
    QCOMPARE(leadingFields(lines.at(56), 8),
             QStringLiteral("57;MLEKO;000000000000;3;89,99;Е;10,125;0"));
    QCOMPARE(leadingFields(lines.at(2099), 8),
             QStringLiteral("2100;Чоколада Љубичица;123;10;1234567,8;К;0,001;10"));
    // Rows the file left out went out as empty records, as --blank-missing asks.
    QCOMPARE(leadingFields(lines.at(1), 8), QStringLiteral("2;;000000000000;1;0;Д;0;0"));
}

void CliTest::uploadDataErrorNamesRowAndExitsOne()
{
    const QString source = path(QStringLiteral("in.csv"));
    QVERIFY(writeBytes(source, "1;\"A\";\"\";1;1;\"\xC0\";1;0;;;;;;;;\r\n"
                               "5;\"B\";\"\";11;1;\"\xC0\";1;0;;;;;;;;\r\n"));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("upload-articles"), source,
                QStringLiteral("--blank-missing")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("row 5: Грешка у подацима. Унос отказан!")),
             qPrintable(result.err));
}

void CliTest::writeArticleThenReadShowsIt()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("write-article"),
                QStringLiteral("--number"), QStringLiteral("57"), QStringLiteral("--name"),
                QStringLiteral("Кафа Гранд"), QStringLiteral("--barcode"),
                QStringLiteral("8600123456789"), QStringLiteral("--price"), QStringLiteral("89,99"),
                QStringLiteral("--quantity"), QStringLiteral("10"), QStringLiteral("--group"),
                QStringLiteral("3"), QStringLiteral("--tax"), QStringLiteral("Ђ"),
                QStringLiteral("--department"), QStringLiteral("4")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Артикал успешно убачен")), qPrintable(result.err));

    const QString target = path(QStringLiteral("out.csv"));
    result = runCli({QStringLiteral("--port"), port, QStringLiteral("read-articles"), target});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = fileLines(target);
    QCOMPARE(lines.size(), 2100);
    // The thirteenth digit of a barcode is not sent.
    QCOMPARE(leadingFields(lines.at(56), 8),
             QStringLiteral("57;Кафа Гранд;860012345678;3;89,99;Ђ;10;4"));
}

void CliTest::writeArticleDataErrorExitsOne()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("write-article"),
                QStringLiteral("--number"), QStringLiteral("3"), QStringLiteral("--name"),
                QStringLiteral("MLEKO"), QStringLiteral("--price"), QStringLiteral("-5")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Грешка у подацима. Унос отказан!")),
             qPrintable(result.err));
}

void CliTest::silentRegisterExitsThreeAndKeepsFile()
{
    const QString target = path(QStringLiteral("out.csv"));
    QVERIFY(writeBytes(target, "kept as it was\r\n"));
    SimulatorProgram sim;
    const QString port =
        sim.start(m_dir->path(), {QStringLiteral("--silent-after"), QStringLiteral("7")});
    QVERIFY(!port.isEmpty());
    const CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("--timeout-ms"),
                QString::number(kShortTimeoutMs), QStringLiteral("read-articles"), target},
               kShortTimeoutMs + kCliMarginMs + kStartSlackMs);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(kNoAnswer), qPrintable(result.err));
    QCOMPARE(readBytes(target), QByteArray("kept as it was\r\n"));
}

void CliTest::vanishingPortExitsFour()
{
    // The register goes silent, and while the run waits out a long time-out, the port goes away.
    SimulatorProgram sim;
    const QString port =
        sim.start(m_dir->path(), {QStringLiteral("--silent-after"), QStringLiteral("3")});
    QVERIFY(!port.isEmpty());
    const QString trace = path(QStringLiteral("trace.txt"));
    QProcess cli;
    cli.setWorkingDirectory(m_dir->path());
    cli.start(QStringLiteral(VANTRO_CLI),
              {QStringLiteral("--port"), port, QStringLiteral("--timeout-ms"),
               QStringLiteral("60000"), QStringLiteral("--trace"), trace,
               QStringLiteral("read-articles"), path(QStringLiteral("out.csv"))});
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).count(" tx ") >= 4, kProcessSlackMs);
    sim.process().kill();
    QVERIFY(sim.process().waitForFinished(kProcessSlackMs));
    QVERIFY(cli.waitForFinished(kProcessSlackMs));
    QCOMPARE(cli.exitCode(), 4);
    QVERIFY(!QFile::exists(path(QStringLiteral("out.csv"))));
}

void CliTest::tableRoundTrip_data()
{
    QTest::addColumn<QString>("upload");
    QTest::addColumn<QString>("uploaded");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("readDone");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("comparedFields");

    QStringList departments;
    for (int n = 1; n <= 10; ++n)
        departments << QStringLiteral("%1;\"Одељење %1\";%1,5;%2;\"%3\";;;;;;")
                           .arg(n)
                           .arg(11 - n)
                           .arg(QStringList{QStringLiteral("А"), QStringLiteral("Г"),
                                            QStringLiteral("J")}
                                    .at(n % 3));
    QTest::newRow("departments") << QStringLiteral("upload-departments")
                                 << QStringLiteral("Завршен масован унос одељења.")
                                 << QStringLiteral("read-departments")
                                 << QStringLiteral("Завршено читање одељења.") << departments << 5;

    QStringList operators;
    for (int n = 1; n <= 8; ++n)
        operators << QStringLiteral("%1;\"Касир %1\";\"%2\";0")
                         .arg(n)
                         .arg(QString::number(n * 1111).rightJustified(8, u'0'));
    QTest::newRow("operators") << QStringLiteral("write-operators")
                               << QStringLiteral("Завршен упис оператера.")
                               << QStringLiteral("read-operators")
                               << QStringLiteral("Завршено читање оператера.") << operators << 3;
}

void CliTest::tableRoundTrip()
{
    QFETCH(QString, upload);
    QFETCH(QString, uploaded);
    QFETCH(QString, read);
    QFETCH(QString, readDone);
    QFETCH(QStringList, rows);
    QFETCH(int, comparedFields);

    const QString source = path(QStringLiteral("in.csv"));
    QVERIFY(writeBytes(
        source, vantro::toWin1251(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());

    CliResult result = runCli({QStringLiteral("--port"), port, upload, source});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(uploaded), qPrintable(result.err));

    const QString target = path(QStringLiteral("out.csv"));
    result = runCli({QStringLiteral("--port"), port, read, target});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(readDone), qPrintable(result.err));
    const QStringList lines = fileLines(target);
    QCOMPARE(lines.size(), rows.size());
    for (int n = 0; n < rows.size(); ++n)
        QCOMPARE(leadingFields(lines.at(n), comparedFields),
                 leadingFields(rows.at(n), comparedFields));
}

void CliTest::writeDepartmentThenReadShowsIt()
{
    SimulatorProgram sim;
    const QString port = sim.start(m_dir->path());
    QVERIFY(!port.isEmpty());
    CliResult result =
        runCli({QStringLiteral("--port"), port, QStringLiteral("write-department"),
                QStringLiteral("--number"), QStringLiteral("10"), QStringLiteral("--name"),
                QStringLiteral("Пиће"), QStringLiteral("--price"), QStringLiteral("12,5"),
                QStringLiteral("--group"), QStringLiteral("10"), QStringLiteral("--tax"),
                QStringLiteral("Ж")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Завршен упис одељења")), qPrintable(result.err));

    const QString target = path(QStringLiteral("out.csv"));
    result = runCli({QStringLiteral("--port"), port, QStringLiteral("read-departments"), target});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = fileLines(target);
    QCOMPARE(lines.size(), 10);
    QCOMPARE(leadingFields(lines.at(9), 5), QStringLiteral("10;Пиће;12,5;10;Ж"));
}

void CliTest::printArticlesWritesPdf()
{
    const QString source = path(QStringLiteral("in.csv"));
    QVERIFY(writeBytes(source, vantro::toWin1251(QStringLiteral(
                                   "3;\"MLEKO\";\"860012345678\";1;89,99;\"Ђ\";1;0;;;;;;;;\r\n"
                                   "7;\"\";\"111\";1;5;\"А\";1;0;;;;;;;;\r\n"))));
    const QString pdf = path(QStringLiteral("report.pdf"));
    const CliResult result =
        runCli({QStringLiteral("print-articles"), source, QStringLiteral("--pdf"), pdf});
    QCOMPARE(result.exitCode, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(kProcessSlackMs));
    QCOMPARE(text.exitCode(), 0);
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(shown.contains(QStringLiteral("MLEKO")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("860012345678")), qPrintable(shown));
    // A row without a name is not listed.
    QVERIFY2(!shown.contains(QStringLiteral("111")), qPrintable(shown));
}

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
