#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment for a run of the built programs with the decimal comma, so that the table
// files use ";" between fields and amounts read "89,99".
inline QProcessEnvironment serbianNumbers()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("sr_RS.UTF-8"));
    return env;
}
