#pragma once

#include "changes.h"

#include <QList>
#include <QString>

#include <optional>

namespace vantro {

// A changed cell that looks like a spreadsheet's work rather than the user's.
struct Suspicion
{
    enum Kind {
        LeadingZeros,  // a text of digits with its leading zeros dropped (000123 -> 123)
        PowerOfTen,    // a number times a power of ten (a lost decimal separator: 12,345 -> 12345)
        DateOrTime,    // a date or a time where a number was
        MisreadUtf8,   // UTF-8 bytes taken as Windows-1251 ("РњР›Р•РљРћ")
        ExtraDecimals, // more decimals than the field keeps (1,188 is stored as 1,18)
    };
    Kind kind;
    int row;
    int column;
    QString before;
    QString after;
    QString stored; // ExtraDecimals: what the register will hold
};

// Whether one change looks like a spreadsheet's work (also a change that keeps its row from
// being sent: a date in a price stops the plan before the guard would see it).
std::optional<Suspicion> judgeChange(const TableLayout& layout, const CellChange& change,
                                     const QString& decimalSeparator);

// The kind's text and the way to fix it, in the installed language.
QString suspicionText(Suspicion::Kind kind);

// The suspicious cells among a changed-rows plan's changes, in row order.
QList<Suspicion> findSuspicions(const TableLayout& layout, const UploadPlan& plan,
                                const QString& decimalSeparator);

// Each kind with its count, its column (named by `table`'s headers), the first rows and the way
// to fix it, one line each, in the installed language.
QString describeSuspicions(const QList<Suspicion>& found, const TextGrid& table);

} // namespace vantro
