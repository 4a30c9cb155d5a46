// The history as vantro-cli keeps it, against the simulator program: the story of a shop's
// reads, sales and price changes on SQLite and on PostgreSQL, a fleet recording at once, and
// a history that cannot be written.

#include "support/postgres.h"
#include "support/programs.h"

#include "articles/articletable.h"
#include "files/csv.h"
#include "files/spreadsheet.h"
#include "files/tablefiles.h"
#include "sim/registermodel.h"
#include "tables/tablelist.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>

using namespace vantro;

namespace {

constexpr int kBoundMs = 60000;

// The simulator of one test, on a state file, so that the test can sell between runs.
class Shop
{
public:
    explicit Shop(const QString& dir) : m_dir(dir) {}
    ~Shop() { close(); }

    QString open()
    {
        m_sim = std::make_unique<SimulatorProgram>();
        return m_sim->start(m_dir, {QStringLiteral("--demo"), QStringLiteral("--state"), state()});
    }
    // SIGTERM: the simulator saves its memory.
    bool close()
    {
        if (!m_sim)
            return true;
        m_sim->process().terminate();
        const bool ended = m_sim->process().waitForFinished(10000);
        m_sim.reset();
        return ended;
    }
    // The register sells: each article's turnover and sold quantity grow.
    bool sell(const std::map<int, std::pair<quint64, quint32>>& sales)
    {
        if (!close())
            return false;
        sim::RegisterModel model;
        if (!model.load(state()))
            return false;
        for (const auto& [number, sale] : sales) {
            sim::Article a = model.article(number);
            a.turnover += sale.first;
            a.sold += sale.second;
            model.setArticle(number, a);
        }
        return bool(model.save(state())) && !open().isEmpty();
    }
    QString state() const { return m_dir + QStringLiteral("/state.txt"); }

private:
    QString m_dir;
    std::unique_ptr<SimulatorProgram> m_sim;
};

} // namespace

class TestCliHistory : public QObject
{
    Q_OBJECT

private:
    // `count` simulators, each in a folder of its own under `dir`, and dir/shops.txt naming them
    // k1, k2, ...; false when one did not start.
    static bool startShops(const QString& dir, int count,
                           std::vector<std::unique_ptr<SimulatorProgram>>& sims)
    {
        QString manifest;
        for (int i = 1; i <= count; ++i) {
            const QString own = QDir(dir).filePath(QStringLiteral("r%1").arg(i));
            if (!QDir().mkpath(own))
                return false;
            sims.push_back(std::make_unique<SimulatorProgram>());
            const QString port = sims.back()->start(own, {QStringLiteral("--demo")});
            if (port.isEmpty())
                return false;
            manifest += QStringLiteral("k%1 %2\n").arg(i).arg(port);
        }
        QFile file(QDir(dir).filePath(QStringLiteral("shops.txt")));
        const QByteArray bytes = manifest.toUtf8();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    ProgramRun cli(const QStringList& arguments, const QString& dir)
    {
        QProcess process;
        process.setWorkingDirectory(dir);
        return runProgram(process, QStringLiteral(VANTRO_CLI),
                          QStringList{QStringLiteral("--timeout-ms"), QStringLiteral("2000"),
                                      QStringLiteral("--address"), QStringLiteral("1")} +
                              arguments,
                          kBoundMs);
    }

    // Rows 1-20 of the register on `port` read to old.csv in `dir`, outside the history, and
    // loaded into `table`.
    bool readOldRows(const QString& port, const QString& dir, ArticleTable& table)
    {
        const ProgramRun read = cli({QStringLiteral("--no-history"), QStringLiteral("--port"), port,
                                     QStringLiteral("read-articles"), QStringLiteral("--rows"),
                                     QStringLiteral("1-20"), QStringLiteral("old.csv")},
                                    dir);
        return read.exitCode == 0 &&
               loadArticleFile(table, QDir(dir).filePath(QStringLiteral("old.csv")), u',');
    }

    // The store of each backend: a new SQLite file, or a new database of the test's cluster.
    void backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }
    QString store(const QString& backend, const QString& dir)
    {
        if (backend == QLatin1String("sqlite"))
            return dir + QStringLiteral("/history/h.sqlite");
        return m_postgres.createDatabase(QStringLiteral("d%1").arg(++m_databases));
    }
    bool skip(const QString& backend) const
    {
        return backend == QLatin1String("postgresql") && !m_postgresError.isEmpty();
    }
    // The ids `history list` prints, oldest first, with their lines.
    static QList<QStringList> listed(const QString& out)
    {
        QList<QStringList> lines;
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            lines << line.split(u' ');
        return lines;
    }

private slots:
    void initTestCase()
    {
        qputenv("PGUSER", "postgres");
        if (PostgresCluster::binDir().isEmpty()) {
            m_postgresError = QStringLiteral("the PostgreSQL server programs are not installed "
                                             "(scripts/install-deps.sh installs them)");
            return;
        }
        m_postgresError = m_postgres.start();
        QVERIFY2(m_postgresError.isEmpty(), qPrintable(m_postgresError));
    }

    // Read, sell, change two prices with a baseline, sell again, read: the sales over the whole
    // time are exactly what was sold, the price change's cleared turnover included.
    void storyOfRecord_data() { backends(); }
    void storyOfRecord()
    {
        QFETCH(QString, backend);
        if (skip(backend))
            QSKIP(qPrintable(m_postgresError));
        QTemporaryDir dir;
        const QString history = store(backend, dir.path());
        QVERIFY(!history.isEmpty());
        const QStringList kept{QStringLiteral("--history"), history};
        Shop shop(dir.path());
        const QString port = shop.open();
        QVERIFY(!port.isEmpty());
        const QStringList on = kept + QStringList{QStringLiteral("--port"), port};

        const QDateTime from = QDateTime::currentDateTime().addSecs(-1);
        ProgramRun run =
            cli(on + QStringList{QStringLiteral("read-articles"), QStringLiteral("r1.csv")},
                dir.path());
        QCOMPARE(run.exitCode, 0);

        std::map<int, std::pair<qint64, qint64>> expected;
        const auto sell = [&](const std::map<int, std::pair<quint64, quint32>>& sales) {
            for (const auto& [number, sale] : sales) {
                expected[number].first += qint64(sale.first);
                expected[number].second += qint64(sale.second);
            }
            return shop.sell(sales);
        };
        QVERIFY(sell({{1, {27998, 2000}}, {2, {650, 10000}}, {3, {1899, 1000}}, {40, {12, 1}}}));

        // Two prices change: the baseline upload reads those rows' turnover first.
        ArticleTable table;
        QVERIFY(loadArticleFile(table, dir.filePath(QStringLiteral("r1.csv")), u','));
        table.setCell(ArticleColumn::Price, 1, QStringLiteral("150"));
        table.setCell(ArticleColumn::Price, 2, QStringLiteral("70.5"));
        QVERIFY(saveArticleFile(table, dir.filePath(QStringLiteral("new.csv")), u','));
        run = cli(on + QStringList{QStringLiteral("upload-articles"), QStringLiteral("new.csv"),
                                   QStringLiteral("--baseline"), QStringLiteral("r1.csv")},
                  dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QVERIFY(sell({{1, {1500, 1000}}, {2, {14100, 2000}}, {3, {100, 100}}}));
        run = cli(on + QStringList{QStringLiteral("read-articles"), QStringLiteral("r2.csv")},
                  dir.path());
        QCOMPARE(run.exitCode, 0);

        run =
            cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("list")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        const QList<QStringList> events = listed(run.out);
        QStringList kinds;
        for (const QStringList& e : events)
            kinds << e.value(3) + u' ' + e.value(5);
        QCOMPARE(kinds, (QStringList{QStringLiteral("read 2100"), QStringLiteral("save-turnover 2"),
                                     QStringLiteral("upload 2"), QStringLiteral("read 2100")}));

        run = cli(kept + QStringList{QStringLiteral("sales"), from.toString(Qt::ISODate),
                                     QDateTime::currentDateTime().addSecs(1).toString(Qt::ISODate),
                                     QStringLiteral("--out"), QStringLiteral("sales.csv")},
                  dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile file(dir.filePath(QStringLiteral("sales.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), int(expected.size()) + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const int number = CSVGet(lines[i], 1, u',').toInt();
            QVERIFY(expected.count(number));
            const auto [turnover, sold] = expected[number];
            QCOMPARE(CSVGet(lines[i], 3, u','), FormatAmountText(turnover, 100));
            QCOMPARE(CSVGet(lines[i], 4, u','), FormatAmountText(sold, 1000));
        }

        // The best sellers of the period as a chart, by the painting program; the sales as a
        // workbook.
        if (backend == QLatin1String("sqlite")) {
            run = cli(kept +
                          QStringList{QStringLiteral("sales"), from.toString(Qt::ISODate),
                                      QDateTime::currentDateTime().addSecs(1).toString(Qt::ISODate),
                                      QStringLiteral("--out"), QStringLiteral("sales.ods")},
                      dir.path());
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            const auto sheet =
                readSheet(TableFormat::Ods, readAll(dir.filePath(QStringLiteral("sales.ods"))), 4);
            QVERIFY(sheet);
            QCOMPARE(sheet->size(), int(expected.size()) + 1);
            for (qsizetype i = 1; i < sheet->size(); ++i) {
                const SheetRow& row = sheet->at(i);
                const auto [turnover, sold] = expected[int(row.at(0).value)];
                QCOMPARE(qRound64(row.at(2).value * 100), turnover);
                QCOMPARE(qRound64(row.at(3).value * 1000), sold);
            }
            run = cli(kept +
                          QStringList{QStringLiteral("sales"), from.toString(Qt::ISODate),
                                      QDateTime::currentDateTime().addSecs(1).toString(Qt::ISODate),
                                      QStringLiteral("--png"), QStringLiteral("best.png")},
                      dir.path());
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY(readAll(dir.filePath(QStringLiteral("best.png"))).startsWith("\x89PNG"));
        }

        // The first read comes back as the file it wrote; the price change shows as a change.
        const QString first = events.first().first();
        run = cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("export"), first,
                                     QStringLiteral("again.csv")},
                  dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("again.csv"))),
                 readAll(dir.filePath(QStringLiteral("r1.csv"))));
        // And as a spreadsheet, by the extension: the same table.
        run = cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("export"), first,
                                     QStringLiteral("again.xlsx")},
                  dir.path());
        QCOMPARE(run.exitCode, 0);
        ArticleTable fromCsv;
        ArticleTable fromXlsx;
        QVERIFY(tableEntry(TableId::Articles)
                    .load(fromCsv, dir.filePath(QStringLiteral("r1.csv")), u','));
        QVERIFY(tableEntry(TableId::Articles)
                    .load(fromXlsx, dir.filePath(QStringLiteral("again.xlsx")), u','));
        for (int row = 1; row <= fromCsv.rows(); row += 7) {
            for (int column = 1; column < fromCsv.columns(); ++column)
                QCOMPARE(fromXlsx.cell(column, row), fromCsv.cell(column, row));
        }
        run = cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("diff"), first,
                                     events.last().first()},
                  dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("row 2, Цена: \"65\" -> \"70.5\"")),
                 qPrintable(run.out));
    }

    // Eight registers read at once by the fleet, every one into the same store.
    void fleetRecordsAtOnce_data() { backends(); }
    void fleetRecordsAtOnce()
    {
        QFETCH(QString, backend);
        if (skip(backend))
            QSKIP(qPrintable(m_postgresError));
        QTemporaryDir dir;
        const QString history = store(backend, dir.path());
        std::vector<std::unique_ptr<SimulatorProgram>> sims;
        QVERIFY(startShops(dir.path(), 8, sims));
        ProgramRun run =
            cli({QStringLiteral("--history"), history, QStringLiteral("fleet"),
                 QStringLiteral("--jobs"), QStringLiteral("8"), QStringLiteral("shops.txt"),
                 QStringLiteral("read-articles"), QStringLiteral("--rows"), QStringLiteral("1-60"),
                 QStringLiteral("{name}.csv")},
                dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        run = cli({QStringLiteral("--history"), history, QStringLiteral("history"),
                   QStringLiteral("list")},
                  dir.path());
        QStringList names;
        for (const QStringList& e : listed(run.out)) {
            QCOMPARE(e.value(5), QStringLiteral("60"));
            names << e.value(2);
        }
        names.sort();
        QCOMPARE(names, (QStringList{"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"}));
    }

    // The fleet keeps its registers' events itself: where it cannot, each register's run is a
    // data error that says why, its file written all the same.
    void fleetHistoryNotKeptFailsEachRegister()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        std::vector<std::unique_ptr<SimulatorProgram>> sims;
        QVERIFY(startShops(dir.path(), 2, sims));
        const ProgramRun run =
            cli({QStringLiteral("--history"), dir.filePath(QStringLiteral("file/h.sqlite")),
                 QStringLiteral("fleet"), QStringLiteral("shops.txt"),
                 QStringLiteral("read-departments"), QStringLiteral("{name}.csv")},
                dir.path());
        QCOMPARE(run.exitCode, 1);
        for (const QString& name : {QStringLiteral("k1"), QStringLiteral("k2")}) {
            QVERIFY2(
                run.out.contains(QRegularExpression(QStringLiteral("^%1 +data-error").arg(name),
                                                    QRegularExpression::MultilineOption)),
                qPrintable(run.out));
            QVERIFY2(run.err.contains(QStringLiteral("%1:   history ").arg(name)) &&
                         run.err.contains(QStringLiteral("not recorded")),
                     qPrintable(run.err));
            QCOMPARE(readAll(dir.filePath(name + QStringLiteral(".csv"))).count('\n'), 10);
        }
    }

    // A full disk: the read is done and its file written; the history not kept fails the run.
    void fullDiskIsReported()
    {
        QTemporaryDir dir;
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        QVERIFY(!port.isEmpty());
        QProcess process;
        process.setWorkingDirectory(dir.path());
        const ProgramRun run = runProgram(
            process, QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -f 1; exec \"$0\" \"$@\""),
             QStringLiteral(VANTRO_CLI), QStringLiteral("--address"), QStringLiteral("1"),
             QStringLiteral("--port"), port, QStringLiteral("--history"),
             QStringLiteral("h/h.sqlite"), QStringLiteral("read-articles"),
             QStringLiteral("--rows"), QStringLiteral("1-3"), QStringLiteral("out.csv")},
            kBoundMs);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("not recorded")), qPrintable(run.err));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("out.csv"))).count('\n'), 3);
    }

    // A stopped database: the same, and no connection detail beyond the host shown.
    void stoppedDatabaseIsReported()
    {
        if (!m_postgresError.isEmpty())
            QSKIP(qPrintable(m_postgresError));
        QTemporaryDir dir;
        const QString history = store(QStringLiteral("postgresql"), dir.path());
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        m_postgres.stop();
        const ProgramRun run =
            cli({QStringLiteral("--history"), history, QStringLiteral("--port"), port,
                 QStringLiteral("read-departments"), QStringLiteral("d.csv")},
                dir.path());
        // A backup is made whole all the same: its reads go on past the history they could not
        // keep.
        const ProgramRun backup =
            cli({QStringLiteral("--history"), history, QStringLiteral("--port"), port,
                 QStringLiteral("backup"), QStringLiteral("saved")},
                dir.path());
        const QString resumed = m_postgres.resume();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("not recorded")), qPrintable(run.err));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("d.csv"))));
        QCOMPARE(backup.exitCode, 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("saved/vantro-backup.json"))));
        QVERIFY2(resumed.isEmpty(), qPrintable(resumed));
    }

    // A read that ends early keeps the rows it finished, marked so; they export as those rows.
    void incompleteReadKeepsItsRows()
    {
        QTemporaryDir dir;
        SimulatorProgram sim;
        const QString port =
            sim.start(dir.path(), {QStringLiteral("--demo"), QStringLiteral("--silent-after"),
                                   QStringLiteral("20")});
        const QStringList kept{QStringLiteral("--history"),
                               dir.filePath(QStringLiteral("h.sqlite"))};
        ProgramRun run =
            cli(kept + QStringList{QStringLiteral("--timeout-ms"), QStringLiteral("300"),
                                   QStringLiteral("--port"), port, QStringLiteral("read-articles"),
                                   QStringLiteral("a.csv")},
                dir.path());
        QCOMPARE(run.exitCode, 3);
        run =
            cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("list")}, dir.path());
        const QList<QStringList> events = listed(run.out);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().mid(3), (QStringList{"read", "articles", "10", "3", "incomplete"}));
        run = cli(kept + QStringList{QStringLiteral("history"), QStringLiteral("export"),
                                     events.first().first(), QStringLiteral("ten.csv")},
                  dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("ten.csv"))).count('\n'), 10);
    }

    // The read-back keeps the rows that came back otherwise (as sent), not only its status.
    void readBackKeepsTheRowsThatDiffered()
    {
        QTemporaryDir dir;
        SimulatorProgram sim;
        // The read of 20 rows takes 40 replies: reply 41 answers row 5's write, acknowledged
        // but not stored.
        const QString port =
            sim.start(dir.path(), {QStringLiteral("--demo"), QStringLiteral("--forget-write"),
                                   QStringLiteral("41")});
        const QStringList on{QStringLiteral("--history"), dir.filePath(QStringLiteral("h.sqlite")),
                             QStringLiteral("--port"), port};
        ArticleTable table;
        QVERIFY(readOldRows(port, dir.path(), table));
        for (const int row : {5, 6, 9})
            table.setCell(ArticleColumn::Price, row, QStringLiteral("3.3"));
        QVERIFY(saveArticleFile(table, dir.filePath(QStringLiteral("new.csv")), u',', 1, 20));
        ProgramRun run =
            cli(on + QStringList{QStringLiteral("upload-articles"), QStringLiteral("new.csv"),
                                 QStringLiteral("--rows"), QStringLiteral("1-20"),
                                 QStringLiteral("--baseline"), QStringLiteral("old.csv"),
                                 QStringLiteral("--no-save-turnover"), QStringLiteral("--verify")},
                dir.path());
        QCOMPARE(run.exitCode, 1);
        run = cli(on + QStringList{QStringLiteral("history"), QStringLiteral("list")}, dir.path());
        const QList<QStringList> events = listed(run.out);
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last().mid(3, 4), (QStringList{"verify", "articles", "3", "1"}));
        run = cli(on + QStringList{QStringLiteral("history"), QStringLiteral("export"),
                                   events.last().first(), QStringLiteral("differed.csv")},
                  dir.path());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines =
            readAll(dir.filePath(QStringLiteral("differed.csv"))).split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith("5,"), lines.first().constData());
    }

    // The read of what an upload clears: by default with a baseline, asked for otherwise.
    void turnoverReadBeforeUpload_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("baseline") << QStringList{"--baseline", "old.csv"}
                                  << QStringList{"save-turnover 1", "upload 1"};
        QTest::newRow("baseline, not saved")
            << QStringList{"--baseline", "old.csv", "--no-save-turnover"}
            << QStringList{"upload 1"};
        QTest::newRow("whole, asked")
            << QStringList{"--save-turnover"} << QStringList{"save-turnover 20", "upload 20"};
        QTest::newRow("whole") << QStringList{} << QStringList{"upload 20"};
    }
    void turnoverReadBeforeUpload()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, kinds);
        QTemporaryDir dir;
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        const QStringList on{QStringLiteral("--history"), dir.filePath(QStringLiteral("h.sqlite")),
                             QStringLiteral("--port"), port};
        ArticleTable table;
        QVERIFY(readOldRows(port, dir.path(), table));
        table.setCell(ArticleColumn::Price, 4, QStringLiteral("4.4"));
        QVERIFY(saveArticleFile(table, dir.filePath(QStringLiteral("new.csv")), u',', 1, 20));
        ProgramRun run =
            cli(on +
                    QStringList{QStringLiteral("upload-articles"), QStringLiteral("new.csv"),
                                QStringLiteral("--rows"), QStringLiteral("1-20")} +
                    options,
                dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        run = cli(on + QStringList{QStringLiteral("history"), QStringLiteral("list")}, dir.path());
        QStringList found;
        for (const QStringList& e : listed(run.out))
            found << e.value(3) + u' ' + e.value(5);
        QCOMPARE(found, kinds);
    }

    // A password in the URL is refused, and never shown.
    void passwordInTheUrlIsRefused()
    {
        QTemporaryDir dir;
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        const QString url = QStringLiteral("postgresql://shop:secret@office.invalid/kase");
        for (const QStringList& command :
             {QStringList{QStringLiteral("history"), QStringLiteral("list")},
              QStringList{QStringLiteral("--port"), port, QStringLiteral("read-operators"),
                          QStringLiteral("o.csv")}}) {
            const ProgramRun run =
                cli(QStringList{QStringLiteral("--history"), url} + command, dir.path());
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("~/.pgpass")), qPrintable(run.err));
            QVERIFY(!run.err.contains(QStringLiteral("secret")));
        }
    }

    void usageErrorsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no such subcommand") << QStringList{"history", "show"};
        QTest::newRow("export id") << QStringList{"history", "export", "x", "f.csv"};
        QTest::newRow("diff one id") << QStringList{"history", "diff", "1"};
        QTest::newRow("since") << QStringList{"history", "list", "--since", "yesterday"};
        QTest::newRow("prune without a date") << QStringList{"history", "prune"};
        QTest::newRow("sales not a date") << QStringList{"sales", "2026-13-01", "2026-12-31"};
        QTest::newRow("sales backwards") << QStringList{"sales", "2026-02-01", "2026-01-01"};
        QTest::newRow("sales out")
            << QStringList{"sales", "2026-01-01", "2026-02-01", "--out", "s.txt"};
        QTest::newRow("nothing kept") << QStringList{"--no-history", "history", "list"};
    }
    void usageErrorsExitTwo()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const ProgramRun run =
            cli(QStringList{QStringLiteral("--history"), dir.filePath(QStringLiteral("h.sqlite"))} +
                    arguments,
                dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
    }

    // Nothing kept, nothing asked of a store.
    void noHistoryKeepsNothing()
    {
        QTemporaryDir dir;
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        const QString history = dir.filePath(QStringLiteral("h/h.sqlite"));
        const ProgramRun run = cli({QStringLiteral("--history"), history,
                                    QStringLiteral("--no-history"), QStringLiteral("--port"), port,
                                    QStringLiteral("read-operators"), QStringLiteral("o.csv")},
                                   dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFile::exists(history));
    }

    void cleanupTestCase() { m_postgres.stop(); }

private:
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An amount as the C locale's files write it.
    static QString FormatAmountText(qint64 value, int divisor)
    {
        QString text = QString::number(value / divisor);
        const qint64 rest = value % divisor;
        if (rest) {
            QString digits = QString::number(rest).rightJustified(divisor == 100 ? 2 : 3, u'0');
            while (digits.endsWith(u'0'))
                digits.chop(1);
            text += u'.' + digits;
        }
        return text;
    }

    PostgresCluster m_postgres;
    QString m_postgresError;
    int m_databases = 0;
};

QTEST_GUILESS_MAIN(TestCliHistory)
#include "tst_clihistory.moc"
