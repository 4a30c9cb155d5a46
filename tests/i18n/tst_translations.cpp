/*
 * Checks the program's translation files and the code that picks and installs a language, with the
 * Cyrillic texts of the sources as the reference. One group reads the .ts files as XML through
 * readTs and holds them against transliterate, against hand-written pairs or against the
 * placeholders of the source text. The other calls chooseLanguage or installs a Translations
 * object and looks at what shownText, retranslated and QCoreApplication::translate then give.
 * Table-driven tests take their rows from the _data function of the same name, which Qt Test runs
 * first. The tests over whole files collect their mismatches and fail once at the end, so one run
 * lists them together.
 */
#include "i18n/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace vantro;

namespace {

// One message of a .ts file. A finished translation carries no type attribute, so the tests take
// an empty type together with a non-empty translation as translated.
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Returns the messages in file order, one for each translation element. A file that cannot be
// opened gives an empty list, and broken XML gives what was read before the error, so a caller has
// to check the size if an empty list would let it pass.
QList<Message> readTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        // False also comes at an end element, for example after a message's last child. Going on
        // instead of stopping lets the reader climb out and reach the next message; atEnd turns
        // true at the end of the document or after an error.
        if (!xml.readNextStartElement())
            continue;
        // A context names itself before its messages, so the name is kept until the next context
        // replaces it.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starts from an empty message, so that no source or type of the previous one is
            // carried over.
            message = {context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attribute must be read first: readElementText moves the reader on to the end
            // element, where the attributes are gone.
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            // Takes plain text only. A child element, such as the numerusform of a plural, makes
            // readElementText raise an error, and that ends the loop.
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    return messages;
}

// Points into the source tree, not at compiled files: "en" gives translations/vantro_en.ts below
// VANTRO_SOURCE_DIR.
QString tsPath(const QString& language)
{
    return QStringLiteral(VANTRO_SOURCE_DIR "/translations/vantro_%1.ts").arg(language);
}

// Serbian Cyrillic to Latin letter by letter; Љ Њ Џ become Lj Nj Dž, or LJ NJ DŽ in a word of
// capitals.
QString transliterate(const QString& text)
{
    // A letter's position here is its index in the list below, so both must keep the same 30
    // letters in the same order. Each Cyrillic letter is one QChar, while a Latin entry may have
    // two.
    static const QString cyrillic = QStringLiteral("абвгдђежзијклљмнњопрстћуфхцчџш");
    static const QStringList latin = {
        QStringLiteral("a"),  QStringLiteral("b"),  QStringLiteral("v"), QStringLiteral("g"),
        QStringLiteral("d"),  QStringLiteral("đ"),  QStringLiteral("e"), QStringLiteral("ž"),
        QStringLiteral("z"),  QStringLiteral("i"),  QStringLiteral("j"), QStringLiteral("k"),
        QStringLiteral("l"),  QStringLiteral("lj"), QStringLiteral("m"), QStringLiteral("n"),
        QStringLiteral("nj"), QStringLiteral("o"),  QStringLiteral("p"), QStringLiteral("r"),
        QStringLiteral("s"),  QStringLiteral("t"),  QStringLiteral("ć"), QStringLiteral("u"),
        QStringLiteral("f"),  QStringLiteral("h"),  QStringLiteral("c"), QStringLiteral("č"),
        QStringLiteral("dž"), QStringLiteral("š")};
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype letter = cyrillic.indexOf(c.toLower());
        // Digits, punctuation, Latin letters and markers such as %1 pass through unchanged.
        if (letter < 0) {
            out += c;
            continue;
        }
        QString l = latin.at(letter);
        if (c.isUpper()) {
            // At either end of the text the neighbour is a null QChar, which is neither a letter
            // nor upper case and so acts like a space.
            const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
            const QChar previous = i > 0 ? text.at(i - 1) : QChar();
            // The letter after decides, and at the end of a word the one before: in "ЉУБА" the У
            // gives LJ, in "Љиљана" the и gives Lj, and in "КОЊ" nothing follows but О is a
            // capital, so NJ. A capital standing alone gets the mixed form, Dž for Џ. For
            // one-letter results both branches give the same.
            const bool capitals = next.isUpper() || (!next.isLetter() && previous.isUpper());
            l = capitals ? l.toUpper() : l.left(1).toUpper() + l.mid(1);
        }
        out += l;
    }
    return out;
}

// Sorted, so a translation may put the markers in another order: "%2 / %1" and "%1 / %2" both give
// %1, %2. Repeats are kept, so a marker used twice must be there twice in the translation too.
QStringList placeholders(const QString& text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void complete_data();
    void complete();
    void latinIsTransliteration();
    void handTransliterations_data();
    void handTransliterations();
    void englishKeepsPlaceholders();
    void chooseLanguage_data();
    void chooseLanguage();
    void loadsTheProgramsFile_data();
    void loadsTheProgramsFile();
    void qtTextsLatinIsTransliteration();
    void qtTextsInSerbian_data();
    void qtTextsInSerbian();
    void switchesAndFindsShownTextsAgain();
};

void TranslationsTest::complete_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin");
    QTest::newRow("en") << QStringLiteral("en");
}

// lupdate over the sources, on a copy: every text of the sources is there and translated.
void TranslationsTest::complete()
{
    QFETCH(QString, language);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("vantro_%1.ts").arg(language));
    // QFile::copy fails if the source file is missing, so an absent translation file stops the
    // test here.
    QVERIFY(QFile::copy(tsPath(language), copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(VANTRO_SOURCE_DIR));
    // "src" is relative to the working directory set above. Texts new in the sources are added to
    // the copy as unfinished, which the loop below looks for; -no-obsolete removes those the
    // sources no longer have, so they are not reported.
    lupdate.start(QStringLiteral(VANTRO_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-extensions"),
                   QStringLiteral("cpp,h"), QStringLiteral("src"), QStringLiteral("-ts"), copy});
    // Also false when lupdate could not be started, so the exit code is read only after a real
    // run.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    const QList<Message> messages = readTs(copy);
    // An unreadable or nearly empty file would leave the list of missing texts empty and pass.
    QVERIFY(messages.size() > 100);
    QStringList missing;
    for (const Message& m : messages) {
        // Either sign is enough: an unfinished entry may already hold a text, and one without a
        // type may be empty.
        if (!m.type.isEmpty() || m.translation.isEmpty())
            missing << QStringLiteral("%1: \"%2\"").arg(m.context, m.source);
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not translated in %1 (run scripts/update-translations.sh, "
                                       "then translate):\n  %2")
                            .arg(language, missing.join(QStringLiteral("\n  ")))));
}

// Every entry has to equal the rule's result exactly, so a Latin text cannot be reworded by hand
// in the file; a source text already in Latin letters must stand there unchanged.
void TranslationsTest::latinIsTransliteration()
{
    const QList<Message> messages = readTs(tsPath(QStringLiteral("sr@latin")));
    QVERIFY(messages.size() > 100);
    QStringList wrong;
    for (const Message& m : messages) {
        // The message gives the expected text first and the file's second. All parts go in through
        // one arg call, because chained calls would also replace a %1 that belongs to the source
        // text.
        if (m.translation != transliterate(m.source))
            wrong << QStringLiteral("%1: \"%2\" is \"%3\", not \"%4\"")
                         .arg(m.context, m.source, transliterate(m.source), m.translation);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TranslationsTest::handTransliterations_data()
{
    // Rows with inWindow true must also stand in the sr@latin file under exactly this source text;
    // the others only try the rule, above all its two-letter capitals.
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<bool>("inWindow");
    const auto row = [](const char* cyrillic, const char* latin, bool inWindow) {
        QTest::newRow(latin) << QString::fromUtf8(cyrillic) << QString::fromUtf8(latin) << inWindow;
    };
    row("Читање из касе", "Čitanje iz kase", true);
    row("Одељења", "Odeljenja", true);
    row("ГРЕШКА", "GREŠKA", true);
    row("Порт бар-код читача", "Port bar-kod čitača", true);
    row("Брисање баркодова", "Brisanje barkodova", true);
    row("Љиљана Њиво Џак", "Ljiljana Njivo Džak", false);
    row("ЉУБА ЊЕГОШ ЏЕП", "LJUBA NJEGOŠ DŽEP", false);
    row("Ђурђевак ћуп", "Đurđevak ćup", false);
}

// Written out by hand: the rule above is checked against pairs that do not come from it.
void TranslationsTest::handTransliterations()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    QFETCH(bool, inWindow);
    QCOMPARE(transliterate(cyrillic), latin);
    if (!inWindow)
        return;
    bool found = false;
    for (const Message& m : readTs(tsPath(QStringLiteral("sr@latin")))) {
        // The same source may occur in several contexts, so the search goes on after a hit and
        // each one is compared.
        if (m.source == cyrillic) {
            QCOMPARE(m.translation, latin);
            found = true;
        }
    }
    QVERIFY2(found, qPrintable(cyrillic));
}

void TranslationsTest::englishKeepsPlaceholders()
{
    QStringList wrong;
    for (const Message& m : readTs(tsPath(QStringLiteral("en")))) {
        // A marker lost in translation would leave a value with no place in the shown text.
        if (placeholders(m.source) != placeholders(m.translation))
            wrong << QStringLiteral("\"%1\" -> \"%2\"").arg(m.source, m.translation);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// The rows fix the order of precedence: option, saved choice, locale, then Cyrillic. "@latin"
// counts only for a Serbian locale, and an unknown saved code falls through to the locale instead
// of ending at the default.
void TranslationsTest::chooseLanguage_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("chosen");
    const auto row = [](const char* name, const char* option, const char* saved, const char* locale,
                        const char* chosen) {
        QTest::newRow(name) << QString::fromLatin1(option) << QString::fromLatin1(saved)
                            << QString::fromLatin1(locale) << QString::fromLatin1(chosen);
    };
    row("nothing", "", "", "C.UTF-8", "sr");
    row("Serbian Cyrillic locale", "", "", "sr_RS.UTF-8", "sr");
    row("Latin locale", "", "", "sr_RS@latin", "sr@latin");
    row("Latin locale with charset", "", "", "sr_RS.UTF-8@latin", "sr@latin");
    row("another language's Latin", "", "", "uz_UZ@latin", "sr");
    row("saved over locale", "", "en", "sr_RS@latin", "en");
    row("option over saved", "sr", "en", "sr_RS@latin", "sr");
    row("option Latin", "sr@latin", "", "C", "sr@latin");
    row("unknown saved", "", "de", "sr_RS@latin", "sr@latin");
}

void TranslationsTest::chooseLanguage()
{
    QFETCH(QString, option);
    QFETCH(QString, saved);
    QFETCH(QString, locale);
    QFETCH(QString, chosen);
    // The qualification is needed: inside the class the plain name finds this test function, not
    // the one under test.
    QCOMPARE(languageCode(vantro::chooseLanguage(option, saved, locale)), chosen);
}

void TranslationsTest::loadsTheProgramsFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sr") << QStringLiteral("sr")
                        << QStringLiteral("Грешка у подацима. Унос отказан!");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin")
                              << QStringLiteral("Greška u podacima. Unos otkazan!");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringLiteral("Error in the data. Upload cancelled!");
}

// A fixed text of a logic library, as a front end shows it.
void TranslationsTest::loadsTheProgramsFile()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    Translations translations;
    const QStringList loaded = translations.install(*parseLanguage(language));
    // The filter matches parts of names: "vantro_en" is not contained in "vantro_qt_en", so a file
    // with Qt's texts is not counted here. For sr the expected text is the source itself, and no
    // file is asked for.
    if (language != u"sr")
        QVERIFY2(loaded.filter(QStringLiteral("vantro_") + language).size() == 1,
                 qPrintable(loaded.join(u' ')));
    QCOMPARE(shownText(QStringLiteral("Грешка у подацима. Унос отказан!")), shown);
}

// Qt's own texts: the Latin file is the Cyrillic one letter by letter, and complete.
void TranslationsTest::qtTextsLatinIsTransliteration()
{
    const QList<Message> cyrillic =
        readTs(QStringLiteral(VANTRO_SOURCE_DIR "/translations/qt/qt_sr.ts"));
    const QList<Message> latin =
        readTs(QStringLiteral(VANTRO_SOURCE_DIR "/translations/qt/qt_sr@latin.ts"));
    QVERIFY(cyrillic.size() > 200);
    // Checked before the loop, which uses the Cyrillic index for both lists. The two files must
    // hold the same messages in the same order.
    QCOMPARE(latin.size(), cyrillic.size());
    QStringList wrong;
    for (qsizetype i = 0; i < cyrillic.size(); ++i) {
        const Message& c = cyrillic.at(i);
        const Message& l = latin.at(i);
        if (c.translation.isEmpty() || !c.type.isEmpty())
            wrong << QStringLiteral("%1: \"%2\" untranslated").arg(c.context, c.source);
        // Qt's sources are English, so the rule is applied to the Cyrillic translation, not to the
        // source. Comparing context and source as well shows a shifted entry for what it is.
        if (l.context != c.context || l.source != c.source ||
            l.translation != transliterate(c.translation))
            wrong << QStringLiteral("%1: \"%2\" is \"%3\", not \"%4\"")
                         .arg(l.context, l.source, l.translation, transliterate(c.translation));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TranslationsTest::qtTextsInSerbian_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* language, const char* context, const char* source,
                        const char* shown) {
        QTest::addRow("%s %s %s", language, context, source)
            << QString::fromUtf8(language) << QString::fromUtf8(context)
            << QString::fromUtf8(source) << QString::fromUtf8(shown);
    };
    row("sr", "QMessageBox", "Show Details...", "Прикажи детаље...");
    row("sr", "QMessageBox", "Hide Details...", "Сакриј детаље...");
    row("sr", "QPrintWidget", "&Name:", "&Назив:");
    row("sr", "QPrintWidget", "Location:", "Локација:");
    row("sr", "QPrintWidget", "Output &file:", "Излазна &датотека:");
    row("sr", "QFileSystemModel", "Computer", "Рачунар");
    row("sr", "QPrintPreviewDialog", "Next page", "Следећа страница");
    row("sr", "QPlatformTheme", "Cancel", "Откажи");
    row("sr", "QLineEdit", "&Paste", "&Налепи");
    row("sr@latin", "QMessageBox", "Show Details...", "Prikaži detalje...");
    row("sr@latin", "QFileSystemModel", "Name", "Ime");
    row("sr@latin", "QPrintDialog", "&Print", "&Štampaj");
    row("en", "QMessageBox", "Show Details...", "Show Details...");
    // The program's own texts are not Qt's, even where they read the same.
    row("sr", "vantro::TDialog", "OK", "OK");
}

// Debian has no Serbian Qt translation: the program's own files give Qt's texts.
void TranslationsTest::qtTextsInSerbian()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    Translations translations;
    const QStringList loaded = translations.install(*parseLanguage(language));
    // For sr the filter also matches "vantro_qt_sr@latin", so loading both Serbian files would
    // fail the count. English needs no file, since Qt's texts are English already.
    if (language != u"en")
        QVERIFY2(loaded.filter(QStringLiteral("vantro_qt_") + language).size() == 1,
                 qPrintable(loaded.join(u' ')));
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()),
             shown);
}

// A text given out in one language is found again and given in the language installed next.
void TranslationsTest::switchesAndFindsShownTextsAgain()
{
    Translations translations;
    translations.install(Language::Cyrillic);
    const QString source = QStringLiteral("Грешка у подацима. Унос отказан!");
    QCOMPARE(shownText(source), source);
    translations.install(Language::English);
    QCOMPARE(translations.language(), Language::English);
    QCOMPARE(translations.retranslated(source),
             QStringLiteral("Error in the data. Upload cancelled!"));
    // The English text is given out while English is installed; the steps below look it up after
    // two more switches.
    const QString english = shownText(source);
    translations.install(Language::Latin);
    QCOMPARE(translations.retranslated(english),
             QStringLiteral("Greška u podacima. Unos otkazan!"));
    translations.install(Language::Cyrillic);
    QCOMPARE(shownText(source), source);
    QCOMPARE(translations.retranslated(english), source);
    QCOMPARE(translations.retranslated(QStringLiteral("no such text")), std::nullopt);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
