#include "history/historyrows.h"
#include "history/historystore.h"
#include "history/sales.h"

#include "articles/articletable.h"
#include "support/postgres.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

namespace {

HistoryEvent articleEvent(const QString& kind, const QDateTime& at,
                          const QList<std::tuple<int, qint64, qint64>>& rows,
                          const QString& name = QStringLiteral("kasa1"))
{
    HistoryEvent event;
    event.reg = {QStringLiteral("/dev/ttyS0"), QStringLiteral("1"), name};
    event.time = at;
    event.kind = kind;
    event.table = QStringLiteral("articles");
    for (const auto& [number, turnover, sold] : rows) {
        HistoryRow row;
        row.number = number;
        row.cells = {QStringLiteral("АРТИКАЛ %1").arg(number), QStringLiteral("0")};
        row.turnover = turnover;
        row.sold = sold;
        event.rows.append(row);
    }
    event.rowCount = int(event.rows.size());
    return event;
}

const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT

private:
    // The store of each backend: a fresh SQLite file, or the test's PostgreSQL cluster.
    std::unique_ptr<HistoryStore> store(const QString& backend)
    {
        QString where;
        if (backend == QLatin1String("sqlite")) {
            where = m_dir.filePath(QStringLiteral("h%1/history.sqlite").arg(++m_files));
        } else {
            if (!m_postgresError.isEmpty())
                return nullptr;
            where = m_postgres.createDatabase(QStringLiteral("t%1").arg(++m_files));
        }
        QString error;
        auto opened = HistoryStore::open(where, &error);
        if (!opened)
            qWarning() << error;
        return opened;
    }

    void backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    bool skipPostgres(const QString& backend)
    {
        return backend == QLatin1String("postgresql") && !m_postgresError.isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("PGUSER", "postgres");
        if (PostgresCluster::binDir().isEmpty())
            m_postgresError = QStringLiteral("the PostgreSQL server programs are not installed "
                                             "(scripts/install-deps.sh installs them)");
        else
            m_postgresError = m_postgres.start();
        if (!PostgresCluster::binDir().isEmpty())
            QVERIFY2(m_postgresError.isEmpty(), qPrintable(m_postgresError));
    }

    void keepsAnEventWhole_data() { backends(); }
    void keepsAnEventWhole()
    {
        QFETCH(QString, backend);
        if (skipPostgres(backend))
            QSKIP(qPrintable(m_postgresError));
        auto s = store(backend);
        QVERIFY(s);
        QCOMPARE(s->schemaVersion(), HistoryStore::kSchemaVersion);
        HistoryEvent read = articleEvent(HistoryKind::Read, kStart, {{1, 20998, 1500}, {7, 0, 0}});
        read.rows[0].cells = {QStringLiteral("МЛЕКО \"2,8%\"; 1Л"), QString(), QStringLiteral("2")};
        read.exitCode = 3;
        read.complete = false;
        read.version = QStringLiteral("3.4.0");
        read.note = QStringLiteral("ok");
        const auto id = s->record(read);
        QVERIFY2(id, qPrintable(id.error()));
        const auto back = s->event(*id);
        QVERIFY(back);
        QCOMPARE(back->kind, HistoryKind::Read);
        QCOMPARE(back->reg.name, QStringLiteral("kasa1"));
        QCOMPARE(back->reg.port, QStringLiteral("/dev/ttyS0"));
        QCOMPARE(back->time, kStart);
        QCOMPARE(back->exitCode, 3);
        QCOMPARE(back->complete, false);
        QCOMPARE(back->version, QStringLiteral("3.4.0"));
        QCOMPARE(back->rows.size(), 2);
        QCOMPARE(back->rows[0].cells, read.rows[0].cells);
        QCOMPARE(back->rows[0].turnover, std::optional<qint64>(20998));
        QCOMPARE(back->rows[1].number, 7);
        QVERIFY(!s->event(*id + 100));
    }

    // A batch is one transaction: its events come back in order, and one that fails keeps
    // none of them.
    void keepsABatchWholeOrNotAtAll()
    {
        auto s = store(QStringLiteral("sqlite"));
        QVERIFY(s);
        const QList<HistoryEvent> batch{
            articleEvent(HistoryKind::Read, kStart, {{1, 100, 1}}, QStringLiteral("k1")),
            articleEvent(HistoryKind::Read, kStart.addSecs(1), {}, QStringLiteral("k2")),
            articleEvent(HistoryKind::Upload, kStart.addSecs(2), {{3, 0, 0}},
                         QStringLiteral("k3"))};
        const auto ids = s->record(batch);
        QVERIFY2(ids, qPrintable(ids.error()));
        QCOMPARE(ids->size(), 3);
        const auto kept = s->events({});
        QVERIFY(kept);
        QCOMPARE(kept->size(), 3);
        for (qsizetype i = 0; i < 3; ++i)
            QCOMPARE(s->event(ids->at(i))->reg.name, batch.at(i).reg.name);

        // The database refuses the second event of the next batch.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "trigger");
            db.setDatabaseName(m_dir.filePath(QStringLiteral("h%1/history.sqlite").arg(m_files)));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON events WHEN NEW.kind = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
        HistoryEvent refused = batch.at(1);
        refused.kind = QStringLiteral("boom");
        const auto failed = s->record(QList{batch.at(0), refused, batch.at(2)});
        QVERIFY(!failed);
        QVERIFY2(failed.error().contains(QStringLiteral("refused")), qPrintable(failed.error()));
        QCOMPARE(s->events({})->size(), 3);
    }

    // The events a fleet's run hands over come back as they went; bytes that are not such a
    // list are refused.
    void handedOverEventsComeBackWhole()
    {
        HistoryEvent read = articleEvent(HistoryKind::Read, kStart, {{1, 20998, 1500}, {7, 0, 0}},
                                         QStringLiteral("каса-1"));
        read.rows[1].turnover.reset();
        read.exitCode = 3;
        read.complete = false;
        read.version = QStringLiteral("3.4.0");
        read.note = QStringLiteral("ok");
        HistoryEvent verify;
        verify.kind = HistoryKind::Verify;
        const QByteArray packed = packHistoryEvents({read, verify});
        const auto back = unpackHistoryEvents(packed);
        QVERIFY(back);
        QCOMPARE(back->size(), 2);
        const HistoryEvent& e = back->at(0);
        QCOMPARE(e.reg.name, read.reg.name);
        QCOMPARE(e.reg.port, read.reg.port);
        QCOMPARE(e.reg.address, read.reg.address);
        QCOMPARE(e.time, kStart);
        QCOMPARE(e.kind, HistoryKind::Read);
        QCOMPARE(e.table, read.table);
        QCOMPARE(e.rowCount, 2);
        QCOMPARE(e.exitCode, 3);
        QCOMPARE(e.complete, false);
        QCOMPARE(e.version, read.version);
        QCOMPARE(e.note, read.note);
        QCOMPARE(e.rows.size(), 2);
        QCOMPARE(e.rows[0].cells, read.rows[0].cells);
        QCOMPARE(e.rows[0].turnover, std::optional<qint64>(20998));
        QCOMPARE(e.rows[0].sold, std::optional<qint64>(1500));
        QCOMPARE(e.rows[1].number, 7);
        QCOMPARE(e.rows[1].turnover, std::nullopt);
        QCOMPARE(e.rows[1].sold, std::optional<qint64>(0));
        QCOMPARE(back->at(1).kind, HistoryKind::Verify);
        QVERIFY(back->at(1).rows.isEmpty());

        QVERIFY(unpackHistoryEvents(QByteArray()) == std::nullopt);
        QVERIFY(unpackHistoryEvents(packed.chopped(3)) == std::nullopt);
        QVERIFY(unpackHistoryEvents(packed + "x") == std::nullopt);
        QByteArray foreign = packed;
        foreign[0] = 'X';
        QVERIFY(unpackHistoryEvents(foreign) == std::nullopt);
    }

    void listsByRegisterAndTime_data() { backends(); }
    void listsByRegisterAndTime()
    {
        QFETCH(QString, backend);
        if (skipPostgres(backend))
            QSKIP(qPrintable(m_postgresError));
        auto s = store(backend);
        QVERIFY(s);
        for (int day = 0; day < 4; ++day) {
            QVERIFY(s->record(
                articleEvent(HistoryKind::Read, kStart.addDays(day), {{1, day, 0}},
                             day % 2 ? QStringLiteral("kasa2") : QStringLiteral("kasa1"))));
        }
        HistoryFilter filter;
        filter.reg = QStringLiteral("kasa1");
        QCOMPARE(s->events(filter)->size(), 2);
        filter.since = kStart.addDays(1);
        QCOMPARE(s->events(filter)->size(), 1);
        filter.reg = QStringLiteral("/dev/ttyS0"); // a port names both
        QCOMPARE(s->events(filter)->size(), 3);
        // Someone's name is text, never SQL.
        filter.reg = QStringLiteral("x' OR '1'='1");
        QCOMPARE(s->events(filter)->size(), 0);
        const auto pruned = s->prune(kStart.addDays(2));
        QCOMPARE(pruned ? *pruned : -1, 2);
        QCOMPARE(s->events({})->size(), 2);
        QVERIFY(!s->event(1));
    }

    void migratesTheFirstVersion()
    {
        const QString path = m_dir.filePath(QStringLiteral("old/history.sqlite"));
        {
            auto first = HistoryStore::open(path, nullptr, 1);
            QVERIFY(first);
            QCOMPARE(first->schemaVersion(), 1);
            QVERIFY(first->record(articleEvent(HistoryKind::Read, kStart, {{5, 100, 1000}})));
        }
        auto now = HistoryStore::open(path);
        QVERIFY(now);
        QCOMPARE(now->schemaVersion(), HistoryStore::kSchemaVersion);
        const auto kept = now->events({});
        QCOMPARE(kept->size(), 1);
        QCOMPARE(now->event(kept->first().id)->rows.first().turnover, std::optional<qint64>(100));
    }

    void refusesANewerSchema()
    {
        const QString path = m_dir.filePath(QStringLiteral("newer/history.sqlite"));
        {
            auto made = HistoryStore::open(path);
            QVERIFY(made);
        }
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        QString error;
        QVERIFY(!HistoryStore::open(path, &error));
        QVERIFY(error.contains(QLatin1String("99")));
    }

    void salesOverTheRecords_data() { backends(); }
    void salesOverTheRecords()
    {
        QFETCH(QString, backend);
        if (skipPostgres(backend))
            QSKIP(qPrintable(m_postgresError));
        auto s = store(backend);
        QVERIFY(s);
        // Sold 10,00 of article 1, then its price changes (its turnover read first), then 5,00.
        const QList<HistoryEvent> story = {
            articleEvent(HistoryKind::Read, kStart, {{1, 1000, 1000}, {2, 500, 0}}),
            articleEvent(HistoryKind::SaveTurnover, kStart.addSecs(3600), {{1, 2000, 2000}}),
            articleEvent(HistoryKind::Upload, kStart.addSecs(3601), {{1, 0, 0}}),
            articleEvent(HistoryKind::Read, kStart.addSecs(7200), {{1, 500, 500}, {2, 800, 0}}),
        };
        for (const HistoryEvent& e : story)
            QVERIFY(s->record(e));
        const auto report = s->sales(kStart.addSecs(-1), kStart.addDays(1));
        QVERIFY2(report, qPrintable(report.error()));
        QCOMPARE(report->lines.size(), 2);
        QCOMPARE(report->lines[0].number, 1);
        QCOMPARE(report->lines[0].turnover, 1500);
        QCOMPARE(report->lines[0].sold, 1500);
        QCOMPARE(report->lines[1].turnover, 300);
        QCOMPARE(report->names.value(1), QStringLiteral("АРТИКАЛ 1"));
        QVERIFY(report->gaps.isEmpty());
        // From the upload on: only what sold after it.
        const auto later = s->sales(kStart.addSecs(3601), kStart.addDays(1));
        QCOMPARE(later->lines.first().turnover, 500);
    }

    void salesCounter_data()
    {
        using O = SalesObservation;
        QTest::addColumn<QList<SalesObservation>>("seen");
        QTest::addColumn<qint64>("turnover");
        QTest::addColumn<QList<int>>("gaps"); // the gaps' reasons
        const auto read = [](qint64 at, qint64 t) { return O{1, at, 1, O::Read, t, 0}; };
        const auto save = [](qint64 at, qint64 t) { return O{1, at, 1, O::TurnoverSave, t, 0}; };
        const auto write = [](qint64 at) { return O{1, at, 1, O::Write, 0, 0}; };
        QTest::newRow("reads") << QList<O>{read(1, 10), read(2, 15), read(3, 40)} << qint64(30)
                               << QList<int>{};
        QTest::newRow("saved write") << QList<O>{read(1, 10), save(2, 30), write(3), read(4, 7)}
                                     << qint64(27) << QList<int>{};
        QTest::newRow("two writes")
            << QList<O>{read(1, 10), save(2, 10), write(3), write(4), read(5, 3)} << qint64(3)
            << QList<int>{SalesGap::TwoWrites};
        QTest::newRow("write unsaved") << QList<O>{read(1, 10), read(2, 12), write(3), read(4, 3)}
                                       << qint64(5) << QList<int>{SalesGap::UnsavedWrite};
        QTest::newRow("counter down") << QList<O>{read(1, 10), read(2, 4), read(3, 9)} << qint64(5)
                                      << QList<int>{SalesGap::CounterDown};
        // Before the period only says where it starts.
        QTest::newRow("period start")
            << QList<O>{read(-5, 2), read(-1, 10), read(3, 12)} << qint64(2) << QList<int>{};
        QTest::newRow("first write") << QList<O>{write(1), read(2, 6)} << qint64(6) << QList<int>{};
    }
    void salesCounter()
    {
        QFETCH(QList<SalesObservation>, seen);
        QFETCH(qint64, turnover);
        QFETCH(QList<int>, gaps);
        SalesCounter counter(0);
        for (const SalesObservation& o : seen)
            counter.add(o);
        const QList<SalesLine> lines = counter.lines();
        QCOMPARE(lines.isEmpty() ? 0 : lines.first().turnover, turnover);
        QList<int> why;
        for (const SalesGap& gap : counter.gaps())
            why << gap.why;
        QCOMPARE(why, gaps);
    }

    void postgresUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("options");
        QTest::newRow("plain") << QStringLiteral("postgresql://office.example/kase") << true
                               << QString();
        QTest::newRow("socket") << QStringLiteral("postgresql:///kase?host=/run/pg&sslmode=require")
                                << true << QStringLiteral("sslmode=require");
        QTest::newRow("password") << QStringLiteral("postgresql://shop:secret@office/kase") << false
                                  << QString();
        QTest::newRow("option inside a value")
            << QStringLiteral("postgresql:///kase?sslmode=disable%20password%3Dx") << false
            << QString();
        QTest::newRow("password option")
            << QStringLiteral("postgresql:///kase?password=x") << false << QString();
    }
    void postgresUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        QFETCH(QString, options);
        const auto target = parsePostgresUrl(url);
        QCOMPARE(bool(target), taken);
        if (taken)
            QCOMPARE(target->options, options);
        else
            QVERIFY(!target.error().contains(QLatin1String("secret")));
    }

    void rowsOfATable()
    {
        ArticleTable table;
        table.setCell(ArticleColumn::Turnover, 3, QStringLiteral("1234567890,5"));
        table.setCell(ArticleColumn::Sold, 3, QStringLiteral("1,5"));
        const QList<HistoryRow> read = historyRows(table, {3}, true, false, QStringLiteral(","));
        QCOMPARE(read.first().turnover, std::optional<qint64>(123456789050));
        QCOMPARE(read.first().sold, std::optional<qint64>(1500));
        QCOMPARE(read.first().cells.size(), ArticleColumn::Count - 1);
        const QList<HistoryRow> written = historyRows(table, {3}, true, true, QStringLiteral(","));
        QCOMPARE(written.first().turnover, std::optional<qint64>(0));
        table.setCell(ArticleColumn::Sold, 3, QStringLiteral("x"));
        QVERIFY(!historyRows(table, {3}, true, false, QStringLiteral(",")).first().sold);
        ArticleTable back;
        fillTable(back, read);
        QCOMPARE(back.cell(ArticleColumn::Turnover, 3), QStringLiteral("1234567890,5"));
    }

    void cleanupTestCase() { m_postgres.stop(); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    PostgresCluster m_postgres;
    QString m_postgresError;
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
