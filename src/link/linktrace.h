#pragma once

#include <QFile>
#include <QLoggingCategory>
#include <QObject>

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
    // Appends to the file; false with the reason in errorString() when it cannot be opened.
    bool openFile(const QString& path);
    QString errorString() const { return m_file.errorString(); }

private:
    void log(const char* direction, const QByteArray& bytes);
    QFile m_file;
};

} // namespace vantro
