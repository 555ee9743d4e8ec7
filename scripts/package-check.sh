#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, checks it with
# lintian (any error or warning fails), validates its desktop entry and
# metadata, installs it, runs the installed programs and removes it again.
# Usage: scripts/package-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

echo "== Package"
rm -f "$build"/korvel_*.deb
cmake --build "$build" --target package >"$build/package.log" 2>&1 || { cat "$build/package.log"; exit 1; }
debs=("$build"/korvel_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package-check: no korvel_*_amd64.deb in $build" >&2; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

echo "== lintian"
command -v lintian >/dev/null || { echo "package-check: lintian not found (scripts/install-deps.sh installs it)" >&2; exit 1; }
# Run as root, lintian says it would rather not; that note is no finding.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no errors or warnings"

echo "== Desktop entry and metadata"
desktop-file-validate "$build"/packaging/*.desktop
appstreamcli validate --no-net "$build"/packaging/*.metainfo.xml

echo "== cmake --install to a folder of its own"
# Any prefix works: the program looks for its files relative to itself.
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
out=$(cd / && QT_QPA_PLATFORM=offscreen timeout 120 "$prefix/bin/korvel" --smoke-test 2>/dev/null)
echo "$out"
grep -q "$prefix/share/korvel/translations" <<<"$out" || { echo "package-check: translations not found under $prefix/share/korvel" >&2; exit 1; }
rm -rf "$prefix"
trap - EXIT

echo "== Install, run, remove"
cleanup() { $SUDO apt-get remove -y -qq korvel >/dev/null 2>&1 || true; }
trap cleanup EXIT
# --reinstall: a package of the same version left from an earlier run is replaced.
$SUDO apt-get install -y -qq --reinstall --no-install-recommends "./$deb" >/dev/null

for f in /usr/bin/korvel /usr/bin/korvel-cli /usr/share/korvel/translations/korvel_tr.qm \
         /usr/share/man/man1/korvel.1.gz /usr/share/man/man1/korvel-cli.1.gz \
         /usr/share/mime/packages/korvel.xml; do
  [ -f "$f" ] || { echo "package-check: $f is not installed" >&2; exit 1; }
done
# The MIME database is rebuilt by shared-mime-info's trigger, where that is installed.
if dpkg-query -W -f='${Status}' shared-mime-info 2>/dev/null | grep -q "install ok installed"; then
  grep -q 'x-korvel' /usr/share/mime/globs2 || { echo "package-check: *.kvl is not in the MIME database" >&2; exit 1; }
fi

example=/usr/share/doc/korvel/examples/leds.kvl
out=$(/usr/bin/korvel-cli run "$example")
grep -q '^stop:' <<<"$out" || { echo "package-check: korvel-cli printed no final state:" >&2; echo "$out" >&2; exit 1; }
echo "installed korvel-cli ran $example"

# The installed program, without a display, from a folder that holds none of
# the build's files: it must find its translations under /usr/share/korvel.
out=$(cd / && QT_QPA_PLATFORM=offscreen timeout 120 /usr/bin/korvel --smoke-test "$example" 2>/dev/null)
echo "$out"
grep -q '/usr/share/korvel/translations' <<<"$out" || { echo "package-check: translations not found under /usr/share/korvel" >&2; exit 1; }

trap - EXIT
$SUDO apt-get remove -y -qq korvel >/dev/null
if [ -e /usr/bin/korvel ] || [ -e /usr/share/korvel ]; then
  echo "package-check: files left after removing the package" >&2; exit 1
fi
echo "package installed, ran and removed cleanly"
