/*
 * Works out what an upload will send before it is sent, and how long that takes on the line. A
 * full plan takes the rows up to the first one the layout does not upload. A changed-rows plan
 * also encodes each row from the baseline and keeps those whose requests differ, with the cells
 * behind the difference. Either plan stops at a row it would send but cannot encode, and reports
 * that row and its error.
 */
#include "changes.h"

#include "link/frame.h"

#include <algorithm>

namespace vantro {

namespace {

constexpr int kAcknowledgementBytes = Frame::Overhead + 2;
constexpr double kBitsPerByte = 11.0; // start, 8 data, 2 stop
constexpr double kBaud = 9600.0;

bool sameRequests(const QList<RecordRequest>& a, const QList<RecordRequest>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Command and data decide; the other members of a request are not compared.
        if (a[i].command != b[i].command || a[i].data != b[i].data)
            return false;
    }
    return true;
}

bool sameCells(const TableLayout& layout, const TextGrid& a, const TextGrid& b, int row)
{
    const QList<int> columns = layout.wireColumns();
    return std::all_of(columns.begin(), columns.end(),
                       [&](int c) { return a.cell(c, row) == b.cell(c, row); });
}

} // namespace

int UploadPlan::frames() const
{
    int count = 0;
    // A row without an entry in the hash gives an empty list and counts as no frames.
    for (const int row : rows)
        count += int(requests.value(row).size());
    return count;
}

double UploadPlan::lineSeconds() const
{
    qint64 bytes = 0;
    for (const int row : rows) {
        for (const RecordRequest& request : requests.value(row))
            bytes += request.data.size() + Frame::Overhead;
    }
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return vantro::lineSeconds(bytes, frames());
}

double lineSeconds(qint64 requestBytes, int requests)
{
    const double bytes = double(requestBytes) + double(requests) * kAcknowledgementBytes;
    // A 36-byte record makes a 42-byte request; with its 8-byte acknowledgement that is 50 bytes,
    // 550 bits, about 0.057 seconds.
    return bytes * kBitsPerByte / kBaud;
}

Result<QList<RecordRequest>> uploadRequests(const TableLayout& layout, const TextGrid& table,
                                            int row)
{
    QList<RecordRequest> requests;
    // The loop has no bound of its own: the layout must end each row with an empty step or an
    // error.
    for (int step = 0;; ++step) {
        const StepRequest request = layout.uploadRequest(step, table, row);
        // An error at a later step also drops the requests gathered so far, so a row is planned
        // whole or not at all.
        if (!request)
            return Result<QList<RecordRequest>>::fail(request.failure());
        if (!*request)
            return Result<QList<RecordRequest>>::ok(requests);
        requests.append(**request);
    }
}

UploadPlan planUpload(const TableLayout& layout, const TextGrid& table, int first, int last)
{
    UploadPlan plan;
    for (const int row : rowRange(layout.rowCount(), first, last)) {
        if (!layout.uploadsRow(table, row))
            break;
        const auto requests = uploadRequests(layout, table, row);
        if (!requests) {
            // The rows before this one stay in the plan, so a caller has to look at badRow before
            // sending.
            plan.badRow = row;
            plan.error = requests.failure();
            return plan;
        }
        plan.rows.append(row);
        plan.requests.insert(row, *requests);
    }
    return plan;
}

bool rowChanged(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline, int row)
{
    const auto wanted = uploadRequests(layout, table, row);
    // A baseline row that would not be uploaded counts as holding no requests, so a newly numbered
    // row shows as changed.
    const auto held = layout.uploadsRow(baseline, row) ? uploadRequests(layout, baseline, row)
                                                       : Result<QList<RecordRequest>>::ok({});
    if (wanted && held)
        return !sameRequests(*wanted, *held);
    // If just one side encodes, the row is changed. If neither does, there are no requests to
    // compare and the cell texts decide.
    return wanted || held || !sameCells(layout, table, baseline, row);
}

namespace {

UploadPlan planChangedRows(const TableLayout& layout, const TextGrid& table,
                           const TextGrid& baseline, const QList<int>& rows,
                           const std::function<bool(int row)>& considered)
{
    UploadPlan plan;
    for (const int row : rows) {
        // Tested before the filter, so a row without a number ends the plan even if `considered`
        // would have left it out.
        if (!layout.uploadsRow(table, row))
            break;
        // The filter comes first, so a row it leaves out is never encoded and a bad cell there
        // cannot stop the plan. An empty function lets every row through.
        if ((considered && !considered(row)) || !rowChanged(layout, table, baseline, row))
            continue;
        const auto wanted = uploadRequests(layout, table, row);
        if (!wanted) {
            plan.badRow = row;
            plan.error = wanted.failure();
            return plan;
        }
        plan.rows.append(row);
        plan.requests.insert(row, *wanted);
        for (const int column : layout.wireColumns()) {
            const QString before = baseline.cell(column, row);
            const QString after = table.cell(column, row);
            // Texts are compared here, not encodings: in a row changed by its name, a price going
            // from "12,5" to "12,50" is listed too.
            if (before != after)
                plan.cells.append({row, column, before, after});
        }
    }
    return plan;
}

} // namespace

UploadPlan planChanges(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline,
                       int first, int last)
{
    return planChangedRows(layout, table, baseline, rowRange(layout.rowCount(), first, last), {});
}

UploadPlan planChanges(const TableLayout& layout, const TextGrid& table, const TextGrid& baseline,
                       const std::function<bool(int row)>& considered)
{
    // The same bounds as the other overload's defaults, so the filter is asked about rows of the
    // whole table.
    return planChangedRows(layout, table, baseline, rowRange(layout.rowCount(), 1, -1), considered);
}

} // namespace vantro
