#pragma once

#include "articletable.h"
#include "exchange/tableexchanges.h"
#include "fields/amount.h"
#include "link/registerlink.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace vantro {

using ArticleOp = TableOp;

// The article wire form: a row is read by 0x16 (the record) and 0x1E (its barcode), and
// uploaded by 0x46 and, for a row with a barcode, 0x4E.
class ArticleLayout : public TableLayout
{
public:
    int rows = kArticleCount; // the table's rows
    int rowCount() const override { return rows; }
    RecordCommands commands() const override;
    int readSteps() const override { return 2; }
    RecordRequest readRequest(int step, int number) const override;
    int readReplySize(int step) const override;
    void takeRead(int step, int row, const quint8* data, TextGrid& table) const override;
    StepRequest uploadRequest(int step, const TextGrid& table, int row) const override;
    QList<int> wireColumns() const override;
    QList<QPair<int, int>> writtenBytes(int step) const override;
    ColumnKind columnKind(int column) const override;
    QList<int> clearedByWrite() const override
    {
        return {ArticleColumn::Turnover, ArticleColumn::Sold};
    }
    int faultColumn(const TextGrid& table, int row) const override;

    QString decimalSeparator = systemDecimalSeparator();
};

// The article exchanges: the read chain, the single write, the mass upload and the barcode
// deletion (0x2F), run by the record chain over the article layout. Lives as long as the link
// and the table.
class ArticleExchanges : public TableExchanges
{
    Q_OBJECT
public:
    using EditorSource = std::function<ArticleEditor()>;

    ArticleExchanges(RegisterLink* link, ArticleTable* table, EditorSource editor,
                     QObject* parent = nullptr);

    void BtnReadArtikliClick();
    void BtnWriteArtikliClick();
    void BtnAMasUnosClick();
    void btnBrisanjeClick();

    // The last article a read or an upload goes to (2100 unless a benchmark asks for fewer).
    void setLastArticle(int number);
    int lastArticle() const { return m_lastArticle; }
    // The rows the read and the mass upload go over (1 to 2100 for the buttons).
    void setRows(int first, int last);
    int writtenRow() const override { return editor().numberIndex + 1; }

    // The separator of amount texts; the user's locale unless a test or the CLI sets one.
    void setDecimalSeparator(const QString& separator) { m_layout.decimalSeparator = separator; }
    const QString& decimalSeparator() const { return m_layout.decimalSeparator; }

private:
    ArticleEditor editor() const;
    StepRequest writeStep(int step);
    void writeAnswered(int step);

    Notifier* m_notifier;
    ArticleTable* m_table;
    EditorSource m_editor;
    // The editor as the single write's record (0) and barcode (1) requests took it.
    ArticleEditor m_sent[2];
    ArticleLayout m_layout;
    RecordChain m_chain;
    // The barcode deletion runs on the free lane, beside any chain.
    RecordChain m_deletion;
    int m_firstArticle = 1;
    int m_lastArticle = kArticleCount;
};

} // namespace vantro
