#!/usr/bin/env bash
# Builds with Clang into build-clang/ (or $BUILD_DIR) and runs clang-tidy (.clang-tidy) over the
# project's C++ files with that build's compile_commands.json; any finding fails.
#   scripts/clang-tidy.sh                 the whole tree
#   scripts/clang-tidy.sh --changed REV   only the .cpp files changed since REV (and those
#                                         including a changed header of the same folder)
#   scripts/clang-tidy.sh FILE...         only these files
# clang-tidy 14 is the version the tree is kept clean with.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-clang}
tidy=${CLANG_TIDY:-clang-tidy-14}
runner=${RUN_CLANG_TIDY:-run-clang-tidy-14}
scripts/install-deps.sh

files=()
if [ "${1:-}" = "--changed" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--changed REV | FILE...]" >&2; exit 2; }
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$2" -- '*.cpp' '*.h')
  for f in "${changed[@]}"; do
    case $f in
    *.cpp) files+=("$f") ;;
    *.h) # the sources of its folder stand for it
      while read -r s; do files+=("$s"); done < <(git ls-files "$(dirname "$f")/*.cpp") ;;
    esac
  done
  [ ${#files[@]} -gt 0 ] || { echo "clang-tidy: no C++ file changed since $2"; exit 0; }
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
elif [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp')
else
  mapfile -t files < <(find src sim tests bench fuzz -name '*.cpp' 2>/dev/null | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "clang-tidy: no C++ files found" >&2; exit 1; }

# The build makes the generated sources the files include (moc, resources) and proves that Clang
# builds the tree.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"

# run-clang-tidy takes regular expressions; each file is matched by its whole escaped path.
patterns=()
for f in "${files[@]}"; do
  patterns+=("^$(realpath "$f" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$runner" -quiet -clang-tidy-binary "$(command -v "$tidy")" -p "$dir" -j "$(nproc)" \
  "${patterns[@]}" >"$log" 2>&1 || status=$?
# The findings without the runner's own noise (its command lines, "N warnings generated") or
# colours.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -e '^[^ ]*clang-tidy-14 ' \
  -e '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' -e '^Suppressed [0-9]* warnings' \
  -e '^Use -header-filter=' -e '^Enabled checks:' || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings in ${#files[@]} files checked (see above)" >&2
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean"
