/*
 * Holds the field tables of articles, barcodes, departments and operators against what is built on
 * them: record sizes, the codecs in both directions, the frame decoder's texts and the kinds of
 * the table columns. Three of the tests take their rows from recordRows, one for each record and
 * seed. For two of these, fetchSample fills a record from the row's seed and decodes it to cells,
 * which the test then compares with a second way through the same table. The column kinds have
 * rows of their own, written out by hand.
 */
#include "articles/articleexchanges.h"
#include "articles/articlerecord.h"
#include "decode/framedecoder.h"
#include "departments/departmentexchanges.h"
#include "departments/departmentrecord.h"
#include "fields/bigendian.h"
#include "link/frame.h"
#include "operators/operatorexchanges.h"
#include "operators/operatorrecord.h"
#include "tables/tablelist.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

using namespace vantro;

namespace {

using Cells = std::array<QString, 16>;

// Register characters whose text comes back to the same byte: digits, Latin capitals, the blank
// and the 60 Cyrillic letters.
QByteArray registerCharacters()
{
    // The blank must stay first: randomRecord leaves out index 0 where a blank would be trimmed.
    // With the 60 letters from 0x80 to 0x9D and 0xA0 to 0xBD the set has 97 characters.
    QByteArray set(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int i = 0; i < 30; ++i)
        set += char(0x80 + i) + QByteArray(1, char(0xA0 + i));
    return set;
}

quint8 packedDigits(QRandomGenerator& random)
{
    // One decimal digit in each half of the byte: 4 and 7 give 0x47. Neither half goes above 9, so
    // the byte reads as two digits.
    return quint8(random.bounded(10) << 4 | random.bounded(10));
}

// A record whose every field holds a value its codec writes back unchanged.
QByteArray randomRecord(FieldTable fields, quint32 seed)
{
    // The seed alone decides the contents, so a failing row such as "article 2" fails again with
    // the same bytes.
    QRandomGenerator random(seed);
    static const QByteArray letters = registerCharacters();
    // Bytes outside every field, and those behind the end of a name, stay zero.
    QByteArray record(recordSize(fields), '\0');
    for (const Field& f : fields) {
        switch (f.codec) {
        case Codec::Number:
        case Codec::Amount:
            putBigEndian(record, f.offset, random.generate64(), f.width);
            break;
        case Codec::Group:
            record[f.offset] = char(random.bounded(10));
            break;
        case Codec::LooseGroup:
            // The upper bound of bounded is not drawn, so the values are 0 to 0xFE. 0xFF would
            // come back from its text as another byte and break the round trip.
            record[f.offset] = char(random.bounded(0xFF)); // 0xFF reads as group 1
            break;
        case Codec::TaxLetter:
            record[f.offset] = char(random.bounded(9));
            break;
        case Codec::SmallNumber:
            // The + 1 lets the limit itself be drawn, since bounded leaves out its upper bound.
            record[f.offset] = char(random.bounded(f.limit + 1));
            break;
        case Codec::Name:
        case Codec::TrimmedName: {
            // Gives 1 to f.width characters, so a name is never empty and may fill its field
            // completely.
            const int length = random.bounded(1, f.width + 1);
            for (int i = 0; i < length; ++i) {
                const bool end = i == 0 || i == length - 1; // no blank to trim
                record[f.offset + i] = letters[random.bounded(end ? 1 : 0, int(letters.size()))];
            }
            break;
        }
        case Codec::Code:
        case Codec::Barcode:
            for (int i = 0; i < f.width; ++i)
                record[f.offset + i] = char(packedDigits(random));
            break;
        case Codec::Flags:
            // f.limit is the number of flags here: a limit of 4 gives values from 0 to 15, every
            // combination of four bits.
            record[f.offset] = char(random.bounded(1 << f.limit));
            break;
        }
    }
    return record;
}

const quint8* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const quint8*>(bytes.constData());
}

Cells decoded(FieldTable fields, const QByteArray& record, const QString& separator)
{
    Cells cells;
    // decodeFields gets a bare pointer and cannot see that there are 16 cells;
    // recordsAreTheirTables checks that no table has more columns.
    decodeFields(fields, raw(record), cells.data(), separator);
    return cells;
}

// Ties a field table to the size its record class states and to the commands that read and write
// it.
struct Record
{
    const char* tag;
    FieldTable fields;
    int size;
    quint8 read;
    quint8 write;
};

const std::array<Record, 4>& records()
{
    // The position in this list is the "record" column of the test rows. The list is static, so a
    // Sample can keep a reference to its entry.
    static const std::array<Record, 4> all = {{
        {"article", articleFields(), ArticleRecord::Size, Cmd::ReadArticle, Cmd::WriteArticle},
        {"barcode", barcodeFields(), BarcodeData::Size, Cmd::ReadBarcode, Cmd::WriteBarcode},
        {"department", departmentFields(), DepartmentRecord::Size, Cmd::ReadDepartment,
         Cmd::WriteDepartment},
        {"operator", operatorFields(), OperatorRecord::Size, Cmd::ReadOperator, Cmd::WriteOperator},
    }};
    return all;
}

void recordRows()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("separator");
    for (int r = 0; r < int(records().size()); ++r) {
        // Odd seeds go with a decimal comma and seed 2 with a point, so every table is tried with
        // both separators.
        for (const quint32 seed : {1u, 2u, 3u}) {
            QTest::addRow("%s %u", records()[r].tag, seed)
                << r << seed << QString(seed % 2 ? QStringLiteral(",") : QStringLiteral("."));
        }
    }
}

// The row's record filled at random, and its cells.
struct Sample
{
    const Record& r;
    QString separator;
    QByteArray record;
    Cells cells;
};

// Works only inside a running test whose rows come from recordRows, because QFETCH looks the
// columns up in the current row.
Sample fetchSample()
{
    QFETCH(int, record);
    QFETCH(quint32, seed);
    QFETCH(QString, separator);
    const Record& r = records()[std::size_t(record)];
    const QByteArray bytes = randomRecord(r.fields, seed);
    return {r, separator, bytes, decoded(r.fields, bytes, separator)};
}

} // namespace

class TestFieldTables : public QObject
{
    Q_OBJECT

private slots:
    void recordsAreTheirTables_data() { recordRows(); }
    // The record's size is where its fields end, each byte belongs to at most one field, and
    // the fields fit the decoder's row.
    void recordsAreTheirTables()
    {
        QFETCH(int, record);
        const Record& r = records()[std::size_t(record)];
        // Compared before the loop, because owned has r.size entries and is indexed by the fields'
        // bytes.
        QCOMPARE(recordSize(r.fields), r.size);
        QVERIFY(columnCount(r.fields) <= int(Cells().size()));
        QList<bool> owned(r.size, false);
        for (const Field& f : r.fields) {
            // A field at offset 2 with width 4 owns bytes 2 to 5; a second field claiming one of
            // them fails with the record's tag and the byte.
            for (int b = f.offset; b < f.offset + f.width; ++b) {
                QVERIFY2(!owned[b], qPrintable(QStringLiteral("%1: byte %2").arg(r.tag).arg(b)));
                owned[b] = true;
            }
        }
    }

    void roundTrip_data() { recordRows(); }
    // Bytes to cells and back: the bytes a write sends come back as they were, those the
    // register keeps go as zeros, and the cells read from the bytes sent are the same.
    void roundTrip()
    {
        const Sample sample = fetchSample();
        const Record& r = sample.r;
        const QString& separator = sample.separator;
        const QByteArray& original = sample.record;
        const Cells& cells = sample.cells;
        // Starts as zeros, so bytes the encoder leaves alone compare equal to the zeros in
        // expected.
        QByteArray sent(r.size, '\0');
        const EncodedRow encoded = encodeFields(
            r.fields, [&cells](int column) { return cells[std::size_t(column)]; }, sent, separator);
        QVERIFY(encoded.status);
        QCOMPARE(encoded.faultColumn, -1);
        // Built without the encoder: zeros, with only the ranges a write sends copied from the
        // original. end is the first byte after a range.
        QByteArray expected(r.size, '\0');
        for (const auto& [begin, end] : sentRanges(r.fields))
            expected.replace(begin, end - begin, original.mid(begin, end - begin));
        QCOMPARE(sent.toHex(' '), expected.toHex(' '));

        const Cells again = decoded(r.fields, sent, separator);
        for (const Field& f : r.fields) {
            // Fields not sent are zeros in these bytes, so their cells may differ from the
            // original's.
            if (f.sent)
                QCOMPARE(fieldText(f, again.data()), fieldText(f, cells.data()));
        }
    }

    void decoderNamesComeFromTheTable_data() { recordRows(); }
    // A reply shows every named field, a write those it sends: in the table's order, with the
    // table's texts.
    void decoderNamesComeFromTheTable()
    {
        const Sample sample = fetchSample();
        const Record& r = sample.r;
        const Cells& cells = sample.cells;
        for (const bool reply : {true, false}) {
            QList<QPair<QString, QString>> expected;
            for (const Field& f : r.fields) {
                // Fields without a name do not appear in the decoder's list, and a write leaves
                // out those the register keeps.
                if (!f.name || (!reply && !f.sent))
                    continue;
                const QString text = fieldText(f, cells.data());
                const bool name = f.codec == Codec::Name || f.codec == Codec::TrimmedName;
                // Names stand in quotes. The random characters include no quote or backslash, so
                // nothing needs escaping here.
                expected.append({QString::fromLatin1(f.name), name ? u'"' + text + u'"' : text});
            }
            FrameDecoder decoder(tableCommands(), sample.separator);
            const DecodedFrame frame = decoder.decode(
                reply ? DecodedFrame::Direction::Received : DecodedFrame::Direction::Sent,
                buildFrame(1, reply ? r.read : r.write, sample.record));
            QCOMPARE(frame.fields, expected);
            // The record number is the first two bytes, high byte first: 00 07 is 7.
            QCOMPARE(frame.record, int(bigEndian(raw(sample.record), 0, 2)));
        }
    }

    void columnKindsFollowTheCodecs_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("kinds"); // per column: t text, n number, or its decimals
        // One character for each column, 14 for articles: "2" is a number with two decimals, "3"
        // one with three.
        QTest::newRow("articles") << 0 << "nttn2t3n23nnnn";
        QTest::newRow("departments") << 1 << "nt2nt23nnn";
        QTest::newRow("operators") << 2 << "nttn";
    }
    // Names, codes and tax letters are texts, amounts have their scale's decimals.
    void columnKindsFollowTheCodecs()
    {
        QFETCH(int, table);
        QFETCH(QString, kinds);
        static const ArticleLayout articles;
        static const DepartmentLayout departments;
        static const OperatorLayout operators;
        // The order must match the table numbers in the rows: 0 articles, 1 departments, 2
        // operators.
        const TableLayout* layouts[] = {&articles, &departments, &operators};
        QString got;
        for (int column = 0; column < kinds.size(); ++column) {
            const ColumnKind kind = layouts[table]->columnKind(column);
            got += kind.text ? u't' : kind.decimals > 0 ? QChar(u'0' + kind.decimals) : u'n';
        }
        // Comparing the whole string shows every wrong column at its position in one failure.
        QCOMPARE(got, kinds);
    }
};

QTEST_GUILESS_MAIN(TestFieldTables)
#include "tst_fieldtables.moc"
