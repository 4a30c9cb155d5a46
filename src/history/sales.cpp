/*
 * Turns a time-ordered series of counter readings into sales per article and a list of gaps. add()
 * compares an observation with the last state kept for the same register and article, then
 * replaces that state; lines() gives the sums in order.
 */
#include "sales.h"

#include <algorithm>

namespace vantro {

void SalesCounter::add(const SalesObservation& seen)
{
    // The register's key sits above the low 16 bits, which hold the article number: register 2,
    // article 5 gives 131077.
    const quint64 key = (quint64(seen.reg) << 16) | quint64(seen.number & 0xFFFF);
    const auto found = m_states.find(key);
    const bool inPeriod = seen.atMs > m_fromMs;
    const auto gap = [&](const State& before, SalesGap::Why why) {
        if (inPeriod)
            m_gaps.append({seen.reg, seen.number, before.atMs, seen.atMs, why});
    };
    if (seen.kind == SalesObservation::Write) {
        // The register's counters go to zero: what was sold since the last read is lost
        // unless that read was taken for this write.
        if (found != m_states.end()) {
            if (found->last == SalesObservation::Write)
                gap(*found, SalesGap::TwoWrites);
            else if (found->last == SalesObservation::Read)
                gap(*found, SalesGap::UnsavedWrite);
        }
        m_states.insert(key, {0, 0, seen.atMs, SalesObservation::Write});
        return;
    }
    // A first observation has nothing to compare with and only sets the baseline. Turnover read as
    // 10000 and then 12500 adds 2500; after a write, a read of 700 adds 700.
    if (found != m_states.end()) {
        const qint64 turnover = seen.turnover - found->turnover;
        const qint64 sold = seen.sold - found->sold;
        // One falling counter discards both differences, and the lower values become the new
        // baseline.
        if (turnover < 0 || sold < 0) {
            gap(*found, SalesGap::CounterDown);
        } else if (inPeriod && (turnover != 0 || sold != 0)) {
            SalesLine& line = m_lines[seen.number];
            line.number = seen.number;
            line.turnover += turnover;
            line.sold += sold;
        }
    }
    m_states.insert(key, {seen.turnover, seen.sold, seen.atMs, seen.kind});
}

QList<SalesLine> SalesCounter::lines() const
{
    QList<SalesLine> lines;
    for (const SalesLine& line : m_lines) {
        if (line.turnover != 0 || line.sold != 0)
            lines.append(line);
    }
    // QHash iterates in no fixed order, so the sort is what makes the result stable.
    std::sort(lines.begin(), lines.end(),
              [](const SalesLine& a, const SalesLine& b) { return a.number < b.number; });
    return lines;
}

} // namespace vantro
