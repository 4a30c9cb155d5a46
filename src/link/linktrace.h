#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(vantroLink)

namespace vantro {

class RegisterLink;

// Logs every frame sent and every reply accepted or bytes dropped, as hex, to the category
// vantro.link at debug level and, when a file is given, with a time stamp and a direction.
class LinkTrace : public QObject
{
    Q_OBJECT
public:
    explicit LinkTrace(RegisterLink* link, QObject* parent = nullptr);
    ~LinkTrace() override;
    // Appends to the file (any node that takes writes: a pipe or a terminal too); false with
    // the reason in errorString() when it cannot be opened. The open does not block.
    bool openFile(const QString& path);
    // Keeps a regular trace file at most `bytes` long: a line that would pass it first moves
    // the file to FILE.1 (replacing the one there) and starts FILE again. 0: no limit.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    QString errorString() const { return m_error; }
    // Whether a write to the file failed; the trace then stops, and failed() said why once.
    bool hasFailed() const { return m_failed; }

signals:
    void failed(const QString& reason);

private:
    void log(const char* direction, const QByteArray& bytes);
    void write(const QByteArray& line);
    void fail(int error);
    bool startAgain();
    int m_fd = -1;
    QByteArray m_path;
    bool m_regular = false; // a pipe or a terminal is never moved
    qint64 m_size = 0;
    qint64 m_maxBytes = 0;
    bool m_failed = false;
    QString m_error;
};

} // namespace vantro
