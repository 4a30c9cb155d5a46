#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace vantro {

// How an error reaches the user. A conversion error (a text that is not a number, a file that
// cannot be opened) goes to the standard error box with its own text; a data error is a value
// the register cannot take and is reported with the data-error dialog.
enum class ErrorKind { Conversion, Data };

struct Error
{
    ErrorKind kind = ErrorKind::Conversion;
    QString text; // what the user is shown; empty for a data error, whose dialog is fixed
};

// A value or the error that prevented it. Result<void> is a plain success or failure.
template <typename T = void> class Result
{
public:
    static Result ok(T value) { return Result(std::move(value), {}); }
    static Result fail(QString error)
    {
        return Result(std::nullopt, {ErrorKind::Conversion, std::move(error)});
    }
    static Result fail(Error error) { return Result(std::nullopt, std::move(error)); }
    static Result dataError() { return Result(std::nullopt, {ErrorKind::Data, {}}); }

    explicit operator bool() const { return m_value.has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }
    const T& value() const { return *m_value; }
    const QString& error() const { return m_error.text; }
    ErrorKind kind() const { return m_error.kind; }
    const Error& failure() const { return m_error; }

private:
    Result(std::optional<T> value, Error error)
        : m_value(std::move(value)), m_error(std::move(error))
    {
    }
    std::optional<T> m_value;
    Error m_error;
};

template <> class Result<void>
{
public:
    static Result ok() { return Result(true, {}); }
    static Result fail(QString error)
    {
        return Result(false, {ErrorKind::Conversion, std::move(error)});
    }
    static Result fail(Error error) { return Result(false, std::move(error)); }
    static Result dataError() { return Result(false, {ErrorKind::Data, {}}); }
    template <typename T> static Result from(const Result<T>& other)
    {
        return other ? ok() : fail(other.failure());
    }

    explicit operator bool() const { return m_ok; }
    const QString& error() const { return m_error.text; }
    ErrorKind kind() const { return m_error.kind; }
    const Error& failure() const { return m_error; }

private:
    Result(bool ok, Error error) : m_ok(ok), m_error(std::move(error)) {}
    bool m_ok;
    Error m_error;
};

using Status = Result<void>;

} // namespace vantro
