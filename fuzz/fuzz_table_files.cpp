// The file loader on arbitrary files, in each registered table's layout (the article table with 8
// rows): nothing crashes, the cuts and the row numbers hold, and a file that loaded reads back the
// same after the tool has saved it.
//
// Input: byte 0 picks the table (value % the tables: articles, departments, operators), with bit 2
// the separator "," instead of ";", and with bits 3 and 4 the file's form (01: .xlsx, 10: .ods,
// else .CSV); the rest is the file's bytes.

#include "fuzzsupport.h"

#include "fields/charset.h"
#include "files/tablefiles.h"
#include "tables/tablelist.h"

#include <QTemporaryDir>

#include <QByteArrayView>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vantro;
using namespace vantro::fuzz;

namespace {

// The rows of the small tables: a 2100-row article table would be saved and read back whole
// for every input; the loader, the saver and the file layout are the same.
constexpr int kShortRows = 8;

std::unique_ptr<TextGrid> smallTable(const TableEntry& entry)
{
    return entry.makeShortTable ? entry.makeShortTable(kShortRows) : entry.makeTable();
}

struct Harness
{
    Harness()
    {
        check(dir.isValid());
        inputs[0] = dir.filePath(QStringLiteral("in.CSV"));
        inputs[1] = dir.filePath(QStringLiteral("in.xlsx"));
        inputs[2] = dir.filePath(QStringLiteral("in.ods"));
        saved = dir.filePath(QStringLiteral("saved.CSV"));
        // Cleared as a load clears them: a file that does not load leaves the table as it was,
        // and the first input must find it as every later one does, not with start-up defaults.
        for (const TableEntry& entry : tableList()) {
            loaded.push_back(smallTable(entry));
            loaded.back()->ObrisiGrid();
            reloaded.push_back(smallTable(entry));
        }
    }
    QTemporaryDir dir;
    QString inputs[3];
    QString saved;
    // Loading clears every data cell first, so one table per kind serves every input.
    std::vector<std::unique_ptr<TextGrid>> loaded;
    std::vector<std::unique_ptr<TextGrid>> reloaded;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start<Harness>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Harness& h = harness<Harness>();
    const int kind = data[0] % int(tableList().size());
    const TableFileLayout& layout = tableList().at(kind).file;
    const QChar separator = data[0] & 0x04 ? u',' : u';';
    const int form = (data[0] >> 3) & 0x03;
    const QString& input = h.inputs[form == 3 ? 0 : form];
    writeFile(input, bytes(data + 1, size - 1));

    TextGrid& table = *h.loaded[kind];
    const Status loaded = loadTableFile(table, layout, input, separator);
    const int readBack = int(layout.readBack.size());
    for (int r = 1; r <= table.rows(); ++r) {
        check(table.cell(0, r) == QString::number(r));
        for (int c = 1; c < readBack; ++c)
            check(layout.readBack[c] == 0 || table.cell(c, r).size() <= layout.readBack[c]);
        for (int c = readBack; c < table.columns(); ++c)
            check(table.cell(c, r).isEmpty());
    }
    if (!loaded)
        return 0;

    check(bool(saveTableFile(table, layout, h.saved, separator)));
    // What does not come back by design: a character Windows-1251 lacks (saved as "?"), and a
    // file whose Windows-1251 bytes happen to be valid UTF-8, which is read as UTF-8.
    for (int r = 1; r <= table.rows(); ++r)
        for (int c = 0; c < readBack; ++c)
            if (fromWin1251(toWin1251(table.cell(c, r))) != table.cell(c, r))
                return 0;
    const QByteArray written = readFile(h.saved);
    if (std::any_of(written.begin(), written.end(), [](char b) { return b & 0x80; }) &&
        QByteArrayView(written).isValidUtf8())
        return 0;
    TextGrid& again = *h.reloaded[kind];
    check(bool(loadTableFile(again, layout, h.saved, separator)));
    for (int r = 1; r <= table.rows(); ++r)
        for (int c = 0; c < readBack; ++c)
            check(again.cell(c, r) == table.cell(c, r));
    return 0;
}
