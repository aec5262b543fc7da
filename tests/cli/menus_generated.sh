#!/usr/bin/env bash
# The menu scenes and the interface templates are written by scripts/gen_menus.py: the checked-in files must be exactly what the script
# writes, so that a hand edit of the JSON (lost at the next run of the script) is caught here.
set -u
src="$2"
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/templates"
python3 "$src/scripts/gen_menus.py" "$work" "$work/templates" || { echo "FAIL: gen_menus.py failed"; exit 1; }
status=0
for f in "$work"/*.json; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$src/content/scenes/$name"; then
    echo "FAIL: content/scenes/$name differs from what scripts/gen_menus.py writes (edit the script and run it)"
    status=1
  fi
done
for f in "$work"/templates/*.json; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$src/content/templates/$name"; then
    echo "FAIL: content/templates/$name differs from what scripts/gen_menus.py writes (edit the script and run it)"
    status=1
  fi
done
exit $status
