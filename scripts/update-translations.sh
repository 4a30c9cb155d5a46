#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in src/: new texts are added unfinished,
# texts gone from the sources are dropped. Translate the unfinished ones (Qt Linguist, or by
# hand in the XML), then build: tst_translations names any text still missing.
#   scripts/update-translations.sh
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${VANTRO_LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate-qt6 || true)"; do
    [ -n "$candidate" ] && [ -x "$candidate" ] && { lupdate=$candidate; break; }
  done
fi
[ -n "$lupdate" ] || { echo "update-translations: no Qt 6 lupdate (install qt6-l10n-tools)" >&2; exit 1; }
# Same options as the test that checks the files, so a fresh update leaves nothing for it.
exec "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h src -ts translations/vantro_*.ts
