#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace vantro {

// A serial line as the exchanges see it: the register port and the scanner port are both one.
// Implementations: QtSerialLine (a real device or pseudo-terminal) and FakeSerialLine (tests).
class SerialLine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // On failure returns false and errorString() says why, in words a user can act on.
    virtual bool open(const QString& name) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Hands the bytes to the driver; false and errorString() when that fails.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    virtual QString errorString() const = 0;

    // The reader can do nothing with fewer than `bytes` more (a reply not yet complete): the
    // line may hold smaller arrivals back and wake it once, not for every byte. 1 hands each
    // byte on as it comes, as every line does until told otherwise and after each open.
    virtual void setReadThreshold(int bytes) { Q_UNUSED(bytes); }
    // What the line holds back below its threshold, taken now (the reader stops waiting).
    virtual QByteArray takeHeld() { return {}; }

signals:
    void readyRead();
    // The open line broke (device unplugged, other end gone); the line is unusable until reopened.
    void failed(const QString& error);
};

} // namespace vantro
