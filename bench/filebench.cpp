// Saves and loads the article file of a full table (2100 filled rows), as the CSV file and as
// the .xlsx and .ods workbooks, and prints the median times as BENCH lines. With --write-table FILE
// it only writes that table to FILE, in the system's separators, as the input of the mass-upload
// benchmark; --write-changed FILE writes it with ten prices changed (rows 210, 420, ... 2100), for
// the changed-rows upload.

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
constexpr double kSheetGoalMs = 100.0;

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

void print(const char* name, double ms, double goal = kGoalMs)
{
    std::printf("BENCH %s %.2f ms goal < %g\n", name, ms, goal);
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
    vantro::ArticleTable target;
    // The median save and load times of the table as `name`, or the error that stopped them.
    const auto measure = [&](const QString& name, double& save, double& load) -> QString {
        const QString path = dir.filePath(name);
        std::vector<double> saves;
        std::vector<double> loads;
        QElapsedTimer clock;
        for (int i = 0; i < kRuns; ++i) {
            clock.start();
            const vantro::Status saved = vantro::saveArticleFile(source, path, separator);
            saves.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!saved)
                return saved.error();
            clock.start();
            const vantro::Status loaded = vantro::loadArticleFile(target, path, separator);
            loads.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!loaded)
                return loaded.error();
        }
        // A load that lost data would make the figure worthless; the file carries columns 0-7.
        for (int r = 1; r <= source.rows(); ++r) {
            for (int c = 0; c <= vantro::ArticleColumn::Department; ++c) {
                // A workbook's number cell gives "1.5" for "1.50": the same amount.
                const auto amount = [&](const QString& text) {
                    return vantro::ParseAmount(text, 1000, point);
                };
                const auto a = amount(source.cell(c, r));
                const auto b = amount(target.cell(c, r));
                if (source.cell(c, r) != target.cell(c, r) && !(a && b && *a == *b))
                    return QStringLiteral("%1: row %2 column %3 did not read back")
                        .arg(name)
                        .arg(r)
                        .arg(c);
            }
        }
        save = median(saves);
        load = median(loads);
        return {};
    };
    double save = 0;
    double load = 0;
    if (const QString error = measure(vantro::kArticleFileName, save, load); !error.isEmpty())
        return fail(error);
    print("file_save_ms", save);
    print("file_load_ms", load);
    for (const char* format : {"xlsx", "ods"}) {
        if (const QString error =
                measure(QStringLiteral("Cash_artikli.") + QLatin1String(format), save, load);
            !error.isEmpty())
            return fail(error);
        print(qPrintable(QStringLiteral("%1_save_ms").arg(QLatin1String(format))), save,
              kSheetGoalMs);
        print(qPrintable(QStringLiteral("%1_load_ms").arg(QLatin1String(format))), load,
              kSheetGoalMs);
    }
    return 0;
}
