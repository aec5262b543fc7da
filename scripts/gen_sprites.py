#!/usr/bin/env python3
"""Writes the game's sprite art (content/sprites.json): the pictures the interface's images name
("sprite:coin", "sprite:level_crane", ...) as shapes the window's painter draws in the image's colour.

An icon ("box": "square") lies in the square centred in its image, coordinates -0.5..0.5 (y down), and
turns with the image. Any other sprite fills its rectangle: coordinates are fractions of its width and
height, lengths fractions of its shorter side; a "picture" (left out where the image prints texts over
itself) lies in a "view" of its own units. Shades multiply the image's colour. The computed shapes (the
hills' skyline, a track's sleepers) are why this is a script: edit it and run it again
(`python3 scripts/gen_sprites.py`) rather than the JSON by hand.
"""
import json
import math
import os
import struct
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                        "content", "sprites.json")


def f32(x):
    """A computed number as the painter's floats hold it, written short."""
    return float("%.9g" % struct.unpack("f", struct.pack("f", x))[0])


DARK = 0.45  # an icon's cut-outs


def rect(x0, y0, x1, y1, **kw):
    return {"rect": [x0, y0, x1, y1], **kw}


def disc(x, y, r, **kw):
    return {"disc": [x, y, r], **kw}


def polygon(*points, **kw):
    return {"polygon": [f32(c) if isinstance(c, float) else c for p in points for c in p], **kw}


def line(*points, width, **kw):
    return {"line": [c for p in points for c in p], "width": width, **kw}


# ---- icons ----
icons = {
    "coin": [disc(0, 0, 0.46, segments=40), disc(0, 0, 0.34, segments=40, outline=0.05, shade=DARK),
             rect(-0.06, -0.2, 0.06, 0.2, rounding=0.04, shade=DARK)],
    # Three spokes; the top one is missing so the turn of the wheel reads at a glance.
    "steering": [disc(0, 0, 0.42, segments=48, outline=0.12), disc(0, 0, 0.11, segments=20),
                 line((0, 0), (-0.4, 0.05), width=0.08), line((0, 0), (0.4, 0.05), width=0.08),
                 line((0, 0), (0, 0.4), width=0.08), disc(0, -0.42, 0.06, segments=12, shade=DARK)],
}

# ---- backdrops ----
def hills():
    # Rolling hills along the bottom edge, flat ground below their feet. The valleys stay in the upper
    # half: whatever lies behind the band's lower half (the menus' horizon) must not show through them.
    pts = []
    n = 96
    for i in range(n + 1):
        t = f32(i / n)
        bump = 0.76 + 0.15 * math.sin(t * 2 * math.pi * 2.2 + 0.6) + 0.09 * math.sin(t * 2 * math.pi * 5.1)
        pts += [t, f32(1.0 - min(max(bump, 0.58), 1.0))]
    return [{"ground": pts}]


PANEL = rect(0, 0, 1, 1, rounding=0.1)
INK = {"shade": 1.6, "opaque": True}  # a mode card's light pictogram
DEEP = {"shade": 0.7}
# The mode cards' pictures are 540 by 240 (scripts/gen_menus.py): their lengths that follow the width are
# written in heights.
CARD = 540 / 240


def mode_station():
    # Sleepers and two rails along the bottom, and a station hall behind them: roof, walls, three arched
    # doors.
    shapes = [PANEL]
    for k in range(14):
        x = f32(0.08 + k * 0.84 / 14)
        shapes.append(rect(x, 0.73, f32(x + 0.03), 0.87, min_rounding=2, **DEEP))
    shapes += [rect(0.08, 0.76, 0.92, 0.785, **INK), rect(0.08, 0.825, 0.92, 0.85, **INK),
               polygon((0.18, 0.32), (0.5, 0.14), (0.82, 0.32), **INK), rect(0.22, 0.32, 0.78, 0.66, **INK)]
    for i in range(3):
        dx = f32(0.22 + 0.08 * (1 + 2 * i))
        # A rounding above half the door's width makes an arch of its top.
        shapes.append(rect(dx, 0.422, f32(dx + 0.08), 0.66, rounding=1, corners="top", **DEEP))
    return shapes


def mode_track():
    # A track running away to the horizon, its sleepers closer together with distance, and a signal at
    # its side.
    cx, horizon, near = 0.45, 0.18, 0.94

    def at(t, side):  # t: 0 near .. 1 at the horizon; side -1 left, +1 right
        k = 1.0 - t
        return (cx + side * 0.3 * k, horizon + (near - horizon) * k)

    shapes = [PANEL]
    for i in range(9):
        t = 1.0 - 0.78 ** (i + 0.5)
        t2 = t + 0.025 * (1 - t)
        shapes.append(polygon(at(t, -1.25), at(t, 1.25), at(t2, 1.25), at(t2, -1.25), **DEEP))
    for side in (-1, 1):
        shapes.append({"line": [f32(c) for c in at(0, side) + at(0.97, side)], "width": f32(0.014 * CARD),
                       "min_width": 2, **INK})
    shapes += [rect(0.84, 0.36, 0.86, 0.72, **INK), rect(0.81, 0.16, 0.89, 0.42, rounding=f32(0.01 * CARD), **INK),
               disc(0.85, 0.23, f32(0.018 * CARD), color="#e63c32"), disc(0.85, 0.34, f32(0.018 * CARD), color="#3cc85a")]
    return shapes


backdrops = {
    "hills": {"shapes": hills()},
    # Stripes at 45 degrees in the colour, dark between them.
    "hazard_stripes": {"shapes": [rect(0, 0, 1, 1, shade=0.18), {"stripes": [0.9]}]},
    "mode_station": {"shapes": mode_station()},
    "mode_track": {"shapes": mode_track()},
}

# ---- the level panels' vehicles ----
# A vehicle's side view in a box of unit height (x from 0 to 1.7, y down), ground at y = 1, drawn a shade
# darker than its panel; wheels get a darker hub. A tile that prints its number and name over the sprite
# shows the panel alone.
BODY, HUB = 0.8, 0.6


def box(x0, y0, x1, y1, r=0.04):
    return rect(x0, y0, x1, y1, rounding=r, shade=BODY)


def hub(x0, y0, x1, y1, r):
    return rect(x0, y0, x1, y1, rounding=r, shade=HUB)


def wheel(x, r=0.17):
    return [disc(x, f32(1 - r), r, segments=20, shade=BODY),
            disc(x, f32(1 - r), f32(r * 0.45), segments=12, shade=HUB)]


def quad(*p):
    return polygon(*p, shade=BODY)


vehicles = {
    "dump_truck": [box(0.05, 0.35, 0.42, 0.8), box(0.12, 0.42, 0.36, 0.58, 0.02), hub(0.14, 0.44, 0.34, 0.56, 0.02),
                   quad((0.48, 0.22), (1.55, 0.12), (1.5, 0.7), (0.48, 0.7)),  # tipping bed, raised a little
                   box(0.0, 0.72, 1.6, 0.84, 0.02), *wheel(0.24), *wheel(1.05), *wheel(1.38)],
    "crane": [box(0.0, 0.58, 1.6, 0.84), box(0.05, 0.36, 0.38, 0.6), box(0.7, 0.42, 1.05, 0.6),
              quad((0.8, 0.46), (1.62, 0.0), (1.66, 0.07), (0.9, 0.56)),  # boom
              line((1.64, 0.04), (1.64, 0.42), width=0.03, min_width=1.5, shade=BODY),  # hook line
              box(1.59, 0.42, 1.69, 0.5, 0.02), *wheel(0.22), *wheel(0.95), *wheel(1.32)],
    "digger": [box(0.0, 0.74, 1.1, 1.0, 0.13), hub(0.08, 0.8, 1.02, 0.94, 0.07),  # tracks
               box(0.05, 0.42, 0.8, 0.74), box(0.1, 0.22, 0.42, 0.46),  # house, cab
               quad((0.62, 0.5), (1.12, 0.08), (1.2, 0.16), (0.72, 0.6)),  # boom
               quad((1.1, 0.1), (1.5, 0.5), (1.43, 0.57), (1.05, 0.18)),  # stick
               quad((1.36, 0.5), (1.6, 0.52), (1.5, 0.8), (1.3, 0.66))],  # bucket
    "forklift": [box(0.1, 0.45, 0.95, 0.82),
                 rect(0.2, 0.15, 0.7, 0.47, rounding=0.03, outline=0.05, min_width=1.5, shade=BODY),  # cage
                 box(1.0, 0.05, 1.08, 0.88, 0.01), box(1.08, 0.82, 1.55, 0.88, 0.01),  # mast, forks
                 *wheel(0.3, 0.16), *wheel(0.85, 0.16)],
    "transporter": [box(0.05, 0.35, 0.42, 0.8), hub(0.14, 0.44, 0.34, 0.56, 0.02), box(0.0, 0.62, 1.6, 0.8, 0.02),
                    box(0.6, 0.36, 0.95, 0.62, 0.02), box(1.0, 0.42, 1.35, 0.62, 0.02),  # a load of two crates
                    *wheel(0.24), *wheel(1.05), *wheel(1.38)],
    # A locomotive for the track levels.
    "train": [box(0.0, 0.3, 0.45, 0.82), hub(0.08, 0.38, 0.37, 0.54, 0.02), box(0.45, 0.45, 1.5, 0.82, 0.12),
              box(1.15, 0.2, 1.27, 0.47, 0.02), quad((1.5, 0.7), (1.62, 0.9), (1.45, 0.9), (1.45, 0.7)),
              *wheel(0.25, 0.15), *wheel(0.75, 0.15), *wheel(1.1, 0.15)],
}

sprites = {}
for name, shapes in icons.items():
    sprites[name] = {"box": "square", "shapes": shapes}
sprites.update(backdrops)
for name, picture in vehicles.items():
    sprites["level_" + name] = {"shapes": [PANEL], "view": {"size": [1.7, 1], "fit": [0.8, 0.5], "at": [0.5, 0.42]},
                                "picture": picture}


def write(path):
    # One shape a line: the file stays readable and its diffs small.
    out = ["{"]
    names = list(sprites)
    for n, name in enumerate(names):
        s = sprites[name]
        out.append("  %s: {" % json.dumps(name))
        keys = list(s)
        for k, key in enumerate(keys):
            end = "," if k < len(keys) - 1 else ""
            if key in ("shapes", "picture"):
                out.append("    %s: [" % json.dumps(key))
                for i, shape in enumerate(s[key]):
                    out.append("      " + json.dumps(shape) + ("," if i < len(s[key]) - 1 else ""))
                out.append("    ]" + end)
            else:
                out.append("    %s: %s%s" % (json.dumps(key), json.dumps(s[key]), end))
        out.append("  }" + ("," if n < len(names) - 1 else ""))
    out.append("}")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


write(OUT)
