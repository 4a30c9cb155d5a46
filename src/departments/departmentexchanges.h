#pragma once

#include "departmenttable.h"
#include "exchange/tableexchanges.h"
#include "fields/amount.h"
#include "link/registerlink.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace vantro {

using DepartmentOp = TableOp;

// The department wire form: one record a row, read by 0x17 and written by 0x47; an upload
// stops before the first row without a number.
class DepartmentLayout : public TableLayout
{
public:
    int rowCount() const override { return kDepartmentCount; }
    RecordCommands commands() const override;
    RecordRequest readRequest(int step, int number) const override;
    void takeRead(int step, int row, const quint8* data, TextGrid& table) const override;
    StepRequest uploadRequest(int step, const TextGrid& table, int row) const override;
    QList<int> wireColumns() const override;
    QList<QPair<int, int>> writtenBytes(int step) const override;
    ColumnKind columnKind(int column) const override;
    QList<int> clearedByWrite() const override
    {
        return {DepartmentColumn::Turnover, DepartmentColumn::Sold};
    }
    int faultColumn(const TextGrid& table, int row) const override;
    bool uploadsRow(const TextGrid& table, int row) const override;

    QString decimalSeparator = systemDecimalSeparator();
};

// Department read chain, single write and mass upload, run by the record chain. Lives as long
// as the link and the table.
class DepartmentExchanges : public TableExchanges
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
    void setDecimalSeparator(const QString& separator) { m_layout.decimalSeparator = separator; }
    const QString& decimalSeparator() const { return m_layout.decimalSeparator; }

    int writtenRow() const override { return m_editor ? m_editor().numberIndex + 1 : 0; }

private:
    Notifier* m_notifier;
    DepartmentTable* m_table;
    EditorSource m_editor;
    DepartmentLayout m_layout;
    RecordChain m_chain;
};

} // namespace vantro
