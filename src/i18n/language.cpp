#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QMutex>
#include <QTranslator>

namespace vantro {

namespace {

// Set once the translations are installed: until then every text is its own source.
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

// The one translator the application holds: it asks the current language's translators, the
// program's before Qt's, and remembers what each text given out was made from.
class Translations::Switchboard : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        QString text;
        for (auto it = m_translators.rbegin(); it != m_translators.rend() && text.isEmpty(); ++it)
            text = (*it)->translate(context, sourceText, disambiguation, n);
        if (text.isEmpty())
            text = QString::fromUtf8(sourceText);
        // Plural texts are completed by the caller (%n) and cannot be found again.
        if (n < 0 && !text.isEmpty()) {
            const QMutexLocker lock(&m_mutex);
            // The same text from the program and from Qt ("OK"): the program's is the one its
            // widgets show; Qt's own widgets translate themselves again.
            const auto known = m_origins.constFind(text);
            if (known == m_origins.cend() ||
                (known->context.startsWith('Q') && !QByteArray(context).startsWith('Q')))
                m_origins.insert(text, {context, sourceText, disambiguation});
        }
        return text;
    }

    bool isEmpty() const override { return false; }

    std::optional<Translations::Origin> originOf(const QString& shown) const
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_origins.constFind(shown);
        if (found == m_origins.cend())
            return std::nullopt;
        return *found;
    }

    std::vector<std::unique_ptr<QTranslator>> m_translators; // searched from the back

private:
    mutable QMutex m_mutex;
    mutable QHash<QString, Translations::Origin> m_origins;
};

Translations::Translations() = default;

Translations::~Translations()
{
    if (m_switchboard)
        QCoreApplication::removeTranslator(m_switchboard.get());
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
    if (m_switchboard)
        QCoreApplication::removeTranslator(m_switchboard.get());
    else
        m_switchboard = std::make_unique<Switchboard>();
    m_switchboard->m_translators.clear();
    m_language = language;
    g_translated = false;

    QStringList loaded;
    const auto load = [&](const QString& name, const QStringList& directories) {
        for (const QString& directory : directories) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(name, directory)) {
                loaded << QDir(directory).absoluteFilePath(name + QStringLiteral(".qm"));
                m_switchboard->m_translators.push_back(std::move(translator));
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
    bool qtFound = false;
    for (const QString& name : qtNames) {
        if ((qtFound = load(name, {qtDirectory})))
            break;
    }
    // Debian ships Qt's texts in neither Serbian script: the program brings its own.
    if (!qtFound && language != Language::English)
        load(QStringLiteral("vantro_qt_") + code, programDirectories());
    if (language != Language::Cyrillic)
        load(QStringLiteral("vantro_") + code, programDirectories());
    QCoreApplication::installTranslator(m_switchboard.get());
    // Also in Cyrillic: the switchboard then remembers the source texts shown.
    g_translated = true;
    return loaded;
}

std::optional<Translations::Origin> Translations::originOf(const QString& shown) const
{
    if (!m_switchboard || shown.isEmpty())
        return std::nullopt;
    return m_switchboard->originOf(shown);
}

QString Translations::translated(const Origin& origin)
{
    return QCoreApplication::translate(
        origin.context.constData(), origin.source.constData(),
        origin.disambiguation.isNull() ? nullptr : origin.disambiguation.constData());
}

std::optional<QString> Translations::retranslated(const QString& shown) const
{
    const auto origin = originOf(shown);
    if (!origin)
        return std::nullopt;
    return translated(*origin);
}

QString shownText(const QString& source)
{
    if (!g_translated || source.isEmpty())
        return source;
    return QCoreApplication::translate("Messages", source.toUtf8().constData());
}

} // namespace vantro
