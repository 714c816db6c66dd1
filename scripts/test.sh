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
# The editor tests open real windows: give them a virtual display of their
# own, on whichever display number is free, that only they can connect to
# (a fresh cookie in a private folder; any other client is refused). The
# window suite starts a private display of its own per test.
x_folder="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$x_folder"' EXIT
export XAUTHORITY="$x_folder/Xauthority"
: >"$XAUTHORITY"
cookie="$(mcookie)"
# Xvfb takes every cookie in the file, whatever display it names; the entry
# for the display it picks is added once its number is known.
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$x_folder/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$x_folder/display" ] && break; sleep 0.1; done
[ -s "$x_folder/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$x_folder/display")"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
cd "$root/build"
ctest --output-on-failure --parallel "$jobs"
