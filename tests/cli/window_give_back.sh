#!/usr/bin/env bash
# What the window gives back once a scene is up (the C library's free memory, the interface picture
# the menus keep) loses nothing: the main menu shown again after a drive in free roam, where both were
# given back, is the same picture byte for byte as the main menu shown straight after boot.
# Skipped (77) without the window build.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/probe" 2>&1 | grep -q "this build has no window"; then
  echo "skipped: $bin was built without the window"; exit 77
fi
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs xvfb)"
source "$src/tests/support/xvfb.bash"

cat >"$work/straight.replay" <<'R'
wait 3
click /Canvas/PrivacyDialog/Panel/Accept
wait 4
R
# To free roam in the garage's first vehicle (its controls card read on its first drive), a drive, home
# through the pause menu (whose interstitial is closed), and the same four seconds in the main menu.
cat >"$work/round_trip.replay" <<'R'
wait 3
click /Canvas/PrivacyDialog/Panel/Accept
click /Canvas/Garage
wait 1
click /Canvas/Panel/Select
wait 2
click /MessageCard/Card/Panel/First
key down W
wait 14
key up W
click /Canvas/Controls/PauseButton
click /DialogCanvas/PauseDialog/Panel/Buttons/Home
wait 5
ad close
wait 4
R
xvfb "$bin" --data-dir "$work/a" --verbose --replay "$work/straight.replay" --screenshot "$work/straight.png" --after 7 \
  >/dev/null 2>"$work/straight.err" || { tail -5 "$work/straight.err"; fail "the boot to the main menu failed"; }
xvfb "$bin" --data-dir "$work/b" --verbose --replay "$work/round_trip.replay" --screenshot "$work/round_trip.png" \
  --after 29 >/dev/null 2>"$work/round_trip.err" || { tail -5 "$work/round_trip.err"; fail "the round trip failed"; }

# What was given back before the main menu came again (the counts of frames behind each depend on the
# machine's speed, so only what every run reaches is required).
before_menu=$(sed -n '/window: scene FreeMode/,/window: scene MainMenu/p' "$work/round_trip.err")
grep -q "window: gave back" <<<"$before_menu" || { cat "$work/round_trip.err"; fail "nothing was given back in free roam"; }
grep "window: scene\|given back\|gave back" "$work/round_trip.err"
cmp -s "$work/straight.png" "$work/round_trip.png" || fail "the main menu differs after the round trip"
echo "ok: the main menu is the same picture after free roam"
