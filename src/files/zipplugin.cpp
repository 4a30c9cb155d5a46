// The vantro-zip plug-in: the workbooks' zip container over QuaZip, in memory.
#include "zipcontainer.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QObject>

#include <zlib.h>

namespace vantro {

namespace {

class QuaZipArchive : public ZipArchive
{
public:
    explicit QuaZipArchive(const QByteArray& bytes)
        : m_bytes(bytes), m_buffer(&m_bytes), m_zip(&m_buffer)
    {
    }

    bool open() { return m_zip.open(QuaZip::mdUnzip); }

    std::optional<QByteArray> part(const QString& name, qint64 limit) override
    {
        // This moves the archive's one current-entry cursor, and the QuaZipFile below reads
        // whatever entry it stands on, so parts are read one at a time.
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive))
            return std::nullopt;
        QuaZipFile file(&m_zip);
        QuaZipFileInfo64 info;
        // The size the archive declares is checked before anything is inflated, so a part declared
        // too large costs no memory.
        if (!m_zip.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(limit) ||
            !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // In pieces: reading up to the limit at once would take the whole limit for every part.
        QByteArray data;
        data.reserve(qsizetype(info.uncompressedSize));
        char piece[65536];
        for (qint64 n; (n = file.read(piece, sizeof piece)) > 0;) {
            // The limit is applied again to the bytes that really come out, since the declared
            // size need not match them.
            if (data.size() + n > limit)
                return std::nullopt;
            data.append(piece, qsizetype(n));
        }
        // The checksum of a fully read part is compared as it closes, so the error is asked for
        // only afterwards.
        file.close();
        if (file.getZipError() != UNZ_OK)
            return std::nullopt;
        return data;
    }

private:
    // The order matters: the buffer points at m_bytes and the zip reads the buffer, so each is
    // built after what it uses and destroyed before it.
    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
};

} // namespace

class ZipPlugin : public QObject, public ZipContainer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantroZipContainer_iid)
    Q_INTERFACES(vantro::ZipContainer)
public:
    std::optional<QByteArray> pack(const QList<ZipPart>& parts) override
    {
        QBuffer buffer;
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return std::nullopt;
        for (const ZipPart& part : parts) {
            QuaZipFile file(&zip);
            // Method 0 with level 0 stores the bytes as they are. A short write counts as a
            // failure too.
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name), nullptr, 0,
                           part.stored ? 0 : Z_DEFLATED, part.stored ? 0 : Z_DEFAULT_COMPRESSION) ||
                file.write(part.data) != part.data.size())
                return std::nullopt;
            // Closing flushes the compressor and completes the entry, so an error may show only
            // here.
            file.close();
            if (file.getZipError() != ZIP_OK)
                return std::nullopt;
        }
        // Closing writes the archive's central directory, without which readers find no parts; the
        // buffer is whole only after it.
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            return std::nullopt;
        return buffer.data();
    }

    std::unique_ptr<ZipArchive> open(const QByteArray& bytes) override
    {
        auto archive = std::make_unique<QuaZipArchive>(bytes);
        if (!archive->open())
            return nullptr;
        return archive;
    }
};

} // namespace vantro

#include "zipplugin.moc"
