#!/usr/bin/env bash
# A failing disk at every moment of a save: the fault injector (tests/support/fault_injector.c, loaded with
# LD_PRELOAD) fails the Nth open, write, fdatasync or ftruncate on the store, once or from then on, with EIO
# or ENOSPC, for N = 1, 2, ... until a run makes fewer such calls. Three saves are driven through it: one
# `prefs set`, a garage purchase (the vehicle and its price) and the level-1 replay (the reward and the
# unlock). After every run the store on disk holds the state before the change or the state after it,
# never one between, and the run says which: exit 0 only when the change is on disk, otherwise exit 1 and
# a message naming the store and the cause.
set -u
bin="$1"; src="$2"
shim="${TRACKBED_FAULT_INJECTOR:-}"
[ -n "$shim" ] && [ -f "$shim" ] || { echo "SKIP: no fault injector library (TRACKBED_FAULT_INJECTOR)"; exit 77; }
# Under AddressSanitizer the injector is preloaded in front of the sanitizer's runtime, which then has
# to be told that this order is meant.
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fi
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
runs=0

get() { "$bin" prefs get "$2" --data-dir "$1" 2>/dev/null || echo "-"; }

# Runs "$@" with fault $1 on a copy of the seeded store in $work/d; sets rc, fired (1 when the fault
# happened) and leaves stderr in $work/err.
faulty() {
  local fault="$1"; shift
  rm -rf "$work/d" "$work/log"; cp -a "$work/seed" "$work/d"
  TRACKBED_FAULT="$fault" TRACKBED_FAULT_LOG="$work/log" LD_PRELOAD="$shim" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  fired=0; [ -s "$work/log" ] && fired=1
  runs=$((runs + 1))
}

# The exit status and the message agree with what is on disk. One case cannot be told: a failed
# fdatasync leaves the commit's bytes written but not known to be durable; the next open may find them
# (the injector fails the call after the bytes reached the page cache). The run then says the values could
# not be saved while they are there: pessimistic, never a success that did not happen.
judge() {  # $1 label, $2 "before"|"after"|"between", $3 the kind of call failed
  local label="$1" state="$2" kind="${3:-}"
  [ "$state" = between ] && { cat "$work/err"; fail "$label: the store holds a state between before and after"; }
  "$bin" prefs list --data-dir "$work/d" >/dev/null 2>"$work/list" || { cat "$work/list"; fail "$label: the store no longer opens"; }
  if [ "$state" = after ] && [ "$kind" = fdatasync ] && [ $rc -ne 0 ] && grep -q "could not be saved" "$work/err"; then
    return
  fi
  if [ "$state" = after ]; then
    [ $rc -eq 0 ] || { cat "$work/err"; fail "$label: the change is on disk but the run exited $rc"; }
  else
    [ $rc -ne 0 ] || { cat "$work/err"; fail "$label: the change is not on disk but the run exited 0"; }
    grep -q "prefs.sqlite3" "$work/err" || { cat "$work/err"; fail "$label: the message does not name the store"; }
    grep -qE "the disk reported an error|the disk is full|unable to open|could not be saved" "$work/err" ||
      { cat "$work/err"; fail "$label: the message does not say what went wrong"; }
  fi
}

# Every kind, both modes and both errors, N from 1 until the fault no longer happens (at most $2).
sweep() {  # $1 name, $2 most N, $3 state function, then the command
  local name="$1" most="$2" state_of="$3"; shift 3
  local kind mode err n
  for kind in open write fdatasync ftruncate; do
    for mode in once on; do
      err=EIO; [ $mode = on ] && err=ENOSPC
      for ((n = 1; n <= most; n++)); do
        faulty "$kind:$n:$mode:$err" "$@"
        [ $fired -eq 1 ] || break
        judge "$name, $kind #$n $mode $err" "$($state_of)" $kind
      done
    done
  done
}

# ---- one prefs set ------------------------------------------------------------------------------------
"$bin" prefs set Cash int 100 --data-dir "$work/seed" >/dev/null || fail "could not seed the store"
set_state() {
  case "$(get "$work/d" Cash)" in 100) echo before ;; 777) echo after ;; *) echo between ;; esac
}
sweep "prefs set" 12 set_state "$bin" prefs set Cash int 777 --data-dir "$work/d"

# ---- a purchase: the crane and its 3000 ------------------------------------------------------------------
cat >"$work/buy.replay" <<'EOF'
wait 10
click /Canvas/PrivacyDialog/Panel/Accept
click /Canvas/Garage
wait 1
click /Canvas/Right
click /Canvas/Panel/Buy
click /Canvas/BuyDialog/Panel/Yes
frames 2
EOF
rm -rf "$work/seed"
"$bin" prefs set Cash int 3000 --data-dir "$work/seed" >/dev/null || fail "could not seed the store"
buy_state() {
  case "$(get "$work/d" Cash)/$(get "$work/d" Vehicle1Status)" in
    3000/-|3000/0) echo before ;; 0/1) echo after ;; *) echo between ;;
  esac
}
sweep "purchase" 40 buy_state "$bin" --headless --data-dir "$work/d" --replay "$work/buy.replay"

# ---- the level-1 replay: the reward and the unlock --------------------------------------------------------
rm -rf "$work/seed"; mkdir -p "$work/seed"
level_state() {
  case "$(get "$work/d" Cash)/$(get "$work/d" T_Levels)" in
    -/-|0/1|-/1|0/-) echo before ;; 500/2) echo after ;; *) echo between ;;
  esac
}
# Only the moments of the reward's own commit are swept here (the fdatasync of each commit), all of them:
# a write or an open failing earlier stops the menus' saves, which the sweeps above already cover.
for mode in once on; do
  err=EIO; [ $mode = on ] && err=ENOSPC
  for ((n = 1; n <= 60; n++)); do
    faulty "fdatasync:$n:$mode:$err" "$bin" --headless --data-dir "$work/d" --replay "$src/tests/cli/level1_complete.replay"
    [ $fired -eq 1 ] || break
    state=$(level_state)
    # A run whose earlier saves failed for good may stop its replay (exit 2) before the reward: that is the
    # state before, said as such.
    judge "level 1, fdatasync #$n $mode $err" "$state" fdatasync
  done
done

echo "store_faults: passed ($runs runs with a fault injected)"
