#!/usr/bin/env bash
# Seeded random plays across cores: scripts/monkey.sh N [FIRST_SEED] [JOBS]
# Plays N random swipe lists on the shipped levels (the seed picks the level and the swipes),
# split over JOBS processes (default: the number of cores), with the game's invariants checked
# after every turn. Prints each failure with the level and seed that replay it
# (squad-monkey --plays 1 --first-seed SEED --level LEVEL), then plays per second and failures.
# Uses build/release when built, else build/debug; SQUAD_BUILD=dir picks another.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:?usage: scripts/monkey.sh N [FIRST_SEED] [JOBS]}
first=${2:-1}
jobs=${3:-$(nproc)}
build=${SQUAD_BUILD:-}
if [ -z "$build" ]; then
  if [ -x build/release/tools/monkey/squad-monkey ]; then build=build/release; else build=build/debug; fi
fi
monkey=$build/tools/monkey/squad-monkey
[ -x "$monkey" ] || { echo "build squad-monkey first: cmake --build $build --target squad-monkey"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
per=$(( (total + jobs - 1) / jobs ))
for ((j = 0; j < jobs; ++j)); do
  from=$(( j * per ))
  [ "$from" -lt "$total" ] || break
  count=$(( total - from < per ? total - from : per ))
  "$monkey" --plays "$count" --first-seed $(( first + from )) >"$work/$j.log" 2>&1 &
done
wait || true
end=$(date +%s.%N)
grep -h '^FAIL' "$work"/*.log || true
grep -h -v -E '^FAIL|^plays ' "$work"/*.log | head -20 || true
plays=$(grep -h '^plays ' "$work"/*.log | awk '{s += $2} END {print s + 0}')
failures=$(grep -h '^plays ' "$work"/*.log | awk '{s += $4} END {print s + 0}')
awk -v p="$plays" -v f="$failures" -v s="$start" -v e="$end" -v j="$jobs" \
  'BEGIN { printf "plays %d failures %d in %.1f s: %.1f plays per second on %d processes\n", p, f, e - s, p / (e - s), j }'
[ "$plays" -eq "$total" ] && [ "$failures" -eq 0 ]
