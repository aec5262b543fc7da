#!/usr/bin/env python3
"""Writes the building site's templates (content/templates/site*.json, park_zone.json, target_marker.json,
checkpoint_run.json).

The site is laid out here, in numbers, because its hundreds of shapes follow a handful of rules (roads
of one width, rows of trees, stacks of sleepers); the JSON it writes is the content the game reads.
Edit this script and run it again (`python3 scripts/gen_site.py`) rather than the JSON by hand.

Frame: x east, z north, y up, metres; yaw 0 faces north (+z), 90 east. The fenced site spans
x -300..300 and z -200..200; the ground is flat at y = 0.
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates")

# ---- palette: sandy ground, grey gravel, orange site gear, green trees ----
SAND = "#c7b184"
SAND_DARK = "#b59d70"
SAND_LIGHT = "#d6c397"
GRAVEL = "#8d8a83"
HAUL = "#74706a"
ROAD_EDGE = "#a39f96"
QUARRY = "#9a9185"
ROCK = "#857c72"
ROCK_LIGHT = "#a59c90"
WATER = "#3d7296"
BANK = "#a89466"
PIT_SAND = "#dcc27c"
MUD = "#5b4733"
CONCRETE = "#b8b5ad"
CONCRETE_DARK = "#8f8c86"
BALLAST = "#7b746c"
RAIL = "#5c5650"
SLEEPER = "#9c9a94"
ORANGE = "#e8731c"
WHITE = "#e9ebe8"
OFFICE_BLUE = "#2f6fb0"
CONTAINER_RED = "#a8402c"
CONTAINER_GREEN = "#4c7a4a"
ROOF = "#5d6166"
TRUNK = "#6b4a2b"
LEAF = ["#3f7d3a", "#4a8a3f", "#356d33", "#5a9446"]
YELLOW = "#e6c619"
WOOD = "#a77a48"
CRATE = "#b8874f"
STEEL_BLUE = "#41617d"
HILL = ["#6f8a55", "#7a9360", "#657f4d"]

ROAD_W = 8.0

random.seed(7)  # the layout is the same on every run


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None and any(rot):
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = scale
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def shape(kind, size, color, offset=None, pattern=None, tex=None, unlit=False, shadows=True):
    s = {"type": "Shape", "kind": kind, "size": [round(v, 3) for v in size], "color": color}
    if offset is not None:
        s["offset"] = [round(v, 3) for v in offset]
    if pattern:
        s["pattern"] = pattern
    if tex:
        s["texture_scale"] = [round(v, 3) for v in tex]
    if unlit:
        s["unlit"] = True
    if not shadows:
        s["cast_shadows"] = False
    return s


def box_collider(size, center=None, trigger=False):
    c = {"type": "Collider", "shape": "box", "size": [round(v, 3) for v in size]}
    if center is not None:
        c["center"] = [round(v, 3) for v in center]
    if trigger:
        c["is_trigger"] = True
    return c


def sphere_collider(radius, center=None):
    c = {"type": "Collider", "shape": "sphere", "radius": round(radius, 3)}
    if center is not None:
        c["center"] = [round(v, 3) for v in center]
    return c


def capsule_collider(radius, height, center=None):
    c = {"type": "Collider", "shape": "capsule", "radius": round(radius, 3), "height": round(height, 3)}
    if center is not None:
        c["center"] = [round(v, 3) for v in center]
    return c


def solid_box(name, center, size, color, yaw=0.0, pattern=None, tex=None):
    """A box standing on the ground (center is its footprint centre, y its base height)."""
    x, y, z = center
    return obj(name, [x, y + size[1] / 2, z], [0, yaw, 0],
               components=[shape("box", size, color, pattern=pattern, tex=tex), box_collider(size)])


def flat(name, x, z, sx, sz, color, y=0.02, yaw=0.0, pattern=None, tex=None):
    """A strip or patch painted on the ground: no collider (the ground carries the wheels)."""
    return obj(name, [x, y, z], [0, yaw, 0],
               components=[shape("plane", [sx, 0, sz], color, pattern=pattern, tex=tex, shadows=False)])


def template(name, root):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump({"object": root}, f, indent=1)
        f.write("\n")
    return path


def count_shapes(o):
    n = sum(1 for c in o.get("components", []) if c["type"] == "Shape")
    return n + sum(count_shapes(c) for c in o.get("children", []))


# ---------------------------------------------------------------------------------------------------
# Ground: one big plane (wider than the fence, so the horizon is not an edge), the solid half-space
# under it, patches of lighter and darker earth, and low hills beyond the fence.
def ground():
    kids = [obj("Earth", [0, 0, 0], components=[
        shape("plane", [1400, 0, 1100], SAND, shadows=False),
        {"type": "Collider", "shape": "plane", "friction": 0.9}])]
    patches = [(-120, 70, 70, 40, SAND_DARK, 20), (110, 40, 60, 50, SAND_LIGHT, -15), (-60, -55, 50, 30, SAND_DARK, 10),
               (150, -80, 60, 40, SAND_LIGHT, 30), (-250, -100, 70, 60, SAND_DARK, 0), (260, -160, 60, 50, SAND_DARK, 25),
               (-40, 160, 80, 40, SAND_LIGHT, -5), (80, 150, 50, 30, SAND_DARK, 40)]
    for i, (x, z, sx, sz, c, yaw) in enumerate(patches):
        kids.append(flat("Patch%d" % i, x, z, sx, sz, c, y=0.01, yaw=yaw))
    hills = [(-420, 260, 220, 40), (-120, 330, 260, 55), (200, 330, 240, 45), (450, 200, 200, 50),
             (470, -120, 220, 35), (260, -330, 260, 45), (-100, -340, 240, 40), (-440, -160, 220, 50)]
    for i, (x, z, d, h) in enumerate(hills):
        kids.append(obj("Hill%d" % i, [x, -h * 0.25, z],
                        components=[shape("sphere", [d, h * 1.5, d * 0.7], HILL[i % len(HILL)], shadows=False)]))
    return obj("SiteGround", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# Roads: the haul road across the north, the site road across the middle, three cross roads and the
# station's access road; gravel strips with lighter shoulders.
ROADS = [
    # name, x, z, length along x, length along z, colour
    ("HaulRoad", 0, 110, 570, ROAD_W + 2, HAUL),
    ("SiteRoad", 0, 0, 570, ROAD_W, GRAVEL),
    ("QuarryRoad", -200, 72, ROAD_W, 144, GRAVEL),      # depot -> quarry, z 0..144
    ("YardRoad", 0, 10, ROAD_W, 200, GRAVEL),           # station -> yard -> haul road, z -90..110
    ("RiverRoad", 200, 78, ROAD_W, 156, GRAVEL),        # site road -> river bank, z 0..156
    ("StationAccess", 10, -90, 170, ROAD_W, GRAVEL),    # along the platforms, x -75..95
]


def roads():
    kids = []
    for name, x, z, sx, sz, c in ROADS:
        kids.append(flat(name + "Shoulder", x, z, sx + 3, sz + 3, ROAD_EDGE, y=0.015))
        kids.append(flat(name, x, z, sx, sz, c, y=0.03))
    # Wheel ruts on the haul road: two darker lines where the heavy trucks run.
    for dz in (-2.2, 2.2):
        kids.append(flat("HaulRut%+d" % int(dz), 0, 110 + dz, 570, 0.9, "#66625c", y=0.035))
    return obj("SiteRoads", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The quarry (north-west): broken rock ground, rock heaps, a face of rock behind, a spoil ramp.
def quarry():
    kids = [flat("QuarryFloor", -200, 168, 110, 56, QUARRY, y=0.02)]
    # The quarry face: a wall of rock along the north fence.
    for i, x in enumerate(range(-250, -140, 22)):
        h = 9 + (i % 3) * 3
        kids.append(obj("Face%d" % i, [x, h * 0.3, 197],
                        components=[shape("sphere", [26, h * 2, 12], ROCK if i % 2 else ROCK_LIGHT),
                                    sphere_collider(6.0)]))
    heaps = [(-238, 178, 9, 4), (-160, 182, 7, 3.5), (-225, 150, 5, 2.5), (-150, 160, 6, 3)]
    for i, (x, z, d, h) in enumerate(heaps):
        kids.append(obj("Heap%d" % i, [x, 0, z], components=[
            shape("sphere", [d, h * 2, d], ROCK_LIGHT if i % 2 else ROCK),
            box_collider([d * 0.7, h * 1.6, d * 0.7])]))
    # The spoil ramp up the western heap: a gentle slope a vehicle may drive.
    kids.append(obj("SpoilRamp", [-262, 0.9, 160], [-7, 90, 0], components=[
        shape("box", [8, 0.6, 16], ROCK_LIGHT), box_collider([8, 0.6, 16])]))
    kids.append(obj("SpoilTop", [-277, 1.4, 160], components=[
        shape("box", [14, 2.8, 12], ROCK), box_collider([14, 2.8, 12])]))
    return obj("Quarry", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The river (north-east) with its river-sand bank.
def river():
    kids = [flat("Water", 205, 190, 210, 22, WATER, y=0.05),
            flat("Bank", 205, 172, 210, 16, BANK, y=0.025),
            # The far bank: a low earth wall keeps vehicles out of the water.
            obj("RiverWall", [205, 0.4, 180], components=[
                shape("box", [210, 0.8, 0.8], CONCRETE_DARK), box_collider([210, 1.6, 0.8])])]
    for i, x in enumerate((118, 150, 262, 292)):
        kids.append(obj("BankHeap%d" % i, [x, 0, 168], components=[
            shape("sphere", [7, 4, 6], PIT_SAND), box_collider([5, 3, 4])]))
    return obj("River", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The sand pit (east, off the river road) with its mud corner: x, z of its middle, its size east-west
# and north-south (the free-roam mud zone lies over it).
MUD_PIT = (262, 80, 26, 18)


PIT = (245, 52, 60, 70)  # the sand pit's floor: centre x, z and size


def dust_markers(x, z, sx, sz, edge=1.5, height=4.0):
    """Where a vehicle raises dust (its EnanleDustEffect, scripts/gen_vehicles.py): a trigger over the loose
    ground tagged "StratEffect" switches the dust on, a ring of triggers just outside it tagged "EndEffect"
    switches it off as the vehicle drives out (crossed on the way in too, before the dust comes on).
    Free roam places them over the sand pit (scripts/menus_freeroam.py); the missions' scene has none, as
    any new body on the site reorders the physics of its tuned loose-material missions."""
    ring = [("North", 0, (sz + edge) / 2, sx + 2 * edge, edge), ("South", 0, -(sz + edge) / 2, sx + 2 * edge, edge),
            ("East", (sx + edge) / 2, 0, edge, sz), ("West", -(sx + edge) / 2, 0, edge, sz)]
    kids = [obj("DustOn", [0, 0, 0], tag="StratEffect",
                components=[box_collider([sx, height, sz], center=[0, height / 2, 0], trigger=True)])]
    kids += [obj("DustOff" + n, [bx, 0, bz], tag="EndEffect",
                 components=[box_collider([wx, height, wz], center=[0, height / 2, 0], trigger=True)])
             for n, bx, bz, wx, wz in ring]
    return obj("DustMarkers", [x, 0, z], children=kids)


def sandpit():
    kids = [flat("PitFloor", *PIT, PIT_SAND, y=0.02),
            flat("MudPit", *MUD_PIT, MUD, y=0.03)]
    for i, (x, z, d) in enumerate([(232, 30, 8), (258, 38, 10), (240, 66, 7), (270, 58, 9)]):
        kids.append(obj("SandHeap%d" % i, [x, 0, z], components=[
            shape("sphere", [d, d * 0.6, d], SAND_LIGHT), box_collider([d * 0.6, d * 0.45, d * 0.6])]))
    return obj("SandPit", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The material yard (centre, east of the yard road): crates, pallets, stacks of sleepers and rails.
def yard():
    kids = [flat("YardFloor", 38, 62, 64, 56, CONCRETE, y=0.02, pattern="grid", tex=[16, 14])]
    for i in range(4):
        kids.append(solid_box("SleeperStack%d" % i, [58, 0, 42 + i * 9], [3.0, 1.2, 6.0], SLEEPER,
                              pattern="stripes", tex=[1, 8]))
    for i in range(3):
        kids.append(solid_box("RailBundle%d" % i, [44 + i * 5, 0, 86], [1.6, 0.5, 14], RAIL))
    kids.append(solid_box("CrateRow", [28, 0, 82], [10, 1.4, 2.2], CRATE, pattern="grid", tex=[7, 1]))
    kids.append(solid_box("Pallets", [18, 0, 46], [5, 0.5, 4], WOOD, pattern="stripes", tex=[6, 1]))
    kids.append(solid_box("CementBags", [24, 0, 46], [3, 1.0, 2.2], WHITE))
    # The loading dock: a concrete step with a ramp up to it from the south.
    kids.append(solid_box("LoadingDock", [40, 0, 76], [12, 1.1, 6], CONCRETE_DARK))
    kids.append(obj("DockRamp", [40, 0.5, 69.5], [-8, 0, 0], components=[
        shape("box", [6, 0.4, 8], CONCRETE_DARK), box_collider([6, 0.4, 8])]))
    return obj("MaterialYard", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The depot (west): the garage with its parking lot, fuel tank and site office containers.
def depot():
    kids = [flat("DepotLot", -240, 50, 56, 62, CONCRETE, y=0.02, pattern="grid", tex=[14, 16])]
    # The garage hall: walls and a roof with three open bays facing east.
    kids.append(solid_box("GarageBack", [-264, 0, 58], [1.0, 8, 34], "#c9ccd0"))
    kids.append(solid_box("GarageNorth", [-255, 0, 75], [18, 8, 1.0], "#c9ccd0"))
    kids.append(solid_box("GarageSouth", [-255, 0, 41], [18, 8, 1.0], "#c9ccd0"))
    kids.append(obj("GarageRoof", [-255, 8.25, 58], components=[shape("box", [19, 0.5, 35], ROOF, pattern="stripes", tex=[1, 18])]))
    kids.append(obj("GarageSign", [-246.4, 7.0, 58], components=[shape("box", [0.2, 1.4, 10], ORANGE)]))
    # Parking bay lines in front of the hall.
    for i, z in enumerate((47, 58, 69)):
        kids.append(flat("BayLine%d" % i, -238, z - 5.5, 12, 0.25, WHITE, y=0.035))
    kids.append(obj("FuelTank", [-262, 1.6, 26], [0, 0, 90], components=[
        shape("cylinder", [3.2, 7, 3.2], "#d8d8d2"), capsule_collider(1.6, 7)]))
    return obj("Depot", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# Site huts: containers and offices at the depot, the yard and the station.
HUTS = [  # x, z, yaw, colour
    (-235, 14, 0, OFFICE_BLUE), (-224, 14, 0, OFFICE_BLUE), (-180, 30, 90, CONTAINER_RED),
    (-22, 30, 90, WHITE), (-22, 40, 90, OFFICE_BLUE), (70, 92, 0, CONTAINER_GREEN),
    (-75, -60, 0, OFFICE_BLUE), (-63, -60, 0, WHITE), (120, -60, 90, CONTAINER_RED),
    (170, 20, 0, CONTAINER_GREEN),
]


def huts():
    kids = []
    for i, (x, z, yaw, c) in enumerate(HUTS):
        kids.append(obj("Hut%d" % i, [x, 0, z], [0, yaw, 0], components=[
            shape("box", [6.0, 2.6, 2.5], c, offset=[0, 1.3, 0], pattern="stripes", tex=[12, 1]),
            box_collider([6.0, 2.6, 2.5], center=[0, 1.3, 0])], children=[
            obj("Roof", [0, 2.7, 0], components=[shape("box", [6.3, 0.2, 2.8], ROOF)])]))
    return obj("SiteHuts", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The station site: foundations, the two platforms along the new track bed, the station building's
# shell, the finished service track with the works train's stop, and the ~300 m track bed itself.
TRACK_BED_Z = -120.0
SERVICE_Z = -150.0
PLATFORM_Z = -106.0


def station():
    kids = [flat("StationGround", 10, -70, 200, 50, SAND_DARK, y=0.018)]
    kids.append(flat("Foundation", 30, -62, 40, 16, CONCRETE, y=0.03, pattern="grid", tex=[10, 4]))
    # Platforms: low concrete slabs with yellow safety edges on the track side.
    for name, x0, x1 in (("PlatformWest", -60, -4), ("PlatformEast", 4, 60)):
        cx, length = (x0 + x1) / 2, x1 - x0
        kids.append(solid_box(name, [cx, 0, PLATFORM_Z], [length, 0.8, 8], CONCRETE))
        kids.append(obj(name + "Edge", [cx, 0.81, PLATFORM_Z - 3.6], components=[
            shape("box", [length, 0.02, 0.5], YELLOW, shadows=False)]))
    # Platform shelter on the east platform.
    kids.append(obj("ShelterRoof", [32, 4.2, PLATFORM_Z], components=[shape("box", [16, 0.3, 5], STEEL_BLUE)]))
    for i, x in enumerate((26, 38)):
        kids.append(obj("ShelterPost%d" % i, [x, 2.5, PLATFORM_Z + 1.5], components=[
            shape("cylinder", [0.3, 3.4, 0.3], STEEL_BLUE)]))
    # The station building's shell, west of the platforms (walls up, no roof yet).
    kids.append(solid_box("StationWallNorth", [-30, 0, -74], [20, 4.5, 0.6], "#d9cfc0"))
    kids.append(solid_box("StationWallWest", [-40, 0, -80], [0.6, 4.5, 12], "#d9cfc0"))
    kids.append(solid_box("StationWallEast", [-20, 0, -80], [0.6, 4.5, 12], "#d9cfc0"))
    kids.append(obj("Scaffold", [-30, 2.5, -73], components=[
        shape("box", [21, 5, 1.2], "#a0a4a8", pattern="grid", tex=[10, 3])]))
    # The new line's bed: a strip of ballast with its edges, where mode 2 builds the track.
    kids.append(flat("TrackBed", 0, TRACK_BED_Z, 300, 7, BALLAST, y=0.04, pattern="stripes", tex=[150, 1]))
    for dz in (-3.8, 3.8):
        kids.append(flat("BedEdge%+d" % int(dz), 0, TRACK_BED_Z + dz, 300, 0.6, CONCRETE_DARK, y=0.045))
    kids.append(solid_box("BedStartWest", [-152, 0, TRACK_BED_Z], [1.0, 1.2, 7], ORANGE, pattern="stripes", tex=[1, 4]))
    kids.append(solid_box("BedEndEast", [152, 0, TRACK_BED_Z], [1.0, 1.2, 7], ORANGE, pattern="stripes", tex=[1, 4]))
    # The finished service track across the site for the works train: sleepers and two rails.
    kids.append(flat("ServiceSleepers", 0, SERVICE_Z, 590, 2.6, SLEEPER, y=0.04, pattern="stripes", tex=[590, 1]))
    for dx in (-0.72, 0.72):
        kids.append(obj("Rail%+.0f" % (dx * 10), [0, 0.12, SERVICE_Z + dx], components=[
            shape("box", [590, 0.16, 0.08], RAIL)]))
    # The train stop: a sign and a buffer at the east end of the station.
    kids.append(obj("StopSign", [62, 0, SERVICE_Z - 2.5], children=[
        obj("Post", [0, 1.5, 0], components=[shape("cylinder", [0.15, 3, 0.15], "#d0d0d0")]),
        obj("Board", [0, 3.1, 0], components=[shape("box", [1.0, 1.0, 0.1], "#c62d2d")])]))
    kids.append(solid_box("Buffer", [292, 0, SERVICE_Z], [1.0, 1.2, 3], "#c62d2d"))
    return obj("StationSite", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# The fence round the site: four orange mesh runs with a gap where each road leaves (none do: the
# site is closed), and gate posts at the depot entrance.
def fences():
    kids = []
    h = 1.8
    for name, x, z, sx, sz in (("FenceNorth", 0, 200, 600, 0.15), ("FenceSouth", 0, -200, 600, 0.15),
                               ("FenceWest", -300, 0, 0.15, 400), ("FenceEast", 300, 0, 0.15, 400)):
        length = max(sx, sz)
        kids.append(obj(name, [x, h / 2, z], components=[
            shape("box", [sx, h, sz], ORANGE, pattern="grid", tex=[length / 2.5, 1]),
            box_collider([sx, h * 1.5, sz + 0.5 if sz < 1 else sz], center=[0, h * 0.25, 0])]))
    # Barrier runs along the river road and the quarry edge.
    for i, (x, z, yaw, length) in enumerate([(-140, 140, 90, 30), (150, 130, 0, 24), (-120, -95, 90, 40)]):
        kids.append(obj("Barrier%d" % i, [x, 0.5, z], [0, yaw, 0], components=[
            shape("box", [0.4, 1.0, length], ORANGE, pattern="stripes", tex=[1, length / 1.5]),
            box_collider([0.4, 1.0, length])]))
    return obj("SiteFences", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# Props: cones at the junctions and along the roads, barrels, sleeper stacks by the track bed. Cones
# and barrels are tagged "Props": a small solid collider, and a larger trigger that the player's
# vehicle (its PropsTrigger) reaches first, so the prop gets its rigid body before it is struck.
def knockable(name, pos, shapes, size, trigger):
    return obj(name, pos, tag="Props", components=shapes + [
        box_collider(size, center=[0, size[1] / 2, 0]),
        box_collider([trigger, size[1] + 0.4, trigger], center=[0, size[1] / 2, 0], trigger=True)])


def props():
    kids = []
    cones = []
    for x in range(-270, 280, 30):  # along the haul road's south shoulder
        if abs(x + 200) > 10 and abs(x) > 10 and abs(x - 200) > 10:
            cones.append((x, 104.5))
    for z in range(-80, 100, 24):  # along the yard road's west side
        if abs(z) > 10:
            cones.append((-6, z))
    for x in (-78, -70, 90, 98):
        cones.append((x, -90))
    cones_merged = []
    for i, (x, z) in enumerate(cones):
        cones_merged.append(knockable("Cone%d" % i, [x, 0, z], [
            shape("cylinder", [0.45, 0.75, 0.45], ORANGE, offset=[0, 0.375, 0]),
            shape("cylinder", [0.35, 0.12, 0.35], WHITE, offset=[0, 0.5, 0], shadows=False)], [0.45, 0.75, 0.45], 1.3))
    kids.append(obj("Cones", [0, 0, 0], children=cones_merged))
    barrels = [(-244, 22), (-242, 23.2), (-243.5, 24.6), (60, 30), (61.2, 31), (110, -70), (111, -71.3),
               (-160, 175), (-158.8, 176), (188, 150), (-86, -48), (140, -95)]
    bk = []
    for i, (x, z) in enumerate(barrels):
        bk.append(knockable("Barrel%d" % i, [x, 0, z], [
            shape("cylinder", [0.6, 0.9, 0.6], "#c8461f" if i % 3 else STEEL_BLUE, offset=[0, 0.45, 0]),
            shape("cylinder", [0.62, 0.06, 0.62], WHITE, offset=[0, 0.6, 0], shadows=False)], [0.6, 0.9, 0.6], 1.5))
    kids.append(obj("Barrels", [0, 0, 0], children=bk))
    # Sleeper stacks along the north side of the track bed, ready for mode 2.
    for i, x in enumerate(range(-130, 140, 45)):
        if -70 < x < 70:
            continue  # the platforms stand there
        kids.append(solid_box("BedSleepers%d" % i, [x, 0, TRACK_BED_Z + 9], [6.0, 1.0, 2.8], SLEEPER,
                              pattern="stripes", tex=[10, 1]))
    # Light masts at the depot, the yard and the station.
    for i, (x, z) in enumerate([(-215, 80), (25, 95), (-6, -75), (80, -80), (190, 150), (-190, 140)]):
        kids.append(obj("LightMast%d" % i, [x, 0, z], components=[
            shape("cylinder", [0.35, 12, 0.35], "#9aa0a6", offset=[0, 6, 0]),
            capsule_collider(0.3, 12, center=[0, 6, 0])], children=[
            obj("Lamp", [0, 12.2, 0], components=[shape("box", [1.6, 0.5, 0.8], "#f4f0c8", unlit=True)])]))
    return obj("SiteProps", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# Coins: a gentle zig-zag along the haul road, clear of the three junctions where the missions' routes
# cross it, and a trail round the material yard. Each coin is a trigger tagged "coin" whose first
# child is its pick-up sparkle (off until collected) and whose second child spins the gold face.
# The coin counter (CoinManagerScript) rides with the coins: every scene that holds the site gets
# one, top right under the banner.
GOLD = "#f2c12e"
GOLD_EDGE = "#c9951a"


def coin(i, x, z):
    sparkle = obj("Sparkle", [0, 1.3, 0], active=False, children=[
        obj("Burst", components=[shape("sphere", [1.6, 1.6, 1.6], "#fff3b0a0", unlit=True, shadows=False)]),
        obj("Ring", components=[shape("cylinder", [2.4, 0.05, 2.4], "#ffe27a90", unlit=True, shadows=False)])])
    spinner = obj("Spinner", [0, 1.3, 0], components=[{"type": "SpinScript", "DegreesPerSecond": 150}], children=[
        obj("Face", [0, 0, 0], [90, 0, 0], components=[
            shape("cylinder", [1.1, 0.16, 1.1], GOLD, unlit=True, shadows=False),
            shape("cylinder", [0.7, 0.2, 0.7], GOLD_EDGE, unlit=True, shadows=False)])])
    return obj("Coin%d" % i, [x, 0, z], tag="coin", components=[
        box_collider([1.6, 2.2, 1.6], center=[0, 1.3, 0], trigger=True)], children=[sparkle, spinner])


def coin_spots():
    spots = []
    for x in range(-270, 271, 12):
        if min(abs(x + 200), abs(x), abs(x - 200)) < 16:
            continue  # the junctions: the missions' own routes cross there
        spots.append((x, 110 + 2.6 * math.sin(x / 18.0)))
    for i in range(10):  # round the yard's west and north sides
        a = math.radians(200 + i * 14)
        spots.append((38 + 40 * math.cos(a), 62 + 34 * math.sin(a)))
    return spots


def coin_counter():
    """The cash display of the coin counter: its own canvas above the HUD, top right."""
    return obj("CoinCounter", components=[
        {"type": "Canvas", "sort_order": 5},
        {"type": "CoinManagerScript", "coinText": "Panel/Value", "audioSource": "Sound", "coinSound": "clip:coin"}],
        children=[obj("Sound", components=[{"type": "AudioSource", "play_on_awake": False, "volume": 0.8}]),
                  obj("Panel", components=[
            {"type": "RectTransform", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
             "anchored_position": [-24, 150], "size_delta": [260, 76]},
            {"type": "Image", "color": "#142233c8", "sprite": "sprite:pill", "raycast_target": False}], children=[
            obj("Icon", components=[
                {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "pivot": [0, 0.5],
                 "anchored_position": [14, 0], "size_delta": [52, 52]},
                {"type": "Image", "color": "#f2c12e", "sprite": "sprite:coin", "raycast_target": False}]),
            obj("Value", components=[
                {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                 "anchored_position": [34, 0], "size_delta": [-84, 0]},
                {"type": "Text", "text": "0", "font_size": 44, "color": "#ffe27a", "align": "left",
                 "valign": "middle", "bold": True, "wrap": False}])])])


def coins():
    kids = [coin(i, x, z) for i, (x, z) in enumerate(coin_spots())]
    return obj("SiteCoins", [0, 0, 0], children=kids + [coin_counter()])


# ---------------------------------------------------------------------------------------------------
# Workers: hi-vis figures walking between the huts, on paths clear of the roads. A worker is its solid
# box (what a vehicle hits), CharacterScript (stops it when the player's vehicle does) and WorkerWalk
# (its walk, swinging legs and arms).
HI_VIS = ["#f06a1a", "#e6d21c"]
WORKER_PATHS = [
    [(-237, 10), (-222, 10)],             # depot offices
    [(-27, 25), (-27, 45)],               # yard offices
    [(-77, -64), (-61, -64), (-61, -70)],  # station offices
    [(122, -64), (108, -64)],             # station container
    [(66, 88), (80, 88)],                 # by the haul road's green container
    [(168, 16), (156, 16), (156, 26)],    # east container
]


def worker(i, path):
    vest = HI_VIS[i % 2]
    limbs = []

    def limb(name, x, y, size, colour):
        limbs.append(name)
        return obj(name, [x, y, 0], components=[shape("box", size, colour, offset=[0, -size[1] / 2, 0])])

    kids = [
        limb("LegL", -0.13, 0.9, [0.2, 0.88, 0.24], "#2d3a4f"),
        limb("ArmL", -0.34, 1.5, [0.14, 0.62, 0.16], vest),
        limb("LegR", 0.13, 0.9, [0.2, 0.88, 0.24], "#2d3a4f"),
        limb("ArmR", 0.34, 1.5, [0.14, 0.62, 0.16], vest),
        obj("Torso", [0, 1.22, 0], components=[shape("box", [0.52, 0.62, 0.3], vest)]),
        obj("Head", [0, 1.68, 0], components=[shape("sphere", [0.3, 0.3, 0.3], "#e0b38a")]),
        obj("Helmet", [0, 1.8, 0], components=[shape("sphere", [0.34, 0.2, 0.36], "#f7f7f2")]),
    ]
    # Alternate limbs swing opposite: left leg with the right arm.
    order = ["LegL", "LegR", "ArmR", "ArmL"]
    x0, z0 = path[0]
    return obj("Worker%d" % i, [x0, 0, z0], components=[
        box_collider([0.7, 1.9, 0.5], center=[0, 0.95, 0]),
        {"type": "CharacterScript"},
        {"type": "WorkerWalk", "Points": [[float(x), 0.0, float(z)] for x, z in path], "Speed": 1.2 + 0.1 * (i % 3),
         "PauseSeconds": 2.5, "StepDegrees": 26, "Limbs": order}], children=kids)


def workers():
    return obj("SiteWorkers", [0, 0, 0], children=[worker(i, p) for i, p in enumerate(WORKER_PATHS)])


# ---------------------------------------------------------------------------------------------------
# The checkpoint run (free roam): a 110 m lane on open ground south-west of the site road, from a green
# start gate past three checkpoint gates and staggered hurdles (solid bars tagged "hurdle") to the
# chequered finish arch (a trigger tagged "Finish"). The player's vehicle carries pointScript, which
# ends the run on either; CheckpointRun shows the clock and the result on the run's own banner.
RUN_AT = (-250, -40)  # the start gate; the lane runs east
RUN_W = 12.0


def gate_posts(name, z, colour, height=5.0, beam=None):
    kids = [obj("PostL", [-RUN_W / 2, 0, 0], components=[shape("box", [0.5, height, 0.5], colour, offset=[0, height / 2, 0]),
                                                         box_collider([0.5, height, 0.5], center=[0, height / 2, 0])]),
            obj("PostR", [RUN_W / 2, 0, 0], components=[shape("box", [0.5, height, 0.5], colour, offset=[0, height / 2, 0]),
                                                        box_collider([0.5, height, 0.5], center=[0, height / 2, 0])]),
            obj("Beam", [0, height, 0], components=[shape("box", [RUN_W + 0.5, 0.9, 0.4], beam or colour, pattern="checker" if beam else None, tex=[12, 1] if beam else None)])]
    return obj(name, [0, 0, z], children=kids)


def sound(name, clip):
    return obj(name, components=[{"type": "AudioSource", "clip": "clip:" + clip, "play_on_awake": False, "volume": 0.9}])


def checkpoint_run():
    kids = [flat("Lane", 0, 55, RUN_W, 112, "#9b8f78", y=0.025),
            flat("EdgeL", -RUN_W / 2, 55, 0.3, 112, WHITE, y=0.03),
            flat("EdgeR", RUN_W / 2, 55, 0.3, 112, WHITE, y=0.03)]
    start = gate_posts("StartGate", 0, "#2fb36d")
    kids.append(start)
    for i, z in enumerate((30, 52, 74)):
        kids.append(gate_posts("CheckPoint%d" % i, z, "#3a8dde", height=4.0))
    # Staggered hurdles: a low striped bar across one half of the lane, then the other.
    for i, (z, side) in enumerate([(20, -1), (41, 1), (63, -1), (85, 1)]):
        kids.append(obj("Hurdle%d" % i, [side * RUN_W / 4, 0, z], tag="hurdle", components=[
            shape("box", [RUN_W / 2, 0.9, 0.5], "#e0483e", offset=[0, 0.45, 0], pattern="stripes", tex=[6, 1]),
            box_collider([RUN_W / 2, 0.9, 0.5], center=[0, 0.45, 0])]))
    finish = gate_posts("FinishArch", 105, "#f5f5f5", height=6.0, beam="#1b1b1b")
    finish["tag"] = "Finish"
    finish["components"] = [box_collider([RUN_W, 5, 2], center=[0, 2.5, 0], trigger=True)]
    kids.append(finish)
    kids += [sound("checkPointSoundEffect", "checkpoint"), sound("winerSoundEffect", "winner"),
             sound("LoseAudioEffect", "hurdle_hit")]
    # The run's toast: below free roam's timer and mode line (down to y 320), above the vehicle offer.
    kids.append(obj("RunCanvas", components=[{"type": "Canvas", "sort_order": 6}], children=[
        obj("Banner", components=[
            {"type": "RectTransform", "anchor_min": [0.5, 0], "anchor_max": [0.5, 0], "pivot": [0.5, 0],
             "anchored_position": [0, 335], "size_delta": [980, 86]},
            {"type": "Image", "color": "#142233d8", "sprite": "sprite:pill", "raycast_target": False}], children=[
            obj("Text", components=[
                {"type": "Text", "text": "", "font_size": 42, "color": "#ffffff", "align": "center",
                 "valign": "middle", "bold": True, "wrap": False}])])]))
    return obj("CheckpointRun", [RUN_AT[0], 0, RUN_AT[1]], [0, 90, 0], components=[
        {"type": "CheckpointRun", "StartGate": "StartGate", "StartRadius": RUN_W / 2, "Banner": "RunCanvas/Banner",
         "StatusText": "RunCanvas/Banner/Text", "StartSound": "checkPointSoundEffect", "WinSound": "winerSoundEffect"}],
        children=kids)


# ---------------------------------------------------------------------------------------------------
# Trees: rows inside the fence on the west, south and east, clumps by the river and the depot.
def trees():
    spots = []
    for z in range(-180, 190, 28):
        spots.append((-288 + random.uniform(-3, 3), z + random.uniform(-4, 4)))
        if not (-10 < z < 170):
            spots.append((288 + random.uniform(-3, 3), z + random.uniform(-4, 4)))
    for x in range(-270, 290, 34):
        spots.append((x + random.uniform(-4, 4), -188 + random.uniform(-3, 3)))
    spots += [(120, 150), (128, 142), (280, 150), (-120, 150), (-110, 162), (-280, 100), (-150, 40),
              (-140, 52), (120, 40), (128, 55), (-110, -40), (140, -30), (90, 75)]
    kids = []
    for i, (x, z) in enumerate(spots):
        h = random.uniform(5, 9)
        d = h * random.uniform(0.5, 0.7)
        kids.append(obj("Tree%d" % i, [x, 0, z], components=[
            shape("cylinder", [0.45, h * 0.45, 0.45], TRUNK, offset=[0, h * 0.225, 0]),
            shape("sphere", [d, h * 0.75, d], LEAF[i % len(LEAF)], offset=[0, h * 0.45 + h * 0.3, 0]),
            capsule_collider(0.3, h * 0.45, center=[0, h * 0.225, 0])]))
    return obj("SiteTrees", [0, 0, 0], children=kids)


# ---------------------------------------------------------------------------------------------------
# Markers. A park zone is a trigger tagged "park" on its root, whose pose is where a vehicle that parks
# is set down; the pad, the tall light column and the radar square are its children. Missions place
# instances and override the size, the colour and the height of the root (a vehicle's ride height).
def marker_children(color, radar=True):
    column = color[:7] + "b0"
    # The column stands on top of the tallest vehicle (a loaded transporter, a crane with its boom
    # up): a vehicle on the spot is seen in its own colours, and only the pad tints the ground under it.
    foot = 6.0
    kids = [
        obj("Pad", [0, 0, 0], components=[shape("plane", [6, 0, 10], color[:7] + "70", unlit=True, shadows=False)]),
        obj("Frame", [0, 0, 0], components=[shape("plane", [6.6, 0, 10.6], "#ffffff50", unlit=True, shadows=False)]),
        obj("Column", [0, 0, 0], components=[
            shape("cylinder", [1.2, 30 - foot, 1.2], column, offset=[0, (30 + foot) / 2, 0], unlit=True,
                  shadows=False)]),
        obj("Beacon", [0, 0, 0], components=[
            shape("sphere", [3.2, 3.2, 3.2], color[:7], offset=[0, 31.5, 0], unlit=True, shadows=False)]),
    ]
    if radar:
        kids.append(obj("RadarMark", [0, 0, 0], layer="Radar", components=[
            shape("box", [10, 0.2, 10], color[:7], offset=[0, 2, 0], unlit=True, shadows=False)]))
    return kids


def park_zone():
    root = obj("ParkZone", [0, 0, 0], tag="park", components=[
        box_collider([5, 4, 7], center=[0, 1.5, 0], trigger=True)], children=marker_children("#ffd21f"))
    return root


def target_marker():
    return obj("TargetMarker", [0, 0, 0], children=marker_children("#3fe05a"))


# The surroundings beyond the fence: far tree clumps and fields, shapes only (no colliders, so the site's
# physics and its tuned missions stay exactly as they are). The site's Enviroment component copies them
# in when the site starts.
def site_surroundings():
    kids = []
    for i in range(28):
        a = 2 * math.pi * i / 28 + random.uniform(-0.05, 0.05)
        rad = random.uniform(360, 430)
        x, z = rad * math.cos(a), rad * math.sin(a)
        h = random.uniform(9, 16)
        d = h * random.uniform(0.9, 1.4)
        kids.append(obj("Clump%d" % i, [x, 0, z], components=[
            shape("sphere", [d, h, d], LEAF[i % len(LEAF)], offset=[0, h * 0.45, 0]),
            shape("sphere", [d * 0.7, h * 0.8, d * 0.7], LEAF[(i + 1) % len(LEAF)], offset=[d * 0.45, h * 0.35, d * 0.2])]))
    for i, (x, z, sx, sz, col) in enumerate([(-380, -120, 90, 140, "#7d9a4a"), (380, 140, 110, 90, "#9aa55a"),
                                             (60, 390, 160, 70, "#8a9a50"), (-120, -390, 140, 80, "#a39455")]):
        kids.append(flat("Field%d" % i, x, z, sx, sz, col, y=0.01))
    return obj("SiteSurroundings", [0, 0, 0], children=kids)


def site():
    parts = ["site_ground", "site_roads", "site_quarry", "site_river", "site_sandpit", "site_yard", "site_depot",
             "site_huts", "site_station", "site_fences", "site_props", "site_trees", "site_coins", "site_workers"]
    return obj("Site", [0, 0, 0], children=[{"name": p, "template": p} for p in parts] + [
        obj("Surroundings", components=[{"type": "Enviroment", "Enviromentprefabs": "@site_surroundings"}])])


def main():
    parts = {"site_ground": ground(), "site_roads": roads(), "site_quarry": quarry(), "site_river": river(),
             "site_sandpit": sandpit(), "site_yard": yard(), "site_depot": depot(), "site_huts": huts(),
             "site_station": station(), "site_fences": fences(), "site_props": props(), "site_trees": trees(),
             "site_coins": coins(), "site_workers": workers(), "checkpoint_run": checkpoint_run(),
             "park_zone": park_zone(), "target_marker": target_marker(), "site": site(),
             "site_surroundings": site_surroundings()}
    total = 0
    for name, root in parts.items():
        template(name, root)
        n = count_shapes(root)
        if name.startswith("site_") and name != "site_surroundings":
            total += n
        print("%-16s %4d shapes" % (name, n))
    print("site total       %4d shapes" % total)


if __name__ == "__main__":
    main()
