#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QTest>

// What a Result says, as the data tables of the tests name it: success, a data error (the
// data-error dialog) or a conversion error (the error box with the result's text).
enum class Outcome { Ok, DataError, ConversionError };
Q_DECLARE_METATYPE(Outcome)

template <typename T> Outcome outcomeOf(const vantro::Result<T>& result)
{
    if (result)
        return Outcome::Ok;
    return result.kind() == vantro::ErrorKind::Data ? Outcome::DataError : Outcome::ConversionError;
}

// For QCOMPARE's message when two outcomes differ.
inline char* toString(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return qstrdup("Ok");
    case Outcome::DataError:
        return qstrdup("DataError");
    case Outcome::ConversionError:
        break;
    }
    return qstrdup("ConversionError");
}

// The text of a failure, empty for a success. A failure without a text shows as one, so that
// it is never taken for a success.
template <typename T> QString errorText(const vantro::Result<T>& result)
{
    if (result)
        return QString();
    return result.error().isEmpty() ? QStringLiteral("(failure without a text)") : result.error();
}

// The value of a result the test needs to have succeeded; a failure fails the test (the value
// is then T's default, which the checks that follow see).
template <typename T> T valueOf(const vantro::Result<T>& result)
{
    if (result)
        return *result;
    QTest::qFail(qPrintable(QStringLiteral("unexpected failure: ") + errorText(result)), __FILE__,
                 __LINE__);
    return T();
}
