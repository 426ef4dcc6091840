#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and opens it in a window (swipe with the mouse).
# Arguments are passed to the game, e.g. --size 720x1280.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
cmake --preset release -G Ninja -DSQUAD_BUILD_DESKTOP=ON
cmake --build build/release -j "$(nproc)" --target squad-desktop
exec build/release/app/desktop/squad-desktop "$@"
