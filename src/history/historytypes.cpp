// The history's plain types and its URLs: QtCore only, in HistoryStore and in its SQL plug-in
// alike.
#include "historybackend.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace vantro {

// Fixes the translation context, so the context given to the QT_TRANSLATE_NOOP marks must stay the
// same for a lookup to find its text.
QString historyStoreText(const char* text)
{
    return QCoreApplication::translate("vantro::HistoryStore", text);
}

// A save-turnover event counts as a read because its rows hold what the register had before the
// upload.
bool HistoryKind::reads(const QString& kind)
{
    return kind == Read || kind == SaveTurnover;
}

// Backup, restore and verify are neither reads nor writes, so a false result here does not mean
// the kind reads.
bool HistoryKind::writes(const QString& kind)
{
    return kind == Upload || kind == Write;
}

// Without a name, port "ttyUSB0" and address "1" give "ttyUSB0@1"; with an empty address the port
// stands alone.
QString HistoryRegister::shown() const
{
    if (!name.isEmpty())
        return name;
    return address.isEmpty() ? port : port + u'@' + address;
}

bool isPostgresUrl(const QString& where)
{
    return where.startsWith(QLatin1String("postgresql://")) ||
           where.startsWith(QLatin1String("postgres://"));
}

Result<PostgresTarget> parsePostgresUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return Result<PostgresTarget>::fail(historyStoreText(
            QT_TRANSLATE_NOOP("vantro::HistoryStore", "Ово није исправна адреса postgresql://")));
    if (!url.password().isEmpty())
        return Result<PostgresTarget>::fail(historyStoreText(QT_TRANSLATE_NOOP(
            "vantro::HistoryStore",
            "Лозинка не иде у адресу: упишите је у ~/.pgpass, у датотеку услуге или у "
            "PGPASSFILE")));
    PostgresTarget target;
    target.host = url.host();
    target.port = url.port(-1);
    target.user = url.userName();
    // The path keeps its leading slash, so "/sales" becomes "sales" and a URL without a path
    // leaves the database empty.
    target.database = url.path().mid(1);
    // Only libpq's plain options, with values that cannot open another option.
    static const QStringList kept = {QStringLiteral("host"),
                                     QStringLiteral("port"),
                                     QStringLiteral("sslmode"),
                                     QStringLiteral("service"),
                                     QStringLiteral("connect_timeout"),
                                     QStringLiteral("application_name")};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./-]+$"));
    QStringList options;
    // Values are decoded before the checks, so "%3B" is judged as the semicolon it stands for. A
    // "password" key is refused here too, as it is not in the list.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!kept.contains(key))
            return Result<PostgresTarget>::fail(
                historyStoreText(QT_TRANSLATE_NOOP("vantro::HistoryStore",
                                                   "Опција адресе „%1“ овде се не прима"))
                    .arg(key));
        // The pattern needs at least one character, so "sslmode=" is refused.
        if (!plain.match(value).hasMatch())
            return Result<PostgresTarget>::fail(
                historyStoreText(
                    QT_TRANSLATE_NOOP("vantro::HistoryStore",
                                      "Вредност опције адресе „%1“ има знакове који се не примају"))
                    .arg(key));
        if (key == QLatin1String("host"))
            target.host = value;
        else if (key == QLatin1String("port"))
            target.port = value.toInt();
        else
            options << key + u'=' + value;
    }
    // Runs after the loop so that it sees the final host. Empty parts pass, as they mean that
    // nothing was named.
    for (const QString& part : {target.host, target.database, target.user}) {
        if (!part.isEmpty() && !plain.match(part).hasMatch())
            return Result<PostgresTarget>::fail(historyStoreText(QT_TRANSLATE_NOOP(
                "vantro::HistoryStore", "Адреса има знакове који се не примају")));
    }
    target.options = options.join(u';');
    return Result<PostgresTarget>::ok(target);
}

} // namespace vantro
