#pragma once

#include "app/mainwindow.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"
#include "support/filetools.h"

#include <QString>

// The window's options over the demonstration register in-process: the register and scanner on
// the given lines, no system ports, and "fkase.ini" with address 1 in `dir`. Each suite adds its
// own file dialogs.
inline vantro::MainWindowOptions demoWindowOptions(vantro::sim::SimSerialLine& line,
                                                   vantro::sim::SimSerialLine& scanner,
                                                   const QString& dir)
{
    vantro::sim::fillDemo(line.model());
    const QString config = dir + QStringLiteral("/fkase.ini");
    writeBytes(config, "1\r\n");
    vantro::MainWindowOptions options;
    options.registerLine = &line;
    options.scannerLine = &scanner;
    options.timeoutMs = 1000;
    options.listPorts = [] { return QList<vantro::SerialPortEntry>(); };
    options.configPath = config;
    return options;
}
