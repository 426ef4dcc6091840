#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite: once in the debug
# build, once more with the address and undefined-behaviour sanitizers (clang), which also runs
# each fuzz target for a fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop --fuzz
cmake --preset debug -G Ninja
cmake --build build/debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
cmake --preset sanitize -G Ninja
cmake --build build/sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
