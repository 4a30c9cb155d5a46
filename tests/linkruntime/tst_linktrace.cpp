// The trace file: one line a frame, and a size it keeps under when asked.

#include "link/fakeserialline.h"
#include "link/linktrace.h"
#include "link/registerlink.h"
#include "support/recordingnotifier.h"
#include "tables/tablelist.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantro;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LinkTraceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_line = std::make_unique<FakeSerialLine>();
        m_link = std::make_unique<RegisterLink>(m_line.get(), &m_notifier, tableReplyCodes());
    }

    // Twelve frames into a file kept under 200 bytes (about four lines): FILE holds the newest
    // lines, FILE.1 those just before them, each file moved only when the next line would not
    // fit, and nothing older is kept.
    void keepsUnderItsSize()
    {
        constexpr qint64 limit = 200;
        const QString path = m_dir->filePath(QStringLiteral("t.log"));
        LinkTrace trace(m_link.get());
        trace.setMaxBytes(limit);
        QVERIFY(trace.openFile(path));
        QSignalSpy failed(&trace, &LinkTrace::failed);
        for (int n = 0; n < 12; ++n)
            emit m_link->frameSent(QByteArray(8, char(n)));
        QCOMPARE(failed.count(), 0);
        const QByteArray now = contents(path);
        const QByteArray old = contents(path + QStringLiteral(".1"));
        QVERIFY(now.size() <= limit && old.size() <= limit);
        QVERIFY(now.endsWith('\n') && old.endsWith('\n'));
        const qsizetype lineSize = now.indexOf('\n') + 1;
        QVERIFY(old.size() + lineSize > limit);
        // The frames' numbers, in the order the two files hold them.
        QList<int> frames;
        for (const QByteArray& line : (old + now).split('\n')) {
            if (line.isEmpty())
                continue;
            QVERIFY2(line.contains(" tx "), line.constData());
            frames.append(line.right(2).toInt(nullptr, 16));
        }
        QCOMPARE(frames.last(), 11);
        QVERIFY(frames.first() > 0);
        for (qsizetype i = 1; i < frames.size(); ++i)
            QCOMPARE(frames[i], frames[i - 1] + 1);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".2")));
    }

    // A file already over the size is moved before the first new line; without a limit it
    // only grows.
    void startsFromWhatTheFileHolds_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("moved");
        QTest::newRow("over the limit") << qint64(300) << true;
        QTest::newRow("no limit") << qint64(0) << false;
    }
    void startsFromWhatTheFileHolds()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, moved);
        const QString path = m_dir->filePath(QStringLiteral("t.log"));
        const QByteArray earlier(280, 'x');
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        LinkTrace trace(m_link.get());
        trace.setMaxBytes(limit);
        QVERIFY(trace.openFile(path));
        emit m_link->frameSent(QByteArray(8, '\x16'));
        QCOMPARE(contents(path).startsWith(earlier), !moved);
        QCOMPARE(contents(path + QStringLiteral(".1")) == earlier, moved);
        QVERIFY(contents(path).endsWith(" tx 16 16 16 16 16 16 16 16\n"));
    }

    // A pipe is never moved: the reader on the other end gets every line.
    void pipeIsNotMoved()
    {
        const QString path = m_dir->filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // Open without waiting for a writer; the trace is that writer.
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        LinkTrace trace(m_link.get());
        trace.setMaxBytes(60);
        QVERIFY(trace.openFile(path));
        for (int n = 0; n < 3; ++n)
            emit m_link->frameSent(QByteArray(8, char(n)));
        QByteArray got;
        char chunk[512];
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;)
            got.append(chunk, n);
        ::close(reader);
        QCOMPARE(got.count('\n'), 3);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".1")));
    }

private:
    RecordingNotifier m_notifier;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeSerialLine> m_line;
    std::unique_ptr<RegisterLink> m_link;
};

QTEST_GUILESS_MAIN(LinkTraceTest)
#include "tst_linktrace.moc"
