// Saves and loads the article file of a full table (2100 filled rows) and prints the median
// times as BENCH lines. With --write-table FILE it only writes that table to FILE, in the
// system's separators, as the input of the mass-upload benchmark; --write-changed FILE writes
// it with ten prices changed (rows 210, 420, ... 2100), for the changed-rows upload.

#include "articles/articletable.h"
#include "fields/amount.h"
#include "files/csv.h"
#include "files/tablefiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kGoalMs = 20.0;

// A shop's table: every row named (Cyrillic) and with a barcode, so a mass upload of it makes
// the most exchanges there are, 4200.
void fill(vantro::ArticleTable& table, const QString& point)
{
    using namespace vantro::ArticleColumn;
    static const QStringList taxes = {QStringLiteral("А"), QStringLiteral("Г"), QStringLiteral("Д"),
                                      QStringLiteral("Ђ")};
    const auto amount = [&point](int whole, int fraction) {
        return QString::number(whole) + point +
               QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0'));
    };
    table.beginBulkChange();
    for (int r = 1; r <= table.rows(); ++r) {
        table.setCell(Name, r, QStringLiteral("Артикал бр. %1").arg(r));
        table.setCell(Barcode, r, QStringLiteral("860%1").arg(r, 10, 10, QChar(u'0')));
        table.setCell(Group, r, QString::number(r % 10 + 1));
        table.setCell(Price, r, amount(r * 3, r % 100));
        table.setCell(Tax, r, taxes.at(r % taxes.size()));
        table.setCell(Quantity, r, amount(r, 50));
        table.setCell(Department, r, QString::number(r % 11));
        table.setCell(Turnover, r, amount(r * 17, 25));
        table.setCell(Sold, r, QString::number(r % 40));
        for (int c = SaleBan; c <= NonNegative; ++c)
            table.setCell(c, r, QString::number((r + c) % 2));
    }
    table.endBulkChange();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char* name, double ms)
{
    std::printf("BENCH %s %.2f ms goal < %g\n", name, ms, kGoalMs);
}

int fail(const QString& text)
{
    std::fprintf(stderr, "filebench: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString point = vantro::systemDecimalSeparator();
    const QChar separator = vantro::FieldSeparator(point).at(0);

    vantro::ArticleTable source;
    fill(source, point);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--write-changed")) {
        for (int row = 210; row <= vantro::kArticleCount; row += 210)
            source.setCell(vantro::ArticleColumn::Price, row, QStringLiteral("1") + point + "11");
    }
    if (arguments.size() == 3 && (arguments.at(1) == QLatin1String("--write-table") ||
                                  arguments.at(1) == QLatin1String("--write-changed"))) {
        const vantro::Status saved = vantro::saveArticleFile(source, arguments.at(2), separator);
        return saved ? 0 : fail(saved.error());
    }
    if (arguments.size() != 1)
        return fail(QStringLiteral("usage: filebench [--write-table FILE | --write-changed FILE]"));

    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary directory"));
    const QString path = dir.filePath(vantro::kArticleFileName);
    vantro::ArticleTable target;
    std::vector<double> saves;
    std::vector<double> loads;
    QElapsedTimer clock;
    for (int i = 0; i < kRuns; ++i) {
        clock.start();
        const vantro::Status saved = vantro::saveArticleFile(source, path, separator);
        saves.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!saved)
            return fail(saved.error());
        clock.start();
        const vantro::Status loaded = vantro::loadArticleFile(target, path, separator);
        loads.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!loaded)
            return fail(loaded.error());
    }
    // A load that lost data would make the figure worthless; the file carries columns 0 to 7.
    for (int r = 1; r <= source.rows(); ++r) {
        for (int c = 0; c <= vantro::ArticleColumn::Department; ++c) {
            if (source.cell(c, r) != target.cell(c, r))
                return fail(QStringLiteral("row %1 column %2 did not read back").arg(r).arg(c));
        }
    }
    print("file_save_ms", median(saves));
    print("file_load_ms", median(loads));
    return 0;
}
