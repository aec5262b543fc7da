#!/usr/bin/env bash
# Replays from the command line: a script that cannot be parsed or that presses a missing button stops
# the run with exit 2 and its line; a good one plays the career flow from the boot scene into a mission
# and leaves its marks in the store (--dump-prefs). Also the autopilot's bad levels.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$bin" --headless --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"; }

printf 'wait 1\n# a comment\njump 3\n' >"$work/bad.replay"
run --replay "$work/bad.replay"; rc=$?
[ $rc -eq 2 ] || fail "an unparsable replay exited $rc, not 2"
grep -q "bad.replay:3: unknown action 'jump'" "$work/err" || { cat "$work/err"; fail "no line number and reason"; }

printf 'wait 1\nclick /Canvas/NoSuchButton\n' >"$work/missing.replay"
run --replay "$work/missing.replay"; rc=$?
[ $rc -eq 2 ] || fail "a replay clicking a missing button exited $rc, not 2"
grep -q "missing.replay:2: click /Canvas/NoSuchButton: no object at '/Canvas/NoSuchButton'" "$work/err" \
  || { cat "$work/err"; fail "the missing button's line is not named"; }

run --replay "$work/nowhere.replay"; rc=$?
[ $rc -eq 2 ] || fail "a missing replay file exited $rc, not 2"
grep -q "nowhere.replay: cannot be read" "$work/err" || { cat "$work/err"; fail "the missing file is not named"; }

# Boot, accept the privacy note, Play, the rail-station mode (its interstitial closed), level 1, start, the
# objective's OK, pause.
cat >"$work/flow.replay" <<'R'
wait 2
click /Canvas/PrivacyDialog/Panel/Accept
click /Canvas/Play
wait 2
click /Canvas/Modes/RailStation
wait 1
ad close
click /Canvas/Levels/Mode1Panel/MapView/Content/1
click /Canvas/Levels/StartStation
wait 8
click /DialogCanvas/ObjectiveDialog/Panel/OKButton
frames 2
# The dump truck's controls card, shown the first time one is driven.
click /MessageCard/Card/Panel/First
wait 2
click /Canvas/Controls/PauseButton
frames 2
R
run --replay "$work/flow.replay" --dump-prefs; rc=$?
[ $rc -eq 0 ] || { cat "$work/err"; fail "the career flow replay exited $rc"; }
python3 - "$work/out" <<'PY' || fail "the store after the flow is not what the flow sets"
import json, sys
prefs = json.loads(open(sys.argv[1]).read())
assert prefs.get("TrainCurrentMode") == 1, prefs
assert prefs.get("C_Level") == 1, prefs
PY

# The autopilot's levels: outside 1..20 (mode 1) or 2-1..2-7 (mode 2) is a usage error naming the value.
for bad in 21 2-8 3-1 1-0; do
  "$bin" --autopilot "$bad" >"$work/out" 2>"$work/err"; rc=$?
  [ $rc -eq 2 ] || fail "--autopilot $bad exited $rc, not 2"
  grep -q "got '$bad'" "$work/err" || fail "the bad level $bad is not named"
done
echo "replay: all checks passed"
