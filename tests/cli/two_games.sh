#!/usr/bin/env bash
# Two games on one data folder, each completing level 1 several times through its replay, beside two
# `prefs set` loops on keys of their own. Every reward is an addition made inside the store, so the cash
# at the end is exactly 500 for each completion either game logged, whatever the interleaving, and every
# `prefs set` that exited 0 is there. (Before, a reward read the cash in one step and wrote it in another:
# a completion between the other game's read and write was lost.)
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
rounds=5 sets=25
data="$work/data"
"$bin" prefs set Cash int 0 --data-dir "$data" >/dev/null || fail "could not seed the store"
# Each round is the level-1 mission itself, from its objective to the complete dialog's Next: the scene
# started directly (so the menus of one game never meet the other's way back from its mission), without
# the start-up scene's ad manager (so without its interstitials).
"$bin" prefs set TrainCurrentMode int 1 --data-dir "$data" >/dev/null || fail "could not seed the store"
"$bin" prefs set C_Level int 1 --data-dir "$data" >/dev/null || fail "could not seed the store"
# The controls cards show once per store: the first game to drive a kind would take its card away from
# the other, so both start with them seen and the replay's clicks on them are left out.
for kind in dump_truck crane; do
  "$bin" prefs set "ControlsCard.$kind" int 1 --data-dir "$data" >/dev/null || fail "could not seed the store"
done
sed -n '/^# The loading screen/,$p' "$src/tests/cli/level1_complete.replay" | grep -v -e '^ad close' -e '^click /MessageCard/' >"$work/level1.replay"

game() {  # $1: which game
  for ((r = 1; r <= rounds; r++)); do
    "$bin" --headless --verbose --scene GamePlay --data-dir "$data" --replay "$work/level1.replay" \
      >/dev/null 2>"$work/game$1.$r" || echo "round $r of game $1 exited $?" >>"$work/failed"
  done
}
setter() {  # $1: which loop; writes Tool$1 = 1..sets, noting each acknowledged value
  for ((k = 1; k <= sets; k++)); do
    "$bin" prefs set "Tool$1" int $k --data-dir "$data" >/dev/null 2>>"$work/setter$1.err" && echo $k >"$work/acked$1"
  done
}
game 1 & game 2 & setter 1 & setter 2 &
wait

completions=$(cat "$work"/game*.* | grep -c "Show Game Complete fun Call")
[ ! -s "$work/failed" ] || { cat "$work/failed"; fail "a round did not end as its replay asks"; }
[ "$completions" -eq $((2 * rounds)) ] || fail "$completions of $((2 * rounds)) rounds completed level 1"
cash=$("$bin" prefs get Cash --data-dir "$data") || fail "the store does not open"
[ "$cash" -eq $((completions * 500)) ] || fail "Cash is $cash after $completions completions (expected $((completions * 500)))"
for i in 1 2; do
  acked=$(cat "$work/acked$i" 2>/dev/null || echo 0)
  [ "$acked" -eq "$sets" ] || { cat "$work/setter$i.err"; fail "prefs set loop $i: only $acked of $sets acknowledged"; }
  [ "$("$bin" prefs get "Tool$i" --data-dir "$data")" = "$acked" ] || fail "prefs set loop $i: its last acknowledged value is not stored"
done
echo "two_games: passed ($completions completions, Cash $cash, $((2 * sets)) acknowledged sets)"
