// The article, department and operator file loaders on arbitrary files: nothing crashes, the
// cuts and the row numbers hold, and a file that loaded reads back the same after the tool has
// saved it.
//
// Input: byte 0 picks the table (value % 3: articles, departments, operators), with bit 2 the
// separator "," instead of ";", and with bits 3 and 4 the file's form (01: .xlsx, 10: .ods,
// else .CSV); the rest is the file's bytes.

#include "fuzzsupport.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "fields/charset.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

#include <QTemporaryDir>

#include <QByteArrayView>

#include <algorithm>
#include <memory>

using namespace vantro;
using namespace vantro::fuzz;

namespace {

struct Kind
{
    int readBack;    // columns 0..readBack-1 come back from the file
    QList<int> cuts; // column, length: cells cut on reading
};

const Kind kKinds[3] = {
    {8, {ArticleColumn::Name, kArticleNameLength, ArticleColumn::Barcode, kArticleBarcodeLength}},
    {6, {}},
    {4, {}},
};

std::unique_ptr<TextGrid> makeTable(int kind)
{
    if (kind == 0)
        return std::make_unique<ArticleTable>();
    if (kind == 1)
        return std::make_unique<DepartmentTable>();
    return std::make_unique<OperatorTable>();
}

Status load(int kind, TextGrid& table, const QString& path, QChar separator)
{
    if (kind == 0)
        return loadArticleFile(static_cast<ArticleTable&>(table), path, separator);
    if (kind == 1)
        return loadDepartmentFile(static_cast<DepartmentTable&>(table), path, separator);
    return loadOperatorFile(static_cast<OperatorTable&>(table), path, separator);
}

Status save(int kind, const TextGrid& table, const QString& path, QChar separator)
{
    if (kind == 0)
        return saveArticleFile(static_cast<const ArticleTable&>(table), path, separator);
    if (kind == 1)
        return saveDepartmentFile(static_cast<const DepartmentTable&>(table), path, separator);
    return saveOperatorFile(static_cast<const OperatorTable&>(table), path, separator);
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
        for (int kind = 0; kind < 3; ++kind) {
            loaded[kind] = makeTable(kind);
            reloaded[kind] = makeTable(kind);
        }
    }
    QTemporaryDir dir;
    QString inputs[3];
    QString saved;
    // Loading clears every data cell first, so one table per kind serves every input.
    std::unique_ptr<TextGrid> loaded[3];
    std::unique_ptr<TextGrid> reloaded[3];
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
    const int kind = data[0] % 3;
    const QChar separator = data[0] & 0x04 ? u',' : u';';
    const int form = (data[0] >> 3) & 0x03;
    const QString& input = h.inputs[form == 3 ? 0 : form];
    writeFile(input, bytes(data + 1, size - 1));

    TextGrid& table = *h.loaded[kind];
    const Status loaded = load(kind, table, input, separator);
    const Kind& k = kKinds[kind];
    for (int r = 1; r <= table.rows(); ++r) {
        check(table.cell(0, r) == QString::number(r));
        for (int i = 0; i + 1 < k.cuts.size(); i += 2)
            check(table.cell(k.cuts[i], r).size() <= k.cuts[i + 1]);
        for (int c = k.readBack; c < table.columns(); ++c)
            check(table.cell(c, r).isEmpty());
    }
    if (!loaded)
        return 0;

    check(bool(save(kind, table, h.saved, separator)));
    // What does not come back by design: a character Windows-1251 lacks (saved as "?"), and a
    // file whose Windows-1251 bytes happen to be valid UTF-8, which is read as UTF-8.
    for (int r = 1; r <= table.rows(); ++r)
        for (int c = 0; c < k.readBack; ++c)
            if (fromWin1251(toWin1251(table.cell(c, r))) != table.cell(c, r))
                return 0;
    const QByteArray written = readFile(h.saved);
    if (std::any_of(written.begin(), written.end(), [](char b) { return b & 0x80; }) &&
        QByteArrayView(written).isValidUtf8())
        return 0;
    TextGrid& again = *h.reloaded[kind];
    check(bool(load(kind, again, h.saved, separator)));
    for (int r = 1; r <= table.rows(); ++r)
        for (int c = 0; c < k.readBack; ++c)
            check(again.cell(c, r) == table.cell(c, r));
    return 0;
}
