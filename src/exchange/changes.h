#pragma once

#include "recordchain.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vantro {

// A cell a changed-rows upload sends anew: its text in the register's image and in the table.
struct CellChange
{
    int row;
    int column;
    QString before;
    QString after;
};

// What an upload of some rows will send.
struct UploadPlan
{
    QList<int> rows; // in row order
    // Every request of each row, as the mass upload would send them.
    QHash<int, QList<RecordRequest>> requests;
    QList<CellChange> cells; // of a changed-rows plan: the carried cells that differ
    // The row whose cells stop the plan, and why; nothing is to be sent then.
    std::optional<int> badRow;
    Error error;

    int frames() const;
    // Requests and their acknowledgements at 9600 baud, 8 data bits and 2 stop bits.
    double lineSeconds() const;
};

// The requests the mass upload sends for row `row` of `table`, or the error that stops it there.
Result<QList<RecordRequest>> uploadRequests(const TableLayout& layout, const TextGrid& table,
                                            int row);

// Every row of `first`..`last` the mass upload sends, each checked (up to the first row the
// layout does not upload).
UploadPlan planUpload(const TableLayout& layout, const TextGrid& table, int first = 1,
                      int last = -1);

// The rows of `first`..`last` whose requests differ between `table` and `baseline`, what the
// register is known to hold: columns the requests do not carry never make a row changed, and
// texts that encode alike ("12,5" and "12,50") are the same. A changed row that does not
// encode stops the plan; one that encodes in neither and reads the same in both is unchanged.
UploadPlan planChanges(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline,
                       int first = 1, int last = -1);
// The same over the rows `considered` lets through: the others are never changes.
UploadPlan planChanges(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline,
                       const std::function<bool(int row)>& considered);

// Whether the mass upload would send row `row` of `table` otherwise than the register holds it
// by `baseline` (also when the row does not encode, unless it reads the same in both).
bool rowChanged(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline,
                int row);

// The seconds a chain of requests of these sizes takes on the line, with an acknowledgement of
// eight bytes each.
double lineSeconds(qint64 requestBytes, int requests);

} // namespace vantro
