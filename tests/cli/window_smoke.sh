#!/usr/bin/env bash
# The game in its window on a virtual display: it boots through the start-up scene into the main menu,
# whose screenshot is a real picture (many colours, not a blank or single-colour frame), and a replayed
# click on Play reaches the level selection. Without a display it says so in one line and exits 1.
# Skipped (77) only when the binary was built without the window.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Under the sanitizers the window's system libraries leak a few blocks of their own when they shut down
# (the D-Bus connection SDL opens, and the software GL driver, which is unloaded before the leak check
# runs, so its blocks cannot even be named). Leak checking is off for this test's runs only; the address
# and undefined-behaviour checks stay on, and every other test keeps its leak check.
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

# No display: one line that points to --headless, exit 1. A build without the window says that instead.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/nodisplay" >"$work/out" 2>"$work/err"
rc=$?
if grep -q "this build has no window" "$work/err"; then
  echo "skipped: $bin was built without the window"
  exit 77
fi
[ $rc -eq 1 ] || fail "without a display the game exited $rc, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || { cat "$work/err"; fail "without a display stderr is not one line"; }
grep -q -- "--headless" "$work/err" || { cat "$work/err"; fail "the no-display line does not point to --headless"; }
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --has-window && fail "--has-window said yes without a display"

command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs xvfb)"
source "$src/tests/support/xvfb.bash"
xrun() { xvfb "$bin" --data-dir "$work/data.$1" --verbose "${@:2}"; }
xvfb "$bin" --has-window || fail "--has-window said no under Xvfb"

# Boot to the main menu (the first start shows the privacy note; accept it) and photograph it.
cat >"$work/menu.replay" <<'R'
wait 10
click /Canvas/PrivacyDialog/Panel/Accept
wait 1
R
xrun menu --replay "$work/menu.replay" --screenshot "$work/menu.png" --after 11.5 >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 0 ] || { tail -5 "$work/err"; fail "the boot to the main menu exited $rc"; }
grep -q "window: scene Startup" "$work/err" || fail "the start-up scene was not shown"
grep -q "window: scene MainMenu" "$work/err" || fail "the main menu was not reached"
grep -q "screenshot written to $work/menu.png" "$work/err" || fail "the screenshot was not announced"
# Xvfb has no sound device: at most one line says so (the sound libraries' own chatter is held back),
# and the game went on silently.
[ "$(grep -c "sound is off" "$work/err")" -le 1 ] || fail "the missing sound device was reported more than once"
if grep -q "^ALSA lib" "$work/err"; then fail "the sound library's own lines reached stderr"; fi
python3 - "$work/menu.png" <<'PY' || fail "the main menu screenshot is not a real picture"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert (width, height) == (1280, 720), (width, height)
        assert depth == 8 and ctype in (2, 6), (depth, ctype)
        bpp = 3 if ctype == 2 else 4
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
stride = width * bpp
rows, prev = [], bytearray(stride)
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line)); prev = line
colours = {}
for row in rows[::4]:
    for x in range(0, stride, bpp * 4):
        px = row[x:x + 3]
        colours[px] = colours.get(px, 0) + 1
total = sum(colours.values())
top = max(colours.values())
# A menu has a background, buttons, a title and text: many colours, none covering nearly everything.
assert len(colours) >= 32, f"only {len(colours)} colours"
assert top / total < 0.8, f"one colour covers {top / total:.0%}"
# Not black: the average brightness of a lit menu is well above the floor.
assert sum(sum(c) * k for c, k in colours.items()) / (3 * total) > 20, "the picture is nearly black"
PY

# The same boot, then Play: the level selection is loaded.
cat >"$work/play.replay" <<'R'
wait 10
click /Canvas/PrivacyDialog/Panel/Accept
click /Canvas/Play
wait 1.5
R
xrun play --replay "$work/play.replay" --screenshot "$work/play.png" --after 12 --dump-prefs >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 0 ] || { tail -5 "$work/err"; fail "the replayed click on Play exited $rc"; }
grep -q "window: scene LevelSelection" "$work/err" || { grep "window:" "$work/err"; fail "Play did not reach the level selection"; }
[ -s "$work/play.png" ] || fail "no screenshot of the level selection"
python3 -c "import json,sys; p=json.load(open(sys.argv[1])); assert p.get('g') == 1, p" "$work/out" \
  || fail "the main menu's first-start mark is not in the store"
# A real click: the X server is handed a mouse press on the Play button (XTest), the game records it,
# and the recording replays into a fresh run to the same place.
if python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6"); ctypes.CDLL("libXtst.so.6")' 2>/dev/null; then
  cat >"$work/click.py" <<'PY'
import ctypes, sys, time
x11, xt = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("click.py: no X display")
d = ctypes.c_void_p(display)
x, y = int(sys.argv[1]), int(sys.argv[2])
xt.XTestFakeMotionEvent(d, -1, x, y, 0); x11.XFlush(d); time.sleep(0.2)
xt.XTestFakeButtonEvent(d, 1, 1, 0); x11.XFlush(d); time.sleep(0.15)
xt.XTestFakeButtonEvent(d, 1, 0, 0); x11.XFlush(d)
x11.XCloseDisplay(d)
PY
  mkdir -p "$work/data.rec"
  "$bin" prefs set g int 1 --data-dir "$work/data.rec" >/dev/null || fail "cannot prepare the store"
  # The main menu fills the 1280x720 screen; its Play button's centre is at (640, 353). The click waits
  # for the first frame of the main menu; once the level selection shows, the game is closed as a window
  # manager closes it (SIGTERM, the window's quit). Nothing here races a clock: on a slow machine each
  # wait simply lasts longer, and the game's own --after only guards against a run that never ends.
  cat >"$work/session.sh" <<SH
"$bin" --data-dir "$work/data.rec" --scene MainMenu --verbose --record "$work/rec.replay" \
  --screenshot "$work/rec.png" --after 100 2>"$work/rec.err" &
game=\$!
until_logged() {
  while kill -0 \$game 2>/dev/null && ! grep -q "\$1" "$work/rec.err" 2>/dev/null; do sleep 0.1; done
}
until_logged "window: scene MainMenu"
sleep 0.5
python3 "$work/click.py" 640 353
until_logged "window: scene LevelSelection"
kill -TERM \$game 2>/dev/null
wait \$game
SH
  xvfb bash "$work/session.sh" || { cat "$work/rec.err"; fail "the recorded session failed"; }
  grep -q "window: scene LevelSelection" "$work/rec.err" || { cat "$work/rec.replay"; fail "the real click on Play did not reach the level selection"; }
  grep -qx "click /Canvas/Play" "$work/rec.replay" || { cat "$work/rec.replay"; fail "the click was not recorded"; }
  mkdir -p "$work/data.again"
  "$bin" prefs set g int 1 --data-dir "$work/data.again" >/dev/null
  # The replay runs in the recording's own game time: its screenshot comes a second after its last line.
  after=$(awk '$1 == "wait" { t += $2 } $1 == "frames" { t += $2 / 60 } END { printf "%.3f", t + 1 }' "$work/rec.replay")
  xvfb "$bin" --data-dir "$work/data.again" --scene MainMenu --verbose --replay "$work/rec.replay" \
    --screenshot "$work/again.png" --after "$after" >"$work/out" 2>"$work/err" || { tail -5 "$work/err"; fail "the recording did not replay"; }
  grep -q "window: scene LevelSelection" "$work/err" || fail "the replayed recording did not reach the level selection"
else
  echo "note: no XTest library, the real-click recording is not checked"
fi
# The window reads its content while it opens: what is wrong with it still ends the run before the
# first frame, with the line the headless game prints and the same exit code. Cases: a file that is not
# JSON (found while reading), a component type nobody knows (found by the check), a first scene the
# build does not have.
cp -r "$src/content" "$work/content"
first=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["scenes"][0])' "$work/content/build.json")
cp "$work/content/scenes/$first.json" "$work/first.json"
while IFS='|' read -r case want_rc want_line extra; do
  cp "$work/first.json" "$work/content/scenes/$first.json"
  case "$case" in
    not-json) printf '{"objects": [' >"$work/content/scenes/$first.json" ;;
    unknown-type) python3 - "$work/content/scenes/$first.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["objects"][0].setdefault("components", []).append({"type": "NoSuchComponent"})
json.dump(d, open(p, "w"))
PY
    ;;
  esac
  # shellcheck disable=SC2086
  xvfb "$bin" --content "$work/content" --data-dir "$work/data.$case" --frames 5 $extra >"$work/out" 2>"$work/err"
  rc=$?
  [ $rc -eq "$want_rc" ] || { cat "$work/err"; fail "$case: the window exited $rc, not $want_rc"; }
  [ "$(grep -c '^trackbed: ' "$work/err")" -eq 1 ] || { cat "$work/err"; fail "$case: not one line on stderr"; }
  grep -q "^trackbed: .*$want_line" "$work/err" || { cat "$work/err"; fail "$case: the line does not say '$want_line'"; }
  grep -q "window: scene" "$work/err" && fail "$case: a scene was shown"
done <<CASES
not-json|1|$first.json|
unknown-type|1|$first.json: /objects/0/components/.*/type: unknown component type 'NoSuchComponent'|
no-such-scene|2|no scene 'NoSuchScene' in $work/content|--scene NoSuchScene
CASES

echo "window_smoke: all checks passed"
