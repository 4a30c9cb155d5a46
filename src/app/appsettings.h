#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace vantro {

// What the window remembers between starts: the ports last opened, the folder each file dialog
// was last left in, and the language chosen for the next start.
class AppSettings
{
public:
    // An empty path: the user's settings (~/.config/vantro-setup/vantro-setup.ini).
    explicit AppSettings(const QString& path = {});
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    QString language() const;
    void setLanguage(const QString& code);
    QString registerPort() const;
    void setRegisterPort(const QString& name);
    QString scannerPort() const;
    void setScannerPort(const QString& name);
    // `dialog` names one file dialog, e.g. "save/Cash_artikli.CSV".
    // A window's place and size as QWidget::saveGeometry() gives it; empty when never saved.
    QByteArray windowGeometry(const QString& window) const;
    void setWindowGeometry(const QString& window, const QByteArray& geometry);
    QString folder(const QString& dialog) const;
    void setFolder(const QString& dialog, const QString& folder);

    // Where the history is kept (--history FILE|URL); empty for the default.
    QString history() const;
    void setHistory(const QString& where);

    QString fileName() const;
    void sync();

private:
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& value);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace vantro
