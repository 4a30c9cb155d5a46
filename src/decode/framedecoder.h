#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "fields/amount.h"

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

// The name vantro-cli and the trace view give a command code ("read-article", ...); empty for
// a code the register does not know.
QString commandName(quint8 code);

// Turns the frames of one link, in the order the link saw them, into DecodedFrames. Keeps what
// the tool last asked for, so a dropped reply can say what it failed to answer.
class FrameDecoder
{
public:
    explicit FrameDecoder(const QString& decimalSeparator = systemDecimalSeparator());

    DecodedFrame decode(DecodedFrame::Direction direction, const QByteArray& bytes,
                        const QString& time = {});

private:
    struct Asked
    {
        quint8 command = 0;
        int record = -1;
        bool answered = false;
    };
    void decodeFields(DecodedFrame& frame) const;
    QString whyDropped(const DecodedFrame& frame) const;
    QString whyFrameDropped(const DecodedFrame& frame) const;

    QString m_separator;
    // The chain lane's request and the barcode deletion's, each until the next of its lane.
    std::optional<Asked> m_chain;
    std::optional<Asked> m_free;
    // The replies taken last, so a second copy is known for one.
    QList<QByteArray> m_taken;
};

} // namespace vantro
