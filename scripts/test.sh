#!/usr/bin/env bash
# Builds the whole project and runs every test suite:
#   1. the main build (engine, processor, presets, host-level suite) in build/
#   2. the libFuzzer targets, for a bounded number of inputs, in a clang build in build-fuzz/
# The main suite's ctest summary comes last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/setup-debian.sh"

echo "== Building (build/)"
"$root/scripts/configure.sh"

if [ -f "$root/fuzz/CMakeLists.txt" ]; then
  echo "== Building the fuzz targets with clang (build-fuzz/)"
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_BUILD_FUZZERS=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" --parallel "$jobs" --target velmora_fuzzers
  echo "== Fuzzing (bounded)"
  (cd "$root/build-fuzz" && ctest --output-on-failure)
fi

echo "== Tests"
cd "$root/build"
ctest --output-on-failure --parallel "$jobs"
