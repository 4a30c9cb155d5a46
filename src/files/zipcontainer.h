#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>

#include <memory>
#include <optional>

namespace vantro {

// The zip container of the workbooks. The zip library (QuaZip, with Qt Core5Compat and bzip2
// behind it) lives in a plug-in of its own (vantro-zip), loaded at the first .xlsx or .ods read
// or write, so that a start of the window or of vantro-cli does not load it. Nothing of the
// plug-in's own classes crosses: these interfaces and Qt's types.

// One part of an archive being written; `stored`: not compressed (the OpenDocument mimetype,
// which readers look for as is).
struct ZipPart
{
    QString name;
    QByteArray data;
    bool stored = false;
};

// An archive opened for reading, over bytes of its own.
class ZipArchive
{
public:
    virtual ~ZipArchive() = default;
    // The part's bytes, its name matched whatever the case; nothing when the archive lacks it,
    // it does not inflate whole, or it is beyond `limit` bytes.
    virtual std::optional<QByteArray> part(const QString& name, qint64 limit) = 0;
};

class ZipContainer
{
public:
    virtual ~ZipContainer() = default;
    // The archive of `parts` in their order, whole; nothing when the zip library fails.
    virtual std::optional<QByteArray> pack(const QList<ZipPart>& parts) = 0;
    // The archive `bytes` hold; null when they are no zip archive.
    virtual std::unique_ptr<ZipArchive> open(const QByteArray& bytes) = 0;
};

// The plug-in's container, loaded on the first call; null with the reason in *error when the
// plug-in cannot be loaded.
ZipContainer* zipContainer(QString* error);

} // namespace vantro

#define VantroZipContainer_iid "org.vantro-setup.ZipContainer/1"
Q_DECLARE_INTERFACE(vantro::ZipContainer, VantroZipContainer_iid)
