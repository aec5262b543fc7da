#!/usr/bin/env bash
# The mission scene's site, radar, slider wiring and drive-and-park missions are written by
# scripts/gen_gameplay.py into content/scenes/GamePlay.json (the rest of the file is authored by hand):
# running the script again must change nothing, so a hand edit of a generated part, lost at the next
# run, is caught here.
set -u
src="$2"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
python3 "$src/scripts/gen_gameplay.py" --check || { echo "FAIL: run python3 scripts/gen_gameplay.py"; exit 1; }
