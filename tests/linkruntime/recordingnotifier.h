#pragma once

#include "link/notifier.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Keeps what the link reported, in order; lives as long as the test's link.
class RecordingNotifier : public vantro::Notifier
{
public:
    void setStatus(const QString& text) override { status = text; }
    void showDialog(const QString& title, const QString& text) override
    {
        dialogs.append({title, text});
    }
    void showError(const QString& text) override { errors.append(text); }

    QString status = QStringLiteral("(untouched)");
    QList<QPair<QString, QString>> dialogs;
    QStringList errors;
};
