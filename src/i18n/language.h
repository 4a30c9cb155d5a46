#pragma once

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
// the program's own, and Qt's own where the system ships them.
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

    static QStringList programDirectories();

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// Logic libraries report fixed texts in the source language, marked with
// QT_TRANSLATE_NOOP("Messages", ...); the front ends show them through this.
QString shownText(const QString& source);

} // namespace vantro
