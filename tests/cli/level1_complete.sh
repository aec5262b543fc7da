#!/usr/bin/env bash
# Mode 1, level 1 played from the boot scene by its replay (tests/cli/level1_complete.replay): the menus,
# the dump truck and the crane driven with the keys and the crane's sliders, the complete dialog's Next.
# The store afterwards holds the reward and level 2 unlocked, and the run ends back at the level map.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$bin" --headless --data-dir "$work/data" --replay "$src/tests/cli/level1_complete.replay" --dump-prefs \
  >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/err"; fail "the level-1 replay exited $rc"; }
python3 - "$work/out" <<'PY' || fail "the store after level 1 is not what completing it writes"
import json, sys
prefs = json.loads(open(sys.argv[1]).read())
assert prefs.get("Cash") == 500, prefs        # paid once
assert prefs.get("T_Levels") == 2, prefs      # level 2 unlocked
assert prefs.get("C_Level") == 1, prefs       # Next wrote the level just played
assert prefs.get("BackFromGamePlay") == 0, prefs  # the level selection used the way back
PY
echo "level1_complete: passed"
