#!/usr/bin/env bash
# Mode 1, level 1 played off line ("reachability_override": "none" in the data folder's settings.json):
# the level-1 replay without its "ad close" line completes the level, because no ad can load or show,
# and the video notice and the ad network agree. The same script on line stops at the covered map (an
# ad is up), so the setting is what made the difference.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
grep -v '^ad close' "$src/tests/cli/level1_complete.replay" >"$work/offline.replay"
mkdir -p "$work/data" "$work/online"
printf '{"reachability_override": "none"}\n' >"$work/data/settings.json"
"$bin" --headless --data-dir "$work/data" --replay "$work/offline.replay" --dump-prefs --verbose \
  >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { tail -5 "$work/err"; fail "the off-line level-1 replay exited $rc"; }
python3 - "$work/out" <<'PY' || fail "the store after level 1 off line is not what completing it writes"
import json, sys
text = open(sys.argv[1]).read()
prefs = json.loads(text[text.index("{"):])
assert prefs.get("Cash") == 500, prefs
assert prefs.get("T_Levels") == 2, prefs
PY
all="$work/out $work/err"
grep -q "Interstitial failed to load with error code: NetworkError" $all || fail "no load failed for want of a network"
! grep -q "Interstitial loaded\|Interstitial dismissed" $all || fail "an interstitial loaded or showed off line"
"$bin" --headless --data-dir "$work/online" --replay "$work/offline.replay" >/dev/null 2>"$work/online.err"
[ $? -eq 2 ] || fail "on line the script should stop at the map its ad covers"
echo "level1_offline: passed"
