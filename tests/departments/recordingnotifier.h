#pragma once

#include "link/notifier.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Keeps everything the exchanges report, in order.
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

    QString status;
    QStringList statuses;
    QList<QPair<QString, QString>> dialogs;
    QStringList errors;
};

// Bytes written as the frames are printed: hex pairs separated by blanks.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}
