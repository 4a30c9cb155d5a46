#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QTranslator;

namespace vantro {

// The source texts are Serbian Cyrillic; the other two come from translation files.
enum class Language { Cyrillic, Latin, English };

// "sr", "sr@latin", "en": the values of --language and of the saved setting.
QString languageCode(Language language);
std::optional<Language> parseLanguage(const QString& code);
QStringList languageCodes();

// The locale the environment asks messages in (LC_ALL, else LC_MESSAGES, else LANG).
QString environmentLocale();

// --language, else the saved choice, else Latin when the locale asks for Serbian in Latin
// (sr_RS@latin), else Cyrillic. Unknown values count as not given.
Language chooseLanguage(const QString& option, const QString& saved, const QString& locale);

// The translators of one language, installed in the application while this object lives:
// Qt's own texts (the system's, else the program's own Serbian files, which Debian lacks) and,
// ahead of them, the program's. Installing again switches the language at once: the
// application then sends every widget its LanguageChange. Every text translated meanwhile is
// remembered by what it was made from, so a text already on the screen can be translated again
// (retranslated()).
class Translations
{
public:
    Translations();
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Returns the files loaded. The program's file is looked for next to the installed program
    // (../share/vantro-setup/translations), then where the build tree has it.
    QStringList install(Language language);
    Language language() const { return m_language; }

    // What a translation call gave `shown` from (in this or an earlier language); texts
    // composed after translating are not known. Where two texts read the same, the program's
    // is preferred to Qt's, and the first one given to a later one.
    struct Origin
    {
        QByteArray context;
        QByteArray source;
        QByteArray disambiguation;
    };
    std::optional<Origin> originOf(const QString& shown) const;
    // The text in the current language.
    static QString translated(const Origin& origin);
    // `shown` in the current language, if its origin is known.
    std::optional<QString> retranslated(const QString& shown) const;

    static QStringList programDirectories();

private:
    class Switchboard;
    std::unique_ptr<Switchboard> m_switchboard;
    Language m_language = Language::Cyrillic;
};

// Logic libraries report fixed texts in the source language, marked with
// QT_TRANSLATE_NOOP("Messages", ...); the front ends show them through this.
QString shownText(const QString& source);

} // namespace vantro
