/*
 * Runs a backup or a restore as a queue of table commands, one CliRun at a time. start fills
 * m_steps through prepareBackup or prepareRestore; runNext starts the front step, and stepEnded
 * takes it off, runs its `after` callback and goes on until the queue is empty or a step fails. A
 * backup collects its files in a PartialDir beside DIR, and the last callback writes the manifest
 * and swaps the directory into place. A restore checks digests, rows and suspicious changes before
 * its first step. Both finish in end, which removes the temporary directory and emits done once.
 */
#include "backuprun.h"

#include "clihistory.h"

#include "clinotifier.h"
#include "clirun.h"
#include "rawrecords.h"

#include "articles/articleexchanges.h"
#include "config/configfile.h"
#include "departments/departmentexchanges.h"
#include "exchange/changes.h"
#include "exchange/suspicious.h"
#include "fields/amount.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "operators/operatorexchanges.h"
#include "operators/operatortable.h"
#include "tables/tablelist.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantro {

namespace {

// The table's command of `op` whose file is `file`, or null.
const TableCommand* commandOf(const TableEntry& entry, TableOp op, TableCommand::File file)
{
    for (const TableCommand& command : entry.commands) {
        if (command.op == op && command.file == file)
            return &command;
    }
    return nullptr;
}

// Restored by a mass upload, which can take a baseline; the other tables are written whole.
const TableCommand* uploadOf(const TableEntry& entry)
{
    return commandOf(entry, TableOp::Upload, TableCommand::InputFile);
}

// The steps use this result without a null test, so a table in tableList must have a read that
// writes to a file.
const TableCommand* readOf(const TableEntry& entry)
{
    return commandOf(entry, TableOp::Read, TableCommand::OutputFile);
}

// When ok is false, error says why, and the hash and the row count are still at their defaults.
struct Digest
{
    QByteArray sha256; // hex
    int rows = 0;      // lines
    bool ok = false;
    QString error; // why it could not be read
};

Digest digest(const QString& path)
{
    Digest result;
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        result.error = bytes.error();
        return result;
    }
    result.sha256 = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex();
    // Counts newline bytes, so a last line without one is not counted: "a\nb" gives 1. The
    // manifest is written and checked with this same count, so the two agree.
    result.rows = int(bytes->count('\n'));
    result.ok = true;
    return result;
}

// Every name below goes to the system as the bytes it was given (pathBytes), so a DIR that is
// not UTF-8 is backed up and restored under its own name.

bool isEntry(const QByteArray& name)
{
    // Left in, these two would make an empty directory look occupied to replaceable.
    return name != "." && name != "..";
}

// The names in a directory, or nothing when it cannot be read.
QList<QByteArray> entries(const QByteArray& dir)
{
    QList<QByteArray> names;
    if (DIR* d = ::opendir(dir.constData())) {
        while (const dirent* e = ::readdir(d)) {
            if (isEntry(e->d_name))
                names.append(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

// A backup directory holds files only: it is removed file by file.
void removeFlat(const QByteArray& dir)
{
    // unlink does not remove a directory, so if there is a subfolder after all, it stays, and
    // rmdir then fails and leaves the directory standing. A symbolic link is removed itself, not
    // what it points to.
    for (const QByteArray& name : entries(dir))
        ::unlink((dir + '/' + name).constData());
    ::rmdir(dir.constData());
}

bool isDirectory(const QByteArray& path)
{
    // lstat does not follow links, so a symbolic link to a directory does not count as one.
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that a backup may take the place of: none yet, an empty one, or a backup (its
// manifest parses and it holds only the files the manifest lists), since everything in it goes.
bool replaceable(const QString& dir)
{
    const QByteArray bytes = pathBytes(dir);
    struct stat st = {};
    // ENOENT alone means that the name is free. After any other failure, such as a folder that may
    // not be searched, nothing is known about DIR, and it is refused.
    if (::lstat(bytes.constData(), &st) != 0)
        return errno == ENOENT;
    // A file is refused here, and so is a symbolic link, even one to a directory. Callers pass the
    // path through cleanPath, since a trailing slash would make lstat follow the link.
    if (!S_ISDIR(st.st_mode))
        return false;
    const QList<QByteArray> held = entries(bytes);
    if (held.isEmpty())
        return true;
    const Result<QByteArray> manifest =
        readInputFile(pathFromBytes(bytes + '/' + pathBytes(kBackupManifest)), 1 << 20);
    if (!manifest)
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*manifest, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // The manifest does not list itself, so its name is put in by hand.
    QList<QByteArray> listed{pathBytes(kBackupManifest)};
    for (const QJsonValue file : document.object().value(QStringLiteral("files")).toArray())
        listed.append(pathBytes(file.toObject().value(QStringLiteral("name")).toString()));
    // One stray name is enough to refuse: a notes.txt beside the tables, or a listed name that is
    // a folder or a link. A listed file that is absent does no harm, as there is nothing of it to
    // lose.
    for (const QByteArray& name : held) {
        struct stat entry = {};
        if (!listed.contains(name) || ::lstat((bytes + '/' + name).constData(), &entry) != 0 ||
            !S_ISREG(entry.st_mode))
            return false;
    }
    return true;
}

// The folders above `dir`, made where missing.
void makeParents(const QByteArray& dir)
{
    // Starts at 1 to pass over the root's slash and stops before the last name: "/srv/a/b" makes
    // "/srv" and "/srv/a", but not "/srv/a/b". The path must be absolute and without a trailing
    // slash. A failed mkdir is not reported here; making the temporary directory inside then
    // fails, and that is reported.
    for (qsizetype slash = dir.indexOf('/', 1); slash > 0; slash = dir.indexOf('/', slash + 1)) {
        const QByteArray above = dir.left(slash);
        if (!isDirectory(above))
            ::mkdir(above.constData(), 0777);
    }
}

// Asks the system to put a file's or directory's content on the disk. It is a best effort: a path
// that does not open is passed over.
void syncPath(const QString& path, int flags)
{
    const int fd = ::open(pathBytes(path).constData(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Syncing a directory is about its names: a new or renamed entry lasts through a power cut once
// its directory is synced, not just the file.
void syncDirectory(const QString& dir)
{
    syncPath(dir, O_RDONLY | O_DIRECTORY);
}

// Puts `from` in `to`'s place in one step: an older `to` ends at `from` (to be removed), or is
// untouched if the step fails.
bool swapInto(const QString& from, const QString& to, QString* error)
{
    const QByteArray a = pathBytes(from);
    const QByteArray b = pathBytes(to);
    struct stat st = {};
    // The exchange needs both names to exist. For a free name RENAME_NOREPLACE is used, so that
    // something which appears there after this look makes the step fail instead of being
    // overwritten.
    const bool exists = ::lstat(b.constData(), &st) == 0;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(),
                    exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean that the file system or the kernel does not know these flags, and the
    // plain renames below can still do it. Other errors would stop those as well.
    if (errno != EINVAL && errno != ENOSYS) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A file system without the exchange: the older backup steps aside first, and comes back
    // if the new one cannot take its place.
    if (!exists) {
        if (::rename(a.constData(), b.constData()) == 0)
            return true;
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // "/srv/nightly" steps aside to "/srv/nightly.old". If a directory of that name is there and
    // is not empty, the rename fails and DIR has not been touched.
    const QByteArray aside = b + ".old";
    if (::rename(b.constData(), aside.constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The error text is taken before the older backup is renamed back, since that call may change
    // errno.
    if (::rename(a.constData(), b.constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        ::rename(aside.constData(), b.constData());
        return false;
    }
    // Where the new backup was made, so that it goes with the temporary directory.
    if (::rename(aside.constData(), a.constData()) != 0)
        removeFlat(aside);
    return true;
}

} // namespace

// The table files in the order of tableList. The records file and the manifest are not among them,
// so callers that need those add them or handle them apart.
QStringList backupFileNames()
{
    QStringList names;
    for (const TableEntry& entry : tableList())
        names << entry.fileName;
    return names;
}

// Returns the first fault found as a message, or an empty string when DIR matches its manifest. It
// reads files and sends nothing, so prepareRestore can use it for the baseline too.
QString checkBackup(const QString& dir)
{
    const QString manifestPath = QDir(dir).filePath(kBackupManifest);
    const Result<QByteArray> bytes = readInputFile(manifestPath, 1 << 20);
    if (!bytes)
        return cliText("%1: no manifest").arg(manifestPath);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return cliText("%1: not a manifest (%2)").arg(manifestPath, parseError.errorString());
    if (!document.isObject())
        return cliText("%1: not a manifest (not a JSON object)").arg(manifestPath);
    const QJsonArray files = document.object().value(QStringLiteral("files")).toArray();
    for (const QJsonValue value : files) {
        // The records file is checked when the manifest lists it, so a backup without one is still
        // accepted. Its row number is not compared, because it counts frames and digest counts
        // lines.
        if (value.toObject().value(QStringLiteral("name")).toString() != kRecordsFileName)
            continue;
        const QString path = QDir(dir).filePath(kRecordsFileName);
        const Digest found = digest(path);
        if (!found.ok)
            return cliText("%1: missing or unreadable (%2)").arg(path, found.error);
        // toHex gives lower-case digits; the manifest's are lowered to match, so a hash written in
        // capitals is still accepted.
        if (QString::fromLatin1(found.sha256) !=
            value.toObject().value(QStringLiteral("sha256")).toString().toLower())
            return cliText("%1: its SHA-256 is not the manifest's; the file has changed").arg(path);
    }
    // Goes by the names of the tables and not by the manifest's list, so a table that the manifest
    // leaves out is a fault, while names it has beyond these are ignored.
    for (const QString& name : backupFileNames()) {
        QJsonObject entry;
        // If a name is listed twice, the last entry counts.
        for (const QJsonValue value : files) {
            if (value.toObject().value(QStringLiteral("name")).toString() == name)
                entry = value.toObject();
        }
        const QString path = QDir(dir).filePath(name);
        if (entry.isEmpty())
            return cliText("%1: not in the manifest").arg(path);
        const Digest found = digest(path);
        if (!found.ok)
            return cliText("%1: missing or unreadable (%2)").arg(path, found.error);
        if (QString::fromLatin1(found.sha256) !=
            entry.value(QStringLiteral("sha256")).toString().toLower())
            return cliText("%1: its SHA-256 is not the manifest's; the file has changed").arg(path);
        // A row number that is missing or no number becomes -1, which no count of lines can equal,
        // so it is reported as a difference.
        if (found.rows != entry.value(QStringLiteral("rows")).toInt(-1))
            return cliText("%1: %2 rows, the manifest says %3")
                .arg(path)
                .arg(found.rows)
                .arg(entry.value(QStringLiteral("rows")).toInt(-1));
    }
    return {};
}

// A directory made for the run (mkdtemp) and removed with everything in it when it goes,
// unless it was put in place.
class PartialDir
{
public:
    explicit PartialDir(const QString& pattern)
    {
        // mkdtemp writes the name it chose over the final XXXXXX, so it needs a copy that it may
        // change. On failure m_bytes stays empty, and the destructor then has nothing to remove.
        QByteArray bytes = pathBytes(pattern);
        if (::mkdtemp(bytes.data()))
            m_bytes = bytes;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~PartialDir()
    {
        // This goes by the name, not by the directory first made. After an exchange the older
        // backup is under that name and is what gets removed; after a plain move nothing is there,
        // and the calls fail without effect.
        if (!m_bytes.isEmpty())
            removeFlat(m_bytes);
    }
    // Two copies would both remove the directory, the first of them while the other still uses it.
    PartialDir(const PartialDir&) = delete;
    PartialDir& operator=(const PartialDir&) = delete;

    bool isValid() const { return !m_bytes.isEmpty(); }
    QString path() const { return pathFromBytes(m_bytes); }
    const QString& errorString() const { return m_error; }

private:
    QByteArray m_bytes;
    QString m_error;
};

BackupRun::BackupRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent)
    : QObject(parent), m_run(std::move(invocation)), m_notifier(notifier)
{
}

// Defined here because the unique_ptr to PartialDir needs the complete class to delete it, and
// that class exists in this file alone.
BackupRun::~BackupRun() = default;

QString BackupRun::path(const QString& dir, const QString& name) const
{
    return QDir(dir).filePath(name);
}

void BackupRun::start()
{
    const bool ready =
        m_run.backup.mode == BackupCommand::Backup ? prepareBackup() : prepareRestore();
    // A prepare function that returns false has already called end, so nothing more may be
    // started.
    if (ready)
        runNext();
}

bool BackupRun::prepareBackup()
{
    const QString dir = QDir::cleanPath(m_run.backup.dir);
    // Asked before the register is read, so that a wrong DIR fails at once and not after three
    // complete reads. placeBackup asks again.
    if (!replaceable(dir)) {
        m_notifier->report(cliText("%1: exists and is no backup; left as it is").arg(dir));
        end(ExitDataError);
        return false;
    }
    // makeParents and the split into parent and name below need a full path: "nightly" run from
    // "/srv" becomes "/srv/nightly".
    const QString absolute =
        QDir::cleanPath(QDir::isAbsolutePath(dir) ? dir : QDir::currentPath() + u'/' + dir);
    const QString parent = absolute.section(u'/', 0, -2, QString::SectionIncludeLeadingSep);
    // A fleet's nightly folder need not exist yet; DIR itself appears only when complete.
    makeParents(pathBytes(absolute));
    // For "/srv/nightly" this makes "/srv/.nightly.partial-" with six characters chosen by
    // mkdtemp. It has to be beside DIR, because a rename cannot cross from one file system to
    // another.
    m_partial = std::make_unique<PartialDir>(
        parent + QStringLiteral("/.%1.partial-XXXXXX").arg(absolute.section(u'/', -1)));
    if (!m_partial->isValid()) {
        m_notifier->report(cliText("%1: %2").arg(parent, m_partial->errorString()));
        end(ExitDataError);
        return false;
    }
    // A temporary directory is the user's alone; a backup is a directory like any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(pathBytes(m_partial->path()).constData(), 0777 & ~mask);
    m_steps.clear();
    // One read for each table, into the temporary directory. These steps have no callback; the
    // last one gets its own below.
    for (const TableEntry& entry : tableList()) {
        m_steps.append(
            {{QString::fromLatin1(readOf(entry)->name), path(m_partial->path(), entry.fileName)},
             {}});
    }
    // Runs in stepEnded after the last read has succeeded, when all the files are there. A
    // manifest that cannot be written returns first, so DIR is not touched. back() relies on
    // tableList not being empty.
    m_steps.back().after = [this] {
        if (const int code = writeManifest(); code != ExitDone)
            return code;
        return placeBackup();
    };
    return true;
}

// Returns an exit code, as the step's callback must. The manifest is written last, since it holds
// the digests of the other files.
int BackupRun::writeManifest()
{
    QJsonArray files;
    for (const QString& name : backupFileNames()) {
        // Hashed from the file and not from memory, so the manifest describes what a later restore
        // will read.
        const Digest found = digest(path(m_partial->path(), name));
        if (!found.ok) {
            m_notifier->report(cliText("%1: cannot be read back").arg(name));
            return ExitDataError;
        }
        files.append(QJsonObject{{QStringLiteral("name"), name},
                                 {QStringLiteral("rows"), found.rows},
                                 {QStringLiteral("sha256"), QString::fromLatin1(found.sha256)}});
    }
    // Every record as the register sent it, beside the files of its cells.
    const QString records = path(m_partial->path(), kRecordsFileName);
    if (const Status written = writeOutputFile(records, m_records); !written) {
        m_notifier->report(cliText("%1: %2").arg(kRecordsFileName, written.error()));
        return ExitDataError;
    }
    // Here "rows" is the number of frames in m_records, and the hash is taken from the same bytes
    // that were just written.
    files.append(QJsonObject{
        {QStringLiteral("name"), kRecordsFileName},
        {QStringLiteral("rows"), RawRecords::frameCount(m_records)},
        {QStringLiteral("sha256"),
         QString::fromLatin1(
             QCryptographicHash::hash(m_records, QCryptographicHash::Sha256).toHex())}});
    // The address given on the command line comes before the one in the configuration. If neither
    // can be had, the manifest gets an empty address and the backup still succeeds.
    const Result<QString> address = m_run.address.isEmpty() ? readDeviceAddress(m_run.config)
                                                            : Result<QString>::ok(m_run.address);
    const QJsonObject manifest{
        {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("address"), address ? *address : QString()},
        {QStringLiteral("port"), m_run.port},
        {QStringLiteral("version"), QStringLiteral(VANTRO_VERSION)},
        {QStringLiteral("files"), files}};
    const Status written = writeOutputFile(path(m_partial->path(), kBackupManifest),
                                           QJsonDocument(manifest).toJson(QJsonDocument::Indented));
    if (!written) {
        m_notifier->report(cliText("%1: %2").arg(kBackupManifest, written.error()));
        return ExitDataError;
    }
    return ExitDone;
}

int BackupRun::placeBackup()
{
    const QString dir = QDir::cleanPath(m_run.backup.dir);
    // Checked again: something may have taken DIR while the register was read.
    if (!replaceable(dir)) {
        m_notifier->report(cliText("%1: exists and is no backup; left as it is").arg(dir));
        return ExitDataError;
    }
    // The files are synced first, then their directory, and the parent after the swap. With that
    // order a power cut should not leave DIR naming files whose content never reached the disk.
    const QStringList names = backupFileNames() << kRecordsFileName << kBackupManifest;
    for (const QString& name : names)
        syncPath(path(m_partial->path(), name), O_RDONLY);
    syncDirectory(m_partial->path());
    QString error;
    if (!swapInto(m_partial->path(), dir, &error)) {
        m_notifier->report(cliText("%1: %2").arg(dir, error));
        return ExitDataError;
    }
    // "/srv/nightly/.." becomes "/srv", the directory in which the names were exchanged.
    syncDirectory(QDir::cleanPath(dir + QStringLiteral("/..")));
    // The older backup, if there was one, is now where the new one was made, and goes with it.
    m_partial.reset();
    m_notifier->setStatus(cliText("Backup complete: %1").arg(dir));
    return ExitDone;
}

namespace {

// A restore's changes against its baseline that look like a spreadsheet's damage, for both
// tables at once, so that neither upload starts when either would be refused; empty when none
// (or when a file does not load: its upload reports that itself).
QString suspiciousRestore(const QString& dir, const QString& baseline)
{
    const QChar separator = FieldSeparator().at(0);
    QString found;
    for (const TableEntry& entry : tableList()) {
        // Tables without a mass upload are not compared here; prepareRestore writes them whole.
        if (!uploadOf(entry))
            continue;
        const std::unique_ptr<TextGrid> table = entry.makeTable();
        const std::unique_ptr<TextGrid> held = entry.makeTable();
        const std::unique_ptr<TableLayout> layout = entry.makeLayout();
        const QString file = QDir(dir).filePath(entry.fileName);
        if (!entry.load(*table, file, separator) ||
            !entry.load(*held, QDir(baseline).filePath(entry.fileName), separator))
            continue;
        // The plan holds what an upload against the baseline would change, so rows that are the
        // same in both backups cannot raise a suspicion.
        const QList<Suspicion> suspicions =
            findSuspicions(*layout, planChanges(*layout, *table, *held), systemDecimalSeparator());
        if (!suspicions.isEmpty())
            found += file + QStringLiteral(":\n") + describeSuspicions(suspicions, *table);
    }
    return found.trimmed();
}

} // namespace

// The checks go from the files' digests to their rows and then to the changes, and the steps are
// queued after all have passed. A return of false means that the fault is reported and end has
// been called.
bool BackupRun::prepareRestore()
{
    const QString dir = m_run.backup.dir;
    const QString baseline = m_run.backup.baseline;
    // The baseline gets the same check as DIR: the rows to send are worked out from it, so a
    // damaged one would leave out rows that the register needs.
    for (const QString& checked :
         baseline.isEmpty() ? QStringList{dir} : QStringList{dir, baseline}) {
        if (const QString fault = checkBackup(checked); !fault.isEmpty()) {
            m_notifier->report(fault + cliText("; nothing was sent"));
            end(ExitDataError);
            return false;
        }
    }
    if (!restorable(dir))
        return false;
    // m_recordsPath stays empty when DIR has no records file. runNext hands it to the steps that
    // write.
    if (QFileInfo::exists(path(dir, kRecordsFileName)))
        m_recordsPath = path(dir, kRecordsFileName);
    // Without a baseline there are no changes to judge, so the whole tables go without this
    // question.
    if (!baseline.isEmpty() && !m_run.backup.acceptSuspicious) {
        if (const QString found = suspiciousRestore(dir, baseline); !found.isEmpty()) {
            m_notifier->report(cliText("The changes look like a spreadsheet's damage; nothing "
                                       "was sent (--accept-suspicious sends them anyway):\n") +
                               found);
            end(ExitDataError);
            return false;
        }
    }
    // The uploads are queued before the whole writes below, wherever the tables stand in
    // tableList.
    for (const TableEntry& entry : tableList()) {
        const TableCommand* upload = uploadOf(entry);
        if (!upload)
            continue;
        const QString& name = entry.fileName;
        QStringList arguments{QString::fromLatin1(upload->name), path(dir, name)};
        // The baseline of an upload is the older backup's file of the same name.
        if (!baseline.isEmpty())
            arguments << QStringLiteral("--baseline") << path(baseline, name);
        if (m_run.backup.verify)
            arguments << QStringLiteral("--verify");
        // The upload judges its own changes as well, so the user's consent has to be passed on to
        // it.
        if (m_run.backup.acceptSuspicious && !baseline.isEmpty())
            arguments << QStringLiteral("--accept-suspicious");
        m_steps.append({arguments, {}});
    }
    // The tables without a mass upload are written whole (the eight operators), unless the
    // baseline holds them as they are.
    const QChar separator = FieldSeparator().at(0);
    for (const TableEntry& entry : tableList()) {
        const TableCommand* write = commandOf(entry, TableOp::Write, TableCommand::InputFile);
        // The tables that were queued as uploads above are skipped, and so is one that has no
        // write from a file.
        if (uploadOf(entry) || !write)
            continue;
        // Only what a write carries: the register keeps its own reserved bytes.
        const auto same = [separator, &entry](const QString& a, const QString& b) {
            const std::unique_ptr<TextGrid> left = entry.makeTable();
            const std::unique_ptr<TextGrid> right = entry.makeTable();
            // A file that does not load counts as different: the table is then written, or the
            // read-back is reported, instead of being taken as equal.
            if (!entry.load(*left, a, separator) || !entry.load(*right, b, separator))
                return false;
            const QList<int> carried = entry.makeLayout()->wireColumns();
            // Rows are numbered from 1, so the last one is rows() itself.
            for (int row = 1; row <= left->rows(); ++row) {
                for (const int column : carried) {
                    if (left->cell(column, row) != right->cell(column, row))
                        return false;
                }
            }
            return true;
        };
        const QString file = path(dir, entry.fileName);
        // Without a baseline the table is always written. With one, equal cells save the write,
        // but --verify still reads the register and compares, since the baseline may no longer be
        // what it holds.
        if (baseline.isEmpty() || !same(file, path(baseline, entry.fileName)))
            m_steps.append({{QString::fromLatin1(write->name), file}, {}});
        if (!m_run.backup.verify)
            continue;
        // Made once and shared by the read-backs of all such tables. It is kept in m_partial until
        // end, because the callbacks read from it after this function has returned.
        if (!m_partial)
            m_partial = std::make_unique<PartialDir>(QDir::tempPath() +
                                                     QStringLiteral("/vantro-restore-XXXXXX"));
        const QString readBack = path(m_partial->path(), entry.fileName);
        // The callback runs once the read has succeeded, long after this loop, so it holds copies
        // of the paths. `same` still refers to the table's entry, so the list behind tableList has
        // to outlive the run.
        m_steps.append({{QString::fromLatin1(readOf(entry)->name), readBack},
                        [this, file, readBack, same, what = entry.historyName] {
                            if (same(file, readBack))
                                return int(ExitDone);
                            m_notifier->report(
                                cliText("the %1 read back differ from %2").arg(what, file));
                            return int(ExitDataError);
                        }});
    }
    return true;
}

// Every row of every file is checked before the first frame: a restore is all or nothing.
bool BackupRun::restorable(const QString& dir)
{
    const QChar separator = FieldSeparator().at(0);
    // Covers the tables with an upload and those written whole, and stops at the first fault, so
    // one run reports one bad row at most.
    for (const TableEntry& entry : tableList()) {
        const std::unique_ptr<TextGrid> table = entry.makeTable();
        const std::unique_ptr<TableLayout> layout = entry.makeLayout();
        const QString filePath = path(dir, entry.fileName);
        const Status loaded = entry.load(*table, filePath, separator);
        // A table that did not load gets an empty plan, and the load error below is what is
        // reported.
        const UploadPlan plan = loaded ? planUpload(*layout, *table) : UploadPlan{};
        QString fault;
        if (!loaded)
            fault = filePath + QStringLiteral(": ") + loaded.error();
        else if (plan.badRow)
            fault = cliText("%1: row %2: %3")
                        .arg(filePath)
                        .arg(*plan.badRow)
                        .arg(CliNotifier::withFullStop(plan.error.kind == ErrorKind::Data
                                                           ? Titles::Attention.trimmed() + u' ' +
                                                                 Texts::DataError
                                                           : plan.error.text));
        if (!fault.isEmpty()) {
            m_notifier->report(fault + cliText("; nothing was sent"));
            end(ExitDataError);
            return false;
        }
    }
    return true;
}

void BackupRun::runNext()
{
    // The queue is empty after the last step has succeeded, and also at once when a restore finds
    // that it has nothing to write.
    if (m_steps.isEmpty()) {
        end(ExitDone);
        return;
    }
    // The step stays at the front while it runs; stepEnded takes it off.
    const Step& step = m_steps.front();
    // The step is parsed as if typed, with the global options first and then the command, its file
    // and its own options. It so gets the same checks as a single table command.
    const ParsedCommandLine parsed =
        parseCliArguments(m_run.backup.tableArguments + step.arguments);
    // m_stoppedAt is not set on this way out, so end does not add its line about where a restore
    // stopped.
    if (parsed.kind != ParsedCommandLine::Run) {
        std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
        end(ExitUsage);
        return;
    }
    CliInvocation invocation = parsed.invocation;
    const bool reads = invocation.command.op == TableOp::Read;
    // A read-back writes nothing to the register, so it gets no records file.
    if (m_run.backup.mode == BackupCommand::Restore && !reads)
        invocation.records = m_recordsPath;
    m_current = std::make_unique<CliRun>(invocation, m_notifier);
    m_current->deferHistoryFailure(); // the backup goes on; its end says so
    // Collects the replies of all the reads, one after another, in m_records; writeManifest stores
    // them as the records file.
    if (m_run.backup.mode == BackupCommand::Backup)
        connect(m_current.get(), &CliRun::replyTaken, this,
                [this](const QByteArray& frame) { m_records += frame; });
    // Queued, because stepEnded deletes the CliRun: called directly, it would destroy the object
    // while that is still emitting the signal.
    connect(m_current.get(), &CliRun::done, this, &BackupRun::stepEnded, Qt::QueuedConnection);
    m_current->start();
}

void BackupRun::stepEnded(int exitCode)
{
    // Rows and history state are read before the reset below deletes the run. One failed history
    // entry is remembered to the end, whatever later steps do.
    m_rows += m_current->rows();
    m_historyFailed = m_historyFailed || m_current->historyFailed();
    m_current.reset(); // closes the port before the next step opens it
    // Taken off before anything else can end the run, so m_steps then holds just the steps not
    // begun, which is what end lists.
    const Step step = m_steps.takeFirst();
    // A cancel can arrive when the step is already complete and its signal is waiting. The success
    // then becomes a cancel, so that the callback does not run and no backup is put in place.
    if (exitCode == ExitDone && m_cancelled)
        exitCode = ExitCancelled;
    // The callback's code replaces the step's, so a failed manifest or a read-back that differs
    // ends the run like a failed command.
    if (exitCode == ExitDone && step.after)
        exitCode = step.after();
    if (exitCode != ExitDone) {
        m_stoppedAt = step.arguments.first();
        end(exitCode);
        return;
    }
    m_finished.append(step.arguments.first());
    runNext();
}

void BackupRun::cancel()
{
    // With a step running, the end comes through stepEnded once that step has stopped; the flag
    // covers a step that finishes normally all the same. Between steps there is nothing to wait
    // for.
    m_cancelled = true;
    if (m_current)
        m_current->cancel();
    else
        end(ExitCancelled);
}

void BackupRun::end(int exitCode)
{
    // Callers may get here twice, for instance by a cancel after the run is over. Just the first
    // call reports, records and emits.
    if (m_ended)
        return;
    m_ended = true;
    if (exitCode != ExitDone && m_run.backup.mode == BackupCommand::Backup)
        m_notifier->report(
            cliText("no backup was made; %1 is as it was").arg(QDir::cleanPath(m_run.backup.dir)));
    // A restore that stopped part way has changed the register: say how far it went.
    if (exitCode != ExitDone && m_run.backup.mode == BackupCommand::Restore &&
        !m_stoppedAt.isEmpty()) {
        // If the second of three steps fails, the message names the second as the stop, the first
        // as done and the third as not begun. The step that stopped may itself have written some
        // rows.
        QStringList notBegun;
        for (const Step& step : std::as_const(m_steps))
            notBegun.append(step.arguments.first());
        const QString none = cliText("nothing");
        m_notifier->report(
            cliText("the restore stopped at %1; done before it: %2; not begun: %3")
                .arg(m_stoppedAt,
                     m_finished.isEmpty() ? none : m_finished.join(QStringLiteral(", ")),
                     notBegun.isEmpty() ? none : notBegun.join(QStringLiteral(", "))));
    }
    m_partial.reset(); // a backup not put in place goes
    // recordBackupEvent stands first so that it is called whatever the outcome. A history failure
    // turns a success into ExitDataError, but an exit code that already names a failure is kept.
    if ((!recordBackupEvent(m_run, exitCode, m_notifier) || m_historyFailed) &&
        exitCode == ExitDone)
        exitCode = ExitDataError;
    emit done(exitCode);
}

} // namespace vantro
