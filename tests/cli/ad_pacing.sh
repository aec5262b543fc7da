#!/usr/bin/env bash
# Full-screen ads pace on the player's time in the window as headless (tests/cli/ad_pacing.replay): an
# ad looked at for a while does not bring the next one closer, and the mission's start is in the same
# trip as the map's ad. The replay stops with exit 2 at a click an ad covers. The window part is skipped
# without the window build.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
replay="$src/tests/cli/ad_pacing.replay"
"$bin" --headless --data-dir "$work/headless" --replay "$replay" >/dev/null 2>"$work/headless.err" \
  || { tail -3 "$work/headless.err"; fail "headless: an ad showed where the pacing allows none"; }
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/probe" 2>&1 | grep -q "this build has no window"; then
  echo "ad_pacing: headless passed; the window part skipped (no window build)"; exit 0
fi
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs xvfb)"
source "$src/tests/support/xvfb.bash"
# Under the sanitizers the window's run leaks what SDL's D-Bus connection and the software GL driver hold
# (see window_smoke.sh): leak checking is off for the window run only, the other checks stay on.
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
# The window keeps running after a replay: stop it one second after the script's last wait.
xvfb_timeout=900 xvfb "$bin" --data-dir "$work/window" --size 427x240 --replay "$replay" --seconds 52 \
  >/dev/null 2>"$work/window.err" \
  || { tail -3 "$work/window.err"; fail "window: an ad showed where the pacing allows none"; }
echo "ad_pacing: passed"
