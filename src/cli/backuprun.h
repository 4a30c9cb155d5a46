#pragma once

#include "commandline.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vantro {

class CliNotifier;
class PartialDir;
class CliRun;

// The manifest of a backup directory.
inline const QString kBackupManifest = QStringLiteral("vantro-backup.json");

// The three table files of a backup, in the order they are read and written.
QStringList backupFileNames();

// Whether `dir` holds the files its manifest names, each with its row count and SHA-256; the
// first fault found, or empty.
QString checkBackup(const QString& dir);

// backup DIR and restore DIR: the table commands they take, one after the other on the same
// port, each as its own run of vantro-cli would do it. A backup is made in a directory beside
// DIR and put in DIR's place only when all three reads are complete; a restore checks the
// manifests before the first frame. Says done() exactly once.
class BackupRun : public QObject
{
    Q_OBJECT
public:
    BackupRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent = nullptr);
    ~BackupRun() override;

    void start();
    // SIGINT or SIGTERM: handed to the table command that runs; nothing is put in place.
    void cancel();
    // The rows its table commands have moved so far.
    int rows() const { return m_rows; }

signals:
    void done(int exitCode);

private:
    struct Step
    {
        QStringList arguments; // after the program and global options
        // Runs when the step has ended with 0; false when it has reported a fault.
        std::function<int()> after;
    };

    bool prepareBackup();
    bool prepareRestore();
    bool restorable(const QString& dir);
    void runNext();
    void stepEnded(int exitCode);
    int placeBackup();
    int writeManifest();
    void end(int exitCode);
    QString path(const QString& dir, const QString& name) const;

    CliInvocation m_run;
    CliNotifier* m_notifier;
    QList<Step> m_steps;
    int m_rows = 0;
    std::unique_ptr<CliRun> m_current;
    std::unique_ptr<PartialDir> m_partial; // the backup being made, beside DIR
    QByteArray m_records;                  // a backup's reply frames, in the order read
    QString m_recordsPath;  // a restore's vantro-records.bin, when the backup has one
    QStringList m_finished; // a restore's commands that ended well
    QString m_stoppedAt;    // and the one that did not
    bool m_cancelled = false;
    bool m_ended = false;
    bool m_historyFailed = false;
};

} // namespace vantro
