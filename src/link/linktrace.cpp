#include "linktrace.h"

#include "registerlink.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(vantroLink, "vantro.link", QtWarningMsg)

namespace vantro {

LinkTrace::LinkTrace(RegisterLink* link, QObject* parent) : QObject(parent)
{
    connect(link, &RegisterLink::frameSent, this, [this](const QByteArray& b) { log("tx", b); });
    connect(link, &RegisterLink::replyAccepted, this, [this](const QByteArray& b) { log("rx", b); });
    connect(link, &RegisterLink::bytesDropped, this, [this](const QByteArray& b) { log("drop", b); });
}

bool LinkTrace::openFile(const QString& path)
{
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void LinkTrace::log(const char* direction, const QByteArray& bytes)
{
    const bool toFile = m_file.isOpen();
    if (!toFile && !vantroLink().isDebugEnabled())
        return;
    const QByteArray hex = bytes.toHex(' ').toUpper();
    qCDebug(vantroLink, "%s %s", direction, hex.constData());
    if (toFile) {
        const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
        m_file.write(stamp + ' ' + direction + ' ' + hex + '\n');
        m_file.flush();
    }
}

} // namespace vantro
