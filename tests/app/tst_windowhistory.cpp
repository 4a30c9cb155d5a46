// The window's reads kept in the history, against the in-process demonstration register.

#include "app/articlepage.h"
#include "app/windowhistory.h"
#include "history/historystore.h"
#include "support/demowindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

class TestWindowHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsAReadAsItEnds()
    {
        QTemporaryDir dir;
        sim::SimSerialLine line;
        sim::SimSerialLine scanner;
        TForm1 form(demoWindowOptions(line, scanner, dir.path()));
        const QString where = dir.filePath(QStringLiteral("h/history.sqlite"));
        const WindowHistory history(&form, where);
        form.show();
        form.TabArtikli->exchanges()->setLastArticle(12);
        form.BtnCom->click();
        QVERIFY(form.TabArtikli->BtnReadArtikli->isEnabled());
        form.TabArtikli->BtnReadArtikli->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(where), 10000);
        const auto store = HistoryStore::open(where);
        QVERIFY(store);
        QTRY_COMPARE_WITH_TIMEOUT(store->events({})->size(), 1, 10000);
        const auto event = store->event(store->events({})->first().id);
        QCOMPARE(event->kind, HistoryKind::Read);
        QCOMPARE(event->rows.size(), 12);
        QCOMPARE(event->rows.first().cells.first(), form.TabArtikli->table()->cell(1, 1));
        QVERIFY(event->rows.first().turnover.has_value());
    }
};

QTEST_MAIN(TestWindowHistory)
#include "tst_windowhistory.moc"
