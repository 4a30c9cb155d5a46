#pragma once

#include "articletable.h"
#include "link/registerlink.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace vantro {

enum class ArticleOp { Read, Write, Upload, DeleteBarcodes };

// The article exchanges: the read chain (0x16, 0x1E), the single write (0x46, 0x4E), the mass
// upload and the barcode deletion (0x2F). Registers its reply handlers with the link on
// construction; lives as long as the link and the table. Holds no state of a running exchange
// beyond the link's CurrentIndex and MassUpload, only reusable request buffers.
class ArticleExchanges : public QObject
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

    // The separator of amount texts; the user's locale unless a test or the CLI sets one.
    void setDecimalSeparator(const QString& separator) { m_decimalSeparator = separator; }
    const QString& decimalSeparator() const { return m_decimalSeparator; }

signals:
    // Articles completed by the running read or upload, of `total`.
    void progress(int done, int total);
    // The operation ran to its end.
    void finished(vantro::ArticleOp op);
    // A data or conversion error ended the operation (already reported to the user).
    void stopped(vantro::ArticleOp op);

private:
    ArticleEditor editor() const;
    void onArticleRecord();
    void onArticleBarcode();
    void onRecordWritten();
    void onBarcodeWritten();
    void onBarcodesDeleted();

    bool sendReadRequest(quint8 command);
    void sendUploadRow();
    void finishUploadRow();
    void stopUpload(const QString& conversionError = {});

    RegisterLink* m_link;
    Notifier* m_notifier;
    ArticleTable* m_table;
    EditorSource m_editor;
    QString m_decimalSeparator;
    int m_lastArticle = kArticleCount;
    // Request data reused by every exchange of a chain.
    QByteArray m_numberData;
    QByteArray m_record;
    QByteArray m_barcodeData;
};

} // namespace vantro
