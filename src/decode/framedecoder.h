#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "exchange/recordcommand.h"
#include "fields/amount.h"

#include <array>
#include <optional>

namespace vantro {

// One frame of the link as a technician reads it: who sent it, which command, which record,
// and the fields it carries, or why the link dropped it.
struct DecodedFrame
{
    enum class Direction { Sent, Received, Dropped };

    QString time;
    Direction direction = Direction::Sent;
    // The command byte, when the bytes hold a frame header.
    std::optional<quint8> command;
    QString commandName;
    int record = -1; // -1: the frame carries none
    // Name and value, in wire order; texts such as names are quoted in line().
    QList<QPair<QString, QString>> fields;
    QString dropReason; // empty unless the frame was dropped
    QByteArray bytes;

    // "TIME DIR COMMAND #RECORD field=value ..." or "TIME drop ...: REASON [hex]".
    QString line() const;
};

// Turns the frames of one link, in the order the link saw them, into DecodedFrames, knowing the
// commands it is given (the tables' own). Keeps what the tool last asked for, so a dropped reply
// can say what it failed to answer.
class FrameDecoder
{
public:
    explicit FrameDecoder(RecordCommands commands,
                          const QString& decimalSeparator = systemDecimalSeparator());

    DecodedFrame decode(DecodedFrame::Direction direction, const QByteArray& bytes,
                        const QString& time = {});
    // The name vantro-cli and the trace view give a command code ("read-article", ...); empty
    // for a code none of the commands has.
    QString commandName(quint8 code) const;

private:
    struct Asked
    {
        quint8 command = 0;
        int record = -1;
        bool answered = false;
    };
    const RecordCommand* command(quint8 code) const;
    bool isWrite(quint8 code) const;
    int replySize(quint8 code) const;
    bool onFreeLane(std::optional<quint8> code) const;
    void decodeFields(DecodedFrame& frame) const;
    QString whyDropped(const DecodedFrame& frame) const;
    QString whyFrameDropped(const DecodedFrame& frame) const;

    RecordCommands m_commands;
    std::array<int, 256> m_index{}; // code to its command in m_commands, -1 none
    std::array<QString, 256> m_names;
    QString m_separator;
    // The chain lane's request and the barcode deletion's, each until the next of its lane.
    std::optional<Asked> m_chain;
    std::optional<Asked> m_free;
    // The replies taken last, so a second copy is known for one.
    QList<QByteArray> m_taken;
};

} // namespace vantro
