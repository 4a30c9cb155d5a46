#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <optional>

namespace vantro {

class TableLayout;

inline const QString kRecordsFileName = QStringLiteral("vantro-records.bin");

// Every record reply of a backup's reads, as the register sent it: the reply frames one after
// the other, in the order they were read (table order). A restore writes the bytes a write
// carries from them, so what the table files cannot hold (an operator code such as 1234FFFF,
// a name's bytes after its terminator) comes back as it was.
class RawRecords
{
public:
    // The frames of `bytes`; nothing when they are not whole frames.
    static std::optional<RawRecords> parse(const QByteArray& bytes);
    // How many frames they are.
    static int frameCount(const QByteArray& bytes);

    // `request` (a whole frame) with the bytes a write carries taken from the record its read
    // brought, where there is one; the checksum made again. Other requests as they are.
    QByteArray rewrite(const QByteArray& request, const TableLayout& layout) const;
    // The data of a write request, as rewrite() leaves it.
    QByteArray rewriteData(quint8 command, const QByteArray& data, const TableLayout& layout) const;

private:
    // (read command, row by order) -> the reply's data
    QHash<QPair<quint8, int>, QByteArray> m_data;
};

} // namespace vantro
