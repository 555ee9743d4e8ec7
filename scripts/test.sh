#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)

echo "== Build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Debian package: build, validate, install, run, remove"
bash scripts/package-check.sh build

echo "== Web edition: WebAssembly core, korvel-cli for Node, the page in Chromium"
bash scripts/web.sh test

echo "== Core with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_CORE_ONLY=ON \
  -DKORVEL_SANITIZE=address,undefined -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== Execution thread and simulator window with ThreadSanitizer"
# Only the threaded tests: the ExecutionThread, the machine, the coalesced
# notifications, runs driven through the window. Qt itself is not built with
# the sanitizer; ignore_noninstrumented_modules keeps the sanitizer out of the
# calls Qt's own libraries make, while every access in our code stays checked.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVEL_SANITIZE=thread -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target tst_simulator_thread tst_simulator_window tst_test_results tst_stepping
(cd build-tsan && TSAN_OPTIONS="ignore_noninstrumented_modules=1 halt_on_error=1" \
  ctest --output-on-failure -R '^tst_(simulator_thread|simulator_window|test_results|stepping)$')
