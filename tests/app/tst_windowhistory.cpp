// The window's reads kept in the history, against the in-process demonstration register.

#include "app/appsettings.h"
#include "app/articlepage.h"
#include "app/changedupload.h"
#include "app/departmentpage.h"
#include "app/historyview.h"
#include "app/turnoverview.h"
#include "app/windowhistory.h"
#include "departments/departmenttable.h"
#include "history/historystore.h"
#include "i18n/language.h"
#include "support/demowindow.h"

#include <QComboBox>
#include <QCommandLineParser>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

class TestWindowHistory : public QObject
{
    Q_OBJECT

private slots:
    // The window remembers where its history is, but never a password given in a URL.
    void remembersTheLocationButNoPassword()
    {
        QTemporaryDir dir;
        AppSettings settings(dir.filePath(QStringLiteral("settings.conf")));
        const auto given = [&settings](const QStringList& arguments) {
            QCommandLineParser parser;
            parser.addOptions(WindowHistory::options());
            parser.parse(QStringList{QStringLiteral("vantro-setup")} + arguments);
            return WindowHistory::location(parser, settings);
        };
        QCOMPARE(given({"--history", "/srv/h.sqlite"}), QStringLiteral("/srv/h.sqlite"));
        QCOMPARE(given({}), QStringLiteral("/srv/h.sqlite"));
        QCOMPARE(given({"--no-history"}), QString());
        QCOMPARE(given({"--history", "postgresql://shop:secret@office/kase"}), QString());
        settings.sync();
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("secret"));
        QCOMPARE(given({}), QStringLiteral("/srv/h.sqlite"));
    }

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

    // A single write keeps its one row as sent, its counters zero.
    void singleWriteKeepsItsRow()
    {
        QTemporaryDir dir;
        sim::SimSerialLine line;
        sim::SimSerialLine scanner;
        TForm1 form(demoWindowOptions(line, scanner, dir.path()));
        const QString where = dir.filePath(QStringLiteral("history.sqlite"));
        const WindowHistory history(&form, where);
        form.show();
        form.BtnCom->click();
        ArticlePage* page = form.TabArtikli;
        page->CB_broj->setCurrentIndex(2);
        page->EdtNaziv->setText(QStringLiteral("ТЕСТ"));
        page->EdtCena->setText(QStringLiteral("5"));
        QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
        page->BtnWriteArtikli->click();
        QVERIFY(finished.wait(10000));
        const auto store = HistoryStore::open(where);
        QVERIFY(store);
        const auto events = store->events({});
        QCOMPARE(events->size(), 1);
        const auto written = store->event(events->first().id);
        QCOMPARE(written->kind, HistoryKind::Write);
        QCOMPARE(written->rows.size(), 1);
        QCOMPARE(written->rows.first().number, 3);
        QCOMPARE(written->rows.first().cells.first(), QStringLiteral("ТЕСТ"));
        QCOMPARE(written->rows.first().turnover, std::optional<qint64>(0));
    }

    // "Унос измена у касу": the question says what the write clears, and the rows' turnover is
    // read and kept before they are written.
    void changedUploadKeepsTheTurnoverFirst()
    {
        QTemporaryDir dir;
        sim::SimSerialLine line;
        sim::SimSerialLine scanner;
        MainWindowOptions options = demoWindowOptions(line, scanner, dir.path());
        QStringList questions;
        options.fileDialogs.confirm = [&questions](QWidget*, const QString&, const QString& text,
                                                   const QString&) {
            questions << text;
            return true;
        };
        TForm1 form(options);
        const QString where = dir.filePath(QStringLiteral("history.sqlite"));
        const WindowHistory history(&form, where);
        form.show();
        form.TabArtikli->exchanges()->setLastArticle(5);
        form.BtnCom->click();
        QSignalSpy finished(form.TabArtikli->exchanges(), &TableExchanges::finished);
        form.TabArtikli->BtnReadArtikli->click();
        QVERIFY(finished.wait(10000));
        const QString turnover = form.TabArtikli->table()->cell(ArticleColumn::Turnover, 2);
        QVERIFY(turnover != QStringLiteral("0"));
        form.TabArtikli->table()->setCell(ArticleColumn::Price, 2, QStringLiteral("70.5"));
        form.TabArtikli->BtnAIzmene->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(turnover), qPrintable(questions.first()));
        QVERIFY2(questions.first().contains(QStringLiteral("чува у историји")),
                 qPrintable(questions.first()));
        QVERIFY(finished.wait(10000));
        QCOMPARE(line.model().article(2).price, 7050u);
        const auto store = HistoryStore::open(where);
        QVERIFY(store);
        const auto events = store->events({});
        QStringList kinds;
        for (const HistoryEvent& e : *events)
            kinds << e.kind;
        QCOMPARE(kinds,
                 (QStringList{HistoryKind::Read, HistoryKind::SaveTurnover, HistoryKind::Upload}));
        const auto saved = store->event(events->at(1).id);
        QCOMPARE(saved->rows.size(), 1);
        QCOMPARE(saved->rows.first().cells.at(ArticleColumn::Turnover - 1), turnover);
    }

    // The department page's "Унос измена у касу" keeps the rows' turnover first too, and its
    // read-back follows the upload.
    void departmentChangedUploadKeepsTheTurnoverFirst()
    {
        QTemporaryDir dir;
        sim::SimSerialLine line;
        sim::SimSerialLine scanner;
        MainWindowOptions options = demoWindowOptions(line, scanner, dir.path());
        QStringList questions;
        options.fileDialogs.confirm = [&questions](QWidget*, const QString&, const QString& text,
                                                   const QString&) {
            questions << text;
            return true;
        };
        TForm1 form(options);
        const QString where = dir.filePath(QStringLiteral("history.sqlite"));
        const WindowHistory history(&form, where);
        form.show();
        form.BtnCom->click();
        form.BtnTabOdeljenja->click();
        DepartmentPage* page = form.TabOdeljenja;
        QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
        page->BtnRPodO->click();
        QVERIFY(finished.wait(10000));
        const QString turnover = form.departmentTable()->cell(DepartmentColumn::Turnover, 2);
        QVERIFY(turnover != QStringLiteral("0"));
        form.departmentTable()->setCell(DepartmentColumn::Price, 2, QStringLiteral("70.5"));
        QSignalSpy checked(page->changedUpload()->readBack(), &ReadBack::finished);
        page->BtnOIzmene->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(QStringLiteral("чува у историји")),
                 qPrintable(questions.first()));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 10000);
        QCOMPARE(checked.first().first().value<QList<int>>(), QList<int>());
        QCOMPARE(line.model().department(2).price, 7050u);
        const auto store = HistoryStore::open(where);
        QVERIFY(store);
        const auto events = store->events({});
        QStringList kinds;
        for (const HistoryEvent& e : *events)
            kinds << e.kind;
        QCOMPARE(kinds, (QStringList{HistoryKind::Read, HistoryKind::SaveTurnover,
                                     HistoryKind::Upload, HistoryKind::Verify}));
        QCOMPARE(events->at(3).rowCount, 1);
        QCOMPARE(events->at(3).exitCode, 0);
        QVERIFY(store->event(events->at(3).id)->rows.isEmpty());
        const auto saved = store->event(events->at(1).id);
        QCOMPARE(saved->table, QStringLiteral("departments"));
        QCOMPARE(saved->rows.size(), 1);
        QCOMPARE(saved->rows.first().number, 2);
        QCOMPARE(saved->rows.first().cells.at(DepartmentColumn::Turnover - 1), turnover);
    }

    // The store's own reasons are shown in the language chosen.
    void storeErrorsSpeakTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("password");
        QTest::newRow("sr") << Language::Cyrillic << QStringLiteral("У историји нема догађаја 999")
                            << QStringLiteral("Лозинка не иде у адресу");
        QTest::newRow("sr@latin") << Language::Latin
                                  << QStringLiteral("U istoriji nema događaja 999")
                                  << QStringLiteral("Lozinka ne ide u adresu");
        QTest::newRow("en") << Language::English
                            << QStringLiteral("There is no event 999 in the history")
                            << QStringLiteral("A password does not belong in the address");
    }
    void storeErrorsSpeakTheLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, missing);
        QFETCH(QString, password);
        Translations translations;
        translations.install(language);
        QTemporaryDir dir;
        const auto store = HistoryStore::open(dir.filePath(QStringLiteral("h.sqlite")));
        QVERIFY(store);
        const auto event = store->event(999);
        QVERIFY(!event);
        QCOMPARE(event.error(), missing);
        QString error;
        QVERIFY(
            !HistoryStore::open(QStringLiteral("postgresql://shop:secret@office/kase"), &error));
        QVERIFY2(error.startsWith(password), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("secret")));
    }

    // The history window: the port's events, one exported, and the turnover over a period.
    void historyWindowListsExportsAndSums()
    {
        QTemporaryDir dir;
        sim::SimSerialLine line;
        sim::SimSerialLine scanner;
        TForm1 form(demoWindowOptions(line, scanner, dir.path()));
        FileDialogs dialogs;
        dialogs.saveFile = [&dir](QWidget*, const QString& name) { return dir.filePath(name); };
        WindowHistory history(&form, dir.filePath(QStringLiteral("history.sqlite")), dialogs);
        form.show();
        form.TabArtikli->exchanges()->setLastArticle(5);
        form.BtnCom->click();
        QSignalSpy finished(form.TabArtikli->exchanges(), &TableExchanges::finished);
        const auto read = [&] {
            form.TabArtikli->BtnReadArtikli->click();
            return finished.wait(10000);
        };
        QVERIFY(read());
        sim::Article sold = line.model().article(3);
        sold.turnover += 12345;
        sold.sold += 1500;
        line.model().setArticle(3, sold);
        QVERIFY(read());

        HistoryView* view = history.openView();
        QVERIFY(view);
        QCOMPARE(view->Events->rowCount(), 2);
        view->Events->selectRow(0);
        view->exportChosen();
        QFile file(dir.filePath(QStringLiteral("history-1.CSV")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 5);

        view->From->setDateTime(QDateTime::currentDateTime().addSecs(-3600));
        view->To->setDateTime(QDateTime::currentDateTime().addSecs(3600));
        TurnoverView* period = view->showPeriod();
        QVERIFY(period);
        QCOMPARE(period->summary().articles.size(), 1);
        QCOMPARE(period->summary().articles.first().number, 3);
        QCOMPARE(period->summary().articles.first().turnover, quint64(12345));
    }
};

QTEST_MAIN(TestWindowHistory)
#include "tst_windowhistory.moc"
