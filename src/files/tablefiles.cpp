/*
 * Saves grids to files and loads them back, as delimited text or as a workbook's first sheet,
 * steered by a TableFileLayout that says which columns are quoted, cut, numeric or a tax letter.
 * Saving turns the cells into bytes with encodeRows or encodeSheet, which then go to the file in
 * one write. Loading goes through readFileRows, which hides the file's form and returns plain
 * lists of fields; readFields then puts each list into the table row its first field names.
 * loadTable expects the layout's own column order, while loadMapped first rearranges the fields by
 * a column spec. Both read the file before they change the table, and both change it between
 * beginBulkChange and endBulkChange.
 */
#include "tablefiles.h"

#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "departments/departmentexchanges.h"
#include "departments/departmenttable.h"
#include "fields/amount.h"
#include "fields/charset.h"
#include "fields/encodings.h"
#include "fields/integer.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "files/spreadsheet.h"
#include "operators/operatorexchanges.h"
#include "operators/operatortable.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace vantro {

namespace {

using FileLayout = TableFileLayout;

// Wraps a layout class's member columnKind in a plain function, so its address can stand in
// TableFileLayout's `kind`. One instance per Layout is made on the first call and then shared.
template <typename Layout> ColumnKind kindOf(int column)
{
    static const Layout layout;
    return layout.columnKind(column);
}

// The mask for one column in `quotedColumns`. The column must be 0 to 31, as a 32-bit value cannot
// be shifted further.
constexpr quint32 bit(int column)
{
    return quint32(1) << column;
}

// Inner quotes are doubled so the reader's quote handling gives the cell back as it was.
void appendQuoted(QString& out, const QString& text)
{
    out.append(u'"');
    if (!text.contains(u'"')) {
        out.append(text);
    } else {
        // Going by character doubles each quote: a"b is written as "a""b".
        for (const QChar c : text) {
            if (c == u'"')
                out.append(u'"');
            out.append(c);
        }
    }
    out.append(u'"');
}

// Writes the listed rows in the list's order, one line each. The titles are not added, so a saved
// text file starts with data.
QByteArray encodeRows(const TextGrid& table, const FileLayout& layout, QChar separator,
                      const QList<int>& rows)
{
    QString text;
    // A guess of six characters a cell, plus the closing separators and the two line end
    // characters; a longer text only makes the string grow.
    text.reserve(qsizetype(rows.size()) * (table.columns() * 6 + layout.emptyFields + 2));
    for (const int row : rows) {
        for (int column = 0; column < table.columns(); ++column) {
            if (column > 0)
                text.append(separator);
            const QString cell = table.cell(column, row);
            // A bare field that holds the separator or a quote would not read back as written.
            if ((layout.quotedColumns & bit(column)) || cell.contains(separator) ||
                cell.contains(u'"'))
                appendQuoted(text, cell);
            else
                text.append(cell);
        }
        // Each extra separator opens one more empty field: 8 columns have 7 separators between
        // them, and with 2 empty fields the line has 9, which is 10 fields on reading. loadTable
        // adds `emptyFields` to its upper bound for this reason.
        for (int i = 0; i < layout.emptyFields; ++i)
            text.append(separator);
        text.append(u"\r\n");
    }
    return toWin1251(text);
}

// Saves the rows `first` to `last`, both included. Row 0 holds the titles, so `first` is raised to
// 1; a negative `last` means the table's end, and one past the end is lowered to it. For 50 rows,
// 0 to 80 becomes 1 to 50.
QByteArray encodeTable(const TextGrid& table, const FileLayout& layout, QChar separator, int first,
                       int last)
{
    first = std::max(first, 1);
    last = last < 0 ? table.rows() : std::min(last, table.rows());
    QList<int> rows;
    // A range that starts after its end gives a negative count, which the zero replaces; the loop
    // then adds nothing and the result is empty.
    rows.reserve(std::max(0, last - first + 1));
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return encodeRows(table, layout, separator, rows);
}

// Valid UTF-8 holding anything beyond ASCII is what most other software writes; everything
// else is this tool's Windows-1251.
QString decodeTableText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    const bool bom = view.startsWith("\xEF\xBB\xBF");
    if (bom)
        view = view.sliced(3);
    // A set high bit marks a byte beyond ASCII. Pure ASCII without the mark falls through to
    // Windows-1251, which reads those bytes the same. Windows-1251 text is seldom valid UTF-8 by
    // chance: the bytes C0 C1, for one, cannot occur in it.
    const bool wide = std::any_of(view.begin(), view.end(), [](char c) { return c & 0x80; });
    if ((bom || wide) && view.isValidUtf8())
        return QString::fromUtf8(view);
    return fromWin1251(bytes);
}

// Counts fields without cutting them. Its quote rule must stay that of splitFields, or the
// separator would be chosen on other fields than those read later. A doubled quote toggles twice
// and changes nothing, so 1;"a;b";2 has three fields; an empty line has one.
int fieldCount(QStringView line, QChar separator)
{
    int count = 1;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// The locale's separator, unless only the other of ';' and ',' splits every line into the
// table's fields (at least the columns read back, at most all the file's fields).
QChar chooseSeparator(const QList<QStringView>& lines, QChar separator, int least, int most)
{
    // Empty lines say nothing about the separator, so they fit both candidates.
    const auto fits = [&](QChar candidate) {
        return std::all_of(lines.begin(), lines.end(), [&](QStringView line) {
            const int count = fieldCount(line, candidate);
            return line.isEmpty() || (count >= least && count <= most);
        });
    };
    // A separator that is neither of the two has no counterpart: `other` is then the same
    // character, and no guess is made.
    const QChar other = separator == u';' ? u',' : separator == u',' ? u';' : separator;
    // The given separator wins when both fit or neither does. With ';' given, bounds of 8 to 10
    // and lines of ten comma fields, ';' counts 1 and ',' counts 10, so ',' is taken.
    return other != separator && !fits(separator) && fits(other) ? other : separator;
}

QString fieldError(const TextGrid& table, int line, int column, const QString& value)
{
    // A value of a megabyte is named by its beginning.
    constexpr int kShown = 40;
    const QString shown = value.size() > kShown ? value.left(kShown) + u'…' : value;
    // The title and the value go into the last arg call together, so a %2 or %3 inside either of
    // them is not taken for a place to fill. The title comes from the table's row 0, not from the
    // file.
    QString text =
        QCoreApplication::translate("Messages", "ред %1, колона „%2“: „%3“ није цео број")
            .arg(line)
            .arg(table.cell(column, 0), shown);
    if (looksLikeMisreadUtf8(value))
        text += QCoreApplication::translate(
            "Messages", " (мешани скупови знакова: сачувајте фајл цео као UTF-8 или Windows-1251)");
    return text;
}

// One row of fields into the table: taken, skipped, or the error that stops the load; the
// columns set before the error stay set. `line` is the file's line (or sheet's row) for errors.
Status readFields(TextGrid& table, const FileLayout& layout, const QStringList& fields, int line,
                  QList<int>* numbers = nullptr)
{
    // A sheet's row may be shorter than the layout, as its trailing empty cells are dropped; the
    // fields it lacks read as empty.
    const auto field = [&](int column) {
        return column < fields.size() ? fields[column] : QString();
    };
    const Result<qint32> number = toInteger(field(0));
    if (!number)
        return Status::fail(fieldError(table, line, 0, field(0)));
    const int row = *number;
    // Noted before the range check, so the list also holds numbers the table has no row for, and
    // those of rows that fail in a later column.
    if (numbers)
        numbers->append(row);
    // A number outside the table skips the row without an error. The lower bound also keeps a file
    // from overwriting the titles in row 0.
    if (row < 1 || row > table.rows())
        return Status::ok();
    // Written from the parsed integer, not from the field, so the number column has one spelling.
    table.setCell(0, row, QString::number(row));
    for (int column = 1; column < int(layout.readBack.size()); ++column) {
        QString text = field(column);
        // `readBack` gives the longest text kept for the column; 0 keeps it whole.
        if (const int cut = layout.readBack[column]; cut > 0)
            text.truncate(cut);
        table.setCell(column, row, text);
        // In the tax column a text that starts with 0 to 8 is read as an index and replaced by its
        // letter. Letters and empty cells go through as they are. "3" becomes taxLetter(3), while
        // "12" starts with a 1 but is beyond 8, so the text set just above stays.
        if (column != layout.taxColumn || text.isEmpty() || text[0] < u'0' || text[0] > u'8')
            continue;
        const Result<qint32> index = toInteger(text);
        if (!index)
            return Status::fail(fieldError(table, line, column, text));
        // Beyond the nine letters the text stays as it was, and the upload refuses it.
        if (*index <= 8)
            table.setCell(column, row, taxLetter(*index));
    }
    return Status::ok();
}

// Returns views into `all`, not copies, so the text must outlive the list. A line break at the
// very end adds no empty line: "a\r\nb\r\n" gives a and b, while an empty line between others is
// kept, so that list positions match the file's lines.
QList<QStringView> splitLines(QStringView all)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        // Taken before the carriage return is cut off, so the next line starts past the line feed
        // and not on it.
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        else if (end > start && all[end - 1] == u'\r')
            --end;
        lines.append(all.sliced(start, end - start));
        start = next;
    }
    return lines;
}

// The first `count` fields of a line, each as CSVGet gives it, in one pass.
QStringList splitFields(QStringView line, QChar separator, int count)
{
    QStringList fields;
    fields.reserve(count);
    // Each field is cut from the line whole, not grown a character at a time.
    const auto take = [&](QStringView field) {
        // One pair of enclosing quotes is removed. A field that is a single quote character is
        // both front and back, so it becomes empty instead of being cut to a negative length.
        if (!field.isEmpty() && field.front() == u'"' && field.back() == u'"')
            field = field.size() == 1 ? QStringView() : field.sliced(1, field.size() - 2);
        QString text = field.toString();
        // Undoes the doubling of appendQuoted: a""b becomes a"b.
        if (text.size() >= 2 && text.contains(u'"'))
            text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        fields.append(text);
    };
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"')
            quoted = !quoted;
        // Between quotes a separator is part of the field.
        if (c == separator && !quoted) {
            take(line.sliced(start, i - start));
            start = i + 1;
            // The rest of the line is not looked at, so surplus fields cost nothing and cause no
            // error.
            if (fields.size() == count)
                return fields;
        }
    }
    // The last field has no separator after it.
    take(line.sliced(start));
    // Short lines are filled up, so a line of a text file always gives at least `count` fields.
    while (fields.size() < count)
        fields.append(QString());
    return fields;
}

// The rows of fields, the file's first row skipped when it holds column titles. A sheet's empty
// rows are skipped; a text file's empty line stops the load, as ever.
Status readRows(TextGrid& table, const FileLayout& layout, const QList<QStringList>& rows,
                bool skipEmpty, QList<int>& numbers)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& fields = rows[i];
        // Only the first row can be titles: its first field must be neither a number nor blank.
        // One that looks like misread UTF-8 is not passed over as a title but goes on to
        // readFields, whose error can then tell of the mixed encoding.
        const QString first = fields.value(0);
        if (skipEmpty &&
            std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); }))
            continue;
        // Other software writes its column titles first.
        if (i == 0 && !toInteger(first) && !first.trimmed().isEmpty() &&
            !looksLikeMisreadUtf8(first))
            continue;
        // Counts from 1 and includes the skipped rows, so the error names the line as an editor
        // shows it.
        const Status read = readFields(table, layout, fields, int(i + 1), &numbers);
        if (!read)
            return read;
    }
    return Status::ok();
}

// The decimal separator that goes with a field separator (FieldSeparator's choice).
QString decimalFor(QChar separator)
{
    return separator == u';' ? QStringLiteral(",") : QStringLiteral(".");
}

// Turns cells into the same lists of fields that splitFields gives, so what follows need not know
// the file's form. A number cell of 1.5 becomes "1,5" when the separator is ';' and "1.5"
// otherwise. The rows may differ in length.
QList<QStringList> sheetFields(const QList<SheetRow>& sheet, QChar separator)
{
    const QString decimal = decimalFor(separator);
    QList<QStringList> rows;
    rows.reserve(sheet.size());
    for (const SheetRow& row : sheet) {
        QStringList fields;
        for (const SheetCell& cell : row)
            fields.append(cell.number ? sheetNumberText(cell.value, decimal) : cell.text);
        rows.append(fields);
    }
    return rows;
}

// The rows of a file of any form, `fields` fields each (a sheet's: up to that many). A text
// file's separator is the one given unless only the other splits every line into `least` to
// `most` fields.
Result<QList<QStringList>> readFileRows(const QString& path, QChar separator, int least, int most,
                                        int fields)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return Result<QList<QStringList>>::fail(bytes.failure());
    const TableFormat format = tableFormatOf(path);
    if (format != TableFormat::Csv) {
        // A sheet has its own cells, so no separator is guessed; the given one only settles the
        // decimal separator.
        const auto sheet = readSheet(format, *bytes, fields);
        if (!sheet)
            return Result<QList<QStringList>>::fail(sheet.failure());
        return Result<QList<QStringList>>::ok(sheetFields(*sheet, separator));
    }
    const QString text = decodeTableText(*bytes);
    // The lines point into `text`, which must stay alive and unchanged until splitFields has
    // copied the fields out.
    const QList<QStringView> lines = splitLines(text);
    separator = chooseSeparator(lines, separator, least, most);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QStringView line : lines)
        rows.append(splitFields(line, separator, fields));
    return Result<QList<QStringList>>::ok(rows);
}

// Builds the workbook's bytes for the same row range as encodeTable, with the titles from row 0.
// Each cell starts as text and becomes a number only if its column's kind allows it and the text
// parses.
Result<QByteArray> encodeSheet(const TextGrid& table, const FileLayout& layout, TableFormat format,
                               QChar separator, int first, int last)
{
    first = std::max(first, 1);
    last = last < 0 ? table.rows() : std::min(last, table.rows());
    const QString decimal = decimalFor(separator);
    QStringList titles;
    for (int column = 0; column < table.columns(); ++column)
        titles.append(table.cell(column, 0));
    QList<SheetRow> rows;
    rows.reserve(last - first + 1);
    for (int row = first; row <= last; ++row) {
        SheetRow cells(table.columns());
        for (int column = 0; column < table.columns(); ++column) {
            SheetCell& cell = cells[column];
            cell.text = table.cell(column, row);
            const ColumnKind kind = layout.kind ? layout.kind(column) : ColumnKind{};
            if (kind.text || cell.text.isEmpty())
                continue;
            // A cell that is no number of its column stays text, as it stands.
            int scale = 1;
            // Ten to the power of the decimals: 2 decimals give 100.
            for (int d = 0; d < kind.decimals; ++d)
                scale *= 10;
            if (kind.decimals == 0) {
                // The text must equal the integer's own spelling. A "007" therefore stays text,
                // since as a number it would come back as 7.
                const Result<qint32> whole = toInteger(cell.text);
                if (!whole || cell.text != QString::number(*whole))
                    continue;
                cell.value = *whole;
            } else {
                const Result<quint32> amount = ParseAmount(cell.text, scale, decimal);
                if (!amount)
                    continue;
                // The amount is a whole count of the smallest unit: with two decimals, 1250
                // becomes 12.5.
                cell.value = double(*amount) / scale;
            }
            cell.number = true;
            cell.decimals = kind.decimals;
            // A number cell carries its value alone; the text is only for text cells.
            cell.text.clear();
        }
        rows.append(cells);
    }
    return writeSheet(format, titles, rows);
}

// The path's extension picks the form. The default range is the whole table.
Status saveTable(const TextGrid& table, const FileLayout& layout, const QString& path,
                 QChar separator, int first = 1, int last = -1)
{
    const TableFormat format = tableFormatOf(path);
    if (format == TableFormat::Csv)
        return writeWholeFile(path, encodeTable(table, layout, separator, first, last));
    // A workbook that cannot be made leaves the file as it was.
    const Result<QByteArray> sheet = encodeSheet(table, layout, format, separator, first, last);
    return sheet ? writeWholeFile(path, *sheet) : Status::from(sheet);
}

// The whole file is read before the table is touched, so a file that cannot be opened or read
// leaves the table as it was.
Status loadTable(TextGrid& table, const FileLayout& layout, const QString& path, QChar separator)
{
    // The range for choosing the separator: at least the columns read back, at most what
    // encodeRows writes. With 8 read back and a table of 8 columns and 2 empty fields, lines of 8
    // to 10 fields fit.
    const int fields = int(layout.readBack.size());
    const auto rows =
        readFileRows(path, separator, fields, table.columns() + layout.emptyFields, fields);
    if (!rows)
        return Status::from(rows);
    table.beginBulkChange();
    table.ObrisiGrid();
    QList<int> numbers;
    // The status is held, not returned at once, so the bulk change is closed on failure too. The
    // rows read before the error stay in the table.
    const Status loaded =
        readRows(table, layout, *rows, tableFormatOf(path) != TableFormat::Csv, numbers);
    table.setFileLines(std::move(numbers));
    table.endBulkChange();
    return loaded;
}

// Bounds both the positions a spec may name and the fields cut from each line, so that an accepted
// position is within what is read.
constexpr int kMappedFieldLimit = 256;

// The keys of `spec` to their fields (0-based) or titles; the error names what is wrong.
struct ColumnSpec
{
    QList<int> field;  // per table column: the file's field, -1 none
    QStringList title; // per table column: the title to look for, empty none
};

// Cuts the spec at commas outside quotes, then each item at its first '='. With the article keys,
// number=1,name="Naziv, puni",price=4 gives field 0 for column 0, a title for column 1 and field 3
// for column 4. When a key is repeated in the same form, the later one holds; given both ways, the
// title wins, as loadMapped puts the field it finds over the position.
Result<ColumnSpec> parseColumnSpec(const QString& spec, const QStringList& keys)
{
    ColumnSpec parsed{QList<int>(keys.size(), -1), QStringList(keys.size())};
    QStringList parts;
    QString part;
    bool quoted = false;
    for (const QChar c : spec) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            // The quotes stay in the part, because they are what tells a title from a position
            // below.
            part.append(c);
        }
    }
    // The last item has no comma after it. An empty spec yields one empty item, which the loop
    // refuses.
    parts.append(part);
    for (const QString& item : parts) {
        const qsizetype eq = item.indexOf(u'=');
        const QString key = item.left(eq).trimmed();
        const QString value = item.mid(eq + 1).trimmed();
        const qsizetype column = keys.indexOf(key);
        if (eq < 0 || column < 0)
            return Result<ColumnSpec>::fail(
                QStringLiteral(
                    "--columns: '%1' is not KEY=POSITION or KEY=\"TITLE\" with KEY one of %2")
                    .arg(item, keys.join(QStringLiteral(", "))));
        // The title between the quotes is kept as typed, inner spaces included, since it is
        // compared exactly with the file's.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
            parsed.title[column] = value.mid(1, value.size() - 2);
            continue;
        }
        bool ok = false;
        const int position = value.toInt(&ok);
        if (!ok || position < 1 || position > kMappedFieldLimit)
            return Result<ColumnSpec>::fail(
                QStringLiteral("--columns: '%1' needs a position from 1 to %2 or a title in quotes")
                    .arg(item)
                    .arg(kMappedFieldLimit));
        parsed.field[column] = position - 1;
    }
    // readFields finds the table row by column 0, so nothing could be placed without it. With an
    // empty key list the loop has already failed, and index 0 is not reached.
    if (parsed.field[0] < 0 && parsed.title[0].isEmpty())
        return Result<ColumnSpec>::fail(QStringLiteral("--columns must name the number column"));
    return Result<ColumnSpec>::ok(parsed);
}

// Rearranges each file row into the layout's column order and then loads it through readFields as
// loadTable does. Columns the spec leaves out come from the baseline's row of the same number, or
// are empty without one. A bad spec, an unreadable file or an absent title returns before the
// table is touched.
Status loadMapped(TextGrid& table, const FileLayout& layout, const QString& path, QChar separator,
                  const QString& spec, const QStringList& keys, const TextGrid* baseline)
{
    const Result<ColumnSpec> parsed = parseColumnSpec(spec, keys);
    if (!parsed)
        return Status::from(parsed);
    ColumnSpec columns = *parsed;
    const TableFormat format = tableFormatOf(path);
    // The highest position named is the fewest fields a line must have: positions 1 and 4 give 4.
    // A spec of titles alone has only -1 here, so this is 0 and is raised to 1 in the call.
    const int least = *std::max_element(columns.field.begin(), columns.field.end()) + 1;
    const auto read =
        readFileRows(path, separator, std::max(least, 1), kMappedFieldLimit, kMappedFieldLimit);
    if (!read)
        return Status::from(read);
    const QList<QStringList>& rows = *read;
    // Titles are looked up in the first row, which is then no data.
    bool titled = false;
    for (qsizetype c = 0; c < keys.size(); ++c) {
        if (columns.title[c].isEmpty())
            continue;
        titled = true;
        const QStringList header = rows.value(0);
        // The match is exact, and of equal titles the first counts. An empty file has an empty
        // header, so any title asked for fails here.
        const qsizetype at = header.indexOf(columns.title[c]);
        if (at < 0)
            return Status::fail(QStringLiteral("--columns: the file's first row has no column "
                                               "titled \"%1\"")
                                    .arg(columns.title[c]));
        columns.field[c] = int(at);
    }
    QList<QStringList> fieldRows;
    QList<int> lineOf;
    fieldRows.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        const QString number = row.value(columns.field[0]);
        // Once a title was looked up, the first row is titles whatever it holds. Otherwise it is
        // passed over only if its number field is neither an integer nor blank.
        if (i == 0 && (titled || (!toInteger(number) && !number.trimmed().isEmpty())))
            continue;
        if (format != TableFormat::Csv &&
            std::all_of(row.begin(), row.end(), [](const QString& f) { return f.isEmpty(); }))
            continue;
        const Result<qint32> r = toInteger(number);
        QStringList fields;
        // Columns past the keys cannot be mapped: the department layout reads six columns back but
        // has five keys, so its sixth comes from the baseline or stays empty.
        for (int c = 0; c < int(layout.readBack.size()); ++c) {
            if (c < keys.size() && columns.field[c] >= 0)
                fields.append(row.value(columns.field[c]));
            else if (baseline && r && *r >= 1 && *r <= baseline->rows())
                fields.append(baseline->cell(c, *r));
            else
                fields.append(QString());
        }
        fieldRows.append(fields);
        // Skipped rows shift the positions in `fieldRows`, so the file's line is kept beside each
        // for the error text.
        lineOf.append(int(i + 1));
    }
    table.beginBulkChange();
    table.ObrisiGrid();
    // Rows the file does not hold keep the baseline's cells too.
    for (int row = 1; baseline && row <= std::min(table.rows(), baseline->rows()); ++row) {
        // These go in first, so that the file's rows, set afterwards, replace them.
        for (int c = 0; c < int(layout.readBack.size()); ++c)
            table.setCell(c, row, baseline->cell(c, row));
    }
    Status loaded = Status::ok();
    QList<int> numbers;
    // The condition on `loaded` ends the loop at the first error, and the bulk change is still
    // closed below.
    for (qsizetype i = 0; i < fieldRows.size() && loaded; ++i)
        loaded = readFields(table, layout, fieldRows[i], lineOf[i], &numbers);
    // With a baseline, the rows the file lacks are the baseline's: the table is whole.
    if (!baseline)
        table.setFileLines(std::move(numbers));
    table.endBulkChange();
    return loaded;
}

} // namespace

// Fills just the given 0-based columns, each from the file's field at the same position, and
// leaves the other cells as they are. Lines whose first field is no row number of the table are
// passed over, titles included, instead of stopping the load.
Status loadCountColumns(TextGrid& table, const QString& path, QChar separator,
                        const QList<int>& columns)
{
    if (columns.isEmpty())
        return Status::ok();
    // Only as many fields are cut as the highest column needs: columns 2 and 5 need 6.
    const int fields = *std::max_element(columns.begin(), columns.end()) + 1;
    const auto rows = readFileRows(path, separator, 1, kMappedFieldLimit, fields);
    if (!rows)
        return Status::from(rows);
    table.beginBulkChange();
    for (const QStringList& fieldsOfRow : *rows) {
        const Result<qint32> row = toInteger(fieldsOfRow.value(0));
        if (!row || *row < 1 || *row > table.rows())
            continue;
        // A field the row lacks reads as empty and so empties the cell.
        for (const int column : columns)
            table.setCell(column, *row, fieldsOfRow.value(column));
    }
    table.endBulkChange();
    return Status::ok();
}

// A key's place in the list is its table column, so the order must follow the table's columns,
// with the number first as parseColumnSpec requires.
const QStringList& articleColumnKeys()
{
    static const QStringList keys = {"number", "name", "barcode",  "group",
                                     "price",  "tax",  "quantity", "department"};
    return keys;
}

// Ordered by the department table's own columns: here the price comes before the group, unlike in
// the article keys.
const QStringList& departmentColumnKeys()
{
    static const QStringList keys = {"number", "name", "price", "group", "tax"};
    return keys;
}

// Gives the first row's titles when they are not this table's own, and an empty list when the
// first row is data, starts with a blank field or looks like misread UTF-8. A failure means that
// the file could not be read.
Result<QStringList> foreignTitles(const TextGrid& table, const QString& path, QChar separator)
{
    // Titles of another program come in two columns at least.
    const auto rows = readFileRows(path, separator, 2, kMappedFieldLimit, kMappedFieldLimit);
    if (!rows)
        return Result<QStringList>::fail(rows.failure());
    QStringList titles = rows->value(0);
    // A text file's row is filled up to 256 fields, so the empty ones at the end are dropped
    // before the titles are counted and compared.
    while (!titles.isEmpty() && titles.back().isEmpty())
        titles.removeLast();
    const QString first = titles.value(0);
    if (first.trimmed().isEmpty() || toInteger(first) || looksLikeMisreadUtf8(first))
        return Result<QStringList>::ok({});
    // The titles are the table's own if each equals the one in the same column of row 0; a file
    // with only the first few of them counts too.
    bool own = titles.size() <= table.columns();
    for (qsizetype c = 0; own && c < titles.size(); ++c)
        own = titles[c] == table.cell(int(c), 0);
    return Result<QStringList>::ok(own ? QStringList() : titles);
}

// The values follow the order of TableFileLayout's fields. The eight lengths set how many columns
// are read back and match the eight keys; only the name and the barcode are cut.
const TableFileLayout& articleFileLayout()
{
    static const TableFileLayout layout{
        2,
        bit(ArticleColumn::Name) | bit(ArticleColumn::Barcode) | bit(ArticleColumn::Tax),
        {0, kArticleNameLength, kArticleBarcodeLength, 0, 0, 0, 0, 0},
        ArticleColumn::Tax,
        kindOf<ArticleLayout>,
        articleColumnKeys()};
    return layout;
}

// One empty field ends each line and no column is cut. The tax column takes indexes as well as
// letters, as for articles.
const TableFileLayout& departmentFileLayout()
{
    static const TableFileLayout layout{1,
                                        bit(DepartmentColumn::Name) | bit(DepartmentColumn::Tax),
                                        {0, 0, 0, 0, 0, 0},
                                        DepartmentColumn::Tax,
                                        kindOf<DepartmentLayout>,
                                        departmentColumnKeys()};
    return layout;
}

// The -1 matches no column, so no text is turned into a tax letter. The empty key list makes a
// mapped load refuse any spec.
const TableFileLayout& operatorFileLayout()
{
    static const TableFileLayout layout{0,
                                        bit(OperatorColumn::Name) | bit(OperatorColumn::Code),
                                        {0, 0, 0, 0},
                                        -1,
                                        kindOf<OperatorLayout>,
                                        {}};
    return layout;
}

Status saveTableFile(const TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator, int first, int last)
{
    return saveTable(table, layout, path, separator, first, last);
}

Status loadTableFile(TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator)
{
    return loadTable(table, layout, path, separator);
}

// Takes the row numbers as they come, in that order and with repeats; unlike saveTableFile it does
// not limit them to the table, so the caller must pass rows that exist.
Status saveTableRows(const TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator, const QList<int>& rows)
{
    return writeWholeFile(path, encodeRows(table, layout, separator, rows));
}

// The keys come from the layout, so key positions and layout columns have to agree.
Status loadMappedFile(TextGrid& table, const TableFileLayout& layout, const QString& path,
                      QChar separator, const QString& spec, const TextGrid* baseline)
{
    return loadMapped(table, layout, path, separator, spec, layout.columnKeys, baseline);
}

Status loadMappedArticleFile(ArticleTable& table, const QString& path, QChar separator,
                             const QString& spec, const TextGrid* baseline)
{
    return loadMappedFile(table, articleFileLayout(), path, separator, spec, baseline);
}

Status loadMappedDepartmentFile(DepartmentTable& table, const QString& path, QChar separator,
                                const QString& spec, const TextGrid* baseline)
{
    return loadMappedFile(table, departmentFileLayout(), path, separator, spec, baseline);
}

Status saveArticleFile(const ArticleTable& table, const QString& path, QChar separator, int first,
                       int last)
{
    return saveTable(table, articleFileLayout(), path, separator, first, last);
}

Status loadArticleFile(ArticleTable& table, const QString& path, QChar separator)
{
    return loadTable(table, articleFileLayout(), path, separator);
}

Status saveDepartmentFile(const DepartmentTable& table, const QString& path, QChar separator)
{
    return saveTable(table, departmentFileLayout(), path, separator);
}

Status loadDepartmentFile(DepartmentTable& table, const QString& path, QChar separator)
{
    return loadTable(table, departmentFileLayout(), path, separator);
}

Status saveOperatorFile(const OperatorTable& table, const QString& path, QChar separator)
{
    return saveTable(table, operatorFileLayout(), path, separator);
}

Status loadOperatorFile(OperatorTable& table, const QString& path, QChar separator)
{
    return loadTable(table, operatorFileLayout(), path, separator);
}

// Reads up to 32 columns as plain text: the zeros cut nothing and the -1 leaves tax values
// unconverted. A table of 40 columns gets its first 32. The null `kind` matters only when a sheet
// is written, which this layout is not used for.
Status loadEveryColumn(TextGrid& table, const QString& path, QChar separator)
{
    // Up to the two empty fields the article file ends its lines with.
    const FileLayout layout{2, 0, QList<int>(std::min(32, table.columns()), 0), -1, nullptr, {}};
    return loadTable(table, layout, path, separator);
}

Status saveArticleRows(const ArticleTable& table, const QString& path, QChar separator,
                       const QList<int>& rows)
{
    return saveTableRows(table, articleFileLayout(), path, separator, rows);
}

Status saveDepartmentRows(const DepartmentTable& table, const QString& path, QChar separator,
                          const QList<int>& rows)
{
    return saveTableRows(table, departmentFileLayout(), path, separator, rows);
}

Status saveOperatorRows(const OperatorTable& table, const QString& path, QChar separator,
                        const QList<int>& rows)
{
    return saveTableRows(table, operatorFileLayout(), path, separator, rows);
}

} // namespace vantro
