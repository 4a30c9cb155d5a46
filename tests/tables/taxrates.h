#pragma once

// A fourth table that exists only in the tests: the register's five tax rates, read by 0x18 and
// written by 0x48. It is what a new table brings (its table, wire form, exchanges and list
// entry with its page's design) and nothing else: registered with the table list, it is read,
// uploaded, saved, loaded and decoded by the code the three real tables use, and the window
// gives it a page.

#include "exchange/tableexchanges.h"
#include "tables/tablelist.h"

namespace taxrates {

constexpr int kRateCount = 5;
constexpr quint8 kRead = 0x18;
constexpr quint8 kWrite = 0x48;
constexpr vantro::TableId kTaxRates = vantro::TableId(3);

// The record: number (2 bytes), rate in hundredths of a percent (2 bytes), its letter (1 byte).
namespace Record {
constexpr int Size = 5;
}

namespace Column {
enum : int { Number = 0, Rate, Letter, Count };
}

QByteArray record(int number, int rate, char letter);

class TaxRateLayout : public vantro::TableLayout
{
public:
    int rowCount() const override { return kRateCount; }
    vantro::RecordCommands commands() const override;
    vantro::RecordRequest readRequest(int step, int number) const override;
    void takeRead(int step, int row, const quint8* data, vantro::TextGrid& table) const override;
    vantro::StepRequest uploadRequest(int step, const vantro::TextGrid& table,
                                      int row) const override;
    QList<int> wireColumns() const override;
    QList<QPair<int, int>> writtenBytes(int step) const override;
};

class TaxRateExchanges : public vantro::TableExchanges
{
    Q_OBJECT
public:
    TaxRateExchanges(vantro::RegisterLink* link, vantro::TextGrid* table);

private:
    TaxRateLayout m_layout;
    vantro::RecordChain m_chain;
};

vantro::TableEntry taxRateEntry();

} // namespace taxrates
