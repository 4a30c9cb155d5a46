// "fkase.ini": the address is the first line as it stands, and a file that is missing or cannot
// be read gives the one message the window shows and the command line prefixes.

#include "config/configfile.h"

#include "support/filetools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <unistd.h>

using namespace vantro;

// Each test makes its own temporary folder, so nothing depends on a fkase.ini that happens to be
// on the machine. The _data functions fill the rows for the test of the same name.
class ConfigFileTest : public QObject
{
    Q_OBJECT

private slots:
    void firstLineIsTheAddress_data();
    void firstLineIsTheAddress();
    void missingFileGivesTheMissingText();
    void unreadableFileGivesTheSystemsReason();
    void specialFileIsRefusedAtOnce_data();
    void specialFileIsRefusedAtOnce();
    void fileThatCannotBeExaminedIsNotMissing_data();
    void fileThatCannotBeExaminedIsNotMissing();
    void fileOfExactlyTheLimitIsRead_data();
    void fileOfExactlyTheLimitIsRead();
};

void ConfigFileTest::firstLineIsTheAddress_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("address");

    QTest::newRow("CR LF") << QByteArray("1\r\n") << "1";
    QTest::newRow("LF, later lines ignored") << QByteArray("12\n3\n") << "12";
    QTest::newRow("no line end") << QByteArray("7") << "7";
    QTest::newRow("blanks kept") << QByteArray(" 7 \r\n") << " 7 ";
    // The line is cut at the LF, which leaves "1\r\r"; one CR is taken as part of the line end and
    // the other stays in the address.
    QTest::newRow("only the last CR goes") << QByteArray("1\r\r\n") << "1\r";
    QTest::newRow("CR without LF stays") << QByteArray("1\r2") << "1\r2";
    // An empty file is no error: the read succeeds and the address is empty, unlike a missing
    // file.
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("empty first line") << QByteArray("\n5\n") << "";
    // The two bytes are Д and а in Windows-1251 and do not form valid UTF-8, so the row fails if
    // the file is read as UTF-8.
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
    // QVERIFY2 returns from the test on failure, so the next line dereferences only a result that
    // holds a value.
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(*read, address);
}

void ConfigFileTest::missingFileGivesTheMissingText()
{
    QTemporaryDir dir;
    const Result<QString> read = readDeviceAddress(dir.filePath(QStringLiteral("fkase.ini")));
    QVERIFY(!read);
    // The kind is the same for a missing file and for an unreadable one; only the text tells them
    // apart.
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

    const Result<QString> read = readDeviceAddress(path);
    QVERIFY(!read);
    QCOMPARE(read.kind(), ErrorKind::Conversion);
    // The expected text comes from the same system table as the real one, so the comparison does
    // not depend on the system's wording.
    QCOMPARE(read.error(), qt_error_string(EISDIR));
}

void ConfigFileTest::specialFileIsRefusedAtOnce_data()
{
    // kind names the sort of file to create; a value the test does not recognise is taken as the
    // path itself, as with "/dev/zero".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("I/O error: not a regular file");
    // Opening a pipe for reading normally waits until somebody opens it for writing, so the file's
    // type has to be known before any plain read.
    QTest::newRow("named pipe nobody writes to") << "fifo" << notRegular;
    QTest::newRow("/dev/zero") << "/dev/zero" << notRegular;
    QTest::newRow("device node like /dev/zero") << "node" << notRegular;
    // 2 MB is 2097152 bytes, twice the limit, and without an LF a search for the end of the first
    // line would run through all of it.
    QTest::newRow("a regular file of 2 MB without a line end")
        << "big" << QStringLiteral("I/O error: the file is larger than 1048576 bytes");
}

void ConfigFileTest::specialFileIsRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fkase.ini"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
    else if (kind == QLatin1String("node"))
        QVERIFY(makeDeviceNode(path, 1, 5));
    else if (kind == QLatin1String("big"))
        QVERIFY(writeBytes(path, QByteArray(2 * 1024 * 1024, '1')));
    else
        path = kind;
    // A reader that blocked or read on would never come back here.
    const Result<QString> read = readDeviceAddress(path);
    QVERIFY(!read);
    QCOMPARE(read.error(), reason);
}

// Only a file that is not there is "missing": a path the system cannot follow says why, so the
// administrator is not sent looking for a file that may well be in place.
void ConfigFileTest::fileThatCannotBeExaminedIsNotMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a path through a regular file") << "under a file" << qt_error_string(ENOTDIR);
    QTest::newRow("a symbolic link to itself") << "loop" << qt_error_string(ELOOP);
    QTest::newRow("a folder the user may not search") << "denied" << qt_error_string(EACCES);
    // The link exists but its target does not, so this counts as missing and gives the
    // administrator's message, not a system reason.
    QTest::newRow("a symbolic link to nothing")
        << "dangling"
        << QStringLiteral("Није пронађена конфигурациона датотека! Позовите администратора.");
}

void ConfigFileTest::fileThatCannotBeExaminedIsNotMissing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fkase.ini"));
    if (kind == QLatin1String("under a file")) {
        QVERIFY(writeBytes(path, "1\r\n"));
        // The path now runs through the regular file just written, as in
        // ".../fkase.ini/fkase.ini", which the system answers with ENOTDIR.
        path += QStringLiteral("/fkase.ini");
    } else if (kind == QLatin1String("loop")) {
        // The link's target is its own path, so following it never arrives and ends in ELOOP.
        QVERIFY(QFile::link(path, path));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("none")), path));
    } else {
        const QString folder = dir.filePath(QStringLiteral("closed"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("closed")));
        path = folder + QStringLiteral("/fkase.ini");
        // Written while the folder can still be entered: the file is really there, and only the
        // missing right to search the folder hides it.
        QVERIFY(writeBytes(path, "1\r\n"));
        // The folder belongs to this user with mode 0700: another user may not enter it.
        const QString error = inChild([&] {
            // Root passes over permission bits, so root changes to user 65534 instead; any other
            // user takes the search right from the folder. Root cannot be regained after setuid,
            // hence the detour through inChild. The text returned on failure equals no expected
            // reason, so the row then fails.
            if (::geteuid() == 0 ? ::setuid(65534) != 0
                                 : !QFile::setPermissions(folder, QFileDevice::ReadOwner))
                return QStringLiteral("<cannot drop access>");
            return readDeviceAddress(path).error();
        });
        // Given back before the comparison, because QCOMPARE returns on a mismatch and
        // QTemporaryDir must enter the folder to delete it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(error, reason);
        // Only the error's text came back from inChild, so the checks of a whole result below do
        // not apply to this row.
        return;
    }
    const Result<QString> read = readDeviceAddress(path);
    QVERIFY(!read);
    QCOMPARE(read.kind(), ErrorKind::Conversion);
    QCOMPARE(read.error(), reason);
}

// The limit is the largest file read: one byte more is refused.
void ConfigFileTest::fileOfExactlyTheLimitIsRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("1048576 bytes") << 1024 * 1024 << true;
    QTest::newRow("1048577 bytes") << 1024 * 1024 + 1 << false;
}

void ConfigFileTest::fileOfExactlyTheLimitIsRead()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fkase.ini"));
    // The first line takes 3 bytes, so size - 3 fillers make the file exactly size bytes: 3 +
    // 1048573 = 1048576. The address is complete at the start, yet one byte more is refused: the
    // limit is on the file, not on its first line.
    QVERIFY(writeBytes(path, "7\r\n" + QByteArray(size - 3, '#')));
    const Result<QString> address = readDeviceAddress(path);
    // Compared before the value or the error is taken, so that *address is used only on a
    // successful read.
    QCOMPARE(bool(address), read);
    QCOMPARE(read ? *address : address.error(),
             read ? QStringLiteral("7")
                  : QStringLiteral("I/O error: the file is larger than 1048576 bytes"));
}

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "tst_configfile.moc"
