#!/usr/bin/env bash
# Three simulated days of the daily meta (scripts/daily-run.sh): each day's reward is claimed
# once, in order, the chest panel opens after the third key, and the stored cycle ends on day 4.
# Usage: three_days.sh SQUAD
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(bash "$(dirname "$0")/../../scripts/daily-run.sh" "$1" "$dir" 2>&1) || { echo "$out"; exit 1; }
claimed=$(grep -o "claimed day [0-9]" <<< "$out" | tr '\n' ' ')
if [ "$claimed" != "claimed day 1 claimed day 2 claimed day 3 " ] || ! grep -q "chest panel: opened chest 1 chest 2 chest 3" <<< "$out" ||
   [ "$(grep -c "DailyRewardsData = 3" <<< "$out")" != 1 ] || ! grep -q 'DailyRewardsTimer = "05/04/2024 14:30:00"' <<< "$out"; then
  echo "$out"
  exit 1
fi
