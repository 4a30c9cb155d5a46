/*
 * Lets code that works on files use standard input and output, by way of two files in a temporary
 * folder. inputFile() copies stdin there and gives the path. For output the order matters: the
 * caller gets a path from outputFile(), writes the table to it, then calls sendOutput() to copy it
 * to stdout.
 */
#include "stdstreams.h"

#include "base/diskfiles.h"

#include <QFile>

#include <cstdio>

namespace vantro {

namespace {

// The largest table file (2100 articles) is far below this.
constexpr qint64 kInputLimit = 64 << 20;
const QString kInputName = QStringLiteral("standard-input.csv");
const QString kOutputName = QStringLiteral("standard-output.csv");

} // namespace

Status StandardStreams::ready()
{
    if (!m_dir.isValid())
        return Status::fail(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    return Status::ok();
}

Result<QString> StandardStreams::inputFile()
{
    if (const Status made = ready(); !made)
        return Result<QString>::fail(made.error());
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return Result<QString>::fail(QStringLiteral("standard input: %1").arg(in.errorString()));
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        // Checked after each chunk, so endless input is stopped at most 64 KiB past the limit.
        if (bytes.size() > kInputLimit)
            return Result<QString>::fail(
                QStringLiteral("standard input: more than %1 bytes").arg(kInputLimit));
    }
    const QString path = m_dir.filePath(kInputName);
    if (const Status written = writeOutputFile(path, bytes); !written)
        return Result<QString>::fail(written.error());
    return Result<QString>::ok(path);
}

// An empty path means there is no folder; ready() has the reason.
QString StandardStreams::outputFile()
{
    return ready() ? m_dir.filePath(kOutputName) : QString();
}

Status StandardStreams::sendOutput()
{
    const Result<QByteArray> bytes = readInputFile(m_dir.filePath(kOutputName), kInputLimit);
    if (!bytes)
        return Status::fail(bytes.error());
    // fwrite() may only fill the buffer, so a full disk can first show in fflush().
    if (std::fwrite(bytes->constData(), 1, size_t(bytes->size()), stdout) !=
            size_t(bytes->size()) ||
        std::fflush(stdout) != 0)
        return Status::fail(QStringLiteral("standard output: the table could not be written"));
    return Status::ok();
}

} // namespace vantro
