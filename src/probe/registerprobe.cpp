/*
 * Searches a list of ports for registers, one question at a time. nextPort() ends the previous
 * port, opens the next and hands over to ask(), which moves on after a reply or a silence and
 * returns to nextPort() past the last address. These moves go through zero timers, since they
 * begin inside handlers of the link about to be replaced. Ending a port raises m_generation, and a
 * queued question that captured an older value is dropped.
 */
#include "registerprobe.h"

#include "tables/tablelist.h"

#include "departments/departmentrecord.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "net/portline.h"
#include "net/tcpserialline.h"

#include <QTimer>

namespace vantro {

std::optional<QList<int>> parseAddressList(const QString& text)
{
    const auto number = [](const QString& part) -> std::optional<int> {
        bool ok = false;
        const int value = part.toInt(&ok);
        // Comparing with the number written back refuses forms toInt() accepts, such as "+5" or
        // "007".
        if (!ok || value < 0 || value > 255 || QString::number(value) != part)
            return std::nullopt;
        return value;
    };
    QList<int> addresses;
    for (const QString& item : text.split(u',')) {
        const QStringList ends = item.trimmed().split(u'-');
        const auto first = number(ends.value(0));
        // A single number is a range of one: "15" gives 15 to 15. "-5" splits into an empty part
        // and "5", so it is refused.
        const auto last = ends.size() == 2 ? number(ends.value(1)) : first;
        if (ends.size() > 2 || !first || !last || *last < *first)
            return std::nullopt;
        for (int a = *first; a <= *last; ++a) {
            if (!addresses.contains(a))
                addresses << a;
        }
    }
    return addresses;
}

RegisterProbe::RegisterProbe(QStringList ports, QList<int> addresses, QObject* parent)
    : QObject(parent), m_ports(std::move(ports)), m_addresses(std::move(addresses)),
      m_timeoutMs(replyTimeoutMs())
{
}

RegisterProbe::~RegisterProbe()
{
    // The link was built on a raw pointer to the line, so it must go first.
    m_link.reset();
    m_line.reset();
}

int RegisterProbe::replyTimeoutMs()
{
    // Eleven bits a byte at 9600 baud (8N2); the request carries the record number, the reply
    // the department's record.
    constexpr int requestBytes = Frame::Overhead + 2;
    constexpr int replyBytes = Frame::Overhead + DepartmentRecord::Size;
    // Adding 9599 rounds the division up: 20 bytes would take 22.9 ms and count as 23.
    constexpr int lineMs = ((requestBytes + replyBytes) * 11 * 1000 + 9599) / 9600;
    constexpr int delayMs = 100;
    return 2 * lineMs + delayMs;
}

void RegisterProbe::start()
{
    m_running = true;
    // nextPort() increments before use, so -1 makes it begin with port 0.
    m_port = -1;
    m_finds.clear();
    m_opened = 0;
    nextPort();
}

void RegisterProbe::stop()
{
    if (!m_running)
        return;
    endPort();
    finish();
}

int RegisterProbe::questionsLeft(int index) const
{
    const qsizetype portsAfter = m_ports.size() - m_port - 1;
    // With 3 ports and 10 addresses, index 2 on the first port leaves 7 there and 20 on the
    // others, 27 in all.
    return int(m_addresses.size() - index - 1 + portsAfter * m_addresses.size());
}

void RegisterProbe::nextPort()
{
    endPort();
    if (!m_running)
        return;
    // An empty address list finishes here without opening a port.
    if (++m_port >= m_ports.size() || m_addresses.isEmpty()) {
        finish();
        return;
    }
    const QString name = m_ports.at(m_port);
    // Taken after endPort() has raised it, so it stands for this port alone.
    const int generation = m_generation;
    m_line = makeSerialLine(name, QSerialPort::TwoStop);
    m_link =
        std::make_unique<RegisterLink>(m_line.get(), &m_notifier, tableReplyCodes(), m_timeoutMs);
    // Cleared so that a message left by an earlier port is not reported for this one.
    m_notifier.last.clear();
    connect(m_link.get(), &RegisterLink::portFailed, this,
            [this, name, generation](const QString& error) {
                if (generation != m_generation)
                    return;
                emit portError(name, error);
                QTimer::singleShot(0, this, &RegisterProbe::nextPort);
                // Further failures of this link, and a question already queued, now carry an old
                // generation and are ignored.
                ++m_generation;
            });
    if (!m_link->openPort(name)) {
        emit portError(name, m_notifier.last.isEmpty() ? m_line->errorString() : m_notifier.last);
        ++m_generation;
        QTimer::singleShot(0, this, &RegisterProbe::nextPort);
        return;
    }
    // A network line's open() returns before the connection stands, so the first question waits
    // for connected(). The port counts as opened only then.
    if (auto* tcp = qobject_cast<TcpSerialLine*>(m_line.get()); tcp && !tcp->isConnected()) {
        connect(tcp, &TcpSerialLine::connected, this, [this, generation] {
            if (generation != m_generation)
                return;
            ++m_opened;
            ask(0);
        });
        return;
    }
    ++m_opened;
    ask(0);
}

void RegisterProbe::ask(int index)
{
    if (!m_running || !m_link)
        return;
    if (index >= m_addresses.size()) {
        QTimer::singleShot(0, this, &RegisterProbe::nextPort);
        return;
    }
    const QString port = m_ports.at(m_port);
    const int address = m_addresses.at(index);
    const int generation = m_generation;
    emit asking(port, address, questionsLeft(index));
    m_link->setDeviceAddress(QString::number(address));
    const std::optional<QByteArray> frame =
        m_link->buildRequest(Cmd::ReadDepartment, recordNumberData(1));
    if (!frame)
        return;
    // The next question goes from the event loop, not from inside the link's handler.
    const auto next = [this, index, generation] {
        QTimer::singleShot(0, this, [this, index, generation] {
            // Checked when the timer fires, because the port may have ended since the question was
            // queued.
            if (generation == m_generation)
                ask(index + 1);
        });
    };
    m_link->ResetRxBuffer();
    m_link->SendRequest(*frame,
                        {Cmd::ReadDepartment, 1, DepartmentRecord::Size,
                         [this, port, address, next](const ReplyFrame&) {
                             m_link->AcceptReply();
                             m_finds << ProbeFind{port, address};
                             emit found(port, address);
                             next();
                         }},
                        RegisterLink::Lane::Chain);
    // Silence continues with the same step as a reply, so an address where nothing answers is
    // passed over without a portError.
    m_link->endQuietlyOnSilence(RegisterLink::Lane::Chain, next);
}

void RegisterProbe::endPort()
{
    // Raised before the teardown, so a portFailed that closing might cause is ignored.
    ++m_generation;
    if (m_link) {
        m_link->abandon(RegisterLink::Lane::Chain);
        m_link->closePort();
        m_link->disconnect(this);
        // It may be the link whose signal led here: it goes once that has returned.
        m_link.release()->deleteLater();
    }
    // Posted after the link's deletion, and Qt handles deferred deletions in that order, so the
    // line outlives the link that uses it.
    if (m_line)
        m_line.release()->deleteLater();
}

void RegisterProbe::finish()
{
    if (!m_running)
        return;
    // Cleared before the signal, so a slot on finished() may call start() without its new search
    // being marked as ended.
    m_running = false;
    emit finished();
}

} // namespace vantro
