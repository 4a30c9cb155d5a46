/*
 * Keeps the process's one table of paint functions and looks for vantro-cli-paint on disk, beside
 * the given program first.
 */
#include "painting.h"

#include <QFileInfo>

namespace vantro {

Painting& painting()
{
    // The pointers stay null until fillPainting() assigns them.
    static Painting writers;
    return writers;
}

std::optional<QString> paintingProgram(const QString& ownPath)
{
    const QString folder = QFileInfo(ownPath).absolutePath();
    for (const QString& candidate :
         {folder + QStringLiteral("/vantro-cli-paint"),
          folder + QStringLiteral("/" VANTRO_PAINT_FROM_BIN "/vantro-cli-paint")}) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return std::nullopt;
}

} // namespace vantro
