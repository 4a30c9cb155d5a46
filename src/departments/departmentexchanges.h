#pragma once

#include "departmenttable.h"
#include "link/registerlink.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace vantro {

enum class DepartmentOp { Read, Write, Upload };
enum class OperatorOp { Read, Write };

// Department read chain (0x17), single write and mass upload (0x47). Registers its two reply
// handlers with the link on construction; lives as long as the link and the table. A running
// exchange keeps no state of its own beyond the link's CurrentIndex and MassUpload.
class DepartmentExchanges : public QObject
{
    Q_OBJECT
public:
    using EditorSource = std::function<DepartmentEditor()>;

    DepartmentExchanges(RegisterLink* link, DepartmentTable* table, EditorSource editor,
                        QObject* parent = nullptr);

    void BtnRPodOClick();
    void BtnWPodOClick();
    void BtnOMasUnosClick();

    // The separator of amount texts; the user's locale unless a test or the CLI sets one.
    void setDecimalSeparator(const QString& separator) { m_decimalSeparator = separator; }
    const QString& decimalSeparator() const { return m_decimalSeparator; }

signals:
    // The operation ran to its end.
    void finished(vantro::DepartmentOp op);
    // A data, conversion or address error ended the operation (already reported to the user).
    void stopped(vantro::DepartmentOp op);

private:
    void onDepartmentRecord();
    void onDepartmentWritten();

    bool sendReadRequest();
    // Sends the record of table row CurrentIndex; false when an error (reported) stops it.
    bool sendUploadRow();

    RegisterLink* m_link;
    Notifier* m_notifier;
    DepartmentTable* m_table;
    EditorSource m_editor;
    QString m_decimalSeparator;
    QByteArray m_numberData;
    QByteArray m_record;
};

// Operator read chain (0x1A) and write chain (0x4A). Registers its two reply handlers with the
// link on construction; lives as long as the link and the table.
class OperatorExchanges : public QObject
{
    Q_OBJECT
public:
    OperatorExchanges(RegisterLink* link, OperatorTable* table, QObject* parent = nullptr);

    void BtnKReadClick();
    void BtnKWriteClick();

signals:
    void finished(vantro::OperatorOp op);
    // A conversion or address error ended the operation (already reported to the user).
    void stopped(vantro::OperatorOp op);

private:
    void onOperatorRecord();
    void onOperatorWritten();

    bool sendReadRequest();
    bool sendWriteRow();

    RegisterLink* m_link;
    Notifier* m_notifier;
    OperatorTable* m_table;
    QByteArray m_numberData;
    QByteArray m_record;
};

} // namespace vantro
