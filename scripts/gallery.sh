#!/usr/bin/env bash
# Renews the README's screenshot gallery (docs/gallery/*.png) under a virtual display: the board
# in each theme, a shot turned by a bouncing wall, the win screen, the low quality used on
# machines without a GPU, the pause menu, a held button and a tall phone's screen.
# Usage: scripts/gallery.sh [BUILD_DIR] (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -d "$build" ]; then cmake --preset release -G Ninja; build=build/release; fi
cmake --build "$build" --target squad-desktop -j 8
game="$build/app/desktop/squad-desktop"
out=docs/gallery
mkdir -p "$out"

shot() {  # shot NAME ARGS...: one scripted run on a fresh save, its last frame to NAME.png
  local name=$1; shift
  local save; save=$(mktemp -d)
  xvfb-run -a -s '-screen 0 1460x3220x24' "$game" --quiet --save "$save" --size 540x960 --draw-last 2 --screenshot "$out/$name.png" "$@"
  rm -rf "$save"
  echo "$out/$name.png"
}

shot meadow --level 2 --frames 200 --quality high
shot desert --level 3 --frames 200 --quality high
shot snow --level 5 --frames 200 --quality high
shot largest-level --level 15 --frames 200 --quality high
shot largest-level-low --level 15 --frames 200 --quality low
# Level 5: west, then north into the bouncing wall, which turns the shot onto the enemy.
shot deflected-shot --level 5 --swipes S,W,N --frames 700 --quality high
# A new player first closes the soldier sheet ("Got it!").
shot win --level 1 --swipes W,N --clicks 100:270,640 --frames 560 --quality high
shot paused --level 2 --frames 200 --clicks 150:40,280 --quality high
# Held: the pause menu's Resume button two frames into its press.
shot held-button --level 2 --frames 200 --clicks "150:40,280;198:270,408" --quality high
shot tall-phone --level 5 --frames 200 --quality high --size 1440x3200
