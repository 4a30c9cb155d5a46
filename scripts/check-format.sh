#!/usr/bin/env bash
# Checks that every C++ file of the repository is in the style of .clang-format.
#   scripts/check-format.sh          lists the files that differ (with the diff) and fails
#   scripts/check-format.sh --fix    rewrites them in place
# clang-format 14 is the one version the style is checked with: another version lays out some
# constructs differently, so a file clean under one could fail under the other.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case ${1:-} in
'') ;;
--fix) fix=true ;;
*) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
format=${CLANG_FORMAT:-clang-format-14}

# The tracked files in a checkout (plus new ones not ignored), every file below here elsewhere.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    '*.cpp' '*.h' '*.cc' '*.hpp' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print | sed 's|^\./||')
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }

if $fix; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$format" -i --style=file
  exit 0
fi

# The files are checked in parallel; each one that would change is named on a line of its own.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c \
  'for f; do "$0" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' \
  "$format" | sort)
if [ ${#bad[@]} -ne 0 ]; then
  for f in "${bad[@]}"; do
    { "$format" --style=file "$f" || echo "$format failed on $f"; } |
      diff -u --label "$f" --label "$f (formatted)" "$f" - || true
  done
  echo "not in the .clang-format style (${#bad[@]} of ${#files[@]}): ${bad[*]}" >&2
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: ${#files[@]} files in the .clang-format style"
