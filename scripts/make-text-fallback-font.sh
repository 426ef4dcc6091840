#!/usr/bin/env bash
# Renews content/fonts/TextFallback.ttf: the glyphs outside Latin-1 that the game's texts use
# (content, and texts built in code), cut from Droid Sans Fallback so the download stays small.
# Run it after adding such a character; the interface draws it from this font when the text's
# own font lacks it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --fonts
source_font=/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
chars="$(python3 - "$root" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
found = set()
for folder in ("content", "engine", "framework", "services", "game", "app"):
    for path in (root / folder).rglob("*"):
        if path.suffix not in (".json", ".level", ".cpp", ".h"):
            continue
        for ch in path.read_text("utf-8", errors="ignore"):
            # Latin-1 comes from the text fonts, the private use area from the icon font.
            if ord(ch) > 0xFF and not 0xE000 <= ord(ch) <= 0xF8FF:
                found.add(ch)
print("".join(sorted(found)))
PY
)"
echo "characters: $chars"
# The Debian subsetter, whatever python3 comes first on the PATH.
/usr/bin/python3 -m fontTools.subset "$source_font" --text="$chars" --output-file="$root/content/fonts/TextFallback.ttf" \
  --no-hinting --layout-features='' --name-IDs='*'
cp /usr/share/doc/fonts-droid-fallback/copyright "$root/content/fonts/TextFallback-LICENSE.txt"
ls -l "$root/content/fonts/TextFallback.ttf"
