// The history's two figures on SQLite: keeping a full article read (the store opened and the
// event recorded, as each vantro-cli run does), and one sales report over a year of nightly
// reads of 2100 articles.

#include "history/historyrows.h"
#include "history/historystore.h"

#include "articles/articletable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace vantro;

namespace {

// Builds a synthetic article read for one day, with turnover and sold counts that grow with the
// day number, so successive reads differ as in a trading shop. The main function records 365 of
// these into one database file, timing each, and then times three sales reports over the filled
// file. The reports depend on that order, since they read what the first loop stored.
HistoryEvent nightlyRead(int day, const QDateTime& first)
{
    HistoryEvent event;
    event.reg = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("1"), QStringLiteral("shop-01")};
    event.time = first.addDays(day);
    event.kind = HistoryKind::Read;
    event.table = QStringLiteral("articles");
    event.version = QStringLiteral("bench");
    ArticleTable table;
    for (int r = 1; r <= table.rows(); ++r) {
        table.setCell(ArticleColumn::Name, r, QStringLiteral("Артикал бр. %1").arg(r));
        table.setCell(ArticleColumn::Price, r, QString::number(r * 3));
        table.setCell(ArticleColumn::Turnover, r, QString::number(qint64(day) * (r % 97)));
        table.setCell(ArticleColumn::Sold, r, QString::number(day * (r % 13)));
    }
    QList<int> rows(table.rows());
    std::iota(rows.begin(), rows.end(), 1);
    event.rows = historyRows(table, rows, true, false, QStringLiteral("."));
    event.rowCount = int(rows.size());
    return event;
}

// Takes a copy, so sorting leaves the caller's samples in order. Needs at least one value; 365
// samples give index 182, three give index 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    const QDateTime first(QDate(2025, 1, 1), QTime(22, 0));
    std::vector<double> record;
    for (int day = 0; day < 365; ++day) {
        // Built before the timer starts, so filling the table isn't counted.
        const HistoryEvent event = nightlyRead(day, first);
        QElapsedTimer timer;
        timer.start();
        QString error;
        // Opened anew for each day inside the timed span; the store goes out of scope only after
        // the sample is taken.
        const auto store = HistoryStore::open(path, &error);
        if (!store || !store->record(event)) {
            std::fprintf(stderr, "historybench: %s\n", qPrintable(error));
            return 2;
        }
        record.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("BENCH history_record_ms %.2f ms goal < 50\n", median(record));

    // Opened once, outside the timed span, unlike in the loop above.
    const auto store = HistoryStore::open(path);
    std::vector<double> sales;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The last read is day 364, so an end 365 days after the first takes in the whole year.
        const auto report = store->sales(first, first.addDays(365));
        // A report with under 2000 lines ends the run, so a nearly empty one can't pass as fast.
        if (!report || report->lines.size() < 2000) {
            std::fprintf(stderr, "historybench: the sales report failed\n");
            return 2;
        }
        sales.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The goal is only printed: a slower median still exits with 0.
    std::printf("BENCH sales_report_ms %.0f ms goal < 2000\n", median(sales));
    return 0;
}
