#pragma once

#include <QString>

namespace vantro {

class TextGrid;

enum class SearchMode { Barcode = 0, Name = 1 };

struct SearchResult
{
    int row = 0;     // first matching article row (1..2100), 0 when nothing matched
    QString message; // the text for the result label
};

// One search over the article table: exact barcode, or a part of the name with only a-z folded.
SearchResult searchArticles(const TextGrid& articles, const QString& text, SearchMode mode);

} // namespace vantro
