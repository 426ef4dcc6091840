#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: open http://localhost:8080/squad.html
# (a phone on the same network cannot reach it; the server listens on localhost only).
# Usage: scripts/serve-web.sh [port]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
scripts/install-deps.sh --web
export NODE_PATH=/usr/share/nodejs
cmake --preset web -G Ninja
cmake --build --preset web -j "$(nproc)"
echo "serving http://localhost:$port/squad.html (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app/web
