#pragma once

// The whole tool against the register over a pseudo-terminal, in one process: the simulator
// behind a PtyRegister, QSerialPort on the slave side, the link and every exchange on real
// tables. Shared by the fault matrix, the port-loss cases and the soak program.

#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "departments/departmentexchanges.h"
#include "departments/departmenttable.h"
#include "link/qtserialline.h"
#include "operators/operatorexchanges.h"
#include "sim/ptyregister.h"
#include "sim/simulator.h"
#include "support/exchangerig.h"

#include <QString>

#include <memory>

namespace faults {

// One tool and one register: the shared rig on a closed QSerialPort line, which the test opens
// on the register's port. The register's side can be closed and a new one opened, as when a
// cable is pulled and plugged in again; the tool's side lives as long as the bench.
class Bench : public ExchangeRig<vantro::QtSerialLine>
{
public:
    explicit Bench(int timeoutMs)
        : ExchangeRig(Closed{}, timeoutMs, QSerialPort::TwoStop),
          articleExchanges(&link, &articles, [this] { return articleEditor; }),
          departmentExchanges(&link, &departments, [this] { return departmentEditor; }),
          operatorExchanges(&link, &operators)
    {
        articleExchanges.setDecimalSeparator(QStringLiteral(","));
        departmentExchanges.setDecimalSeparator(QStringLiteral(","));
    }

    // A register on a new pseudo-terminal; empty on success, else why not.
    QString plugRegister()
    {
        pty = std::make_unique<vantro::sim::PtyRegister>(&simulator);
        if (!pty->open())
            return pty->errorString();
        return {};
    }
    QString registerPort() const { return pty ? pty->slavePath() : QString(); }
    // The register's end of the cable goes away: master and its own slave descriptor close.
    void unplugRegister() { pty.reset(); }

    vantro::sim::RegisterSimulator simulator;
    std::unique_ptr<vantro::sim::PtyRegister> pty;
    vantro::ArticleTable articles;
    vantro::DepartmentTable departments;
    vantro::OperatorTable operators;
    vantro::ArticleEditor articleEditor;
    vantro::DepartmentEditor departmentEditor;
    vantro::ArticleExchanges articleExchanges;
    vantro::DepartmentExchanges departmentExchanges;
    vantro::OperatorExchanges operatorExchanges;
};

} // namespace faults
