#pragma once

#include "turnover/turnover.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

class TextGrid;

// The commands that paint (print-articles, turnover-report) need Qt Gui, Widgets, PrintSupport
// and Charts, whose loading is most of a start of vantro-cli. They live in vantro-cli-paint,
// which fills these in; vantro-cli runs it in its own place for them, so that every other
// command, and each register of a fleet, starts without those libraries. Each writer gives an
// empty text on success, else the reason.
struct Painting
{
    QString (*articlePdf)(const TextGrid& articles, const QString& path) = nullptr;
    QString (*turnoverPdf)(const TurnoverSummary&, const QString& path,
                           const QString& decimalSeparator) = nullptr;
    QString (*turnoverPng)(const TurnoverSummary&, const QString& path,
                           const QString& decimalSeparator) = nullptr;
};

Painting& painting();

// Where vantro-cli-paint is, beside this program (the build tree) or in the installed libexec
// folder; nothing when it is in neither.
std::optional<QString> paintingProgram(const QString& ownPath);

} // namespace vantro
