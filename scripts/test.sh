#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
cmake --preset debug -G Ninja
cmake --build build/debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
