#!/usr/bin/env bash
# `trackbed --autopilot all` plays every station level through the real scene files, one line per level
# with its game time, and exits 0 because each one completed.
set -u
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$bin" --autopilot all >"$work/out" 2>"$work/err"; rc=$?
cat "$work/out"
[ $rc -eq 0 ] || { cat "$work/err"; fail "--autopilot all exited $rc"; }
for level in $(seq 1 20); do
  grep -Eq "^level $level: completed in [0-9]+\.[0-9]{2} game seconds$" "$work/out" || fail "no completion line for level $level"
done
[ "$(wc -l <"$work/out")" -eq 20 ] || fail "expected one line per level"
echo "autopilot_all: passed"
