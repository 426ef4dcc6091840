#!/usr/bin/env bash
# Runs the libFuzzer targets over seed corpora made from the shipped content and the test data.
#
#   scripts/fuzz.sh [--build DIR] [--runs N | --time SECONDS] [--jobs J] [TARGET...]
#
# --runs N: a fixed number of inputs from a fixed seed (what CI does: the same every time).
# --time S: fuzz for S seconds per target with J workers, keeping what it finds under
#           DIR/fuzz-corpus/TARGET for the next run (the default: 600 s, one worker).
# Targets default to all five. Builds DIR (default build/fuzz, the fuzz preset) first when it
# is the fuzz preset's and a target is missing. Prints the executions and crashes per target;
# exits non-zero when any target crashed (the reproducer is saved beside the corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/fuzz runs="" seconds=600 jobs=1 targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --time) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n 2,12p "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_level_file fuzz_content fuzz_replay fuzz_store fuzz_dates)
if [ "$build" = build/fuzz ] && [ ! -x "$build/fuzz/${targets[0]}" ]; then
  scripts/install-deps.sh --fuzz
  cmake --preset fuzz -G Ninja >/dev/null
  cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]}"
fi

# The seeds of one target, copied into a fresh folder.
seed() {
  local target=$1 dir=$2
  mkdir -p "$dir"
  case "$target" in
    fuzz_level_file) cp "$root"/content/levels/*.level "$dir"/ ;;
    fuzz_content)
      find "$root/content" "$root/tests/data" -name '*.json' | while read -r f; do
        cp "$f" "$dir/$(echo "${f#$root/}" | tr / _)"
      done ;;
    fuzz_replay)
      printf '# Swipe Squad replay\ncontent: 3f09a1c2d4e5b6a7\nseed: 1\nlevel: 3\nswipes: E,N,N,W\noutcome: won\nstars: 3\nmoves: 4\n' >"$dir/won"
      printf 'content: x\nlevel: 0\nswipes:\n' >"$dir/empty"
      printf 'content: abc\nseed: 18446744073709551615\nlevel: 2147483647\nswipes: N,S\noutcome: lost\nstars: 0\nmoves: 2\n' >"$dir/limits" ;;
    fuzz_store)
      printf '{\n "entries": {\n  "EnergyTimer": {\n   "s": "12/23/2026 13:00:00"\n  },\n  "VL_currency_Coins": {\n   "f": 12.5\n  },\n  "vl_current_level": {\n   "i": 7\n  }\n },\n "version": 1\n}' >"$dir/saved"
      printf '{"version": 1, "entries": {"a": {"i": 4294967297}, "b": {"f": 1e39}, "c": {"x": 1}}}' >"$dir/bad-entries"
      printf '{"version": 1, "entries": {}}' >"$dir/empty" ;;
    fuzz_dates)
      for d in "Thu, 24 Dec 2026 08:49:37 GMT" "Thursday, 24-Dec-26 08:49:37 GMT" "Thu Dec 24 08:49:37 2026" \
               "Sat, 01 Jan 0000 00:00:00 GMT" "Fri, 31 Dec 9999 23:59:59 -0200" "Mon, 01 Jan 2024 00:00:00 +1400" \
               "12/23/2026 13:00:00" "01/01/0001 00:00:00" "12/31/9999 23:59:59"; do
        printf '%s' "$d" >"$dir/$(printf '%s' "$d" | md5sum | cut -c1-12)"
      done ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  [ -x "$binary" ] || { echo "$target: not built in $build"; exit 2; }
  seeds="$work/$target-seeds"
  seed "$target" "$seeds"
  artifacts="$build/fuzz-artifacts/$target/"
  mkdir -p "$artifacts"
  log="$work/$target.log"
  if [ -n "$runs" ]; then
    corpus="$work/$target-corpus"
    mkdir -p "$corpus"
    set +e
    "$binary" -seed=1 -runs="$runs" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
      -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$log" 2>&1
    code=$?
    set -e
  else
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    set +e
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
    "$binary" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
      "${parallel[@]}" -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$log" 2>&1
    code=$?
    set -e
  fi
  # libFuzzer's last status line: "#123456 DONE ..." or "Done 3000 runs in 2 second(s)".
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  final=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  [ -n "$final" ] && execs=$final
  done_runs=$(grep -oE '^Done [0-9]+ runs' "$log" | tail -1 | grep -oE '[0-9]+' || true)
  [ -n "$done_runs" ] && execs=$done_runs
  crashes=$(grep -cE '^==[0-9]+==ERROR|^SUMMARY: |fuzz check failed|deadly signal' "$log" || true)
  echo "$target: ${execs:-0} executions, exit $code, $crashes crash reports"
  if [ "$code" -ne 0 ]; then
    failed=1
    tail -40 "$log"
    echo "reproducers in $artifacts"
  fi
done
exit $failed
