#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite, the browser build
# played in headless Chromium among it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop --web
export NODE_PATH=/usr/share/nodejs
cmake --preset web -G Ninja
cmake --build --preset web -j "$(nproc)"
cmake --preset debug -G Ninja -DSQUAD_WEB_PAGE_DIR="$PWD/build/web/app/web"
cmake --build build/debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
