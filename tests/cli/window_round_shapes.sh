#!/usr/bin/env bash
# Round shapes are drawn whole at a window size that puts their edges between pixels: at 1280 x 720 (two
# thirds of a pixel per interface unit) the main menu's circles used to come out cut flat on the right
# and at the top, where the clip rectangles' corners were truncated. The SETTINGS circle's left and
# right halves (and its top and bottom) must reach equally far from its centre on the rows (columns)
# through it, within a quarter of a pixel; the cut left a difference of two thirds.
# Skipped (77) when the binary was built without the window or python3 is missing.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/probe" 2>&1 |
  grep -q "this build has no window"; then
  echo "skipped: $bin was built without the window"; exit 77
fi
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/setup installs xvfb)"
source "$src/tests/support/xvfb.bash"

"$bin" prefs set g int 1 --data-dir "$work/data" >/dev/null || fail "could not mark the first start as done"
xvfb "$bin" --data-dir "$work/data" --scene MainMenu --size 1280x720 --screenshot "$work/menu.png" --after 1 \
  >"$work/out" 2>"$work/err" || { tail -5 "$work/err"; fail "the main menu's screenshot failed"; }

python3 - "$work/menu.png" <<'PY' || fail "the SETTINGS circle is not round at 1280 x 720"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
bpp = {2: 3, 6: 4}[ctype]
raw, stride, rows, prev, p = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp), 0
for _ in range(height):
    f, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
    p += 1 + stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0
        b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line

# The SETTINGS button: a 150-unit circle of #3a8dde centred at (560, 760) of the 1920 x 1080 reference
# area (scripts/gen_menus.py, round_button), with a white icon inside.
k = min(width / 1920, height / 1080)
cx, cy, r = (width - 1920 * k) / 2 + 560 * k, (height - 1080 * k) / 2 + 760 * k, 75 * k
disc = (58, 141, 222)
px = lambda x, y: rows[y][x * bpp:x * bpp + 3]

def coverage(p, bg):
    # How much of the pixel the disc covers: its place between the background and the disc's colour;
    # a colour off that line (the icon) lies inside.
    d = [c - b for c, b in zip(disc, bg)]
    v = [a - b for a, b in zip(p, bg)]
    n = sum(a * a for a in d)
    t = sum(a * b for a, b in zip(v, d)) / n
    if sum((v[i] - t * d[i]) ** 2 for i in range(3)) > 40 ** 2:
        return 1.0
    return max(0.0, min(1.0, t))

def reach(line, centre, bg_before, bg_after):
    # How far the disc reaches before and after `centre` along a line of pixels (a function of i).
    i0 = int(centre)
    before = sum(coverage(line(i), bg_before) for i in range(int(centre - r - 4), i0))
    after = sum(coverage(line(i), bg_after) for i in range(i0 + 1, int(centre + r + 4)))
    mid, f = coverage(line(i0), bg_before), centre - i0
    return before + mid * f, after + mid * (1 - f)

worst = []
for d in range(-3, 4):
    y, x = int(cy) + d, int(cx) + d
    left, right = reach(lambda i: px(i, y), cx, px(int(cx - r - 5), y), px(int(cx + r + 5), y))
    top, bottom = reach(lambda i: px(x, i), cy, px(x, int(cy - r - 5)), px(x, int(cy + r + 5)))
    for what, a, b in (("left/right on row %d" % y, left, right), ("top/bottom on column %d" % x, top, bottom)):
        if not (r - 1.5 <= a <= r + 1.5 and r - 1.5 <= b <= r + 1.5):
            sys.exit("%s: the disc reaches %.2f and %.2f, not about %.1f (is it on screen?)" % (what, a, b, r))
        if abs(a - b) > 0.25:
            worst.append("%s: %.2f against %.2f" % (what, a, b))
if worst:
    sys.exit("the circle is cut on one side:\n  " + "\n  ".join(worst))
PY
echo "ok: the circle is round at 1280 x 720"
