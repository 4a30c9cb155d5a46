#pragma once

#include "app/articlepage.h"
#include "app/changedupload.h"
#include "app/mainwindow.h"
#include "link/registerlink.h"
#include "support/demowindow.h"

#include <QByteArray>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The window over the demonstration register in-process, its dialogs answered by the test:
// every question recorded (its text and details) and answered with `answer`; the open dialog
// answers `openPath`, the save dialog `saveAs` in the scratch folder (empty: the name offered),
// counting its asks; the column-matching step records what it showed and answers `matchAnswer`.
// Every frame the link sends is kept in `sent`.
struct ShopWindow
{
    struct Start
    {
        int lastArticle = 0; // where the article reads stop (0: the whole table)
        bool portOpen = false;
        bool active = false; // the shortcuts reach an active window only
    };

    explicit ShopWindow(Start start)
    {
        vantro::MainWindowOptions options = demoWindowOptions(line, scanner, dir.path());
        options.fileDialogs.confirm = [this](QWidget*, const QString&, const QString& text,
                                             const QString& shownDetails) {
            questions.append(text);
            details = shownDetails;
            return answer;
        };
        options.fileDialogs.openFile = [this](QWidget*, const QString&) { return openPath; };
        options.fileDialogs.saveFile = [this](QWidget*, const QString& name) {
            ++saveAsked;
            return dir.filePath(saveAs.isEmpty() ? name : saveAs);
        };
        options.fileDialogs.matchColumns = [this](QWidget*, const QStringList& keys,
                                                  const QStringList& captions,
                                                  const QStringList& titles) {
            matched = {keys, captions, titles};
            return matchAnswer;
        };
        form = std::make_unique<vantro::TForm1>(options);
        form->show();
        QObject::connect(form->link(), &vantro::RegisterLink::frameSent, form.get(),
                         [this](const QByteArray& frame) { sent.append(frame); });
        if (start.active) {
            form->activateWindow();
            active = QTest::qWaitForWindowActive(form.get());
        }
        if (start.lastArticle > 0)
            articles()->exchanges()->setLastArticle(start.lastArticle);
        if (start.portOpen)
            form->BtnCom->click();
    }

    vantro::ArticlePage* articles() const { return form->TabArtikli; }
    vantro::ArticleTable* table() const { return form->articleTable(); }
    vantro::ChangeTracker* tracker() const { return articles()->changedUpload()->tracker(); }
    bool readArticles(int waitMs = 20000)
    {
        QSignalSpy finished(articles()->exchanges(), &vantro::TableExchanges::finished);
        articles()->BtnReadArtikli->click();
        return finished.wait(waitMs);
    }

    QTemporaryDir dir;
    vantro::sim::SimSerialLine line;
    vantro::sim::SimSerialLine scanner;
    QStringList questions;
    QString details;
    bool answer = false;
    QString openPath;
    QString saveAs;
    int saveAsked = 0;
    QList<QStringList> matched; // keys, captions, titles of the column-matching step
    QString matchAnswer;
    QList<QByteArray> sent;
    bool active = false;
    std::unique_ptr<vantro::TForm1> form;
};
