#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
cmake --preset release -G Ninja
cmake --build build/release -j "$(nproc)" --target squad
exec build/release/app/headless/squad "$@"
