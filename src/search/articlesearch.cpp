#include "articlesearch.h"

#include "grid/textgrid.h"

namespace vantro {

namespace {

constexpr int NameColumn = 1;
constexpr int BarcodeColumn = 2;

// Only the Latin a to z are folded: the register's names mix Latin and Cyrillic, and the
// Cyrillic letters are matched as typed.
QString foldLatin(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

// Control characters and the blank go from both ends, nothing else.
QString trimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

SearchResult searchArticles(const TextGrid& articles, const QString& text, SearchMode mode)
{
    if (text.isEmpty())
        return {
            0, QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Унесите податак за претраживање!!!"))};

    const QString wanted = mode == SearchMode::Name ? foldLatin(trimControls(text)) : text;
    int first = 0;
    for (int row = 1; row <= articles.rows(); ++row) {
        bool match = false;
        if (mode == SearchMode::Barcode)
            match = articles.cell(BarcodeColumn, row) == wanted;
        else
            match = !wanted.isEmpty() && foldLatin(articles.cell(NameColumn, row)).contains(wanted);
        if (match && first == 0)
            first = row;
    }
    if (first == 0)
        return {0, QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Артикал није пронађен"))};
    return {first, QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Пронађен артикал"))};
}

} // namespace vantro
