#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run again: it asks apt
# only for what is missing. Usage: scripts/install-deps.sh [--desktop] [--web] [--fuzz] [--fonts]
# --fuzz: clang 14 with its sanitizer and libFuzzer runtimes (the sanitize and fuzz presets).
# --fonts: the source font and subsetter scripts/make-text-fallback-font.sh renews a checked-in font from.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libglm-dev libstb-dev libcurl4-openssl-dev
          python3 fonts-material-design-icons-iconfont fonts-league-spartan)
for arg in "$@"; do
  case "$arg" in
    --desktop) packages+=(libsdl2-dev libgles-dev libegl-dev xvfb xauth mesa-utils libgl1-mesa-dri) ;;
    --web) packages+=(emscripten nodejs chromium) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --fonts) packages+=(fonts-droid-fallback python3-fonttools) ;;
  esac
done

web=0
for arg in "$@"; do [ "$arg" = "--web" ] && web=1; done

# The browser test's driver (playwright-core, which drives the Debian chromium) from npm.
install_web_test_driver() {
  [ "$web" = 1 ] || return 0
  local folder
  folder="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  [ -d "$folder/node_modules/playwright-core" ] && return 0
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_web_test_driver
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_web_test_driver
