/*
 * Checks which language vantro-cli uses for its messages. Each test runs the built program through
 * runCli(), which waits for the end and hands back exit code and standard error, then compares the
 * code exactly and looks for one expected sentence in the text. The data functions supply the
 * pairs of language and sentence. Tests that reach a register first write their files into a
 * temporary directory and start a simulator there; the others end before a port is needed.
 */
#include "support/programs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    // Also what a run that never finished reports. No test expects -1, so a timeout fails at the
    // exit code.
    int exitCode = -1;
    QString err;
};

Run runCli(const QStringList& arguments)
{
    QProcess cli;
    // LC_ALL outranks LANG and the other LC_ variables, so the locale of the machine cannot choose
    // the language. Its charset is UTF-8, which is how standard error is decoded below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(VANTRO_CLI), arguments);
    if (!cli.waitForFinished(60000))
        return {};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace

class CliLanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
    void statusTexts_data();
    void statusTexts();
    void unknownLanguageIsAUsageError();
    void baselineUploadErrorsSpeakTheLanguage_data();
    void baselineUploadErrorsSpeakTheLanguage();
};

void CliLanguageTest::messages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("sr") << QStringLiteral("sr")
                        << QStringLiteral(
                               "Није пронађена конфигурациона датотека! Позовите администратора.");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin")
                              << QStringLiteral("Nije pronađena konfiguraciona datoteka! Pozovite "
                                                "administratora.");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringLiteral("The configuration file was not found! Call the "
                                          "administrator.");
}

void CliLanguageTest::messages()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The directory is new and none.ini is never written, so the run ends at the configuration
    // file and needs neither port nor simulator.
    const Run run =
        runCli({QStringLiteral("--language"), language, QStringLiteral("--config"),
                dir.filePath(QStringLiteral("none.ini")), QStringLiteral("delete-barcodes")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void CliLanguageTest::statusTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status");
    QTest::newRow("sr") << QStringLiteral("sr") << QStringLiteral("Завршено читање одељења.");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin")
                              << QStringLiteral("Završeno čitanje odeljenja.");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringLiteral("Finished reading the departments.");
}

void CliLanguageTest::statusTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, status);
    QTemporaryDir dir;
    {
        // The inner block closes the file at its end. That flushes the buffered bytes to disk
        // before the program is started and reads them.
        QFile config(dir.filePath(QStringLiteral("fkase.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("1\r\n");
    }
    SimulatorProgram sim;
    const QString port = sim.start(dir.path());
    QVERIFY(!port.isEmpty());
    // Here --language stands after the command and its file, in messages() before the command: the
    // option has to work in both places.
    const Run run =
        runCli({QStringLiteral("--config"), dir.filePath(QStringLiteral("fkase.ini")),
                QStringLiteral("--port"), port, QStringLiteral("read-departments"),
                dir.filePath(QStringLiteral("out.csv")), QStringLiteral("--language"), language});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(status), qPrintable(run.err));
}

void CliLanguageTest::unknownLanguageIsAUsageError()
{
    const Run run = runCli(
        {QStringLiteral("--language"), QStringLiteral("de"), QStringLiteral("delete-barcodes")});
    // Wrong usage gives 2, while the failures of configuration and data in the other tests give 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("--language must be one of sr, sr@latin, en")),
             qPrintable(run.err));
}

void CliLanguageTest::baselineUploadErrorsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("baseline");
    QTest::addColumn<QString>("message");
    // The upload's file names article 1 in group 11, which the register does not have.
    const QByteArray good("1,\"a\",\"\",1,1,\"А\",1,0\r\n");
    QTest::newRow("data error, sr") << QStringLiteral("sr") << good
                                    << QStringLiteral("row 1, Група \"11\": Пажња!!! Грешка у "
                                                      "подацима. Унос отказан! Nothing was sent.");
    QTest::newRow("data error, en")
        << QStringLiteral("en") << good
        << QStringLiteral("row 1, Group \"11\": Attention!!! Error in the data. Upload cancelled! "
                          "Nothing was sent.");
    // The first line has two fields and still counts as readable; the second has x where the
    // number belongs. The error must therefore name row 2, and it comes from reading the baseline,
    // before the upload's group 11 is judged.
    const QByteArray bad("1,\"a\"\r\nx,\"b\"\r\n");
    QTest::newRow("baseline error, sr")
        << QStringLiteral("sr") << bad << QStringLiteral("ред 2, колона „Број“: „x“ није цео број");
    QTest::newRow("baseline error, en")
        << QStringLiteral("en") << bad
        << QStringLiteral("row 2, column “No.”: “x” is not a whole number");
}

void CliLanguageTest::baselineUploadErrorsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, baseline);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Reports a failed open or a short write to QVERIFY. The file closes when the lambda returns,
    // so its bytes are on disk before the program runs.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write("fkase.ini", "1\r\n"));
    QVERIFY(write("old.csv", baseline));
    // Differs from the good baseline in the fourth field alone, 11 against 1, so the row counts as
    // changed and its group is checked.
    QVERIFY(write("new.csv", "1,\"a\",\"\",11,1,\"А\",1,0\r\n"));
    SimulatorProgram sim;
    const QString port = sim.start(dir.path());
    QVERIFY(!port.isEmpty());
    const Run run =
        runCli({QStringLiteral("--config"), dir.filePath(QStringLiteral("fkase.ini")),
                QStringLiteral("--port"), port, QStringLiteral("--language"), language,
                QStringLiteral("upload-articles"), dir.filePath(QStringLiteral("new.csv")),
                // The file holds row 1 alone: the upload is of that row.
                QStringLiteral("--rows"), QStringLiteral("1-1"), QStringLiteral("--baseline"),
                dir.filePath(QStringLiteral("old.csv"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CliLanguageTest)
#include "tst_clilanguage.moc"
