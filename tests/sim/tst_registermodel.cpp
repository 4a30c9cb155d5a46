// The register's memory in wire form, its state file and the line clock that paces the program.

#include "simframes.h"
#include "support/bytes.h"
#include "support/filetools.h"

#include "sim/lineclock.h"
#include "sim/registermodel.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantro::sim;

// Each test builds its own models, so nothing passes from one to the next. For the wire form, the
// _data() functions fill the models and put the resulting bytes into the rows, and the bodies only
// compare. Where a call must change nothing, the model is compared with a second one made the same
// way.
class RegisterModelTest : public QObject
{
    Q_OBJECT

private slots:
    void freshMemoryHoldsEmptyRecords_data();
    void freshMemoryHoldsEmptyRecords();
    void fieldSettersWriteWireForm_data();
    void fieldSettersWriteWireForm();
    void fieldsReadBackAsSet();
    void recordsAreStoredExactlyAndFitted();
    void outOfRangeNumbersStoreNothing();
    void deleteBarcodesZeroesEveryBarcode();
    void demoFillsArticlesDepartmentsOperators();
    void stateFileRoundTrips();
    void freshStateFileIsSmall();
    void corruptStateFileIsRefused_data();
    void corruptStateFileIsRefused();
    void missingStateFileIsAnError();
    void stateFileThatIsNoPlainFileIsRefused_data();
    void stateFileThatIsNoPlainFileIsRefused();
    void lineClockTimesBytesWithoutDrift();
    void lineClockRestartsAfterIdleLine();
};

// An untouched record is not all zeros: its first two bytes hold its own number, high byte first
// (2100 = 08 34), and an article has tax index 2. An article record is 2 + 9 + 1 + 29 = 41 bytes
// long.
void RegisterModelTest::freshMemoryHoldsEmptyRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected");
    const RegisterModel m;
    QTest::newRow("article 1") << m.articleRecord(1) << hex("00 01 00*9 02 00*29");
    QTest::newRow("article 2100") << m.articleRecord(2100) << hex("08 34 00*9 02 00*29");
    QTest::newRow("barcode 57") << m.barcode(57) << hex("00*6");
    QTest::newRow("department 10") << m.departmentRecord(10) << hex("00 0A 00*34");
    QTest::newRow("operator 8") << m.operatorRecord(8) << hex("00 08 00*18");
    // Reading outside the range does not fail; it gives an empty record that carries the number
    // asked for.
    QTest::newRow("article 0 (out of range)") << m.articleRecord(0) << hex("00 00 00*9 02 00*29");
}

void RegisterModelTest::freshMemoryHoldsEmptyRecords()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(record.toHex(' '), expected.toHex(' '));
}

void RegisterModelTest::fieldSettersWriteWireForm_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected");

    // One model serves all rows. That works because articleRecord() and its like are called while
    // the rows are built, each after its own setter.
    RegisterModel m;
    Article mleko;
    mleko.name = QStringLiteral("MLEKO");
    // Numbers go high byte first, so 8999 becomes 00 00 23 27. The group is stored one lower than
    // it is set, 3 as 02, while the tax index is stored as it is, 3 as 03.
    mleko.price = 8999;
    mleko.quantity = 10000;
    mleko.group = 3;
    mleko.taxIndex = 3;
    mleko.barcode = QStringLiteral("8600123456789");
    m.setArticle(57, mleko);
    QTest::newRow("article") << m.articleRecord(57) << hex(Frames::Article57Record);
    // Six bytes hold two digits each, so the 13th digit, the 9, is dropped. The barcode is kept
    // apart from the 41-byte record.
    QTest::newRow("barcode keeps 12 digits") << m.barcode(57) << hex("86 00 12 34 56 78");

    Article traded;
    traded.name = QStringLiteral("ЂЕВРЕК");
    // After the tax index come five bytes of turnover (12345 = 30 39), 18 of name with one byte
    // for each letter, one of department, one of flags and four of sold quantity (1500 = 05 DC).
    traded.turnover = 12345;
    traded.flags = 0x05;
    traded.sold = 1500;
    traded.department = 10;
    traded.taxIndex = 2;
    m.setArticle(4, traded);
    QTest::newRow("traded article") << m.articleRecord(4)
                                    << hex("00 04 00*4 00*4 00 02 00 00 00 30 39 85 86 82 93 86 8B "
                                           "00*12 0A 05 00 00 05 DC");
    QTest::newRow("empty barcode text") << m.barcode(4) << hex("00*6");

    Department dep;
    dep.price = 1250;
    dep.group = 1;
    dep.taxIndex = 0;
    m.setDepartment(3, dep);
    QTest::newRow("department") << m.departmentRecord(3)
                                << hex("00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4");
    Department full;
    full.name = QStringLiteral("ПИЋА");
    full.group = 10;
    full.taxIndex = 8;
    // The largest value that five bytes can hold. It must fill its field without spilling into the
    // tax index before it or the name after it.
    full.turnover = 0xFFFFFFFFFFull;
    full.flags = 0x07;
    full.sold = 2750;
    m.setDepartment(10, full);
    QTest::newRow("department with totals")
        << m.departmentRecord(10)
        << hex("00 0A 00 00 00 00 09 08 FF FF FF FF FF 92 89 96 80 00*14 07 00 00 0A BE");

    Operator op;
    op.name = QStringLiteral("ANA");
    // The code takes four bytes of two digits each, with F in the unused places: 123 becomes 12 3F
    // FF FF. The name before it has 12 bytes, filled up with zeros.
    op.code = QStringLiteral("123");
    m.setOperator(1, op);
    QTest::newRow("operator") << m.operatorRecord(1)
                              << hex("00 01 41 4E 41 00*9 12 3F FF FF 00 00");
}

void RegisterModelTest::fieldSettersWriteWireForm()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    QCOMPARE(record.toHex(' '), expected.toHex(' '));
}

void RegisterModelTest::fieldsReadBackAsSet()
{
    RegisterModel m;
    // The values are given by position, so they depend on the order of the members of Article. The
    // barcode has 12 digits because a 13th would not come back.
    const Article a{QStringLiteral("ЏЕМ ОД ШЉИВА"), 27999, 12000, 6, 3, 6, 4199, 0x0F, 1500,
                    QStringLiteral("860000100028")};
    QVERIFY(m.setArticle(28, a));
    const Article b = m.article(28);
    QCOMPARE(b.name, a.name);
    QCOMPARE(b.price, a.price);
    QCOMPARE(b.quantity, a.quantity);
    QCOMPARE(b.group, a.group);
    QCOMPARE(b.taxIndex, a.taxIndex);
    QCOMPARE(b.department, a.department);
    QCOMPARE(b.turnover, a.turnover);
    QCOMPARE(b.flags, a.flags);
    QCOMPARE(b.sold, a.sold);
    QCOMPARE(b.barcode, a.barcode);
    // The next article must be untouched; a barcode never set reads as twelve zeros, not as empty
    // text.
    QCOMPARE(m.article(29).barcode, QStringLiteral("000000000000"));

    // 256 needs the upper of the two reserved bytes, so a field cut to one byte would read back as
    // 0.
    QVERIFY(m.setOperator(8, {QStringLiteral("ЖЕЉКО"), QStringLiteral("1234"), 256}));
    QCOMPARE(m.operatorAt(8).name, QStringLiteral("ЖЕЉКО"));
    // The text read back is not the text set: a short code comes back as eight digits with zeros
    // in front.
    QCOMPARE(m.operatorAt(8).code, QStringLiteral("00001234"));
    QCOMPARE(m.operatorAt(8).reserved, quint16(256));
    QVERIFY(m.setDepartment(2, {QStringLiteral("МЛЕЧНИ ПРОИЗВОДИ"), 5, 2, 1, 7, 3, 9}));
    QCOMPARE(m.department(2).name, QStringLiteral("МЛЕЧНИ ПРОИЗВОДИ"));
    QCOMPARE(m.department(2).group, 2);
}

void RegisterModelTest::recordsAreStoredExactlyAndFitted()
{
    RegisterModel m;
    const QByteArray record = hex(Frames::Article57Record);
    QVERIFY(m.setArticleRecord(57, record));
    QCOMPARE(m.articleRecord(57), record);
    // A record of the wrong length is accepted and fitted: 3 bytes are filled up with 38 zeros to
    // 41, and the 32 bytes given for the operator below are cut to 20.
    QVERIFY(m.setArticleRecord(58, hex("00 3A 01")));
    QCOMPARE(m.articleRecord(58), hex("00 3A 01 00*38"));
    QVERIFY(m.setOperatorRecord(2, hex("00 02") + QByteArray(30, 'x')));
    QCOMPARE(m.operatorRecord(2), hex("00 02") + QByteArray(18, 'x'));
}

void RegisterModelTest::outOfRangeNumbersStoreNothing()
{
    RegisterModel m;
    const RegisterModel fresh;
    // The slot is chosen by the argument, not by the number inside the record, which is a valid 57
    // here. Numbers start at 1 and end at 2100 for articles and barcodes, 10 for departments and 8
    // for operators.
    QVERIFY(!m.setArticleRecord(2101, hex(Frames::Article57Record)));
    QVERIFY(!m.setArticle(0, Article{}));
    QVERIFY(!m.setBarcode(2101, hex("12 3F FF FF FF FF")));
    QVERIFY(!m.setDepartmentRecord(11, hex("00 0B 00*34")));
    QVERIFY(!m.setOperatorRecord(9, hex("00 09 41 00*17")));
    // Comparing the whole memory also catches a value that was stored in some other slot, such as
    // the nearest valid one.
    QVERIFY(m == fresh);
}

void RegisterModelTest::deleteBarcodesZeroesEveryBarcode()
{
    RegisterModel m;
    fillDemo(m);
    // Without a barcode in the demo data the checks below would pass even if nothing were deleted.
    QVERIFY(m.barcode(1) != RegisterModel::emptyBarcode());
    const QByteArray article1 = m.articleRecord(1);
    m.deleteBarcodes();
    for (int n = 1; n <= Layout::ArticleCount; ++n)
        QCOMPARE(m.barcode(n), hex("00*6"));
    // Deleting the barcodes must leave the article records alone.
    QCOMPARE(m.articleRecord(1), article1);
}

void RegisterModelTest::demoFillsArticlesDepartmentsOperators()
{
    RegisterModel m;
    fillDemo(m);
    QCOMPARE(m.article(1).name, QStringLiteral("МЛЕКО 2,8% 1Л"));
    QCOMPARE(m.article(4).name, QStringLiteral("ЂЕВРЕК"));
    int named = 0, traded = 0, flagged = 0;
    for (int n = 1; n <= Layout::ArticleCount; ++n) {
        const Article a = m.article(n);
        // Each condition adds 0 or 1. The checks below are lower limits, so the demo data may grow
        // without changing this test.
        named += !a.name.isEmpty();
        traded += a.turnover > 0 && a.sold > 0;
        flagged += a.flags != 0;
    }
    QVERIFY(named >= 24);
    QVERIFY(traded > 0);
    QVERIFY(flagged > 0);
    for (int n = 1; n <= Layout::DepartmentCount; ++n)
        QVERIFY(!m.department(n).name.isEmpty());
    for (int n = 1; n <= Layout::OperatorCount; ++n) {
        QVERIFY(!m.operatorAt(n).name.isEmpty());
        QVERIFY(m.operatorAt(n).code != QStringLiteral("00000000"));
    }
}

void RegisterModelTest::stateFileRoundTrips()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("memory"));
    RegisterModel saved;
    fillDemo(saved);
    // The number bytes in this record are FF FF although it sits in slot 2100, so the file has to
    // keep a record's place apart from its bytes.
    saved.setArticleRecord(2100, QByteArray(Layout::ArticleSize, char(0xFF)));
    // Puts operator 8 back to its empty form after the demo filled it, so loading has to give the
    // empty record, not the demo one.
    saved.setOperatorRecord(8, hex("00 08 00*18"));
    const vantro::Status written = saved.save(path);
    QVERIFY2(written, qPrintable(written.error()));

    RegisterModel loaded;
    const vantro::Status read = loaded.load(path);
    QVERIFY2(read, qPrintable(read.error()));
    QVERIFY(loaded == saved);
    // Guards the comparison above: two models that were both still empty would be equal too.
    QVERIFY(!(loaded == RegisterModel()));
}

void RegisterModelTest::freshStateFileIsSmall()
{
    // Only records that differ from their empty form are written, one line each, and the last line
    // gives their count. A file of two lines therefore stands for the whole empty memory.
    QCOMPARE(RegisterModel().serialize(), QByteArray("vantro-sim memory 1\nend 0\n"));
    RegisterModel m;
    m.setBarcode(7, hex("12 3F FF FF FF FF"));
    QCOMPARE(m.serialize(), QByteArray("vantro-sim memory 1\nbarcode 7 123fffffffff\nend 1\n"));
}

void RegisterModelTest::corruptStateFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // The rows built on this header are wrong in one point each, so that only the rule named can
    // refuse them. "given twice", for example, ends with the matching count of 2.
    const QByteArray head = "vantro-sim memory 1\n";
    const QByteArray record = "barcode 7 123fffffffff\n";
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("foreign file") << QByteArray("hello\n");
    QTest::newRow("newer version") << QByteArray("vantro-sim memory 2\nend 0\n");
    QTest::newRow("no end line") << head + record;
    QTest::newRow("count does not match") << head + record + "end 2\n";
    QTest::newRow("text after end") << head + "end 0\n" + record;
    QTest::newRow("unknown kind") << head + "shelf 7 123fffffffff\nend 1\n";
    QTest::newRow("number out of range") << head + "barcode 2101 123fffffffff\nend 1\n";
    QTest::newRow("number not a number") << head + "barcode x 123fffffffff\nend 1\n";
    QTest::newRow("record too short") << head + "barcode 7 123fffffff\nend 1\n";
    QTest::newRow("not hex") << head + "barcode 7 123fffffffzz\nend 1\n";
    QTest::newRow("given twice") << head + record + record + "end 2\n";
    // The length is given because the text contains a zero byte, where a plain C string would end.
    QTest::newRow("binary garbage") << QByteArray("\xAA\x55\x00\xFF\x01", 5);
}

void RegisterModelTest::corruptStateFileIsRefused()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory"));
    QVERIFY(writeBytes(path, text));
    // The model starts with demo data, so a load() that cleared it or stored the good lines before
    // the bad one would be noticed. Records may go into the model only once the whole file has
    // been accepted.
    RegisterModel m;
    fillDemo(m);
    RegisterModel before;
    fillDemo(before);
    const vantro::Status read = m.load(path);
    QVERIFY(!read);
    QVERIFY(read.error().startsWith(path + QStringLiteral(": ")));
    QVERIFY(m == before);
    // Refusing a file must not rewrite it either.
    QCOMPARE(readBytes(path), text);
}

void RegisterModelTest::missingStateFileIsAnError()
{
    QTemporaryDir dir;
    RegisterModel m;
    // load() reports a missing file like any other error. Starting the simulator with a state path
    // that does not exist yet works all the same, so that case is dealt with outside load().
    const vantro::Status read = m.load(dir.filePath(QStringLiteral("none")));
    QVERIFY(!read);
    QVERIFY(!read.error().isEmpty());
}

void RegisterModelTest::stateFileThatIsNoPlainFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loadError");
    QTest::addColumn<QString>("saveError");
    const QString notRegular = QStringLiteral("I/O error: not a regular file");
    const QString leftAlone = notRegular + QStringLiteral("; it was left as it is");
    // The program once blocked in open() on a pipe, and read /dev/zero until it was killed.
    QTest::newRow("named pipe") << "fifo" << notRegular << leftAlone;
    QTest::newRow("device node like /dev/zero") << "node" << notRegular << leftAlone;
    QTest::newRow("/dev/zero") << "/dev/zero" << notRegular << leftAlone;
    // 5 << 20 is 5242880 bytes, above the limit of 4194304. The file begins with a valid header,
    // so the size is what it is refused for. The empty last column means that saving is not tried.
    QTest::newRow("5 MB claiming nothing else")
        << "big" << QStringLiteral("I/O error: the file is larger than 4194304 bytes") << QString();
}

void RegisterModelTest::stateFileThatIsNoPlainFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    QFETCH(QString, saveError);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("memory"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
    else if (kind == QLatin1String("node"))
        QVERIFY(makeDeviceNode(path, 1, 5));
    else if (kind == QLatin1String("big"))
        QVERIFY(writeBytes(path, "vantro-sim memory 1\n" + QByteArray(5 << 20, '\n')));
    else
        path = kind;
    RegisterModel m;
    fillDemo(m);
    RegisterModel before;
    fillDemo(before);
    const vantro::Status read = m.load(path);
    QCOMPARE(read.error(), path + QStringLiteral(": ") + loadError);
    QVERIFY(m == before);
    if (saveError.isEmpty())
        return;
    // stat() looks at the node without opening it, so it does not block on the pipe.
    struct stat node;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &node), 0);
    const vantro::Status saved = m.save(path);
    QCOMPARE(saved.error(), path + QStringLiteral(": ") + saveError);
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A save that wrote a new file and renamed it over the path would change the inode, and one
    // that replaced the pipe or device by a plain file would change the type bits in the mode.
    QCOMPARE(after.st_ino, node.st_ino);
    QCOMPARE(after.st_mode, node.st_mode);
}

void RegisterModelTest::lineClockTimesBytesWithoutDrift()
{
    LineClock clock(9600);
    // A byte takes 11 bits on the line, with a start bit, 8 data bits and two stop bits. 11 / 9600
    // s is 1145833.33 ns, rounded down.
    QCOMPARE(clock.bytesNs(1), qint64(1145833));
    // Rounded once for the whole run: 47 times the rounded byte time would give 53854151, 15 ns
    // less.
    QCOMPARE(clock.bytesNs(47), qint64(53854166));
    const qint64 start = 5000000000;
    qint64 last = 0;
    // A full article read's bytes (4200 exchanges of 8-byte requests) handed over at once.
    for (int i = 0; i < 33600; ++i) {
        // The same hand-over time is given for each byte, so the clock itself must queue them one
        // behind the other.
        const qint64 t = clock.next(start);
        QVERIFY(t > last);
        last = t;
    }
    // Exactly 38.5 s after the start. Adding up the rounded byte time 33600 times would end 11200
    // ns early. The qint64 comes first so that the product is computed in 64 bits.
    QCOMPARE(last, start + qint64(33600) * 11 * 1000000000 / 9600);
    QCOMPARE(clock.freeAt(), last);
}

void RegisterModelTest::lineClockRestartsAfterIdleLine()
{
    // next() takes the time at which a byte is handed over and returns the time at which it has
    // crossed the line, counted from the later of that time and the end of the byte before.
    LineClock clock(9600);
    QCOMPARE(clock.next(0), qint64(1145833));
    // Handed over while the line is still busy: waits for the byte before it.
    QCOMPARE(clock.next(1000), qint64(2291666));
    // Handed over after the line went idle: starts at once.
    QCOMPARE(clock.next(10000000), qint64(10000000 + 1145833));
}

QTEST_GUILESS_MAIN(RegisterModelTest)
#include "tst_registermodel.moc"
