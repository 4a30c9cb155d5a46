#pragma once

// LibreOffice Calc, the real spreadsheet, for the tests of the spreadsheet files: it converts
// files as a user's "Save as" would, with a profile of the test's own so that runs in parallel
// never share one.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

constexpr int kLibreOfficeMs = 120000;

inline QString libreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts `files` into `outDir` as `filter` ("xlsx", "ods", or a CSV filter with options),
// with `options` before the conversion (such as "--infilter=..."); the error text, or empty on
// success.
inline QString convertWithLibreOffice(const QStringList& files, const QString& filter,
                                      const QString& outDir, const QString& profileDir,
                                      const QStringList& options = {})
{
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(libreOffice(),
                 QStringList{QStringLiteral("-env:UserInstallation=") +
                                 QUrl::fromLocalFile(profileDir).toString(),
                             QStringLiteral("--headless"), QStringLiteral("--norestore")} +
                     options +
                     QStringList{QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                                 outDir} +
                     files);
    if (!office.waitForFinished(kLibreOfficeMs)) {
        office.kill();
        office.waitForFinished();
        return QStringLiteral("soffice did not finish");
    }
    const QString output = QString::fromUtf8(office.readAll());
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0)
        return QStringLiteral("soffice failed: ") + output;
    return QString();
}
