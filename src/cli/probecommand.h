#pragma once

#include <QStringList>

#include <optional>

namespace vantro {

// Where `probe` stands among the arguments, as the command word after the global options.
std::optional<qsizetype> probeCommandIndex(const QStringList& arguments);

// vantro-cli [global options] probe [--addresses LIST] [PORT...]: prints `PORT ADDRESS` for
// each register that answers; the exit status (0 found, 3 none, 4 no port opened).
int runProbe(const QStringList& arguments, qsizetype probeAt);

} // namespace vantro
