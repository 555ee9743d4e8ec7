#!/usr/bin/env bash
# Builds korvel-cli (Release) and compares its speed with cc65's sim65 and
# ca65, side by side in one run. Extra arguments go to compare.py
# (--outer, --lines, --repeat).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KORVEL_BENCH_BUILD:-$root/build-bench}"

for tool in sim65 cl65 ca65 python3; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool not found (Debian package cc65 / python3)" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_CORE_ONLY=ON \
  -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target korvel-cli -j "${KORVEL_BENCH_JOBS:-2}" >/dev/null

exec python3 "$root/bench/compare.py" "$build/bin/korvel-cli" "$@"
