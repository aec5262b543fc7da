#!/usr/bin/env bash
# `--autopilot all` plays the 27 missions in their one numbering through the real scene files, one line
# each with its game time, and exits 0 because every one has a plan and completed; a single mode-2 level
# runs by its "2-N" name.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "autopilot_all: $*"; exit 1; }

"$bin" --autopilot 2-4 >"$work/one" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/one" "$work/err"; fail "--autopilot 2-4 exited $rc"; }
grep -q "^level 2-4: completed in " "$work/one" || fail "no completion line for 2-4: $(cat "$work/one")"

"$bin" --autopilot all >"$work/all" 2>"$work/err"; rc=$?
cat "$work/all"
[ $rc -eq 0 ] || { cat "$work/err"; fail "--autopilot all exited $rc"; }
[ "$(wc -l <"$work/all")" -eq 27 ] || fail "expected one line per mission"
for m in $(seq 1 20 | sed 's/^/1-/') $(seq 1 7 | sed 's/^/2-/'); do
  grep -Eq "^level $m: completed in [0-9]+\.[0-9]{2} game seconds$" "$work/all" || fail "no completion line for $m"
done
echo "autopilot_all: all checks passed"
