#pragma once

#include <QString>

namespace vantro {

// ";" when the decimal separator is ",", otherwise ",": a bare price such as 12,5 never splits
// a line.
QString FieldSeparator(const QString& decimalSeparator);
QString FieldSeparator();

// Field n (from 1) of a line: split at separators outside double quotes (every quote flips the
// state, anywhere in the line), a field that begins and ends with a quote loses both, and
// doubled quotes become one. Nothing is trimmed. n below 1 or beyond the last field: empty.
QString CSVGet(const QString& line, int n, QChar separator);

} // namespace vantro
