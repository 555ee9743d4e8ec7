#!/usr/bin/env bash
# The web edition: installs what is missing (Debian's emscripten, Node.js,
# npm and Chromium; the page's npm packages from web/package-lock.json),
# builds into build-web/ and optionally tests or serves it.
#
#   scripts/web.sh          build: build-web/korvel-cli.js, build-web/dist/
#   scripts/web.sh test     build, then the identity test against the native
#                           korvel-cli (built into build/ when missing), the
#                           session table through the page's wrapper and
#                           the browser test; artifacts in build-web/artifacts/
#   scripts/web.sh serve    build, then serve build-web/dist/ on
#                           http://127.0.0.1:8080 (PORT=... for another port)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
command="${1:-build}"
case "$command" in
  build | test | serve) ;;
  *) echo "usage: scripts/web.sh [build|test|serve]" >&2; exit 64 ;;
esac

bash scripts/install-web-deps.sh

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's
# Node modules, which a Node.js from another source does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Emscripten keeps the system libraries it builds in its cache; a user who
# cannot write the packaged cache gets one of their own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$root/build-web/emscripten-cache"
fi

# The page's npm packages, exactly as locked.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

jobs=$(nproc)
echo "== Web edition: core and korvel-cli with em++"
if [ ! -f build-web/cmake/build.ninja ]; then
  emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_CORE_ONLY=ON \
    -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-web/cmake -j "$jobs"
cp build-web/cmake/bin/korvel-cli.js build-web/korvel-cli.js

echo "== Web edition: the page"
node web/build.mjs build-web/cmake/bin/korvel-core.js build-web/dist

case "$command" in
  test)
    native="${KORVEL_NATIVE_CLI:-$root/build/bin/korvel-cli}"
    if [ ! -x "$native" ]; then
      cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
      cmake --build build -j "$jobs" --target korvel-cli
    fi
    echo "== Web edition: identical to the native korvel-cli"
    python3 tests/web/test_identity.py "$native" build-web/korvel-cli.js --jobs "$jobs"
    echo "== Web edition: the session's table through the page's wrapper"
    (cd web && KORVEL_CORE="$root/build-web/cmake/bin/korvel-core.js" node --test tests/session.test.mjs)
    echo "== Web edition: the page in Chromium"
    mkdir -p build-web/artifacts
    (cd web && KORVEL_DIST="$root/build-web/dist" KORVEL_ARTIFACTS="$root/build-web/artifacts" \
      node --test --test-concurrency=1 tests/page.test.mjs tests/stepping.test.mjs tests/drafts.test.mjs tests/share.test.mjs tests/offline.test.mjs tests/access.test.mjs)
    ;;
  serve)
    exec node web/serve.mjs build-web/dist "${PORT:-8080}"
    ;;
esac
