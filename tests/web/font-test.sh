#!/usr/bin/env bash
# The font cut: the staged main font covers every text the game can show, and the check fails,
# naming the text, when a dictionary holds a character the font lacks.
#   font-test.sh NATIVE_ASSET_ROOT STAGE_ROOT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
stage_script="$here/../../scripts/web/stage-assets.py"
native=$1
font="$2/Assets/GM/Fonts/MainFont.ttf"
/usr/bin/python3 "$stage_script" --check "$native" "$font"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$native/Assets" "$work/"
dict=$(ls "$work"/Assets/GM/Localization/English/Dictionaries/*.xml | head -1)
# A character the cut font has no glyph for (U+2603, a snowman) in one text.
sed -i '0,/<String Key="\([^"]*\)" Value="/s//<String Key="\1" Value="\xe2\x98\x83/' "$dict"
if out=$(/usr/bin/python3 "$stage_script" --check "$work" "$font"); then
  echo "font-test: a text with a character the font lacks passed the check" >&2
  exit 1
fi
grep -q "U+2603" <<<"$out" || { echo "font-test: the check did not name the character: $out" >&2; exit 1; }
echo "font-test: the cut font covers every text; a missing character is caught ($(head -1 <<<"$out"))"
