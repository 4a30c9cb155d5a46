#pragma once

#include "articletable.h"
#include "link/registerlink.h"

#include <QObject>

#include <functional>

namespace vantro {

enum class ArticleOp { Read, Write, Upload, DeleteBarcodes };

// The article exchanges: the read chain (0x16, 0x1E), the single write (0x46, 0x4E), the mass
// upload and the barcode deletion (0x2F). Registers its reply handlers with the link on
// construction; lives as long as the link and the table.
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

signals:
    // Articles completed by the running read or upload, of `total`.
    void progress(int done, int total);
    // The operation ran to its end.
    void finished(vantro::ArticleOp op);
    // A data or conversion error ended the operation (already reported to the user).
    void stopped(vantro::ArticleOp op);
};

} // namespace vantro
