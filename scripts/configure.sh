#!/usr/bin/env bash
# Configures and builds the project in build/ with all cores.
# VELMORA_TARGETS (optional) limits the build to the named targets.
# Usage: scripts/configure.sh [extra cmake arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
targets=()
for t in ${VELMORA_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
