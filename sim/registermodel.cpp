/*
 * Holds the register's memory as byte records in four tables and translates between those bytes,
 * field structs and a text file. The constructor goes through reset(), which gives every table its
 * full length, and the accessors rely on that when they index with number - 1 after a range check.
 * Field setters build a complete record and replace the stored one, while field getters decode
 * whatever the record getters return. Saving writes what serialize() produces; loading hands the
 * file to deserialize(), which alters the tables only after its last check.
 */
#include "sim/registermodel.h"

#include "base/diskfiles.h"
#include "fields/charset.h"
#include "fields/encodings.h"

#include <QList>

#include <set>
#include <utility>

namespace vantro::sim {

namespace {

// Article record offsets.
constexpr int ArtPrice = 2, ArtQuantity = 6, ArtGroup = 10, ArtTax = 11, ArtTurnover = 12,
              ArtName = 17, ArtDepartment = 35, ArtFlags = 36, ArtSold = 37;
// Department record offsets.
constexpr int DepPrice = 2, DepGroup = 6, DepTax = 7, DepTurnover = 8, DepName = 13, DepFlags = 31,
              DepSold = 32;
// Operator record offsets.
constexpr int OpName = 2, OpCode = 14, OpReserved = 18;
// Each width must reach exactly to the next field: 17 + 18 = 35 for an article's name, 13 + 18 =
// 31 for a department's, 2 + 12 = 14 for an operator's.
constexpr int NameWidth = 18, OperatorNameWidth = 12;

// Writes big-endian by filling from the last byte backwards. 1234 (0x04D2) in four bytes becomes
// 00 00 04 D2, and bits that do not fit the width are dropped. The record must already reach to
// offset + width.
void putNumber(QByteArray& record, int offset, int width, quint64 value)
{
    for (int i = width - 1; i >= 0; --i) {
        record[offset + i] = char(value & 0xFF);
        value >>= 8;
    }
}

quint64 number(const QByteArray& record, int offset, int width)
{
    quint64 value = 0;
    // Without the quint8 cast a byte from 0x80 up could sign-extend where char is signed and
    // overwrite the higher bytes already gathered.
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(record[offset + i]);
    return value;
}

const quint8* bytesAt(const QByteArray& record, int offset)
{
    return reinterpret_cast<const quint8*>(record.constData()) + offset;
}

QByteArray numbered(int number, int size)
{
    QByteArray record(size, '\0');
    putNumber(record, 0, 2, quint64(number) & 0xFFFF);
    return record;
}

QByteArray fitted(const QByteArray& bytes, int size)
{
    QByteArray record = bytes.left(size);
    record.append(QByteArray(size - record.size(), '\0'));
    return record;
}

// One kind of record in the state file: its keyword and its size.
struct Section
{
    const char* keyword;
    int size;
};

constexpr char Magic[] = "vantro-sim memory";
constexpr int FormatVersion = 1;

} // namespace

RegisterModel::RegisterModel()
{
    reset();
}

void RegisterModel::reset()
{
    // Built once and shared: every load starts from it, and thousands of records a load would
    // otherwise be allocated anew.
    static const RegisterModel initial = [] {
        // The tagged constructor leaves the tables empty. The default constructor would call
        // reset() again and enter this initialisation while it is still running. The later copy is
        // cheap because QByteArray shares its bytes until one side changes them.
        RegisterModel m(Uninitialised{});
        m.m_barcodes.assign(Layout::ArticleCount, emptyBarcode());
        for (int n = 1; n <= Layout::ArticleCount; ++n)
            m.m_articles.push_back(emptyArticleRecord(n));
        for (int n = 1; n <= Layout::DepartmentCount; ++n)
            m.m_departments.push_back(emptyDepartmentRecord(n));
        for (int n = 1; n <= Layout::OperatorCount; ++n)
            m.m_operators.push_back(emptyOperatorRecord(n));
        return m;
    }();
    *this = initial;
}

// An empty article is not all zeros: number 57 gives 00 39 at the start and the tax index 2 at
// offset 11.
QByteArray RegisterModel::emptyArticleRecord(int number)
{
    QByteArray record = numbered(number, Layout::ArticleSize);
    record[ArtTax] = char(Layout::EmptyArticleTax);
    return record;
}

QByteArray RegisterModel::emptyBarcode()
{
    return QByteArray(Layout::BarcodeSize, '\0');
}

QByteArray RegisterModel::emptyDepartmentRecord(int number)
{
    return numbered(number, Layout::DepartmentSize);
}

QByteArray RegisterModel::emptyOperatorRecord(int number)
{
    return numbered(number, Layout::OperatorSize);
}

// A number out of range still comes back inside the empty record: 5000 is answered with 13 88 in
// the first two bytes.
QByteArray RegisterModel::articleRecord(int number) const
{
    return isArticle(number) ? m_articles[number - 1] : emptyArticleRecord(number);
}

bool RegisterModel::setArticleRecord(int number, const QByteArray& record)
{
    if (!isArticle(number))
        return false;
    m_articles[number - 1] = fitted(record, Layout::ArticleSize);
    return true;
}

QByteArray RegisterModel::barcode(int number) const
{
    return isArticle(number) ? m_barcodes[number - 1] : emptyBarcode();
}

bool RegisterModel::setBarcode(int number, const QByteArray& sixBytes)
{
    if (!isArticle(number))
        return false;
    m_barcodes[number - 1] = fitted(sixBytes, Layout::BarcodeSize);
    return true;
}

QByteArray RegisterModel::departmentRecord(int number) const
{
    return isDepartment(number) ? m_departments[number - 1] : emptyDepartmentRecord(number);
}

bool RegisterModel::setDepartmentRecord(int number, const QByteArray& record)
{
    if (!isDepartment(number))
        return false;
    m_departments[number - 1] = fitted(record, Layout::DepartmentSize);
    return true;
}

QByteArray RegisterModel::operatorRecord(int number) const
{
    return isOperator(number) ? m_operators[number - 1] : emptyOperatorRecord(number);
}

bool RegisterModel::setOperatorRecord(int number, const QByteArray& record)
{
    if (!isOperator(number))
        return false;
    m_operators[number - 1] = fitted(record, Layout::OperatorSize);
    return true;
}

void RegisterModel::deleteBarcodes()
{
    m_barcodes.assign(Layout::ArticleCount, emptyBarcode());
}

// Replaces the whole article, barcode included: the record starts from zeros, so nothing of the
// old one survives, and an empty barcode field clears the stored code.
bool RegisterModel::setArticle(int number, const Article& a)
{
    if (!isArticle(number))
        return false;
    QByteArray record = numbered(number, Layout::ArticleSize);
    putNumber(record, ArtPrice, 4, a.price);
    putNumber(record, ArtQuantity, 4, a.quantity);
    record[ArtGroup] = char(a.group - 1);
    record[ArtTax] = char(a.taxIndex);
    // The field has 40 bits, so a turnover wraps: 2^40, or 1099511627776 hundredths, would be
    // stored as zero.
    putNumber(record, ArtTurnover, 5, a.turnover & 0xFFFFFFFFFFull);
    // QByteArray::replace() resizes when the new text has another length, so registerName() has to
    // return exactly NameWidth bytes or the fields behind the name would shift.
    record.replace(ArtName, NameWidth, registerName(a.name, NameWidth));
    record[ArtDepartment] = char(a.department);
    record[ArtFlags] = char(a.flags);
    putNumber(record, ArtSold, 4, a.sold);
    m_articles[number - 1] = record;
    m_barcodes[number - 1] = PackBcd12(a.barcode);
    return true;
}

// Has no failure result: a number out of range is decoded from the empty record, giving group 1,
// tax index 2 and zero amounts.
Article RegisterModel::article(int number) const
{
    const QByteArray r = articleRecord(number);
    Article a;
    // The qualified name is needed because the parameter called number hides the helper function.
    a.price = quint32(vantro::sim::number(r, ArtPrice, 4));
    a.quantity = quint32(vantro::sim::number(r, ArtQuantity, 4));
    a.group = quint8(r[ArtGroup]) + 1;
    a.taxIndex = quint8(r[ArtTax]);
    a.turnover = vantro::sim::number(r, ArtTurnover, 5);
    a.name = nameFromRegister(bytesAt(r, ArtName), NameWidth);
    a.department = quint8(r[ArtDepartment]);
    a.flags = quint8(r[ArtFlags]);
    a.sold = quint32(vantro::sim::number(r, ArtSold, 4));
    a.barcode = UnpackBarcode(bytesAt(barcode(number), 0));
    return a;
}

bool RegisterModel::setDepartment(int number, const Department& d)
{
    if (!isDepartment(number))
        return false;
    QByteArray record = numbered(number, Layout::DepartmentSize);
    putNumber(record, DepPrice, 4, d.price);
    record[DepGroup] = char(d.group - 1);
    record[DepTax] = char(d.taxIndex);
    putNumber(record, DepTurnover, 5, d.turnover & 0xFFFFFFFFFFull);
    record.replace(DepName, NameWidth, registerName(d.name, NameWidth));
    record[DepFlags] = char(d.flags);
    putNumber(record, DepSold, 4, d.sold);
    m_departments[number - 1] = record;
    return true;
}

Department RegisterModel::department(int number) const
{
    const QByteArray r = departmentRecord(number);
    Department d;
    d.price = quint32(vantro::sim::number(r, DepPrice, 4));
    d.group = quint8(r[DepGroup]) + 1;
    d.taxIndex = quint8(r[DepTax]);
    d.turnover = vantro::sim::number(r, DepTurnover, 5);
    d.name = nameFromRegister(bytesAt(r, DepName), NameWidth);
    d.flags = quint8(r[DepFlags]);
    d.sold = quint32(vantro::sim::number(r, DepSold, 4));
    return d;
}

bool RegisterModel::setOperator(int number, const Operator& op)
{
    if (!isOperator(number))
        return false;
    QByteArray record = numbered(number, Layout::OperatorSize);
    record.replace(OpName, OperatorNameWidth, registerName(op.name, OperatorNameWidth));
    // Eight decimal digits pack two to a byte, which fills the four bytes from offset 14 up to the
    // reserved field at 18.
    record.replace(OpCode, 4, PackBcd8(op.code));
    putNumber(record, OpReserved, 2, op.reserved);
    m_operators[number - 1] = record;
    return true;
}

Operator RegisterModel::operatorAt(int number) const
{
    const QByteArray r = operatorRecord(number);
    Operator op;
    op.name = nameFromRegister(bytesAt(r, OpName), OperatorNameWidth);
    op.code = UnpackBcd8(bytesAt(r, OpCode));
    op.reserved = quint16(vantro::sim::number(r, OpReserved, 2));
    return op;
}

bool RegisterModel::operator==(const RegisterModel& other) const
{
    return m_articles == other.m_articles && m_barcodes == other.m_barcodes &&
           m_departments == other.m_departments && m_operators == other.m_operators;
}

namespace {

// The position of a section is its index everywhere: emptyRecord(), the table lists in serialize()
// and deserialize(), and the counts there must keep this order.
const Section kSections[] = {
    {"article", Layout::ArticleSize},
    {"barcode", Layout::BarcodeSize},
    {"department", Layout::DepartmentSize},
    {"operator", Layout::OperatorSize},
};

QByteArray emptyRecord(int section, int number)
{
    switch (section) {
    case 0:
        return RegisterModel::emptyArticleRecord(number);
    case 1:
        return RegisterModel::emptyBarcode();
    case 2:
        return RegisterModel::emptyDepartmentRecord(number);
    default:
        return RegisterModel::emptyOperatorRecord(number);
    }
}

// QByteArray::fromHex() skips characters that are not hex digits, so without this check a damaged
// record would decode to fewer bytes instead of being refused.
bool isHex(const QByteArray& text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

// The file: a header line with the format version, one line per record that differs from the
// initial memory ("article 57 <82 hex digits>"), and an end line with the number of record
// lines, so that a cut-off file is recognised.
QByteArray RegisterModel::serialize() const
{
    const std::vector<QByteArray>* tables[] = {&m_articles, &m_barcodes, &m_departments,
                                               &m_operators};
    QByteArray text = QByteArray(Magic) + ' ' + QByteArray::number(FormatVersion) + '\n';
    int lines = 0;
    for (int s = 0; s < 4; ++s) {
        const auto& records = *tables[s];
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int n = int(i) + 1;
            // Leaving out records equal to their initial form works because loading starts from
            // reset(). An untouched memory gives just the header and "end 0".
            if (records[i] == emptyRecord(s, n))
                continue;
            text += QByteArray(kSections[s].keyword) + ' ' + QByteArray::number(n) + ' ' +
                    records[i].toHex() + '\n';
            ++lines;
        }
    }
    text += "end " + QByteArray::number(lines) + '\n';
    return text;
}

Status RegisterModel::deserialize(const QByteArray& text)
{
    // A final newline leaves one empty element, which is dropped. Only one is, so a further blank
    // line after the end line is refused.
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray header = QByteArray(Magic) + ' ';
    if (lines.isEmpty() || !lines.first().startsWith(header))
        return Status::fail(QStringLiteral("not a register memory file"));
    // The whole line must match, so a foreign file and a known file of another version get
    // different messages, and a carriage return before the newline is refused too.
    if (lines.first() != header + QByteArray::number(FormatVersion))
        return Status::fail(QStringLiteral("unsupported format version \"%1\"")
                                .arg(QString::fromLatin1(lines.first().mid(header.size()))));

    // Records are collected first and stored only when the whole file is sound.
    struct Loaded
    {
        int section;
        int number;
        QByteArray record;
    };
    std::vector<Loaded> loaded;
    const int counts[] = {Layout::ArticleCount, Layout::ArticleCount, Layout::DepartmentCount,
                          Layout::OperatorCount};
    // Keyed by section and number together, because article 5 and barcode 5 are different records.
    std::set<std::pair<int, int>> seen;
    int records = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 2 && fields[0] == "end") {
            bool ok = false;
            // The count catches record lines lost from the middle of the file, which the presence
            // of an end line alone would not show.
            const int declared = fields[1].toInt(&ok);
            if (!ok || declared != records)
                return Status::fail(where + QStringLiteral("the record count does not match"));
            if (i != lines.size() - 1)
                return Status::fail(where + QStringLiteral("text after the end line"));
            // Nothing can be refused after this point. reset() has to come before the storing: it
            // returns records the file does not mention to their initial form, and would wipe the
            // loaded ones if it ran later.
            reset();
            std::vector<QByteArray>* tables[] = {&m_articles, &m_barcodes, &m_departments,
                                                 &m_operators};
            for (Loaded& r : loaded)
                (*tables[r.section])[std::size_t(r.number - 1)] = std::move(r.record);
            return Status::ok();
        }
        // Ends at 4 when no keyword matches. split() returns at least one field even for an empty
        // line, so fields[0] exists.
        int s = 0;
        while (s < 4 && fields[0] != kSections[s].keyword)
            ++s;
        if (fields.size() != 3 || s == 4)
            return Status::fail(where + QStringLiteral("not a record line"));
        bool ok = false;
        const int n = fields[1].toInt(&ok);
        if (!ok || n < 1 || n > counts[s])
            return Status::fail(where + QStringLiteral("record number out of range"));
        if (fields[2].size() != 2 * kSections[s].size || !isHex(fields[2]))
            return Status::fail(
                where +
                QStringLiteral("the record is not %1 bytes of hex digits").arg(kSections[s].size));
        if (!seen.insert({s, n}).second)
            return Status::fail(where + QStringLiteral("record given twice"));
        loaded.push_back({s, n, QByteArray::fromHex(fields[2])});
        ++records;
    }
    return Status::fail(QStringLiteral("the file is cut short (no end line)"));
}

Status RegisterModel::save(const QString& path) const
{
    // Passing both texts to one arg() call keeps a %2 inside the path from being taken for a
    // placeholder.
    if (const Status saved = writeOutputFile(path, serialize()); !saved)
        return Status::fail(QStringLiteral("%1: %2").arg(path, saved.error()));
    return Status::ok();
}

Status RegisterModel::load(const QString& path)
{
    // Far more than a full memory in this format; anything bigger is not ours.
    constexpr qint64 Limit = 4 * 1024 * 1024;
    // A full memory needs about 257,000 bytes, nearly all of it 2100 article lines of up to 96
    // bytes and 2100 barcode lines of up to 26, so the limit is some sixteen times that.
    const Result<QByteArray> bytes = readInputFile(path, Limit);
    if (!bytes)
        return Status::fail(QStringLiteral("%1: %2").arg(path, bytes.error()));
    if (const Status read = deserialize(*bytes); !read)
        return Status::fail(QStringLiteral("%1: %2").arg(path, read.error()));
    return Status::ok();
}

} // namespace vantro::sim
