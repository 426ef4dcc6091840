#!/usr/bin/env bash
# The headless command refuses bad values with a message naming them. Usage: bad_arguments.sh SQUAD
squad="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# arguments | what the message must say
while IFS='|' read -r args expected; do
  # shellcheck disable=SC2086
  out=$("$squad" $args 2>&1)
  code=$?
  if [ $code -eq 0 ] || ! grep -qF -- "$expected" <<< "$out"; then
    echo "squad $args: exit $code, wanted a failure saying \"$expected\"; said:"
    echo "$out" | head -5
    failed=1
  fi
done <<CASES
--level -1 --swipes E|--level: '-1' is not a level number
--level abc --swipes E|--level: 'abc' is not a level number
--level 3x --solve 2|--level: '3x' is not a level number
--level 1 --solve abc|--solve: 'abc' is not a number of moves
--level 1 --solve 0|--solve: '0' is not a number of moves
--frames ten|--frames: 'ten' is not a number of frames
--seed -4|--seed: '-4' is not a whole number
--replay $dir|$dir: is a folder, not a replay
--level 99 --swipes E|level 99: the campaign has
--level 99 --solve 3|level 99: the campaign has
CASES
exit $failed
