#!/usr/bin/env bash
# The level-1 replay (tests/cli/level1_complete.replay) played in the window on a virtual display, in
# fixed frames as --replay implies, reaches the same store as the same replay played headless: the
# mission completed, paid once and level 2 unlocked. Skipped (77) without the window build.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
replay="$src/tests/cli/level1_complete.replay"
# The replay's own length, so both runs stop at the same frame.
seconds=$(python3 - "$replay" <<'PY'
import sys
t = 0.0
for line in open(sys.argv[1]):
    w = line.split("#")[0].split()
    if w and w[0] == "wait": t += float(w[1])
    if w and w[0] == "frames": t += int(w[1]) / 60
print(round(t + 0.5, 3))
PY
)

"$bin" --headless --data-dir "$work/headless" --replay "$replay" --seconds "$seconds" --dump-prefs \
  >"$work/headless.json" 2>"$work/headless.err" || { cat "$work/headless.err"; fail "the headless replay failed"; }

if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/probe" 2>&1 | grep -q "this build has no window"; then
  echo "skipped: $bin was built without the window"; exit 77
fi
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs xvfb)"
timeout 1500 xvfb-run -a -n $((200 + RANDOM % 20000)) -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$work/window" --size 640x360 --replay "$replay" --seconds "$seconds" --dump-prefs \
  >"$work/window.json" 2>"$work/window.err"
rc=$?
[ $rc -eq 0 ] || { tail -5 "$work/window.err"; fail "the window replay exited $rc"; }

python3 - "$work/headless.json" "$work/window.json" <<'PY' || fail "the window and headless runs disagree"
import json, sys
headless, window = (json.load(open(p)) for p in sys.argv[1:3])
assert headless.get("Cash") == 500 and headless.get("T_Levels") == 2, headless
assert window == headless, (window, headless)
PY
echo "replay_window: the window reached the headless run's store"
