#pragma once

#include "serialline.h"

#include <QList>

namespace vantro {

// In-process SerialLine for tests: records every write and delivers injected bytes as one
// received event each.
class FakeSerialLine : public SerialLine
{
    Q_OBJECT
public:
    using SerialLine::SerialLine;

    bool open(const QString& name) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }

    // Delivers the bytes now, as one received event.
    void inject(const QByteArray& bytes);
    // Makes the next open() fail with this text (empty: succeed).
    void failNextOpen(const QString& error) { m_openError = error; }
    void failWrites(const QString& error) { m_writeError = error; }
    void breakLine(const QString& error);

    QString openedName() const { return m_name; }
    const QList<QByteArray>& written() const { return m_written; }
    void clearWritten() { m_written.clear(); }

signals:
    void bytesWritten(const QByteArray& bytes);

private:
    bool m_open = false;
    QString m_name;
    QString m_error;
    QString m_openError;
    QString m_writeError;
    QByteArray m_pending;
    QList<QByteArray> m_written;
};

} // namespace vantro
