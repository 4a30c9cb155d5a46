/*
 * Turns titles and rows into a .xlsx or .ods workbook and reads the first sheet of such a workbook
 * back into rows. The writers stream their XML parts through QXmlStreamWriter into a ZipWriter,
 * which packs them in one go. The readers open the bytes with a ZipReader and walk the XML with
 * QXmlStreamReader, dropping cells beyond the caller's column count. The title line is read like
 * any other row, so it comes back as row 0. Failures return as a Result with a translated message.
 */
#include "spreadsheet.h"

#include "files/zipcontainer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace vantro {

namespace {

// A workbook part beyond this is no table of the register's (2100 rows); it also bounds what
// a crafted archive can make us inflate.
constexpr qint64 kPartLimit = 64LL * 1024 * 1024;
// Rows a sheet may claim by repetition before the rest is taken for the sheet's empty end.
constexpr int kRowLimit = 100000;

// The OpenDocument reader compares these namespaces as well as the element names. The xlsx reader
// goes by local names alone and needs only kRelations, to find the id attribute of a sheet.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelations =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString kOdsMime = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

// --- The container ----------------------------------------------------------------------

// Why a workbook cannot be written or read when the zip plug-in is missing.
QString missingZip(const QString& reason)
{
    return QCoreApplication::translate("Messages",
                                       "део програма за .xlsx и .ods табеле недостаје (%1)")
        .arg(reason);
}

// The parts of a workbook being written, packed whole at the end.
class ZipWriter
{
public:
    // `stored`: not compressed (the OpenDocument mimetype, which readers look for as is).
    void add(const QString& name, const QByteArray& data, bool stored = false)
    {
        // The order of the calls is the order of the list handed to pack(), which matters for the
        // OpenDocument mimetype: it has to be the first entry.
        m_parts.append({name, data, stored});
    }

    // Two failures are told apart: no zip plug-in, with the reason zipContainer gave, and a pack()
    // that returned nothing. The collected parts are left as they are.
    Result<QByteArray> finish() const
    {
        QString error;
        ZipContainer* zip = zipContainer(&error);
        if (!zip)
            return Result<QByteArray>::fail(missingZip(error));
        std::optional<QByteArray> packed = zip->pack(m_parts);
        if (!packed)
            return Result<QByteArray>::fail(
                QCoreApplication::translate("Messages", "радна свеска није састављена"));
        return Result<QByteArray>::ok(*std::move(packed));
    }

private:
    QList<ZipPart> m_parts;
};

// The constructor ends in one of three states: plug-in missing, bytes that did not open as an
// archive, or archive open. part() returns nothing in the first two, so a reader asks missing()
// first to give the message that fits, then isOpen().
class ZipReader
{
public:
    explicit ZipReader(const QByteArray& bytes)
    {
        if (ZipContainer* zip = zipContainer(&m_missing))
            m_archive = zip->open(bytes);
    }

    // Why the zip plug-in could not be loaded; empty when it was.
    const QString& missing() const { return m_missing; }
    bool isOpen() const { return m_archive != nullptr; }

    // The part's bytes; nothing when the archive lacks it or it is beyond the limit.
    std::optional<QByteArray> part(const QString& name)
    {
        return m_archive ? m_archive->part(name, kPartLimit) : std::nullopt;
    }

private:
    QString m_missing;
    std::unique_ptr<ZipArchive> m_archive;
};

// Fixed notation with six decimals, then the zeros at the end go, and the point if nothing is left
// behind it: 12.500000 becomes "12.5" and 100.000000 becomes "100". The point stops the loop
// before it can eat the zeros of the whole part. QString::number ignores the locale, so the
// separator is a point, as both file formats need.
QString numberText(double value)
{
    QString text = QString::number(value, 'f', 6);
    qsizetype end = text.size();
    while (text[end - 1] == u'0')
        --end;
    if (text[end - 1] == u'.')
        --end;
    text.truncate(end);
    return text;
}

// --- Office Open XML --------------------------------------------------------------------

QString columnName(int column)
{
    QString name;
    // Column letters count from 1 and have no zero digit, hence the c - 1 in both places. Column
    // 27 starts with c = 28: 27 % 26 = 1 gives "B", c becomes 27 / 26 = 1 and gives "A", so the
    // name is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// "B7" to column 1; -1 for a reference without letters.
int columnOfReference(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        // The reverse of columnName: "AB7" gives 1, then 1 * 26 + 2 = 28, and 27 is returned. The
        // row digits end the loop and are not looked at.
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        // Past the last column it only grows: stop before a long reference overflows.
        if (column > 16384)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// Wraps `body` in the XML declaration and the document end. A namespace that the body declares
// before its first element is written on that element, which is why the callers declare theirs
// first.
QByteArray xml(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray data;
    QXmlStreamWriter w(&data);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return data;
}

// Cell styles: 0 general, 1 text, 2 two decimals, 3 three decimals, 4 whole numbers.
int xlsxStyle(const SheetCell& cell)
{
    // The result is a position in the cellXfs list that writeXlsx puts into styles.xml, so that
    // list and these numbers must change together. The style governs only the display: a number
    // with one decimal is shown as a whole number, but its value is stored with the decimal.
    if (!cell.number)
        return 1;
    return cell.decimals == 2 ? 2 : cell.decimals == 3 ? 3 : 4;
}

// Produces the worksheet part: column settings first, then the rows, an order the format
// prescribes.
QByteArray xlsxSheet(const QStringList& titles, const QList<SheetRow>& rows)
{
    return xml([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(kMain);
        w.writeStartElement(kMain, QStringLiteral("worksheet"));
        // Text columns keep what is typed into them as text.
        w.writeStartElement(kMain, QStringLiteral("cols"));
        // The first data row alone decides whether a column is text; without rows, no column is.
        // Columns are numbered from 1 in the file, and min and max are equal because each entry
        // describes a single column.
        for (int c = 0; c < titles.size(); ++c) {
            const bool text = !rows.isEmpty() && c < rows.front().size() && !rows.front()[c].number;
            w.writeEmptyElement(kMain, QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
            w.writeAttribute(QStringLiteral("width"),
                             text ? QStringLiteral("20") : QStringLiteral("11"));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            if (text)
                w.writeAttribute(QStringLiteral("style"), QStringLiteral("1"));
        }
        w.writeEndElement();
        w.writeStartElement(kMain, QStringLiteral("sheetData"));
        // Texts are stored inside their cell ("inlineStr"), so the workbook needs no shared
        // strings part.
        const auto textCell = [&](const QString& ref, const QString& text) {
            w.writeStartElement(kMain, QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), ref);
            w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            w.writeStartElement(kMain, QStringLiteral("is"));
            w.writeStartElement(kMain, QStringLiteral("t"));
            // Without this, a reader may drop the blanks at the start and end of the text.
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(text);
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        };
        // Row -1 stands for the titles. Sheet rows count from 1, so r + 2 puts the titles in row 1
        // and the first data row in row 2; the second cell of that data row gets the reference
        // "B2".
        for (qsizetype r = -1; r < rows.size(); ++r) {
            const QString number = QString::number(r + 2);
            w.writeStartElement(kMain, QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), number);
            const qsizetype count = r < 0 ? titles.size() : rows[r].size();
            for (qsizetype c = 0; c < count; ++c) {
                const QString ref = columnName(int(c)) + number;
                if (r < 0) {
                    textCell(ref, titles[c]);
                    continue;
                }
                const SheetCell& cell = rows[r][c];
                // An empty text cell is left out altogether. The cells after it keep their place
                // because each one written carries its own reference.
                if (!cell.number) {
                    if (!cell.text.isEmpty())
                        textCell(ref, cell.text);
                    continue;
                }
                // A cell without a "t" attribute is a number, and its value is written with a
                // point whatever the system's locale.
                w.writeStartElement(kMain, QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("r"), ref);
                w.writeAttribute(QStringLiteral("s"), QString::number(xlsxStyle(cell)));
                w.writeTextElement(kMain, QStringLiteral("v"), numberText(cell.value));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

// The parts refer to each other by name and must agree: _rels/.rels leads to xl/workbook.xml, the
// sheet entry there names a relation id, and xl/_rels/workbook.xml.rels turns that id into the
// sheet's path. A part that is renamed has to be renamed in the content types and relations too.
Result<QByteArray> writeXlsx(const QStringList& titles, const QList<SheetRow>& rows)
{
    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), xml([](QXmlStreamWriter& w) {
                const QString ns =
                    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
                w.writeDefaultNamespace(ns);
                w.writeStartElement(ns, QStringLiteral("Types"));
                const auto entry = [&](const char* kind, const char* key, const QString& name,
                                       const char* type) {
                    w.writeEmptyElement(ns, QString::fromLatin1(kind));
                    w.writeAttribute(QString::fromLatin1(key), name);
                    w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
                };
                // A Default entry gives the type for a file extension, an Override the type of one
                // part. The relation parts are covered by "rels"; the workbook, sheet and styles
                // need their own entries, since "xml" alone would make them plain XML.
                entry("Default", "Extension", QStringLiteral("rels"),
                      "application/vnd.openxmlformats-package.relationships+xml");
                entry("Default", "Extension", QStringLiteral("xml"), "application/xml");
                entry("Override", "PartName", QStringLiteral("/xl/workbook.xml"),
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
                entry("Override", "PartName", QStringLiteral("/xl/worksheets/sheet1.xml"),
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
                entry("Override", "PartName", QStringLiteral("/xl/styles.xml"),
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
                w.writeEndElement();
            }));
    // Writes a relations part and numbers the targets rId1, rId2 and so on in list order. Targets
    // are relative to the folder of the part they belong to: "styles.xml" in the workbook's
    // relations means xl/styles.xml.
    const auto relations = [](QList<std::pair<const char*, QString>> targets) {
        return xml([&](QXmlStreamWriter& w) {
            const QString ns =
                QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
            w.writeDefaultNamespace(ns);
            w.writeStartElement(ns, QStringLiteral("Relationships"));
            int id = 0;
            for (const auto& [type, target] : targets) {
                w.writeEmptyElement(ns, QStringLiteral("Relationship"));
                w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(++id));
                w.writeAttribute(QStringLiteral("Type"), kRelations + u'/' + QLatin1String(type));
                w.writeAttribute(QStringLiteral("Target"), target);
            }
            w.writeEndElement();
        });
    };
    zip.add(QStringLiteral("_rels/.rels"),
            relations({{"officeDocument", QStringLiteral("xl/workbook.xml")}}));
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
            relations({{"worksheet", QStringLiteral("worksheets/sheet1.xml")},
                       {"styles", QStringLiteral("styles.xml")}}));
    zip.add(QStringLiteral("xl/workbook.xml"), xml([](QXmlStreamWriter& w) {
                w.writeDefaultNamespace(kMain);
                // Binds the prefix r, so that the id attribute below is written as r:id.
                w.writeNamespace(kRelations, QStringLiteral("r"));
                w.writeStartElement(kMain, QStringLiteral("workbook"));
                w.writeStartElement(kMain, QStringLiteral("sheets"));
                w.writeEmptyElement(kMain, QStringLiteral("sheet"));
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("vantro"));
                w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
                // rId1 is the first target in the workbook's relations above, the worksheet.
                // Putting another target before it there would make this entry point to the wrong
                // part.
                w.writeAttribute(kRelations, QStringLiteral("id"), QStringLiteral("rId1"));
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.add(QStringLiteral("xl/styles.xml"), xml([](QXmlStreamWriter& w) {
                w.writeDefaultNamespace(kMain);
                w.writeStartElement(kMain, QStringLiteral("styleSheet"));
                // Three decimals have no built-in format, so one is defined here. Ids from 164 up
                // are for a workbook's own formats; the "164" in the cellXfs list below refers to
                // this entry.
                w.writeStartElement(kMain, QStringLiteral("numFmts"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                w.writeEmptyElement(kMain, QStringLiteral("numFmt"));
                w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("164"));
                w.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("0.000"));
                w.writeEndElement();
                // Writes a style list that holds a single item, with the count to match.
                const auto one = [&](const char* list, const std::function<void()>& item) {
                    w.writeStartElement(kMain, QString::fromLatin1(list));
                    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                    item();
                    w.writeEndElement();
                };
                one("fonts", [&] {
                    w.writeStartElement(kMain, QStringLiteral("font"));
                    w.writeEmptyElement(kMain, QStringLiteral("sz"));
                    w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
                    w.writeEmptyElement(kMain, QStringLiteral("name"));
                    w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
                    w.writeEndElement();
                });
                // Spreadsheet programs expect the patterns none and gray125 as the first two
                // fills, whether or not cells use them. The cell styles below use only fill 0.
                w.writeStartElement(kMain, QStringLiteral("fills"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
                for (const char* pattern : {"none", "gray125"}) {
                    w.writeStartElement(kMain, QStringLiteral("fill"));
                    w.writeEmptyElement(kMain, QStringLiteral("patternFill"));
                    w.writeAttribute(QStringLiteral("patternType"), QString::fromLatin1(pattern));
                    w.writeEndElement();
                }
                w.writeEndElement();
                one("borders", [&] {
                    w.writeStartElement(kMain, QStringLiteral("border"));
                    for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
                        w.writeEmptyElement(kMain, QString::fromLatin1(side));
                    w.writeEndElement();
                });
                one("cellStyleXfs", [&] { w.writeEmptyElement(kMain, QStringLiteral("xf")); });
                w.writeStartElement(kMain, QStringLiteral("cellXfs"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("5"));
                // The order is that of the numbers xlsxStyle returns: general, text, two decimals,
                // three decimals, whole numbers. A new format belongs at the end, with the count
                // above raised, or existing style numbers shift.
                for (const char* format : {"0", "49", "2", "164", "1"}) {
                    w.writeEmptyElement(kMain, QStringLiteral("xf"));
                    w.writeAttribute(QStringLiteral("numFmtId"), QString::fromLatin1(format));
                    w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
                }
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), xlsxSheet(titles, rows));
    return zip.finish();
}

// All <t> texts inside the element the reader stands on (a shared string or an inline one),
// phonetic runs left out.
QString xlsxText(QXmlStreamReader& r)
{
    QString text;
    // The depth starts at 1 for the element the reader stands on, and the loop ends on that
    // element's end tag. readElementText has already consumed the end of <t>, so the depth is
    // lowered at once there; otherwise the loop would run past the string into the next one.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == u"rPh")
                phonetic = true;
            else if (r.name() == u"t" && !phonetic)
                text += r.readElementText(QXmlStreamReader::IncludeChildElements), --depth;
        } else if (r.isEndElement()) {
            --depth;
            if (r.name() == u"rPh")
                phonetic = false;
        }
    }
    return text;
}

// Turns a relation's target into a part name, starting from the folder of `base`:
// "worksheets/sheet1.xml" seen from "xl/workbook.xml" is "xl/worksheets/sheet1.xml", and
// "../a.xml" is "a.xml". A leading slash means the root of the archive, and part names are asked
// for without it. A ".." above the root has no effect.
QString resolvePart(const QString& base, const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList parts = base.split(u'/');
    parts.removeLast();
    for (const QString& piece : target.split(u'/')) {
        if (piece == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != u".") {
            parts.append(piece);
        }
    }
    return parts.join(u'/');
}

// The path of the first sheet listed in the workbook, found through its relation id, because the
// file name of a sheet says nothing certain about its position. Nothing is returned when the
// workbook, its relations, the id or the matching entry is absent.
std::optional<QString> firstXlsxSheet(ZipReader& zip)
{
    const auto workbook = zip.part(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        return std::nullopt;
    QString id;
    QXmlStreamReader r(*workbook);
    while (id.isEmpty() && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"sheet")
            id = r.attributes().value(kRelations, QStringLiteral("id")).toString();
    }
    const auto rels = zip.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (id.isEmpty() || !rels)
        return std::nullopt;
    QXmlStreamReader rr(*rels);
    while (!rr.atEnd()) {
        rr.readNext();
        if (rr.isStartElement() && rr.name() == u"Relationship" &&
            rr.attributes().value(QStringLiteral("Id")) == id)
            return resolvePart(QStringLiteral("xl/workbook.xml"),
                               rr.attributes().value(QStringLiteral("Target")).toString());
    }
    return std::nullopt;
}

// Sets one cell at its column. Cells left out in between are filled with default ones, columns
// outside the table are ignored, and a second cell for the same column replaces the first.
void putCell(SheetRow& row, int column, SheetCell cell, int columns)
{
    if (column < 0 || column >= columns)
        return;
    if (row.size() <= column)
        row.resize(column + 1);
    row[column] = std::move(cell);
}

// A number cell ends the trimming even when its value is 0. A row holding nothing but blank cells
// becomes empty, which readOds relies on to recognise the sheet's empty end.
void dropEmptyEnd(SheetRow& row)
{
    while (!row.isEmpty() && !row.back().number && row.back().text.isEmpty())
        row.removeLast();
}

// Whether a number format shows a date or a time: one of the built-in date formats, or a code
// with day, year, hour or second letters outside quotes and brackets.
bool isDateFormat(int id, const QString& code)
{
    // Built-in formats usually have no code in the file, so they can be known only by their id and
    // are checked before the code.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // A backslash makes the next character plain text, so that character is skipped. Quoted
        // and bracketed text is passed over likewise: the d in [Red]0.00 does not make a date,
        // while dd.mm.yyyy is one from its first letter. The letter m is not tested, as it stands
        // for both months and minutes.
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'[') {
            ++bracket;
        } else if (!quoted && c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (!quoted && bracket == 0 && QStringLiteral("dDyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// For each cell style of the workbook, whether it shows a date.
QList<bool> xlsxDateStyles(ZipReader& zip)
{
    // Positions in this list are the style numbers that cells carry in their "s" attribute, so an
    // entry is appended for each <xf> of cellXfs, date or not. Without a styles part the list is
    // empty and readXlsx takes no cell for a date.
    QList<bool> dates;
    const auto styles = zip.part(QStringLiteral("xl/styles.xml"));
    if (!styles)
        return dates;
    QHash<int, QString> codes;
    QXmlStreamReader r(*styles);
    // The same <xf> element also occurs in cellStyleXfs, whose entries must not be counted. This
    // flag limits the counting to cellXfs.
    bool cellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"cellXfs")
            cellXfs = false;
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == u"numFmt")
            codes.insert(a.value(QStringLiteral("numFmtId")).toInt(),
                         a.value(QStringLiteral("formatCode")).toString());
        else if (r.name() == u"cellXfs")
            cellXfs = true;
        else if (cellXfs && r.name() == u"xf") {
            // The format codes are already known here, because numFmts comes before cellXfs in a
            // styles part. An id without a code yields an empty one, and then the id alone
            // decides.
            const int id = a.value(QStringLiteral("numFmtId")).toInt();
            dates.append(isDateFormat(id, codes.value(id)));
        }
    }
    return dates;
}

// A date cell's serial number as the sheet means it: "2026-05-01", or "12:30" for a time alone.
QString serialDateText(double serial)
{
    // The whole part counts days, the fraction is the time of day. 0.520833 gives 750 minutes,
    // shown as "12:30"; 46143.75 gives "2026-05-01", the time being dropped.
    const double days = std::floor(serial);
    const int minutes = int(std::lround((serial - days) * 24 * 60));
    // Rounding can reach 1440 minutes for a time just before midnight; the % 24 then shows "00:00"
    // and not "24:00".
    if (days < 1)
        return QStringLiteral("%1:%2")
            .arg(minutes / 60 % 24, 2, 10, QChar(u'0'))
            .arg(minutes % 60, 2, 10, QChar(u'0'));
    // Day 0 is 1899-12-30 because the usual numbering counts a 29 February 1900 that did not
    // exist; with this start, serial 61 is 1900-03-01.
    return QDate(1899, 12, 30).addDays(qint64(days)).toString(Qt::ISODate);
}

// Reads in a fixed order: the sheet's path, the date styles, the shared strings, then the sheet,
// whose cells refer to both lists. Rows come back at their sheet position, so a row the file skips
// is an empty one in the result.
Result<QList<SheetRow>> readXlsx(const QByteArray& bytes, int columns)
{
    const auto notWorkbook = [] {
        return Result<QList<SheetRow>>::fail(
            QCoreApplication::translate("Messages", "фајл није .xlsx радна свеска"));
    };
    ZipReader zip(bytes);
    if (!zip.missing().isEmpty())
        return Result<QList<SheetRow>>::fail(missingZip(zip.missing()));
    // Bytes that are no archive, a workbook without a usable sheet entry and a missing sheet part
    // all end in the same message.
    const auto sheetName = zip.isOpen() ? firstXlsxSheet(zip) : std::nullopt;
    const auto sheet = sheetName ? zip.part(*sheetName) : std::nullopt;
    if (!sheet)
        return notWorkbook();
    const QList<bool> dateStyles = xlsxDateStyles(zip);
    // A workbook may lack this part, as those from writeXlsx do; the list then stays empty. Cells
    // refer to the strings by position, so an empty string must be appended too.
    QStringList shared;
    if (const auto strings = zip.part(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader r(*strings);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"si")
                shared.append(xlsxText(r));
        }
    }
    QList<SheetRow> rows;
    QXmlStreamReader r(*sheet);
    int rowIndex = -1;
    int nextColumn = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"row") {
            // The row number is optional in the file. Row "7" goes to index 6; a row without a
            // number follows the one before it.
            const int given = r.attributes().value(QStringLiteral("r")).toInt();
            rowIndex = given > 0 ? given - 1 : rowIndex + 1;
            // Checked before the resize, so a huge row number cannot make the list grow to that
            // size. Reading stops here and the rows collected so far are returned.
            if (rowIndex >= kRowLimit)
                break;
            // Only ever grows the list: a row number that goes back leads to the row already
            // there.
            if (rows.size() <= rowIndex)
                rows.resize(rowIndex + 1);
            nextColumn = 0;
        } else if (r.name() == u"c" && rowIndex >= 0) {
            // A copy, because the loop below moves the reader on and the style is looked up
            // afterwards.
            const QXmlStreamAttributes a = r.attributes();
            // The reference is optional as well. Without one the cell goes to the right of the
            // previous cell, so after C4 the next is column 3.
            const int byReference = columnOfReference(a.value(QStringLiteral("r")));
            const int column = byReference >= 0 ? byReference : nextColumn;
            nextColumn = column + 1;
            const QString type = a.value(QStringLiteral("t")).toString();
            QString value;
            QString inlineText;
            // Reads up to the end of the cell. The branches for <v> and <is> leave the depth
            // alone, since their calls have already consumed the end tags; other elements, such as
            // a formula, are only counted.
            int depth = 1;
            while (depth > 0 && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") {
                    value = r.readElementText();
                } else if (r.isStartElement() && r.name() == u"is") {
                    inlineText = xlsxText(r);
                } else if (r.isStartElement()) {
                    ++depth;
                } else if (r.isEndElement()) {
                    --depth;
                }
            }
            SheetCell cell;
            if (type == u"s") {
                // The value of a shared string cell is a position in `shared`; one outside the
                // list gives an empty text.
                const int index = value.toInt();
                cell.text = index >= 0 && index < shared.size() ? shared[index] : QString();
            } else if (type == u"inlineStr") {
                cell.text = inlineText;
            } else if (type == u"str" || type == u"e") {
                cell.text = value;
            } else if (!value.isEmpty()) {
                // Cells with no type, or with one not named above, are tried as numbers. A boolean
                // therefore arrives as 1 or 0, and a value that does not parse is kept as text.
                bool ok = false;
                cell.value = value.toDouble(&ok);
                cell.number = ok;
                // A date is no number of the table: it comes as the date it shows.
                const int style = a.value(QStringLiteral("s")).toInt();
                if (!ok) {
                    cell.text = value;
                } else if (style >= 0 && style < dateStyles.size() && dateStyles[style] &&
                           cell.value >= 0 && cell.value < 3000000) {
                    // Clearing `number` makes the cell count as text from here on. A negative
                    // serial, or one from 3000000 up, stays a number even with a date style.
                    cell.number = false;
                    cell.text = serialDateText(cell.value);
                }
            }
            putCell(rows[rowIndex], column, std::move(cell), columns);
        }
    }
    // The loop also ends on broken XML, so this check tells an error from the end of the sheet.
    // Rows read before the error are discarded rather than returned as a shorter table.
    if (r.hasError())
        return notWorkbook();
    for (SheetRow& row : rows)
        dropEmptyEnd(row);
    return Result<QList<SheetRow>>::ok(rows);
}

// --- OpenDocument -----------------------------------------------------------------------

// Spaces that a reader would fold (leading, trailing, following another) go as <text:s/>.
void writeOdsText(QXmlStreamWriter& w, const QString& text)
{
    w.writeStartElement(kText, QStringLiteral("p"));
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // In "a  b" the first blank is written as it is and the second as an element, because it
        // follows a blank.
        const bool folded = c == u' ' && (i == 0 || i + 1 == text.size() || text[i - 1] == u' ');
        if (!folded && c != u'\t' && c != u'\n') {
            run.append(c);
            continue;
        }
        // What was collected so far has to go out before the element, or the blank, tab or line
        // end would land in front of it. Line ends become elements inside one paragraph, and
        // odsCellText turns them back.
        w.writeCharacters(run);
        run.clear();
        w.writeEmptyElement(kText, c == u'\t'   ? QStringLiteral("tab")
                                   : c == u'\n' ? QStringLiteral("line-break")
                                                : QStringLiteral("s"));
    }
    w.writeCharacters(run);
    w.writeEndElement();
}

// Builds the three parts a minimal OpenDocument table needs: mimetype, manifest and content.xml.
// The styles are kept in content.xml itself, so there is no separate styles part.
Result<QByteArray> writeOds(const QStringList& titles, const QList<SheetRow>& rows)
{
    ZipWriter zip;
    // Added first and not compressed, so that programs find the type at the start of the archive.
    zip.add(QStringLiteral("mimetype"), kOdsMime.toLatin1(), true);
    zip.add(QStringLiteral("META-INF/manifest.xml"), xml([](QXmlStreamWriter& w) {
                const QString ns =
                    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
                w.writeNamespace(ns, QStringLiteral("manifest"));
                w.writeStartElement(ns, QStringLiteral("manifest"));
                w.writeAttribute(ns, QStringLiteral("version"), QStringLiteral("1.2"));
                for (const auto& [path, type] :
                     {std::pair{QStringLiteral("/"), kOdsMime},
                      std::pair{QStringLiteral("content.xml"), QStringLiteral("text/xml")}}) {
                    w.writeEmptyElement(ns, QStringLiteral("file-entry"));
                    w.writeAttribute(ns, QStringLiteral("full-path"), path);
                    w.writeAttribute(ns, QStringLiteral("media-type"), type);
                }
                w.writeEndElement();
            }));
    zip.add(
        QStringLiteral("content.xml"), xml([&](QXmlStreamWriter& w) {
            w.writeNamespace(kOffice, QStringLiteral("office"));
            w.writeNamespace(kStyle, QStringLiteral("style"));
            w.writeNamespace(kText, QStringLiteral("text"));
            w.writeNamespace(kTable, QStringLiteral("table"));
            w.writeNamespace(kNumber, QStringLiteral("number"));
            w.writeStartElement(kOffice, QStringLiteral("document-content"));
            w.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
            w.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
            // Formats N0, N2 and N3 for numbers; together with NT for text they are wrapped below
            // in the cell styles cN0, cN2, cN3 and cNT. Cells name the cell styles, not these
            // formats, so a new number of decimals needs an entry in both loops and in the choice
            // made per cell.
            for (const int decimals : {0, 2, 3}) {
                w.writeStartElement(kNumber, QStringLiteral("number-style"));
                w.writeAttribute(kStyle, QStringLiteral("name"),
                                 QStringLiteral("N%1").arg(decimals));
                w.writeEmptyElement(kNumber, QStringLiteral("number"));
                w.writeAttribute(kNumber, QStringLiteral("decimal-places"),
                                 QString::number(decimals));
                w.writeAttribute(kNumber, QStringLiteral("min-decimal-places"),
                                 QString::number(decimals));
                w.writeAttribute(kNumber, QStringLiteral("min-integer-digits"),
                                 QStringLiteral("1"));
                w.writeEndElement();
            }
            w.writeStartElement(kNumber, QStringLiteral("text-style"));
            w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("NT"));
            w.writeEmptyElement(kNumber, QStringLiteral("text-content"));
            w.writeEndElement();
            for (const char* data : {"N0", "N2", "N3", "NT"}) {
                w.writeEmptyElement(kStyle, QStringLiteral("style"));
                w.writeAttribute(kStyle, QStringLiteral("name"),
                                 QStringLiteral("c") + QLatin1String(data));
                w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
                w.writeAttribute(kStyle, QStringLiteral("data-style-name"), QLatin1String(data));
            }
            w.writeEndElement();
            w.writeStartElement(kOffice, QStringLiteral("body"));
            w.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
            w.writeStartElement(kTable, QStringLiteral("table"));
            w.writeAttribute(kTable, QStringLiteral("name"), QStringLiteral("vantro"));
            for (int c = 0; c < titles.size(); ++c) {
                // The same rule as in xlsxSheet: the first data row decides which columns are
                // text.
                const bool text =
                    !rows.isEmpty() && c < rows.front().size() && !rows.front()[c].number;
                w.writeEmptyElement(kTable, QStringLiteral("table-column"));
                w.writeAttribute(kTable, QStringLiteral("default-cell-style-name"),
                                 text ? QStringLiteral("cNT") : QStringLiteral("Default"));
            }
            const auto textCell = [&](const QString& text) {
                w.writeStartElement(kTable, QStringLiteral("table-cell"));
                w.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("cNT"));
                w.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
                writeOdsText(w, text);
                w.writeEndElement();
            };
            w.writeStartElement(kTable, QStringLiteral("table-row"));
            for (const QString& title : titles)
                textCell(title);
            w.writeEndElement();
            for (const SheetRow& row : rows) {
                w.writeStartElement(kTable, QStringLiteral("table-row"));
                for (const SheetCell& cell : row) {
                    // Unlike in the xlsx sheet, a cell here has no reference and its place follows
                    // from the cells before it. An empty one must be written, or the rest of the
                    // row would move to the left.
                    if (!cell.number && cell.text.isEmpty()) {
                        w.writeEmptyElement(kTable, QStringLiteral("table-cell"));
                    } else if (!cell.number) {
                        textCell(cell.text);
                    } else {
                        w.writeStartElement(kTable, QStringLiteral("table-cell"));
                        w.writeAttribute(kTable, QStringLiteral("style-name"),
                                         QStringLiteral("cN%1").arg(cell.decimals == 2   ? 2
                                                                    : cell.decimals == 3 ? 3
                                                                                         : 0));
                        w.writeAttribute(kOffice, QStringLiteral("value-type"),
                                         QStringLiteral("float"));
                        // The attribute holds the value and the paragraph what is shown: 12.5 with
                        // two decimals gives "12.5" here and "12.50" below. readOds takes the
                        // attribute, so display rounding does not get into the data.
                        w.writeAttribute(kOffice, QStringLiteral("value"), numberText(cell.value));
                        w.writeTextElement(kText, QStringLiteral("p"),
                                           QString::number(cell.value, 'f', cell.decimals));
                        w.writeEndElement();
                    }
                }
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }));
    return zip.finish();
}

// The text of a <table:table-cell>: its paragraphs joined by line ends, <text:s text:c="n"/>
// as n spaces. The reader ends on the cell's end.
QString odsCellText(QXmlStreamReader& r)
{
    // The depth starts at 1 for the cell itself, as in xlsxText. Elements of other namespaces are
    // counted but add nothing of their own; characters inside them are still collected.
    QString text;
    int paragraphs = 0;
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // A comment on the cell is no part of its text.
            if (r.namespaceUri() == kOffice && r.name() == u"annotation") {
                // Consumes the annotation up to its end tag, so the depth stays as it is.
                r.skipCurrentElement();
                continue;
            }
            ++depth;
            const QStringView name = r.name();
            if (r.namespaceUri() != kText)
                continue;
            // A paragraph after the first and a line break both start a new line.
            if ((name == u"p" && paragraphs++ > 0) || name == u"line-break")
                text += u'\n';
            else if (name == u"s")
                text += QString(
                    std::max(1, r.attributes().value(kText, QStringLiteral("c")).toInt()), u' ');
            else if (name == u"tab")
                text += u'\t';
        } else if (r.isEndElement()) {
            --depth;
        } else if (r.isCharacters() && paragraphs > 0) {
            // Characters before the first paragraph are the layout of the XML and are left out by
            // the condition above.
            text += r.text();
        }
    }
    return text;
}

// Collects cells into `row` and stores the row when its end tag comes, as often as its start tag
// said. Only the first table is read. In contrast to the xlsx sheet, position is given purely by
// order, so repeated and covered cells have to be counted in.
Result<QList<SheetRow>> readOds(const QByteArray& bytes, int columns)
{
    const auto notWorkbook = [] {
        return Result<QList<SheetRow>>::fail(
            QCoreApplication::translate("Messages", "фајл није .ods табела"));
    };
    ZipReader zip(bytes);
    if (!zip.missing().isEmpty())
        return Result<QList<SheetRow>>::fail(missingZip(zip.missing()));
    const auto content = zip.isOpen() ? zip.part(QStringLiteral("content.xml")) : std::nullopt;
    if (!content)
        return notWorkbook();
    QList<SheetRow> rows;
    QXmlStreamReader r(*content);
    int tables = 0;
    bool inTable = false;
    SheetRow row;
    int repeatRows = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.namespaceUri() == kTable) {
            if (r.name() == u"table" && inTable)
                break;
            if (r.name() == u"table-row" && inTable) {
                // Must come before the copying, which treats a row as empty only when no cells are
                // left in it.
                dropEmptyEnd(row);
                // Repeated rows are mostly the sheet's empty end; they count, but stay empty.
                for (int i = 0; i < repeatRows && rows.size() < kRowLimit; ++i) {
                    rows.append(row);
                    if (row.isEmpty() && repeatRows > 1) {
                        // Fills up all the repetitions of an empty row in one step. With 3 rows
                        // stored and 5 repetitions, the append makes 4, and 4 - 1 + 5 - 0 gives 8.
                        // Rows with content are copied one by one; both ways stop at kRowLimit.
                        rows.resize(
                            std::min<qsizetype>(rows.size() - 1 + repeatRows - i, kRowLimit));
                        break;
                    }
                }
                row.clear();
            }
            continue;
        }
        if (!r.isStartElement() || r.namespaceUri() != kTable)
            continue;
        if (r.name() == u"table") {
            inTable = tables++ == 0;
            if (!inTable)
                break;
        } else if (!inTable) {
            continue;
        } else if (r.name() == u"table-row") {
            // Kept until the row's end tag; a missing attribute reads as 0 and counts as 1.
            repeatRows = std::max(
                1, r.attributes().value(kTable, QStringLiteral("number-rows-repeated")).toInt());
        } else if (r.name() == u"table-cell" || r.name() == u"covered-table-cell") {
            const QXmlStreamAttributes a = r.attributes();
            // A missing attribute counts as 1. The upper bound cuts the long repetitions that fill
            // a sheet to its right edge; `columns` must not be negative, or the bounds would be
            // reversed.
            const int repeat = std::clamp(
                a.value(kTable, QStringLiteral("number-columns-repeated")).toInt(), 1, columns + 1);
            const QString type = a.value(kOffice, QStringLiteral("value-type")).toString();
            SheetCell cell;
            // Called for cells of whatever type, since it also moves the reader to the end of the
            // cell. The attributes were copied beforehand and stay usable.
            const QString shown = odsCellText(r);
            if (type == u"float" || type == u"percentage" || type == u"currency") {
                bool ok = false;
                // The attribute is written with a point in any locale, while the shown text may be
                // rounded or carry a currency sign. The text is used only when the attribute is
                // not a number.
                cell.value = a.value(kOffice, QStringLiteral("value")).toDouble(&ok);
                cell.number = ok;
                if (!ok)
                    cell.text = shown;
            } else if (type == u"boolean") {
                cell.number = true;
                cell.value = a.value(kOffice, QStringLiteral("boolean-value")) == u"true" ? 1 : 0;
            } else if (type == u"string" &&
                       a.hasAttribute(kOffice, QStringLiteral("string-value"))) {
                // A string-value attribute goes before the paragraphs, which may show something
                // else.
                cell.text = a.value(kOffice, QStringLiteral("string-value")).toString();
            } else {
                // Strings, and dates and times as the sheet shows them.
                cell.text = shown;
            }
            // Each repetition takes a column of its own, and cells past the last column are
            // dropped.
            for (int i = 0; i < repeat && row.size() < columns; ++i)
                row.append(cell);
        }
    }
    // Broken XML and a document without any table get the same message; a table without content is
    // accepted and gives an empty list.
    if (r.hasError() || tables == 0)
        return notWorkbook();
    // Removes the empty end of the sheet, which can be up to kRowLimit rows after the repetitions
    // were filled in. Empty rows between filled ones stay, so positions are kept.
    while (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    return Result<QList<SheetRow>>::ok(rows);
}

} // namespace

// The number as the workbook would store it, but with the given separator: 12.5 and "," give
// "12,5". There are no thousands separators, so the only point that can be replaced is the decimal
// one.
QString sheetNumberText(double value, const QString& decimalSeparator)
{
    QString text = numberText(value);
    if (decimalSeparator != u".")
        text.replace(u'.', decimalSeparator);
    return text;
}

// Goes by the last suffix alone, in upper or lower case; the file is not opened. A name without a
// suffix, or with an unknown one, counts as Csv.
TableFormat tableFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return TableFormat::Xlsx;
    if (suffix == u"ods")
        return TableFormat::Ods;
    return TableFormat::Csv;
}

// Csv has no branch here: a format other than Ods is written as .xlsx, so a caller has to handle
// Csv before this call.
Result<QByteArray> writeSheet(TableFormat format, const QStringList& titles,
                              const QList<SheetRow>& rows)
{
    return format == TableFormat::Ods ? writeOds(titles, rows) : writeXlsx(titles, rows);
}

// The format is taken from the caller and not from the bytes. An .ods file passed as Xlsx has no
// xl/workbook.xml and comes back as an error; as in writeSheet, Csv is not told apart.
Result<QList<SheetRow>> readSheet(TableFormat format, const QByteArray& bytes, int columns)
{
    return format == TableFormat::Ods ? readOds(bytes, columns) : readXlsx(bytes, columns);
}

} // namespace vantro
