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
# The window tests open real windows: give them a virtual display of their
# own, on whichever display number is free.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
cd "$root/build"
ctest --output-on-failure --parallel "$jobs"
