#!/usr/bin/env bash
# Builds Tarnwick with its tests and runs them: first the normal build, then the libraries without
# a window once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# --quick skips the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" -LE gui)
if ctest --test-dir build -N -L gui 2>/dev/null | grep -q 'Total Tests: [1-9]'; then
  (cd build && xvfb-run -a ctest --output-on-failure -L gui)
fi

if [ "$quick" -eq 0 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_CORE_ONLY=ON >/dev/null
  cmake --build build-sanitize -j "$jobs"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-sanitize && ctest --output-on-failure -j "$jobs" -L unit)
fi
