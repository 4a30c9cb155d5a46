/*
 * Keeps what the window remembers in an INI file behind one QSettings object. Plain settings go
 * through text() and setText(), where an empty string and a missing key mean the same. Window
 * geometry and dialog folders bypass that pair and sit in groups of their own, keyed by window or
 * dialog name.
 */
#include "appsettings.h"

#include <QSettings>

namespace vantro {

// The default file gets its organisation and application names here, so it does not depend on the
// names set on QCoreApplication.
AppSettings::AppSettings(const QString& path)
    : m_settings(path.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("vantro-setup"),
                                                   QStringLiteral("vantro-setup"))
                     : std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

// Defined here because unique_ptr needs the complete QSettings, which the header only declares.
AppSettings::~AppSettings() = default;

QString AppSettings::text(const QString& key) const
{
    return m_settings->value(key).toString();
}

void AppSettings::setText(const QString& key, const QString& value)
{
    // An emptied setting leaves no key behind, and text() then reads it back as empty.
    if (value.isEmpty())
        m_settings->remove(key);
    else
        m_settings->setValue(key, value);
}

QString AppSettings::language() const
{
    return text(QStringLiteral("language"));
}

void AppSettings::setLanguage(const QString& code)
{
    setText(QStringLiteral("language"), code);
}

QString AppSettings::registerPort() const
{
    return text(QStringLiteral("ports/register"));
}

void AppSettings::setRegisterPort(const QString& name)
{
    setText(QStringLiteral("ports/register"), name);
}

QString AppSettings::scannerPort() const
{
    return text(QStringLiteral("ports/scanner"));
}

void AppSettings::setScannerPort(const QString& name)
{
    setText(QStringLiteral("ports/scanner"), name);
}

// A key keeps the dialog's name readable; '/' would open a subgroup, so it is left to the group.
QByteArray AppSettings::windowGeometry(const QString& window) const
{
    return m_settings->value(QStringLiteral("windows/") + window).toByteArray();
}

void AppSettings::setWindowGeometry(const QString& window, const QByteArray& geometry)
{
    m_settings->setValue(QStringLiteral("windows/") + window, geometry);
}

QString AppSettings::folder(const QString& dialog) const
{
    m_settings->beginGroup(QStringLiteral("folders"));
    // "save/Cash_artikli.CSV" is looked up as "save-Cash_artikli.CSV"; the copy is needed because
    // replace() edits in place.
    const QString value = m_settings->value(QString(dialog).replace(u'/', u'-')).toString();
    m_settings->endGroup();
    return value;
}

void AppSettings::setFolder(const QString& dialog, const QString& folder)
{
    m_settings->beginGroup(QStringLiteral("folders"));
    // Must make the same replacement as folder(), or the stored value is not found again.
    m_settings->setValue(QString(dialog).replace(u'/', u'-'), folder);
    m_settings->endGroup();
}

QString AppSettings::fileName() const
{
    return m_settings->fileName();
}

void AppSettings::sync()
{
    m_settings->sync();
}

QString AppSettings::history() const
{
    return text(QStringLiteral("history"));
}

void AppSettings::setHistory(const QString& where)
{
    setText(QStringLiteral("history"), where);
}

} // namespace vantro
