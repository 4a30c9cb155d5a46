// "fkase.ini": the address is the first line as it stands, and a file that is missing or cannot
// be read gives the one message the window shows and the command line prefixes.

#include "config/configfile.h"

#include "support/filetools.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

class ConfigFileTest : public QObject
{
    Q_OBJECT

private slots:
    void firstLineIsTheAddress_data();
    void firstLineIsTheAddress();
    void missingFileGivesTheMissingText();
    void unreadableFileGivesTheSystemsReason();
};

void ConfigFileTest::firstLineIsTheAddress_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("address");

    QTest::newRow("CR LF") << QByteArray("1\r\n") << "1";
    QTest::newRow("LF, later lines ignored") << QByteArray("12\n3\n") << "12";
    QTest::newRow("no line end") << QByteArray("7") << "7";
    QTest::newRow("blanks kept") << QByteArray(" 7 \r\n") << " 7 ";
    QTest::newRow("only the last CR goes") << QByteArray("1\r\r\n") << "1\r";
    QTest::newRow("CR without LF stays") << QByteArray("1\r2") << "1\r2";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("empty first line") << QByteArray("\n5\n") << "";
    QTest::newRow("Windows-1251") << QByteArray("\xC4\xE0") << "Да";
}

void ConfigFileTest::firstLineIsTheAddress()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, address);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fkase.ini"));
    QVERIFY(writeBytes(path, bytes));
    const Result<QString> read = readDeviceAddress(path);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(*read, address);
}

void ConfigFileTest::missingFileGivesTheMissingText()
{
    QTemporaryDir dir;
    const Result<QString> read = readDeviceAddress(dir.filePath(QStringLiteral("fkase.ini")));
    QVERIFY(!read);
    QCOMPARE(read.kind(), ErrorKind::Conversion);
    QCOMPARE(read.error(),
             QStringLiteral("Није пронађена конфигурациона датотека! Позовите администратора."));
}

void ConfigFileTest::unreadableFileGivesTheSystemsReason()
{
    // A directory opens for no one, whatever the user's rights.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fkase.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fkase.ini")));
    QFile probe(path);
    QVERIFY(!probe.open(QIODevice::ReadOnly));
    QVERIFY(!probe.errorString().isEmpty());

    const Result<QString> read = readDeviceAddress(path);
    QVERIFY(!read);
    QCOMPARE(read.kind(), ErrorKind::Conversion);
    QCOMPARE(read.error(), probe.errorString());
}

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "tst_configfile.moc"
