/*
 * Indexes a backup's reply frames by command and row, and puts their bytes back into write
 * requests. parse() builds the index; rewrite() takes a request apart, has rewriteData() swap the
 * bytes the layout names, and closes the frame with a new checksum. A request without a matching
 * record comes back unchanged.
 */
#include "rawrecords.h"

#include "exchange/recordchain.h"
#include "link/frame.h"

namespace vantro {

namespace {

// A write and the read step whose reply holds what it writes.
struct Pair
{
    quint8 write;
    quint8 read;
    int step;
};
constexpr Pair kPairs[] = {{Cmd::WriteArticle, Cmd::ReadArticle, 0},
                           {Cmd::WriteBarcode, Cmd::ReadBarcode, 1},
                           {Cmd::WriteDepartment, Cmd::ReadDepartment, 0},
                           {Cmd::WriteOperator, Cmd::ReadOperator, 0}};

} // namespace

std::optional<RawRecords> RawRecords::parse(const QByteArray& bytes)
{
    RawRecords records;
    // Rows are counted per command from 1, so the third ReadArticle reply is row 3. The order of
    // the frames is all that identifies them.
    QHash<quint8, int> rows;
    for (qsizetype at = 0; at < bytes.size();) {
        if (bytes.size() - at < Frame::Overhead)
            return std::nullopt;
        const int size = quint8(bytes[at + 4]) + Frame::Overhead;
        if (bytes.size() - at < size)
            return std::nullopt;
        const quint8 command = quint8(bytes[at + 3]);
        records.m_data.insert({command, ++rows[command]},
                              bytes.mid(at + Frame::HeaderSize, size - Frame::Overhead));
        at += size;
    }
    return records;
}

// Exact only for bytes parse() accepts: a last frame cut short in its data is counted too.
int RawRecords::frameCount(const QByteArray& bytes)
{
    int count = 0;
    for (qsizetype at = 0; bytes.size() - at >= Frame::Overhead; ++count)
        at += quint8(bytes[at + 4]) + Frame::Overhead;
    return count;
}

QByteArray RawRecords::rewriteData(quint8 command, const QByteArray& data,
                                   const TableLayout& layout) const
{
    if (data.size() < 2)
        return data;
    // The row is sent high byte first: 0x01 0x02 is row 258.
    const int row = (quint8(data[0]) << 8) | quint8(data[1]);
    for (const Pair& pair : kPairs) {
        if (pair.write != command)
            continue;
        const auto found = m_data.constFind({pair.read, row});
        if (found == m_data.cend())
            return data;
        QByteArray out = data;
        for (const auto& [begin, end] : layout.writtenBytes(pair.step)) {
            // Stops at the shorter of the two, so the data keeps its length and the length byte in
            // the header that rewrite() reuses stays right.
            for (int i = begin; i < end && i < out.size() && i < found->size(); ++i)
                out[i] = found->at(i);
        }
        return out;
    }
    return data;
}

QByteArray RawRecords::rewrite(const QByteArray& request, const TableLayout& layout) const
{
    if (request.size() < Frame::Overhead)
        return request;
    const quint8 command = quint8(request[3]);
    const QByteArray data = request.mid(Frame::HeaderSize, request.size() - Frame::Overhead);
    const QByteArray out = rewriteData(command, data, layout);
    if (out == data)
        return request;
    QByteArray frame = request.left(Frame::HeaderSize) + out;
    frame.append(char(CRC1(reinterpret_cast<const quint8*>(frame.constData()), int(frame.size()))));
    return frame;
}

} // namespace vantro
