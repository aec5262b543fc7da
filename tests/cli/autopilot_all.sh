#!/usr/bin/env bash
# `--autopilot all` plays the 27 missions in their one numbering, one line each, and exits 0 only when
# every one has a plan and completed; a single mode-2 level runs by its "2-N" name.
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "autopilot_all: $*"; exit 1; }

"$bin" --autopilot 2-4 >"$work/one" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/one" "$work/err"; fail "--autopilot 2-4 exited $rc"; }
grep -q "^level 2-4: completed in " "$work/one" || fail "no completion line for 2-4: $(cat "$work/one")"

"$bin" --autopilot all >"$work/all" 2>"$work/err"; rc=$?
lines=$(grep -c "^level " "$work/all")
[ "$lines" -eq 27 ] || { cat "$work/all"; fail "$lines lines for 27 missions"; }
for m in $(seq 1 20 | sed 's/^/1-/') $(seq 1 7 | sed 's/^/2-/'); do
  grep -q "^level $m: " "$work/all" || fail "no line for $m"
done
for m in 2-1 2-2 2-3 2-4 2-5 2-6 2-7; do
  grep -q "^level $m: completed in " "$work/all" || fail "$m was not completed: $(grep "^level $m:" "$work/all")"
done
# Exit 0 exactly when no line reports a missing plan or a mission not completed.
if grep -q -e ": no autopilot plan" -e ": not completed" "$work/all"; then
  [ $rc -eq 1 ] || fail "a mission without a plan or not completed, yet the run exited $rc"
else
  [ $rc -eq 0 ] || fail "every mission completed, yet the run exited $rc"
fi
echo "autopilot_all: all checks passed"
