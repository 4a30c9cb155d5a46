#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantro {

namespace {

// Set once a translator of the program is installed: until then every text is its own source.
bool g_translated = false;

} // namespace

QString languageCode(Language language)
{
    switch (language) {
    case Language::Latin:
        return QStringLiteral("sr@latin");
    case Language::English:
        return QStringLiteral("en");
    case Language::Cyrillic:
        break;
    }
    return QStringLiteral("sr");
}

std::optional<Language> parseLanguage(const QString& code)
{
    for (const Language language : {Language::Cyrillic, Language::Latin, Language::English}) {
        if (code == languageCode(language))
            return language;
    }
    return std::nullopt;
}

QStringList languageCodes()
{
    return {languageCode(Language::Cyrillic), languageCode(Language::Latin),
            languageCode(Language::English)};
}

QString environmentLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

Language chooseLanguage(const QString& option, const QString& saved, const QString& locale)
{
    if (const auto given = parseLanguage(option))
        return *given;
    if (const auto kept = parseLanguage(saved))
        return *kept;
    // sr_RS@latin, sr@latin, sr_RS.UTF-8@latin; also the sr_Latn spelling of newer systems.
    const bool serbian = locale == u"sr" || locale.startsWith(u"sr_") ||
                         locale.startsWith(u"sr@") || locale.startsWith(u"sr.");
    if (serbian && (locale.contains(u"@latin") || locale.contains(u"Latn")))
        return Language::Latin;
    return Language::Cyrillic;
}

Translations::Translations() = default;

Translations::~Translations()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

QStringList Translations::programDirectories()
{
    // Installed: bin/../share/..., or libexec/vantro-setup/../../share/... for vantro-cli-paint;
    // in the build tree every program and test is two levels below the build directory's
    // translations/.
    const QString here = QCoreApplication::applicationDirPath();
    return {here + QStringLiteral("/../share/vantro-setup/translations"),
            here + QStringLiteral("/../../translations"),
            here + QStringLiteral("/../../share/vantro-setup/translations")};
}

QStringList Translations::install(Language language)
{
    QStringList loaded;
    const auto load = [&](const QString& name, const QStringList& directories) {
        for (const QString& directory : directories) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(name, directory)) {
                QCoreApplication::installTranslator(translator.get());
                loaded << QDir(directory).absoluteFilePath(name + QStringLiteral(".qm"));
                m_translators.push_back(std::move(translator));
                return true;
            }
        }
        return false;
    };
    const QString code = languageCode(language);
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt names Serbian in Latin both ways, depending on its version.
    QStringList qtNames{QStringLiteral("qtbase_") + code};
    if (language == Language::Latin)
        qtNames << QStringLiteral("qtbase_sr_Latn");
    for (const QString& name : qtNames) {
        if (load(name, {qtDirectory}))
            break;
    }
    if (language != Language::Cyrillic &&
        load(QStringLiteral("vantro_") + code, programDirectories()))
        g_translated = true;
    return loaded;
}

QString shownText(const QString& source)
{
    if (!g_translated || source.isEmpty())
        return source;
    return QCoreApplication::translate("Messages", source.toUtf8().constData());
}

} // namespace vantro
