#pragma once

#include "link/serialline.h"
#include "scanbuffer.h"

#include <QObject>

namespace vantro {

// BCComPort: the barcode scanner's line (9600 8N1) and its ScanBuffer. Independent of the
// register link. Lives as long as the main window.
class ScannerPort : public QObject
{
    Q_OBJECT
public:
    explicit ScannerPort(SerialLine* line, QObject* parent = nullptr);

    bool open(const QString& name); // false: errorString() holds the port's reason
    void close();
    bool isOpen() const;
    QString errorString() const;

signals:
    void codeScanned(const QString& code);

private:
    void BCComPortRxChar();
    SerialLine* m_line;
    ScanBuffer m_buffer;
};

} // namespace vantro
