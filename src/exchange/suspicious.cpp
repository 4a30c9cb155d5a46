/*
 * Compares a changed cell's old and new text to find what a spreadsheet's conversion leaves
 * behind, and words the findings for the user. judgeChange passes the column's kind and both texts
 * to judge, which returns the first rule that matches, so one change yields at most one suspicion.
 * findSuspicions does this for a plan's changes in their order, and describeSuspicions groups the
 * results by kind and column.
 */
#include "suspicious.h"

#include "fields/charset.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace vantro {

namespace {

constexpr int kScale = 6; // decimals compared; no field keeps more than three
constexpr int kRowsShown = 5;

bool allDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString withoutLeadingZeros(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'0')
        ++i;
    return text.mid(i);
}

struct Amount
{
    QString whole;
    QString fraction;
};

// Both parts must be digits alone, so a sign, an empty text or a bare trailing separator ("12,")
// gives nullopt. Without a separator the fraction stays empty.
std::optional<Amount> splitAmount(const QString& text, const QString& separator)
{
    const qsizetype at = text.indexOf(separator);
    Amount amount{at < 0 ? text : text.left(at),
                  at < 0 ? QString() : text.mid(at + separator.size())};
    if (!allDigits(amount.whole) || (at >= 0 && !allDigits(amount.fraction)))
        return std::nullopt;
    return amount;
}

// The amount in millionths, for amounts that fit.
std::optional<qint64> scaled(const Amount& amount)
{
    // Ten whole digits and six decimals stay below 10^16, which qint64 holds. The fraction is
    // padded on the right: "12,5" becomes 12000000 + 500000 = 12500000.
    if (amount.whole.size() > 10 || amount.fraction.size() > kScale)
        return std::nullopt;
    return amount.whole.toLongLong() * 1000000 +
           amount.fraction.leftJustified(kScale, u'0').toLongLong();
}

bool timesPowerOfTen(qint64 before, qint64 after)
{
    if (before <= 0 || after <= before)
        return false;
    // The product cannot overflow: it grows tenfold only from a value not above `after`, which
    // scaled keeps below 10^16. For 12,345 -> 12345 the arguments are 12345000 and 12345000000,
    // and factor 1000 matches.
    for (qint64 factor = 10; factor <= 1000000000 && before * factor <= after; factor *= 10) {
        if (before * factor == after)
            return true;
    }
    return false;
}

bool looksLikeDateOrTime(const QString& text)
{
    // A numeric date needs three parts, so "12.05" is left as a possible number while "1.2.34"
    // matches, as do "12:30" and "12-мај".
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,4}[./-]\d{1,2}[./-]\d{1,4}\.?|\d{1,2}:\d{2}(:\d{2})?|)"
                       R"(\d{1,2}[-. ]?\p{L}{3,}[-. ]?\d{0,4}|\p{L}{3,}[-. ]\d{1,4})$)"));
    return pattern.match(text.trimmed()).hasMatch();
}

std::optional<Suspicion::Kind> judge(const ColumnKind& kind, const QString& before,
                                     const QString& after, const QString& separator,
                                     QString& stored)
{
    if (kind.text) {
        // The new text must be shorter, so added zeros are not reported. "000" -> "0" counts too,
        // since both strip to an empty text.
        if (allDigits(before) && before.startsWith(u'0') && allDigits(after) &&
            after.size() < before.size() &&
            withoutLeadingZeros(before) == withoutLeadingZeros(after))
            return Suspicion::LeadingZeros;
        // Only a change that brings the misreading in counts, not an old text that already looked
        // so.
        if (looksLikeMisreadUtf8(after) && !looksLikeMisreadUtf8(before))
            return Suspicion::MisreadUtf8;
        return std::nullopt;
    }
    const auto was = splitAmount(before, separator);
    // Tested before `after` is split, because a date or time is no amount and would return nullopt
    // there.
    if (was && !before.isEmpty() && looksLikeDateOrTime(after))
        return Suspicion::DateOrTime;
    const auto now = splitAmount(after, separator);
    if (!now)
        return std::nullopt;
    // Zeros beyond the kept decimals lose nothing: with two kept, "1,180" passes, while "1,188"
    // leaves an "8" over and gives "1,18", cut rather than rounded.
    if (now->fraction.size() > kind.decimals &&
        now->fraction.mid(kind.decimals).count(u'0') != now->fraction.size() - kind.decimals) {
        stored = now->whole;
        if (kind.decimals > 0)
            stored += separator + now->fraction.left(kind.decimals);
        return Suspicion::ExtraDecimals;
    }
    const auto a = was ? scaled(*was) : std::nullopt;
    const auto b = scaled(*now);
    if (a && b && timesPowerOfTen(*a, *b))
        return Suspicion::PowerOfTen;
    return std::nullopt;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("Messages", text);
}

} // namespace

QString suspicionText(Suspicion::Kind kind)
{
    switch (kind) {
    case Suspicion::LeadingZeros:
        return tr("водеће нуле изгубљене; увезите колону као текст или сачувајте као .xlsx");
    case Suspicion::PowerOfTen:
        return tr("број помножен степеном десетке (изгубљен децимални сепаратор); проверите "
                  "децимални сепаратор табеле");
    case Suspicion::DateOrTime:
        return tr("датум или време уместо броја; увезите колону као текст");
    case Suspicion::MisreadUtf8:
        return tr("UTF-8 прочитан као Windows-1251; сачувајте фајл као UTF-8");
    case Suspicion::ExtraDecimals:
        return tr("више децимала него што поље чува");
    }
    // Each kind returns above, so a new kind needs its own case before it can reach this function.
    Q_UNREACHABLE();
}

std::optional<Suspicion> judgeChange(const TableLayout& layout, const CellChange& change,
                                     const QString& decimalSeparator)
{
    QString stored;
    const auto kind = judge(layout.columnKind(change.column), change.before, change.after,
                            decimalSeparator, stored);
    if (!kind)
        return std::nullopt;
    return Suspicion{*kind, change.row, change.column, change.before, change.after, stored};
}

QList<Suspicion> findSuspicions(const TableLayout& layout, const UploadPlan& plan,
                                const QString& decimalSeparator)
{
    QList<Suspicion> found;
    for (const CellChange& change : plan.cells) {
        if (const auto suspicion = judgeChange(layout, change, decimalSeparator))
            found.append(*suspicion);
    }
    return found;
}

QString describeSuspicions(const QList<Suspicion>& found, const TextGrid& table)
{
    // Kind and column, in the order of the kinds.
    QMap<QPair<int, int>, QList<const Suspicion*>> groups;
    // The groups hold pointers into `found`, which must stay unchanged while they are in use.
    for (const Suspicion& s : found)
        groups[{int(s.kind), s.column}].append(&s);
    QString text;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QList<const Suspicion*>& cells = it.value();
        QStringList rows;
        for (qsizetype i = 0; i < cells.size() && i < kRowsShown; ++i) {
            const Suspicion& s = *cells[i];
            // The cell texts go into one arg call together, so a "%1" or "%2" inside a cell is not
            // taken for a placeholder.
            rows.append(s.kind == Suspicion::ExtraDecimals
                            ? tr("ред %1, %2 %3 биће уписано као %4")
                                  .arg(s.row)
                                  .arg(table.cell(s.column, 0).toLower(), s.after, s.stored)
                            : tr("ред %1: „%2“ -> „%3“").arg(s.row).arg(s.before, s.after));
        }
        if (cells.size() > kRowsShown)
            rows.append(QStringLiteral("..."));
        text += tr("%1 × колона „%2“: %3 (%4)\n")
                    .arg(cells.size())
                    .arg(table.cell(cells.front()->column, 0), suspicionText(cells.front()->kind),
                         rows.join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace vantro
