#!/usr/bin/env bash
# Three days of the daily meta without a window: one session a day on one save folder, each a
# new launch whose network time is that day's (a day later each time). Each session claims the
# day's reward when its panel opens, opens chests once three keys are held, plays its levels and
# prints the stored daily state.
# Usage: scripts/daily-run.sh [SQUAD] [SAVE_DIR]   (defaults: build/debug's squad, a fresh folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
squad=${1:-$root/build/debug/app/headless/squad}
save=${2:-$(mktemp -d)}
days=("05/01/2024 14:30:00" "05/02/2024 15:10:00" "05/03/2024 14:45:00")
plans=("1:W,N;2:E,N,N,W;3:E,N,W,N" "4:E,N,W,W;5:S,W,N,E" "6:S,N,N,N,W;7:N,E,N,W,N")
for i in 0 1 2; do
  echo "day $((i + 1)), network time ${days[$i]}:"
  "$squad" --quiet --save "$save" --network-time "${days[$i]}" --session "${plans[$i]}"
done
