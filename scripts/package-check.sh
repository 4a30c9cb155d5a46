#!/usr/bin/env bash
# Builds the Debian package from a configured build tree and checks it as a user gets it: the
# control data (dependencies, the post-install note), the programs run from an unpacked copy, the
# menu entry and the manual pages. Nothing is installed on this machine.
#   scripts/package-check.sh [BUILD_DIR]      (default: $BUILD_DIR, else build/)
# desktop-file-validate (desktop-file-utils) and groff check the menu entry and the manual pages
# when they are installed; without them those checks are skipped. lintian (no error) and
# appstreamcli validate (the software centres' metainfo) always run: scripts/install-deps.sh
# installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-${BUILD_DIR:-build}}
if [ ! -f "$dir/CPackConfig.cmake" ]; then
  echo "package-check: $dir is not a configured build tree (run scripts/build.sh first)" >&2
  exit 2
fi
dir=$(cd "$dir" && pwd)

work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT

cmake --build "$dir" -j"$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
(cd "$dir" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package-check: cpack made no single .deb" >&2
  exit 1
fi
deb=${debs[0]}

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "package-check: FAILED: $*" >&2; }
skip() { echo "package-check: skipped: $*"; }
# check WHAT COMMAND...: counts COMMAND's success, or reports WHAT as failed.
check() {
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}

# Control data.
version=$(dpkg-deb -f "$deb" Version)
check "package name" [ "$(dpkg-deb -f "$deb" Package)" = vantro-setup ]
depends=$(dpkg-deb -f "$deb" Depends | sed 's/[,|]/\n/g' | sed 's/^ *//; s/[ (].*//')
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6serialport6 libqt6svg6 libqt6charts6 libqt6network6 libqt6sql6 libqt6sql6-sqlite libquazip1-qt6-1 fonts-liberation; do
  check "Depends lacks $p: $(dpkg-deb -f "$deb" Depends)" grep -qx "$p" <<<"$depends"
done
dpkg-deb -e "$deb" "$work/control"
if [ -x "$work/control/postinst" ] && sh "$work/control/postinst" configure | grep -q dialout; then
  pass
else
  fail "postinst is missing, not executable, or says nothing of the dialout group"
fi

# Files, and the programs run from them against the system's Qt.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/vantro-setup usr/bin/vantro-cli usr/bin/vantro-sim; do
  check "$f is not in the package" [ -x "$root/$f" ]
done
for f in usr/share/applications/vantro-setup.desktop \
         usr/share/icons/hicolor/scalable/apps/vantro-setup.svg; do
  check "$f is not in the package" [ -f "$root/$f" ]
done
pages=()
for page in vantro-setup vantro-cli vantro-sim; do
  found=("$root"/usr/share/man/man1/"$page".1*)
  if [ -f "${found[0]}" ]; then pass; pages+=("${found[0]}"); else fail "manual page $page(1) is not in the package"; fi
done

# run NAME EXPECTED ARGS...: the program's standard output must hold EXPECTED (a fixed string).
run() {
  local program=$1 expected=$2
  shift 2
  local out="$work/out.txt" status=0
  (cd "$work" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
     "$root/usr/bin/$program" "$@") >"$out" 2>"$work/err.txt" || status=$?
  if [ "$status" -eq 0 ] && grep -qF -- "$expected" "$out"; then
    pass
  else
    fail "$program $* (exit $status) did not print '$expected':"
    cat "$out" "$work/err.txt" >&2
  fi
}
run vantro-cli "Usage: vantro-cli" --help
run vantro-cli "--number <N>" write-article --help
run vantro-cli "vantro-cli $version" --version
run vantro-setup "vantro-setup $version" --version
run vantro-setup "--port <NAME>" --help
run vantro-sim "--demo" --help
run vantro-setup "--language <CODE>" --help

# The plug-ins the programs load when first needed, found from the unpacked programs: a network
# port is tried (and refused), not reported missing.
for plugin in vantro-net vantro-charts vantro-print vantro-zip vantro-history; do
  check "plug-in $plugin is not in the package" [ -f "$root/usr/lib/vantro-setup/plugins/$plugin.so" ]
done
network=$(cd "$work" && "$root/usr/bin/vantro-cli" read-departments --port tcp://127.0.0.1:1 \
  --address 1 "$work/none.csv" 2>&1 || true)
check "vantro-cli did not load its network plug-in from the package: $network" \
  grep -qF "refused the connection" <<<"$network"
# The zip library waits for the first workbook: the programs do not link it.
for program in vantro-setup vantro-cli; do
  zip_libraries=$(ldd "$root/usr/bin/$program" | grep -E 'libquazip|Core5Compat|libbz2' || true)
  check "$program links the workbooks' zip libraries: $zip_libraries" [ -z "$zip_libraries" ]
done
# Qt Sql waits for the first use of the history.
for program in vantro-setup vantro-cli; do
  sql_libraries=$(ldd "$root/usr/bin/$program" | grep -F 'libQt6Sql' || true)
  check "$program links Qt Sql: $sql_libraries" [ -z "$sql_libraries" ]
done
# The packaged vantro-cli writes an .xlsx of the packaged simulator's first articles through its
# zip plug-in, and vantro-cli-paint (from libexec) reads it back for the article report.
"$root/usr/bin/vantro-sim" --demo --quiet --link "$work/register" >"$work/sim.out" 2>"$work/sim.log" &
sim=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
sheet=$(cd "$work" && "$root/usr/bin/vantro-cli" read-articles --port "$work/register" --address 1 \
  --no-history --rows 1-3 "$work/articles.xlsx" 2>&1 || true)
check "vantro-cli did not write an .xlsx from the package: $sheet" \
  sh -c "head -c 4 '$work/articles.xlsx' 2>/dev/null | grep -q PK"
report=$(cd "$work" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
  "$root/usr/bin/vantro-cli" print-articles "$work/articles.xlsx" --pdf "$work/articles.pdf" 2>&1 || true)
check "vantro-cli print-articles did not read the .xlsx from the package: $report" \
  sh -c "head -c 4 '$work/articles.pdf' 2>/dev/null | grep -q %PDF"
# A read through the packaged history plug-in is recorded.
history=$(cd "$work" && "$root/usr/bin/vantro-cli" --history "$work/h.sqlite" read-departments \
  --port "$work/register" --address 1 "$work/departments.csv" 2>&1 &&
  "$root/usr/bin/vantro-cli" --history "$work/h.sqlite" history list 2>&1 || true)
check "vantro-cli did not record a read in its history through the packaged plug-in: $history" \
  grep -qE " read departments 10 0\$" <<<"$history"
kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true
sim=

# The translations the package holds, found next to the unpacked programs.
for language in sr@latin en; do
  check "translation $language is not in the package" \
    [ -f "$root/usr/share/vantro-setup/translations/vantro_$language.qm" ]
done
english=$(cd "$work" && "$root/usr/bin/vantro-cli" --language en --config "$work/none.ini" \
  delete-barcodes 2>&1 || true)
check "vantro-cli --language en did not speak English from the package: $english" \
  grep -qF "The configuration file was not found" <<<"$english"

# The licence and the changelog where Debian expects them.
doc=$root/usr/share/doc/vantro-setup
check "the copyright file is not machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "the copyright file names no MIT (Expat) licence" grep -qx 'License: Expat' "$doc/copyright"
check "changelog.gz does not name version $version" \
  sh -c "zcat '$doc/changelog.gz' | head -n 1 | grep -qF 'vantro-setup ($version)'"

# The software centres' metainfo.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
if [ -f "${metainfo[0]}" ]; then
  if appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1; then
    pass
  else
    fail "appstreamcli validate $(basename "${metainfo[0]}")"
    cat "$work/appstream.log" >&2
  fi
else
  fail "no AppStream metainfo in usr/share/metainfo"
fi

# Lintian: no error (warnings and notes are shown, not counted).
lintian -I --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian.log" || true
if grep -q '^E: ' "$work/lintian.log"; then
  fail "lintian reports errors"
else
  pass
fi
# The programs are built with Debian's hardening (cmake/Hardening.cmake).
for tag in hardening-no-fortify-functions hardening-no-bindnow hardening-no-relro hardening-no-pie; do
  if grep -q "$tag" "$work/lintian.log"; then fail "lintian: $tag"; else pass; fi
done

# vantro-cli's bash completion: commands and a command's options, from the packaged program.
completion="$root/usr/share/bash-completion/completions/vantro-cli"
if [ -f "$completion" ] && [ -f /usr/share/bash-completion/bash_completion ]; then
  complete_words() {
    bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
      PATH=$1:$PATH; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; _vantro_cli; echo "${COMPREPLY[*]}"' \
      _ "$completion" "$root/usr/bin" "$@"
  }
  check "completion of 'read-'" [ "$(complete_words vantro-cli read-)" = "read-articles read-departments read-operators" ]
  check "completion of a command's option" [ "$(complete_words vantro-cli read-articles --ro)" = "--rows" ]
elif [ -f "$completion" ]; then
  skip "bash completion (bash-completion is not installed)"
else
  fail "usr/share/bash-completion/completions/vantro-cli is not in the package"
fi

# The menu entry: valid, and naming a program and an icon that the package holds.
desktop="$root/usr/share/applications/vantro-setup.desktop"
if [ -f "$desktop" ]; then
  tryexec=$(sed -n 's/^TryExec=//p' "$desktop")
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  check "TryExec '$tryexec' is not a packaged program" [ -f "$root/usr/bin/$tryexec" ]
  check "Icon '$icon' is not packaged" [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]
  if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate" desktop-file-validate "$desktop"
  else
    skip "desktop-file-validate (desktop-file-utils is not installed)"
  fi
fi

# The manual pages format without a warning.
if command -v groff >/dev/null; then
  for page in "${pages[@]}"; do
    case $page in *.gz) text=$(zcat "$page") ;; *) text=$(cat "$page") ;; esac
    warnings=$(groff -k -man -Tutf8 -ww -z <<<"$text" 2>&1)
    check "$(basename "$page"): $warnings" [ -z "$warnings" ]
    check "$(basename "$page"): the date field is empty" \
      grep -qE '^\.TH [^ ]+ 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}"' <<<"$text"
  done
  # Rendered, every command of vantro-cli's --help starts an entry of its own (a tag at the
  # entries' indentation), and EXIT STATUS holds only exit statuses.
  cli_page=$(printf '%s\n' "${pages[@]}" | grep '/vantro-cli\.1')
  case $cli_page in *.gz) text=$(zcat "$cli_page") ;; *) text=$(cat "$cli_page") ;; esac
  rendered=$(groff -k -man -Tutf8 -P-cbou -rLL=300n <<<"$text" 2>/dev/null)
  commands=$(cd "$work" && QT_QPA_PLATFORM=offscreen "$root/usr/bin/vantro-cli" --help 2>/dev/null |
    sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
  check "vantro-cli --help lists no commands" [ -n "$commands" ]
  for command in $commands; do
    check "vantro-cli(1): '$command' starts no entry of its own" \
      grep -qE "^       $command( |\$)" <<<"$rendered"
  done
  statuses=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$rendered" | grep -E '^       [^ ]' | awk '{print $1}')
  check "vantro-cli(1): EXIT STATUS holds other entries: $(tr '\n' ' ' <<<"$statuses")" \
    [ -z "$(grep -vxE '[0-9]+' <<<"$statuses")" ]
else
  skip "manual page formatting (groff is not installed)"
fi

# apt would install it here: every dependency resolves (a simulation; nothing changes).
if command -v apt-get >/dev/null; then
  if apt-get install -s -qq "$deb" >"$work/apt.log" 2>&1; then
    pass
  else
    fail "apt-get install -s"
    cat "$work/apt.log" >&2
  fi
fi

echo "package-check: $(basename "$deb")"
echo "package-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
