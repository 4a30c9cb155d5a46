#pragma once

#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/notifier.h"
#include "link/registerlink.h"
#include "support/bytes.h"
#include "support/recordingnotifier.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

// A link on a fake port at address 1, the article table at its start-up contents, and the
// exchanges reading `editor` as the editor row.
struct ArticleRig
{
    explicit ArticleRig(const QString& decimalSeparator, int timeoutMs = 5000)
        : link(&port, &notifier, timeoutMs), exchanges(&link, &table, [this] { return editor; })
    {
        link.setDeviceAddress(QStringLiteral("1"));
        link.openPort(QStringLiteral("fake"));
        exchanges.setDecimalSeparator(decimalSeparator);
    }

    void reply(quint8 command, const QByteArray& data = {})
    {
        port.inject(vantro::buildFrame(1, command, data));
    }
    QByteArray lastWritten() const
    {
        return port.written().isEmpty() ? QByteArray() : port.written().last();
    }
    // Acknowledges every request with an empty reply of its code until none follows.
    void acknowledgeAll()
    {
        for (qsizetype handled = 0; handled < port.written().size(); ++handled)
            reply(quint8(port.written().at(handled).at(3)));
    }

    vantro::FakeSerialLine port;
    RecordingNotifier notifier;
    vantro::RegisterLink link;
    vantro::ArticleTable table;
    vantro::ArticleEditor editor;
    vantro::ArticleExchanges exchanges;
};
