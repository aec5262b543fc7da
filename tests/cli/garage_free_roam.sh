#!/usr/bin/env bash
# The garage, free roam and the store played from the boot scene by tests/cli/garage_free_roam.replay: the crane is
# bought with the cash the store holds, driven in free roam (its slider is only there while the crane is
# driven), and the run goes home (the settings button is only in the main menu): a replay stops with exit
# 2 at an action it cannot do. Then two videos in the reward store (the offline ad network pays a video
# watched for 5 game seconds). The store afterwards holds what the purchase and the videos wrote.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$bin" prefs set Cash int 3000 --data-dir "$work/data" >/dev/null || fail "could not seed the store"
"$bin" --headless --data-dir "$work/data" --replay "$src/tests/cli/garage_free_roam.replay" --dump-prefs --verbose \
  >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/err"; fail "the garage replay exited $rc"; }
python3 - "$work/out" <<'PY' || fail "the store after the garage run is not what buying and driving the crane write"
import json, sys
text = open(sys.argv[1]).read()
prefs = json.loads(text[text.index("{"):])
assert prefs.get("Cash") == 300, prefs            # 3000 paid for the crane, then 300 from the store
assert prefs.get("GetWatchVideo1") == 1, prefs    # one of the 3-video offer's videos
assert prefs.get("GetWatchVideo0") == 0, prefs    # the 1-video offer paid and started again
assert prefs.get("Vehicle0Status") == 1, prefs    # the garage owns the dump truck from its first opening
assert prefs.get("Vehicle1Status") == 1, prefs    # the crane bought
assert prefs.get("SelectedVehicle") == 1, prefs   # and driven
assert prefs.get("ControlsCard.crane") == 1, prefs  # its controls card seen on its first drive
PY
echo "garage_free_roam: passed"
