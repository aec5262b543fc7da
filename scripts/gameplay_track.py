"""The track missions of the mission scene (mode 2, levels 1..7: Mission21..Mission27), written by
scripts/gen_gameplay.py through `missions(g)` (g: the gen_gameplay module, for its builders), and the
material pieces that their emitters let out (`templates()`).

Level 2-1 clears the bed first: the digger pushes the stones lying on it, lane by lane, into a skip
west of the section (StonesScript, DiggerFiller: 25). Then the work happens on one 100 m section of
the new line's bed (x -50..50 on the bed at z -120, see scripts/gen_site.py). Each level finds the section as the previous one left it and changes it in
its own way, section by section, where the player works:

  2-2  the dump truck tips sand along it         IncreaseSand zones raise a sand layer    SandFillerScript (151)
  2-3  the road roller presses it                DescreaseSand: the sand sinks, a darker
                                                 pressed surface comes up                 RoadRollerScript (146)
  2-4  the water truck wets it                   WaterCollision: the surface darkens      WaterFiller (146)
  2-5  the concrete machine pours concrete       IncreaseCement zones raise a grey layer  ConcreateMachineController (151)
  2-6  the road roller smooths the concrete      DescreaseSand: rough grey sinks, smooth
                                                 concrete comes up                        RoadRollerScript (146)
  2-7  the crane sets track slabs on it          ManageTracks: sleepers and rails appear  SlabeManger (62)

Zone geometry: a zone object stands at y = ZONE_Y with a trigger reaching 2.4 m up; its children are
layers (shapes only: nothing solid, so material and wheels are not lifted by them) whose local heights
the zones move. A layer below the ground is hidden by it. The roller counts one delivery per zone it
enters, so its zones are 1 m long (a pass over the section counts up to 100); the others count pieces
and are 5 m long.
"""

SECTION_X = (-50.0, 50.0)
BED_Z = -120.0
BED_W = 6.6
ZONE_Y = -0.1
START_X = -74.0  # where each vehicle waits, on the bed west of the section

SAND_FILL = "#e3c27a"
SAND_PRESSED = "#a88a5a"
WET = "#20160c"
CEMENT_RAW = "#9b9a94"
CEMENT_SMOOTH = "#cfcdc6"
SLEEPER = "#6b5a48"
RAIL = "#8e949a"

# Layer heights (local y of a zone's child); the zones' limits are 0.23 (raised), -0.68 (pressed
# down) and 0.4 (the pressed surface).
HIDDEN = -0.25       # a layer still to be raised: its top is under the ground
RAISED = 0.23        # where a raised layer stops (its top 0.28 m above the ground)
SUNK = -0.68
PRESSED_START = 0.4 - 0.8 * (RAISED - SUNK)  # the pressed surface rises 0.8 m per metre the layer sinks
PRESSED_END = 0.4

# The emitted pieces: (template, tag, shape, size, colour, mass kg, lifetime s).
PIECES = {
    "piece_sand": ("Dest", "sphere", 0.5, SAND_FILL, 25.0, 4.0),
    "piece_concrete": ("Dest", "sphere", 0.5, CEMENT_RAW, 30.0, 4.0),
    "piece_water": ("Water", "sphere", 0.22, "#4aa8ffc0", 1.0, 2.0),
    "piece_slab": ("Dest", "box", [2.4, 0.16, 0.8], CEMENT_SMOOTH, 200.0, 4.0),
}

BAR = "/Canvas/HUD/TaskBar/Fill"
TRUCK_SLIDER = "/Canvas/Controls/TruckControls/Slider"
CRANE_SLIDER = "/Canvas/Controls/CraneControls/Slider"
SPRAY = "/Canvas/Controls/WaterControls/Spray"
CHUTE = "/Canvas/Controls/ConcreteControls/Chute"

# The templates these missions drive, as gen_gameplay's VEHICLES lists them.
VEHICLES = {
    "vehicle_road_roller": {"career": None, "zone": [4, 4, 7], "speed": 8, "camera": [11, 5]},
    "vehicle_water_truck": {"career": None, "zone": [6, 4, 10], "speed": 4, "camera": [12, 5]},
    "vehicle_concrete_machine": {"career": None, "zone": [6, 4, 10], "speed": 4, "camera": [12, 5]},
}


def piece_template(name):
    tag, kind, size, colour, mass, lifetime = PIECES[name]
    if kind == "sphere":
        draw = {"type": "Shape", "kind": "sphere", "size": [size, size, size], "color": colour, "cast_shadows": False}
        collide = {"type": "Collider", "shape": "sphere", "radius": size / 2, "friction": 0.9}
    else:
        draw = {"type": "Shape", "kind": "box", "size": size, "color": colour}
        collide = {"type": "Collider", "shape": "box", "size": size, "friction": 0.9}
    return {"object": {"name": name, "tag": tag, "components": [
        {"type": "RigidBody", "mass": mass, "drag": 0.2, "angular_drag": 2.0}, collide, draw,
        {"type": "MaterialPiece", "lifetime": lifetime}]}}


def templates():
    return {name: piece_template(name) for name in PIECES}


# ---- the section ----------------------------------------------------------------------------------
def layer(g, name, y, colour, length, offset_y=0.0, extra_shapes=(), active=True):
    """A layer of the bed: a 0.3 m slab whose top is 0.15 + offset_y above its origin."""
    shapes = [g.shape("box", [length, 0.3, BED_W], colour, offset=[0, offset_y, 0], unlit=False)] + list(extra_shapes)
    return g.obj(name, [0, y, 0], components=shapes, active=active)


def zones(g, kind, length, children):
    """Zones of `length` metres along the section, each with the children `children(length)` gives."""
    x0, x1 = SECTION_X
    n = int(round((x1 - x0) / length))
    out = []
    for i in range(n):
        x = x0 + (i + 0.5) * length
        out.append(g.obj("Zone%02d" % i, [x, ZONE_Y, BED_Z], components=[
            {"type": "Collider", "shape": "box", "size": [length, 2.4, BED_W], "center": [0, 1.2, 0], "is_trigger": True},
            {"type": kind}], children=children(length)))
    return g.obj("Section", children=out)


def strip(g, name, colour, top):
    """A finished surface under the whole section (what earlier levels left), its top at `top`."""
    x0, x1 = SECTION_X
    return g.obj(name, [(x0 + x1) / 2, top - 0.15, BED_Z], components=[
        g.shape("box", [x1 - x0, 0.3, BED_W], colour, unlit=False)])


def highlight(g, top):
    """The highlighted area: a see-through pad exactly over the zones that count the material, just
    above the surface at `top`, so that the player sees where it must land (material beyond it counts
    nothing); the raised layers cover it as the work gets done."""
    x0, x1 = SECTION_X
    return g.obj("Highlight", [(x0 + x1) / 2, top + 0.02, BED_Z], components=[
        g.shape("plane", [x1 - x0, 0, BED_W], "#ffd21f60")])


# The pressed surface's top sits 0.2 below its origin, so at its end height (0.4) its top is 0.1 above
# the ground, and at its start height it is under the ground.
PRESSED_OFFSET = -0.35


def sand_children(g, raised):
    return lambda length: [layer(g, "Sand", RAISED if raised else HIDDEN, SAND_FILL, length)]


def rolled_children(g, top_colour, bottom_colour, smooth_offset):
    return lambda length: [layer(g, "Loose", RAISED, top_colour, length),
                           layer(g, "Pressed", PRESSED_START, bottom_colour, length, offset_y=smooth_offset)]


def wet_children(g):
    # The second material is a thin dark sheet just over the pressed surface's top; the zone makes it clear
    # when it starts and brings it up as water lies on it.
    def kids(length):
        wet = g.shape("box", [length, 0.02, BED_W], WET, offset=[0, PRESSED_OFFSET + 0.16, 0], unlit=False)
        return [layer(g, "Loose", SUNK, SAND_FILL, length),
                layer(g, "Pressed", PRESSED_END, SAND_PRESSED, length, offset_y=PRESSED_OFFSET, extra_shapes=[wet])]
    return kids


def track_children(g):
    """Seven pieces per zone: five sleepers, then the two rails; child 0 settles from 0.2 to 0.23."""
    top = 0.16 - ZONE_Y  # the smooth concrete's top, in the zone's frame

    def kids(length):
        out = []
        for i in range(5):
            x = (i - 2) * length / 5
            y = 0.2 if i == 0 else top + 0.08
            off = top + 0.08 - RAISED if i == 0 else 0  # on the concrete once it has settled
            out.append(g.obj("Sleeper%d" % i, [x, y, 0], active=False, components=[
                g.shape("box", [0.3, 0.16, 2.6], SLEEPER, offset=[0, off, 0], unlit=False)]))
        for side in (-1, 1):
            out.append(g.obj("Rail%+d" % side, [0, top + 0.24, side * 0.72], active=False, components=[
                g.shape("box", [length, 0.16, 0.08], RAIL, unlit=False)]))
        return out
    return kids


# ---- level 2-1: stones off the bed --------------------------------------------------------------------
SKIP_X = SECTION_X[0] - 6.0   # the skip stands on the bed just west of the section
SKIP_INNER = (4.0, 6.0)       # inside, along x and across the bed
SKIP_WALL = 1.0


def skip(g):
    """A three-sided skip with its open side to the west: the digger pushes the stones in along the bed
    with its bucket down. A stone that falls inside is re-tagged and counted (StonesScript as a trigger,
    DiggerFiller)."""
    lx, lz = SKIP_INNER
    t = 0.2
    walls = [("East", lx / 2 + t / 2, 0, t, lz + 2 * t), ("North", 0, lz / 2 + t / 2, lx, t), ("South", 0, -lz / 2 - t / 2, lx, t)]
    kids = [g.obj("Wall" + n, [x, 0, z], components=[
        {"type": "Shape", "kind": "box", "size": [sx, SKIP_WALL, sz], "color": "#d0661f", "offset": [0, SKIP_WALL / 2, 0]},
        {"type": "Collider", "size": [sx, SKIP_WALL, sz], "center": [0, SKIP_WALL / 2, 0]}]) for n, x, z, sx, sz in walls]
    kids.append(g.obj("Zone", components=[
        {"type": "Collider", "size": [lx, 1.5, lz], "center": [0, 0.75, 0], "is_trigger": True},
        {"type": "StonesScript"}]))
    return g.obj("Skip", [SKIP_X, 0, BED_Z], children=kids)


STONE_LANES = (-1.4, 0.0, 1.4)  # across the bed: three bucket-wide lanes, each pushed on its own


def stones_on_bed(g, x0, x1, rows):
    """Stones scattered along the bed in three lanes, `rows` pairs per lane from x0 to x1."""
    out = []
    for lane, dz0 in enumerate(STONE_LANES):
        for i in range(rows):
            x = x0 + (x1 - x0) * (i + 0.37 * lane) / rows
            for dz in (-0.35, 0.35):
                out.append(g.obj("Stone%02d" % len(out), [x, 0.2, BED_Z + dz0 + dz], [0, 20 * ((i + lane) % 3), 0],
                                 template="stone"))
    return g.obj("Stones", children=out)


# ---- the missions ---------------------------------------------------------------------------------
def bed_route(z=BED_Z):
    return [(SECTION_X[0] - 5, z), (SECTION_X[1] + 8, z)]


def roller_route():
    """East along the bed, a loop round to the south, and west along it again."""
    return bed_route() + [(64, -125), (65, -133), (58, -138), (50, -135), (46, -128), (40, -121),
                          (SECTION_X[0] - 8, BED_Z)]


def stage(g, vehicle_path, template, waypoints, sliders=(), speed=None):
    v = g.VEHICLES[template]
    return {"vehicle": vehicle_path, "speed": speed or v["speed"], "waypoints": g.flat_points(waypoints),
            "sliders": list(sliders)}


def mission(g, n, vehicle, counter, section, extras, plan_stage, budget):
    m = "/Missions/Mission%02d" % n
    plan = {"type": "AutopilotPlan", "budget_seconds": budget, "stages": [plan_stage]}
    camera = g.stage_camera("Camera", m + "/" + vehicle["name"], vehicle["template"], 1)
    return g.obj("Mission%02d" % n, components=[plan] + ([counter] if counter else []),
                 children=[vehicle] + list(extras) + [section, camera])


def missions(g):
    out = {}
    start = (START_X, BED_Z)
    slide = lambda path, value, at, hold: {"slider": path, "value": value, "at": at, "hold": hold}  # noqa: E731

    # 2-1: the digger lowers its boom (slider 8) and pushes the stones along the bed into the skip, one
    # lane after another: it backs out after each push and lines up on the next lane.
    m = "/Missions/Mission21"
    west = SKIP_X - 34
    digger = g.vehicle("Digger", "vehicle_digger", (west, BED_Z), 90, {})
    lower = slide("/Canvas/Controls/DiggerControls/Slider8", -1, 0, 0.6)
    push_end = SKIP_X - 4.0  # the bucket reaches into the skip, the digger's body stays out of it
    # The three lanes, then two pushes between them for what spilled off the bucket's sides.
    lanes = [BED_Z + dz for dz in (0.0, 1.4, -1.4, 0.7, -0.7)]
    legs = []
    for z in lanes[1:]:
        legs.append({"waypoints": g.flat_points([(west + 2, BED_Z)]), "reverse": True})
        legs.append({"waypoints": g.flat_points([(west + 8, z), (push_end, z)])})
    # 6 m/s is the quickest for the analog and the keys run alike (at 5 both take 10-20 s longer; at 7
    # the analog run leaves its lanes loose and needs another push).
    first = stage(g, m + "/Digger", "vehicle_digger", [(west + 4, BED_Z), (push_end, BED_Z)], [lower], speed=6)
    first["legs"] = legs
    out[21] = mission(g, 21, digger, {"type": "DiggerFiller", "filler": BAR},
                      stones_on_bed(g, west + 10, SKIP_X - 7, 9), [skip(g)], first, budget=300)

    # 2-2: the dump truck tips its bed (slider 1) and opens its gate (slider 2), then creeps along the bed;
    # the sand leaves the bed's spout backwards.
    m = "/Missions/Mission22"
    sand = {"type": "MaterialEmitter", "piece": "@piece_sand", "spout": "Bed/Spout", "part": "Bed", "min_angle": 20,
            "rate": 1.6, "speed": -1.0, "spread": 1.6}
    truck = g.vehicle("Truck", "vehicle_dump_truck", start, 90, {}, extra_components=[sand])
    out[22] = mission(g, 22, truck, {"type": "SandFillerScript", "filler": BAR},
                      zones(g, "IncreaseSand", 5, sand_children(g, raised=False)), [highlight(g, 0.05)],
                      stage(g, m + "/Truck", "vehicle_dump_truck", bed_route(),
                            [slide(TRUCK_SLIDER + "1", 1, 0, 3.5), slide(TRUCK_SLIDER + "2", 1, 0, 5)], speed=4),
                      budget=300)

    # 2-3 and 2-6: the road roller presses the section, there and back.
    def rolling(n, top, bottom, offset, under):
        m = "/Missions/Mission%02d" % n
        roller = g.vehicle("Roller", "vehicle_road_roller", start, 90, None)
        return mission(g, n, roller, {"type": "RoadRollerScript", "filler": BAR},
                       zones(g, "DescreaseSand", 1, rolled_children(g, top, bottom, offset)), under,
                       stage(g, m + "/Roller", "vehicle_road_roller", roller_route()), budget=300)

    out[23] = rolling(23, SAND_FILL, SAND_PRESSED, PRESSED_OFFSET, [])

    # 2-4: the water truck drives along the bed with its spray held.
    m = "/Missions/Mission24"
    water = {"type": "MaterialEmitter", "piece": "@piece_water", "spout": "SprayBar/Spout", "control": SPRAY,
             "threshold": 0.5, "rate": 2.0, "speed": 2.5, "spread": 2.0, "panel": "/Canvas/Controls/WaterControls"}
    tanker = g.vehicle("WaterTruck", "vehicle_water_truck", start, 90, None, extra_components=[water])
    out[24] = mission(g, 24, tanker, {"type": "WaterFiller", "filler": BAR},
                      zones(g, "WaterCollision", 5, wet_children(g)), [highlight(g, 0.1)],
                      stage(g, m + "/WaterTruck", "vehicle_water_truck", bed_route(),
                            [slide(SPRAY, 1, 2, 200)]), budget=300)

    # 2-5: the concrete machine pours from its chute while the pour slider is held; its hopper empties
    # as the bar fills.
    m = "/Missions/Mission25"
    pour = {"type": "MaterialEmitter", "piece": "@piece_concrete", "spout": "Chute/Spout", "control": CHUTE,
            "threshold": 0.5, "rate": 1.8, "speed": 0.0, "spread": 1.2, "panel": "/Canvas/Controls/ConcreteControls"}
    mixer = g.vehicle("Mixer", "vehicle_concrete_machine", start, 90, None, extra_components=[
        pour, {"type": "ConcreateMachineController", "filler": BAR, "mesh": "Hopper/Concrete"}])
    out[25] = mission(g, 25, mixer, None,
                      zones(g, "IncreaseCement", 5, lambda length: [layer(g, "Cement", HIDDEN, CEMENT_RAW, length)]),
                      [strip(g, "WetBed", "#8c7450", 0.1), highlight(g, 0.1)],
                      stage(g, m + "/Mixer", "vehicle_concrete_machine", bed_route(), [slide(CHUTE, 1, 2, 200)]),
                      budget=300)

    # The smooth concrete's top ends 0.16 above the ground, over the pressed sand's 0.1.
    out[26] = rolling(26, CEMENT_RAW, CEMENT_SMOOTH, PRESSED_OFFSET + 0.06, [strip(g, "WetBed", "#8c7450", 0.1)])

    # 2-7: the crane drives along the south side of the bed with its boom swung over it (slider 6 left)
    # and its hand tipped (slider 5): a slab leaves the hand every 1.7 seconds.
    m = "/Missions/Mission27"
    slabs = {"type": "MaterialEmitter", "piece": "@piece_slab", "spout": "Turntable/Arm1/Arm2/Hand",
             "offset": [0, -1.5, 0], "part": "Turntable/Arm1/Arm2/Hand", "min_angle": 25, "rate": 0.6,
             "speed": 0.0, "spread": 0.0}
    crane = g.vehicle("Crane", "vehicle_crane", (START_X, BED_Z - 8), 90, {}, extra_components=[slabs])
    # A green lamp over the cab lights for a moment at each slab counted (the counter's animationObject).
    crane["children"].append(g.obj("SlabLamp", [-0.55, 3.1, 4.35], active=False, components=[
        g.shape("sphere", [0.45, 0.45, 0.45], "#4cff6a")]))
    out[27] = mission(g, 27, crane, {"type": "SlabeManger", "filler": BAR, "animationObject": m + "/Crane/SlabLamp"},
                      zones(g, "ManageTracks", 5, track_children(g)), [strip(g, "Concrete", CEMENT_SMOOTH, 0.16), highlight(g, 0.16)],
                      stage(g, m + "/Crane", "vehicle_crane", bed_route(BED_Z - 8),
                            [slide(CRANE_SLIDER + "6", 1, 0, 9.5), slide(CRANE_SLIDER + "5", 1, 0, 4)], speed=3),
                      budget=300)
    return out
