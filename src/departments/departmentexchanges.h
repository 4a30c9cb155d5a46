#pragma once

#include "departmenttable.h"
#include "link/registerlink.h"

#include <QObject>

#include <functional>

namespace vantro {

enum class DepartmentOp { Read, Write, Upload };
enum class OperatorOp { Read, Write };

// Department read chain (0x17), single write and mass upload (0x47).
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

signals:
    void finished(vantro::DepartmentOp op);
    void stopped(vantro::DepartmentOp op);
};

// Operator read chain (0x1A) and write chain (0x4A).
class OperatorExchanges : public QObject
{
    Q_OBJECT
public:
    OperatorExchanges(RegisterLink* link, OperatorTable* table, QObject* parent = nullptr);

    void BtnKReadClick();
    void BtnKWriteClick();

signals:
    void finished(vantro::OperatorOp op);
    void stopped(vantro::OperatorOp op);
};

} // namespace vantro
