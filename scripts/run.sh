#!/usr/bin/env bash
# Builds Tarnwick and starts it, passing on the arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/Tarnwick ]; then
  echo "Tarnwick has no program window yet: the libraries are built and tested by scripts/test.sh." >&2
  exit 1
fi
exec build/Tarnwick "$@"
