#pragma once

#include "sim/registermodel.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <optional>

namespace vantro::sim {

// Ways the register can misbehave. Reply numbers count the requests the register answers,
// from 1 at the last setFaults(); Every applies a switch to every reply.
struct Faults
{
    static constexpr int Every = -1;

    int silentAfter = -1;      // answer this many requests, then stay silent; -1: never
    int corruptReply = 0;      // reply sent with a wrong checksum; 0: none
    int strayBeforeReply = 0;  // reply preceded by one stray byte
    int doubleReply = 0;       // reply sent twice back to back in one delivery
    bool splitReplies = false; // every reply delivered one byte at a time
    int lateMs = 0;            // every reply starts this long after its request

    // Reply followed by an identical copy as a delivery of its own, this long after the reply
    // has been delivered.
    int duplicateApart = 0;
    int duplicateApartMs = 5;

    // Reply preceded by a reply nobody asked for (unaskedCode 0: none), as a delivery of its
    // own: what a request of unaskedCode for record unaskedNumber would get, the model left as
    // it is. The reply follows unaskedApartMs after it; the unasked one goes out also when the
    // reply itself is silenced.
    quint8 unaskedCode = 0;
    int unaskedBeforeReply = 0;
    int unaskedNumber = 1;
    int unaskedApartMs = 5;
    // The unasked reply's data cut to this many bytes (a short reply); -1: all of it.
    int unaskedDataBytes = -1;
    // The write answered by this reply is acknowledged as usual but not stored; 0: none.
    int forgetWrite = 0;
    // The write that reply k would answer never reaches the register: nothing stored, nothing
    // answered; 0: none.
    int loseWrite = 0;
    // Acknowledgements carry no data, as a register that does not echo the record number.
    bool bareAcks = false;

    // Soak mode: each reply, independently for each fault, is dropped, corrupted, preceded by
    // a stray byte, doubled, split or delayed (by up to randomLateMaxMs) with this probability.
    double randomRate = 0.0;
    quint32 seed = 1;
    int randomLateMaxMs = 50;
};

// What the register sends for one request.
struct Reply
{
    QByteArray bytes;   // the reply frame, with any stray byte or second copy
    bool split = false; // to be delivered one byte at a time
    int delayMs = 0;    // to start this long after the request has arrived
    // 0 or more: a delivery of its own, starting no sooner than this long after the reply
    // before it (from the same request) has been delivered.
    int gapMs = -1;
};

// The register's side of the protocol: assembles request frames from bytes in any chunking,
// answers each one from its RegisterModel and applies the fault switches. Pure logic, no
// timers and no I/O; SimSerialLine and the vantro-sim program deliver what it produces.
// Owns the model; lives as long as its owner (a test, a line, the program).
class RegisterSimulator
{
public:
    static constexpr quint8 DefaultAddress = 1;
    static constexpr quint8 StrayByte = 0x00;

    RegisterSimulator();

    RegisterModel& model() { return m_model; }
    const RegisterModel& model() const { return m_model; }

    // The address byte of every reply. Requests are answered whatever address they carry,
    // unless only requests to this address are to be answered (as a register on a shared line
    // or a probed one does).
    void setAddress(quint8 address) { m_address = address; }
    quint8 address() const { return m_address; }
    void setOwnAddressOnly(bool only) { m_ownAddressOnly = only; }

    void setFaults(const Faults& faults);
    const Faults& faults() const { return m_faults; }

    // Takes bytes from the tool and returns the replies to every request they complete.
    // Bytes before AA 55 are skipped; a frame with a bad checksum is dropped and the search
    // for a start goes on from its second byte; a known command whose length byte is not its
    // request length is not taken for a frame. Unknown commands are consumed and not answered.
    QList<Reply> receive(const QByteArray& bytes);
    // Drops a partly received frame, as when the line closes.
    void discardPartial();

    // The reply frame to one complete, correct request, without faults; nothing for an
    // unknown command. Writes change the model.
    std::optional<QByteArray> answer(const QByteArray& request);
    // The reply frame a request of `command` for record `number` would get from the model as
    // it is now, without faults and without changing anything (a write's acknowledgement
    // writes nothing); nothing for an unknown command.
    std::optional<QByteArray> replyTo(quint8 command, int number) const;

    // Data length of each known command's request, or -1.
    static int requestLength(quint8 command);

    // Counters for tests; resetCounters() zeroes them.
    int framesReceived(quint8 command) const { return m_framesByCommand[command]; }
    int framesReceived() const { return m_frames; }
    int badFrames() const { return m_badFrames; }
    int skippedBytes() const { return m_skippedBytes; }
    int repliesSent() const { return m_repliesSent; }
    int silencedRequests() const { return m_silenced; }
    void resetCounters();

    // One line per event (frame received, reply sent, bytes skipped) for a verbose log.
    void setLogger(std::function<void(const QString&)> logger) { m_logger = std::move(logger); }

private:
    QList<Reply> applyFaults(QByteArray frame);
    bool chance();
    void log(const QString& line) const;
    void skip(int count);

    RegisterModel m_model;
    quint8 m_address = DefaultAddress;
    bool m_ownAddressOnly = false;
    Faults m_faults;
    QRandomGenerator m_random;
    int m_answered = 0; // requests answered (or due an answer) since setFaults()
    QByteArray m_buffer;
    std::array<int, 256> m_framesByCommand{};
    int m_frames = 0;
    int m_badFrames = 0;
    int m_skippedBytes = 0;
    int m_repliesSent = 0;
    int m_silenced = 0;
    std::function<void(const QString&)> m_logger;
};

} // namespace vantro::sim
