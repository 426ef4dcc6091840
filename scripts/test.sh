#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite: once in the debug
# build (the browser build played in headless Chromium among it), once more with the address and
# undefined-behaviour sanitizers (clang), which also runs each fuzz target for a fixed number of
# inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop --fuzz --web
export NODE_PATH=/usr/share/nodejs
cmake --preset web -G Ninja
cmake --build --preset web -j "$(nproc)"
# The layer libraries in batches, as in the other two builds: a third less CPU time on CI's two
# cores. The debug preset on its own compiles each file alone and so still shows a missing include.
cmake --preset debug -G Ninja -DSQUAD_WEB_PAGE_DIR="$PWD/build/web/app/web" -DSQUAD_UNITY_LAYERS=ON
cmake --build build/debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
cmake --preset sanitize -G Ninja
cmake --build build/sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
