#pragma once

#include "link/notifier.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vantro {

class RegisterLink;
class SerialLine;

// An address list as a user writes it, "1-10,15": numbers and ranges from 0 to 255, in the
// order given, each address once; nothing when the text is no such list.
std::optional<QList<int>> parseAddressList(const QString& text);

// A register that answered the probe.
struct ProbeFind
{
    QString port;
    int address = 0;
};

// Asks every port of a list, one after the other, at every address of a list whether a
// register answers there: a read of department 1, nothing else, with a time-out worked out
// from that exchange's line time. Owns a line and a link of its own for the port it asks
// (never the window's), so nothing it does writes to a register or reaches the user's
// dialogs. Lives for one search.
class RegisterProbe : public QObject
{
    Q_OBJECT
public:
    RegisterProbe(QStringList ports, QList<int> addresses, QObject* parent = nullptr);
    ~RegisterProbe() override;

    // The reply time-out of one question: twice the line time of request and reply at 9600
    // baud 8N2, plus the register's and the network's delay.
    static int replyTimeoutMs();
    void setReplyTimeout(int ms) { m_timeoutMs = ms; }

    void start();
    // Ends the search at once: the question in flight is abandoned (it only reads).
    void stop();

    const QList<ProbeFind>& finds() const { return m_finds; }
    int portsOpened() const { return m_opened; }
    bool running() const { return m_running; }

signals:
    // Before each question: the port, the address, and how many questions are left after it.
    void asking(const QString& port, int address, int left);
    void found(const QString& port, int address);
    // The port did not open, or broke; the search goes on with the next one.
    void portError(const QString& port, const QString& error);
    void finished();

private:
    // Keeps what the link would show, so that it goes out as portError instead.
    class QuietNotifier : public Notifier
    {
    public:
        void setStatus(const QString&) override {}
        void showDialog(const QString&, const QString& text) override { last = text; }
        void showError(const QString& text) override { last = text; }
        QString last;
    };

    void nextPort();
    void ask(int index);
    void endPort();
    void finish();
    int questionsLeft(int index) const;

    QStringList m_ports;
    QList<int> m_addresses;
    int m_timeoutMs;
    QuietNotifier m_notifier;
    std::unique_ptr<SerialLine> m_line;
    std::unique_ptr<RegisterLink> m_link;
    qsizetype m_port = -1;
    QList<ProbeFind> m_finds;
    int m_opened = 0;
    bool m_running = false;
    int m_generation = 0; // questions of an ended port answer nothing
};

} // namespace vantro
