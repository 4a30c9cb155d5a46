/*
 * Drives the real window through a fixed chain of steps, clicking its own buttons and saving
 * pictures on the way. Each step starts the next from a timer or from a signal that tells of
 * finished work; the short timers let the event loop paint before a picture is taken. A search
 * without results or a closed port emits failed() and ends the chain, while a picture that cannot
 * be saved is reported and the chain goes on.
 */
#include "tour.h"

#include "articlepage.h"
#include "departmentpage.h"
#include "files/tablefiles.h"
#include "link/notifier.h"
#include "link/registerlink.h"
#include "mainwindow.h"
#include "messagedialog.h"
#include "probedialog.h"
#include "search/searchdialog.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace vantro {

// The window is the parent, so the tour is destroyed with it and no timer fires on a dead window.
ScreenshotTour::ScreenshotTour(TForm1* window, const QString& dir, int articles)
    : QObject(window), m_window(window), m_dir(dir)
{
    m_window->TabArtikli->exchanges()->setLastArticle(articles);
}

void ScreenshotTour::save(QWidget* widget, const char* name)
{
    // The ending picks the format: "search" becomes search.png in the directory, which must exist,
    // as saving does not create it.
    const QString path = QDir(m_dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        emit failed(QStringLiteral("cannot save the screenshot %1").arg(path));
}

void ScreenshotTour::start()
{
    QTimer::singleShot(0, this, [this] {
        save(m_window, "window-start");
        findRegister();
    });
}

void ScreenshotTour::findRegister()
{
    // click() runs the button's slots before it returns, so the dialog is asked for after it. The
    // search has to end later than this call, or its signal is missed.
    m_window->BtnProbe->click();
    ProbeDialog* dialog = m_window->probeDialog();
    connect(dialog, &ProbeDialog::searchFinished, this, [this, dialog] {
        QTimer::singleShot(50, this, [this, dialog] {
            save(dialog, "find-register");
            // Tested after the picture, so an empty result is saved too.
            if (dialog->results()->count() == 0) {
                emit failed(QStringLiteral("the search found no register"));
                return;
            }
            dialog->chooseButton()->click();
            readArticles();
        });
    });
}

void ScreenshotTour::readArticles()
{
    m_window->BtnCom->click();
    // Tested straight after the click, so the port must open within it.
    if (!m_window->link()->linkOpen()) {
        emit failed(QStringLiteral("the register port did not open"));
        return;
    }
    // Connected before the click below, so that even a quick end of the read is caught.
    connect(m_window->TabArtikli->exchanges(), &TableExchanges::finished, this, [this](TableOp op) {
        if (op != TableOp::Read)
            return;
        // The status line and the bar as they stand when the read ends.
        QTimer::singleShot(50, this, [this] {
            save(m_window, "window-articles-read");
            changeAndReadDepartments();
        });
    });
    m_window->TabArtikli->BtnReadArtikli->click();
}

void ScreenshotTour::changeAndReadDepartments()
{
    QTableView* grid = m_window->TabArtikli->sgArtikli;
    QAbstractItemModel* model = grid->model();
    // Indexes count from 0: the fourth row, fifth column.
    const QModelIndex price = model->index(3, 4);
    model->setData(price, QStringLiteral("129"));
    grid->setCurrentIndex(price);
    QTimer::singleShot(50, this, [this] {
        save(m_window, "window-changed");
        m_window->BtnTabOdeljenja->click();
        connect(m_window->TabOdeljenja->exchanges(), &TableExchanges::finished, this,
                [this](TableOp op) {
                    if (op == TableOp::Read)
                        QTimer::singleShot(50, this, &ScreenshotTour::dialogsAndEnd);
                });
        m_window->TabOdeljenja->BtnRPodO->click();
    });
}

void ScreenshotTour::dialogsAndEnd()
{
    save(m_window, "window-departments");
    m_window->BtnTabArtikli->click();
    m_window->frmTrazi->show();
    QTimer::singleShot(50, this, [this] {
        save(m_window->frmTrazi, "search");
        m_window->frmTrazi->close();
        // The call must come back without waiting for the user, as the timer that takes the
        // picture is set only after it.
        m_window->Dialog->ShowDialog(Titles::Information, kSavedMessage);
        QTimer::singleShot(50, this, [this] {
            save(m_window->Dialog, "notice-saved");
            m_window->Dialog->hide();
            m_window->close();
        });
    });
}

} // namespace vantro
