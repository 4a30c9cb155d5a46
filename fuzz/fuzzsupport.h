#pragma once

// What the fuzz targets share: the check that stops a run, the input as bytes, a file holding
// them, a notifier that drops everything, and the application and harness a target keeps from
// its first input to its last.

#include "link/notifier.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace vantro::fuzz {

// A broken property ends the run; libFuzzer keeps the input that broke it.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The file at path holds exactly `content` afterwards.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(content) == content.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class SilentNotifier : public Notifier
{
public:
    void setStatus(const QString&) override {}
    void showDialog(const QString&, const QString&) override {}
    void showError(const QString&) override {}
};

template <typename Harness> inline Harness* g_harness = nullptr;

// For LLVMFuzzerInitialize: the application object (timers, temporary directories and the
// event loop need one) and one Harness for every input. The locale is fixed first, so that a
// run from the script and the replay under ctest see the same system decimal point.
template <typename Harness> int start(int* argc, char*** argv)
{
    qputenv("LC_ALL", "C.UTF-8");
    static QCoreApplication app(*argc, *argv);
    static Harness harness;
    g_harness<Harness> = &harness;
    return 0;
}

template <typename Harness> Harness& harness()
{
    return *g_harness<Harness>;
}

} // namespace vantro::fuzz
