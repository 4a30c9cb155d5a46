#pragma once

// What every exchange test stands on: a register link at address 1 on an open line, reporting
// to a RecordingNotifier. On the fake line the test is the register: it injects the replies and
// reads the frames written. A table's rig extends it with its table and exchanges.

#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "support/recordingnotifier.h"
#include "tables/tablelist.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <utility>

// A reply of the register at address 1; the link does not look at a reply's address.
inline QByteArray replyFrame(quint8 command, const QByteArray& data = {})
{
    return vantro::buildFrame(1, command, data);
}

// Answers every request written to the line, also those the answers bring, with an empty reply
// of its code, until no request follows.
inline void acknowledgeAll(vantro::FakeSerialLine& line)
{
    for (qsizetype answered = 0; answered < line.written().size(); ++answered)
        line.inject(replyFrame(quint8(line.written().at(answered).at(3))));
}

template <typename Line = vantro::FakeSerialLine> struct ExchangeRig
{
    explicit ExchangeRig(int timeoutMs = 5000) : ExchangeRig(timeoutMs, QStringLiteral("COM1")) {}

    // A line made of `lineArguments` and opened as `portName`.
    template <typename... LineArguments>
    ExchangeRig(int timeoutMs, const QString& portName, LineArguments&&... lineArguments)
        : ExchangeRig(Closed{}, timeoutMs, std::forward<LineArguments>(lineArguments)...)
    {
        QVERIFY(link.openPort(portName));
    }

    // A line made of `lineArguments` and left closed, for a test that opens it once the register
    // on its other end is there.
    struct Closed
    {
    };
    template <typename... LineArguments>
    ExchangeRig(Closed, int timeoutMs, LineArguments&&... lineArguments)
        : port(std::forward<LineArguments>(lineArguments)...),
          link(&port, &notifier, vantro::tableReplyCodes(), timeoutMs)
    {
        link.setDeviceAddress(QStringLiteral("1"));
    }

    // The register's side, on the fake line.
    void reply(quint8 command, const QByteArray& data = {})
    {
        port.inject(replyFrame(command, data));
    }
    void acknowledge(quint8 command, int times)
    {
        for (int i = 0; i < times; ++i)
            reply(command);
    }
    void acknowledgeAll() { ::acknowledgeAll(port); }

    const QList<QByteArray>& written() const { return port.written(); }
    QByteArray lastWritten() const { return written().isEmpty() ? QByteArray() : written().last(); }

    Line port;
    RecordingNotifier notifier;
    vantro::RegisterLink link;
};
