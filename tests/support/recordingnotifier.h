#pragma once

#include "link/notifier.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Keeps everything the exchanges and the link report, in order; lives as long as the test's
// link. The status starts as a marker, so a test can tell "cleared" from "never written".
class RecordingNotifier : public vantro::Notifier
{
public:
    void setStatus(const QString& text) override
    {
        status = text;
        statuses.append(text);
    }
    void showDialog(const QString& title, const QString& text) override
    {
        dialogs.append({title, text});
    }
    void showError(const QString& text) override { errors.append(text); }
    void clear()
    {
        status.clear();
        statuses.clear();
        dialogs.clear();
        errors.clear();
    }

    QString status = QStringLiteral("(untouched)");
    QStringList statuses;
    QList<QPair<QString, QString>> dialogs;
    QStringList errors;
};
