#!/usr/bin/env bash
# The sprite art (content/sprites.json) is written by scripts/gen_sprites.py: the checked-in file must be
# exactly what the script writes, so that a hand edit of the JSON (lost at the next run) is caught here.
set -u
src="$2"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
python3 "$src/scripts/gen_sprites.py" "$work/sprites.json" || { echo "FAIL: gen_sprites.py failed"; exit 1; }
if ! cmp -s "$work/sprites.json" "$src/content/sprites.json"; then
  echo "FAIL: content/sprites.json differs from what scripts/gen_sprites.py writes (edit the script and run it)"
  exit 1
fi
