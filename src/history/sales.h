#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace vantro {

// What one recorded event says of one article: the counters a read found, or a write, which
// sets them to zero on the register.
struct SalesObservation
{
    qint64 reg = 0; // the register's key in the store
    qint64 atMs = 0;
    int number = 0;
    enum Kind { Read, TurnoverSave, Write } kind = Read;
    qint64 turnover = 0; // hundredths
    qint64 sold = 0;     // thousandths
};

struct SalesLine
{
    int number = 0;
    qint64 turnover = 0;
    qint64 sold = 0;
};

// A stretch the history cannot account for; its sales are not counted.
struct SalesGap
{
    qint64 reg = 0;
    int number = 0;
    qint64 fromMs = 0;
    qint64 toMs = 0;
    enum Why { TwoWrites, UnsavedWrite, CounterDown } why = TwoWrites;
};

// The sales between two times from observations fed in time order: per article the sum over
// consecutive reads of the later value minus the earlier one, a write starting it again from
// zero. An observation at or before `fromMs` only sets where the period starts.
class SalesCounter
{
public:
    explicit SalesCounter(qint64 fromMs) : m_fromMs(fromMs) {}

    void add(const SalesObservation& seen);
    // Per article number (summed over the registers), those that sold, in number order.
    QList<SalesLine> lines() const;
    const QList<SalesGap>& gaps() const { return m_gaps; }

private:
    struct State
    {
        qint64 turnover = 0;
        qint64 sold = 0;
        qint64 atMs = 0;
        SalesObservation::Kind last = SalesObservation::Read;
    };

    qint64 m_fromMs;
    QHash<quint64, State> m_states; // by register and number
    QHash<int, SalesLine> m_lines;
    QList<SalesGap> m_gaps;
};

} // namespace vantro
