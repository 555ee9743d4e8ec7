#!/usr/bin/env bash
# Builds korvel-cli and the window-run benchmark the way scripts/run.sh builds
# Korvel (plain Release), then compares korvel-cli with cc65's sim65 and ca65
# and the window's run with korvel-cli run, side by side in one run. Extra
# arguments go to compare.py (--outer, --lines, --window-outer, --repeat).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KORVEL_BENCH_BUILD:-$root/build-bench}"

for tool in sim65 cl65 ca65 python3; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool not found (Debian package cc65 / python3)" >&2; exit 1; }
done

# KORVEL_BENCH_PGO=1 adds a profile-guided second build (an instrumented build
# runs bench/pgo_train.py, then korvel-cli is rebuilt with the profile); the
# goals are measured without it.
configure() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_TESTS=OFF \
    -DKORVEL_PGO_DIR="$build/pgo-profile" -DKORVEL_PGO="$1" >/dev/null
  cmake --build "$build" --target korvel-cli bench_thread_qt bench_live_view_ui -j "${KORVEL_BENCH_JOBS:-2}" >/dev/null
}
if [ "${KORVEL_BENCH_PGO:-0}" = 1 ]; then
  rm -rf "$build/pgo-profile"
  configure generate
  python3 "$root/bench/pgo_train.py" "$build/bin/korvel-cli"
  if [ -z "$(find "$build/pgo-profile" -name '*.gcda' -print -quit 2>/dev/null)" ] && command -v llvm-profdata >/dev/null; then
    llvm-profdata merge -o "$build/pgo-profile/default.profdata" "$build"/pgo-profile/*.profraw
  fi
  configure use
else
  configure ""
fi

exec python3 "$root/bench/compare.py" "$build/bin/korvel-cli" --bench "$build/bin/bench_thread_qt" \
  --live-view "$build/bin/bench_live_view_ui" "$@"
