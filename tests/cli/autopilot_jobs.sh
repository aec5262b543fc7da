#!/usr/bin/env bash
# `--autopilot all --jobs N` plays the missions in N processes and must report exactly what one process
# does (the same levels, the same game seconds, the same exit status); --jobs only goes with 'all' and
# cannot share a store.
set -u
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --autopilot all >"$work/one" 2>"$work/one.err"; rc_one=$?
"$bin" --autopilot all --jobs 3 >"$work/three" 2>"$work/three.err"; rc_three=$?
[ -s "$work/one" ] || { cat "$work/one.err"; fail "the autopilot reported nothing"; }
[ $rc_one -eq $rc_three ] || fail "one process exited $rc_one, three exited $rc_three"
diff "$work/one" "$work/three" || fail "three processes reported other outcomes than one"

for bad in "--autopilot 1 --jobs 2" "--headless --jobs 2" "--autopilot all --jobs 0" \
           "--autopilot all --jobs 2 --dump-prefs" "--autopilot all --jobs 2 --data-dir $work/d"; do
  # shellcheck disable=SC2086
  "$bin" $bad >"$work/out" 2>"$work/err"; rc=$?
  [ $rc -eq 2 ] || fail "'$bad' exited $rc, not 2"
  grep -q -- "--jobs" "$work/err" || { cat "$work/err"; fail "'$bad' does not name --jobs"; }
done
echo ok
