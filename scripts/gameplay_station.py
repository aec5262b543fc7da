"""The station missions (mode 1) that work with loose material, for scripts/gen_gameplay.py: stones the
crane's tray tips onto a truck's bed and a truck tips into a basket, the sand pieces a digger scoops,
the river sand the crane carries, the crates a forklift lifts, the machines driven onto the
transporter and the mud pit. Also the templates of the loose material.

Each builder returns the mission's content (one child of /Missions) with its vehicles, zones, counters,
a tall marker over the target, the radar's target and the autopilot's plan. gen_gameplay passes itself
in as `g` for the shared builders (objects, vehicles, park zones, cameras, radar targets).

Frame: x east, z north, y up, metres; yaw 0 faces north (+z), 90 east (see scripts/gen_site.py).
"""
import json
import math
import os

BAR = "/Canvas/HUD/TaskBar/Fill"
HINT = "/Canvas/HUD/Message"
TRUCK_SLIDERS = "/Canvas/Controls/TruckControls/Slider"
CRANE_SLIDERS = "/Canvas/Controls/CraneControls/Slider"
LIFTER_SLIDER = "/Canvas/Controls/LifterControls/Slider7"
DIGGER_SLIDERS = "/Canvas/Controls/DiggerControls/Slider"

# The vehicles these missions add to gen_gameplay's table: career component, the autopilot's cruising
# speed (km/h) and the follow camera's distance and height (metres).
STATION_VEHICLES = {
    "vehicle_digger": {"career": "DiggerScript", "zone": [5, 4, 9], "speed": 12, "camera": [11, 6]},
    "vehicle_forklift": {"career": "ForkLifter", "zone": [4, 4, 5], "speed": 8, "camera": [8, 4]},
    "vehicle_crane_sand": {"career": "CraneScript", "zone": [6, 4, 12], "speed": 24, "camera": [16, 7]},
    "vehicle_transporter_open": {"career": "TransporterTuckScript", "zone": [6, 4, 14], "speed": 30, "camera": [16, 6]},
}

# ---- the loose material ---------------------------------------------------------------------------
# Tuned so that a player's rough handling works: stones are boxes (they lie still on a tipped tray or
# bed until it is steep, then slide; spheres would roll off a level bed), heavy enough not to jitter
# on a moving bed and with little bounce; crates are one box on two runners, high friction so they
# ride the forks through the forklift's braking.
STONE = {"size": [0.42, 0.3, 0.36], "mass": 30, "friction": 0.7, "bounciness": 0.1,
         # a bucket or bed turning into a stone moves it, it does not strike it: no faster than a tipped
         # load slides or a pushing bucket drives
         "max_speed": 8}
CRATE = {"size": [2.2, 0.9, 1.1], "runner_h": 0.22, "mass": 120, "friction": 1.0}


def stone_template():
    s = STONE["size"]
    return {"object": {"name": "Stone", "tag": "stones", "components": [
        {"type": "Shape", "kind": "box", "size": s, "color": "#857c72"},
        {"type": "RigidBody", "mass": STONE["mass"], "angular_drag": 0.5, "drag": 0.05, "max_speed": STONE["max_speed"]},
        {"type": "Collider", "size": s, "friction": STONE["friction"], "bounciness": STONE["bounciness"]}]}}


def sand_piece_template():
    """A low heap of sand: it lies where it was put (static) and a bucket passing through its trigger
    scoops it (BucketScript)."""
    return {"object": {"name": "SandPiece", "components": [
        {"type": "Shape", "kind": "sphere", "size": [1.3, 0.6, 1.3], "color": "#d8bf7a"},
        {"type": "Collider", "shape": "sphere", "radius": 0.75, "center": [0, 0.3, 0], "is_trigger": True},
        {"type": "BucketScript"}]}}


def crate_template():
    """A crate on two runners: the forks slide in between the runners, under the crate."""
    w, h, d = CRATE["size"]
    rh = CRATE["runner_h"]
    return {"object": {"name": "Crate", "tag": "crate1", "components": [
        {"type": "Shape", "kind": "box", "size": [w, h, d], "color": "#b8874f", "offset": [0, rh + h / 2, 0],
         "pattern": "grid", "texture_scale": [3, 3]},
        # Never asleep: a crate resting on still forks must feel them go down (moving forks do not wake
        # what lies on them).
        {"type": "RigidBody", "mass": CRATE["mass"], "angular_drag": 0.5, "can_sleep": False},
        {"type": "Collider", "size": [w, h, d], "center": [0, rh + h / 2, 0], "friction": CRATE["friction"]}],
        # The runners stand at the crate's edges, 2.0 m apart inside: the forks' tines (0.72 m across)
        # slide in between them with 0.6 m to spare on each side, so that a forklift driven
        # at the crate by eye gets under it.
        "children": [{"name": "Runner%d" % i, "position": [s * (w / 2 - 0.05), 0, 0], "components": [
            {"type": "Shape", "kind": "box", "size": [0.1, rh, d], "color": "#8a6235", "offset": [0, rh / 2, 0]},
            {"type": "Collider", "size": [0.1, rh, d], "center": [0, rh / 2, 0], "friction": CRATE["friction"]}]}
            for i, s in enumerate((-1, 1))]}}


def mud_trail_template():
    return {"object": {"name": "MudTrail", "components": [
        {"type": "Shape", "kind": "box", "size": [1.4, 0.02, 1.4], "color": "#3e2f20"}]}}


def templates():
    return {"stone": stone_template(), "sand_piece": sand_piece_template(), "crate": crate_template(),
            "mud_trail": mud_trail_template()}


def template_files(dirname):
    return {os.path.join(dirname, name + ".json"): json.dumps(t, indent=1) + "\n" for name, t in templates().items()}


# ---- geometry ---------------------------------------------------------------------------------------
def local_to_world(at, yaw, local):
    """(x, z) of a vehicle standing at `at` facing `yaw`, plus a local (x right, z forward) offset."""
    a = math.radians(yaw)
    fx, fz = math.sin(a), math.cos(a)
    rx, rz = math.cos(a), -math.sin(a)
    return (at[0] + local[0] * rx + local[1] * fx, at[1] + local[0] * rz + local[1] * fz)


def marker(g, name, at, height=0.0):
    """The tall green marker over a target (the site's target_marker template)."""
    return g.obj(name, [at[0], height, at[1]], template="target_marker")


def plan(stages, budget):
    return {"type": "AutopilotPlan", "budget_seconds": budget, "stages": stages}


def stage(g, path, template, waypoints, sliders=(), legs=(), speed=None):
    s = {"vehicle": path, "speed": speed or g.VEHICLES[template]["speed"], "waypoints": g.flat_points(waypoints)}
    if sliders:
        s["sliders"] = list(sliders)
    if legs:
        s["legs"] = list(legs)
    return s


def leg(g, waypoints, reverse=False, after=0, speed=None):
    l = {"waypoints": g.flat_points(waypoints)}
    if reverse:
        l["reverse"] = True
    if after:
        l["after"] = after
    if speed:
        l["speed"] = speed
    return l


def slider(path, value, at, hold, from_waypoint=None):
    a = {"slider": path, "value": value, "at": at, "hold": hold}
    if from_waypoint is not None:
        a["from_waypoint"] = from_waypoint
    return a


def parked(g, name, template, at, yaw, extra_components=(), extra_overrides=()):
    """A vehicle standing still as part of the site: its body kinematic, its controller and its career
    component switched off (so that it shows no panel of its own)."""
    v = g.VEHICLES[template]
    overrides = [{"type": "RigidBody", "is_kinematic": True}, {"type": "VehicleController", "switched_on": False}]
    if v["career"]:
        overrides.append({"type": v["career"], "enabled": False})
    overrides += list(extra_overrides)
    return g.obj(name, [at[0], 0, at[1]], [0, yaw, 0], template=template, components=list(extra_components),
                 override=overrides)


def mission_root(n, plan_component, children):
    return {"name": "Mission%02d" % n, "components": [plan_component], "children": children}


# ---- sand pieces for the digger (levels 4, 7, 16, 20) --------------------------------------------------
def digger_sand(g, n, start, yaw, route, pieces, budget):
    """The digger lowers its boom (slider 8) and drives its bucket through the ten sand pieces; each one
    scooped counts on the mission's bar (GamePlayScript.SandFun), the tenth completes."""
    m = "/Missions/Mission%02d" % n
    path = m + "/Digger"
    mid = pieces[len(pieces) // 2]
    kids = [g.vehicle("Digger", "vehicle_digger", start, yaw, {}),
            g.obj("Sand", children=[g.obj("Piece%d" % i, [p[0], 0, p[1]], template="sand_piece")
                                    for i, p in enumerate(pieces)]),
            marker(g, "Marker", mid),
            g.radar_target("Target", path, m + "/Marker"),
            g.stage_camera("Camera", path, "vehicle_digger", 1)]
    lower = slider(DIGGER_SLIDERS + "8", -1, 0, 0.6)  # boom 20 degrees down: the bucket skims the ground
    return mission_root(n, plan([stage(g, path, "vehicle_digger", route, [lower])], budget), kids)


def pieces_along(a, b, count=10):
    return [(a[0] + (b[0] - a[0]) * i / (count - 1), a[1] + (b[1] - a[1]) * i / (count - 1)) for i in range(count)]


# ---- the mud pit (level 19) -------------------------------------------------------------------------
def mud_pit(g, n, start, yaw, centre, size, route, budget):
    m = "/Missions/Mission%02d" % n
    path = m + "/Digger"
    kids = [g.vehicle("Digger", "vehicle_digger", start, yaw, {}),
            g.obj("Mud", [centre[0], 0, centre[1]], components=[
                {"type": "Collider", "size": [size[0], 2.4, size[1]], "center": [0, 1.2, 0], "is_trigger": True},
                {"type": "MudScript", "trailObj": "@mud_trail", "filler": BAR, "rb": path, "particles": m + "/Mud/Splash"}],
                children=[g.obj("Splash", [0, 0.4, 0], active=False, components=[
                    {"type": "Shape", "kind": "sphere", "size": [3, 0.6, 3], "color": "#4a3826b0"}])]),
            marker(g, "Marker", centre),
            g.radar_target("Target", path, m + "/Marker"),
            g.stage_camera("Camera", path, "vehicle_digger", 1)]
    lower = slider(DIGGER_SLIDERS + "8", -1, 0, 0.6)
    return mission_root(n, plan([stage(g, path, "vehicle_digger", route, [lower])], budget), kids)


# ---- river sand: the crane's two loads (levels 5, 17) ---------------------------------------------------
def crane_sand(g, n, crane_at, yaw, side, budget, swing_deg=90):
    """The crane stands beside the parked truck with its tray over the bank; it lowers the tray into the
    bank (a load shows), lifts it, swings over the truck's bed and lowers it in (the load is tipped and
    half the bar fills), then does it again."""
    m = "/Missions/Mission%02d" % n
    path = m + "/Crane"
    # The bank lies straight ahead of the crane (under its tray); the truck stands beside it, on its
    # `side` (1 left, -1 right), facing the same way (at a 90-degree swing 9.5 m across and 1 m back):
    # the tray swung that way and lowered hangs over the middle of the bed.
    # `swing_deg`: how far the boom swings from the bank to the bed, which lies at the boom's reach
    # (9.5 m) from the turntable; less than 90 puts the truck ahead of the crane's side, clear of the
    # sliders on the right of the screen.
    bank_at = local_to_world(crane_at, yaw, (0, 6.3))
    a = math.radians(swing_deg)
    reach = 9.5
    truck_at = local_to_world(crane_at, yaw, (-reach * math.sin(a) * side, -2.0 + reach * math.cos(a) + 1.0))
    swing = side
    crane = g.vehicle("Crane", "vehicle_crane_sand", crane_at, yaw, None, extra_overrides=[
        {"path": "Turntable/Arm1/Arm2/Hand/Scoop", "type": "SandScript", "filler": BAR,
         "sandParticles": m + "/Pile/Dust", "SandObject": m + "/Pile/Heap",
         # The heap on the bed after the first and the second load.
         "halfPileScale": [5.3, 3.0, 2.72], "fullPileScale": [5.3, 4.0, 2.72]}])
    truck = parked(g, "Truck", "vehicle_dump_truck", truck_at, yaw)
    bed = local_to_world(truck_at, yaw, (0, -1.0))
    kids = [crane, truck,
            # The bed's volume as the tray sees it: lowered into it, the load is tipped.
            g.obj("Bed", [bed[0], 0, bed[1]], [0, yaw, 0], tag="truckbody", components=[
                {"type": "Collider", "size": [2.2, 1.5, 5.4], "center": [0, 2.25, 0], "is_trigger": True}]),
            g.obj("Pile", [bed[0], 1.5, bed[1]], [0, yaw, 0], children=[
                g.obj("Heap", scale=[0, 0, 0], components=[
                    {"type": "Shape", "kind": "sphere", "size": [0.4, 0.25, 1.8], "color": "#c9a868"}]),
                g.obj("Dust", [0, 1, 0], active=False, components=[
                    {"type": "Shape", "kind": "sphere", "size": [2.5, 1.5, 2.5], "color": "#d8c79a60"}])]),
            g.obj("Bank", [bank_at[0], 0, bank_at[1]], [0, yaw, 0], tag="sand", components=[
                {"type": "Collider", "size": [4, 1.6, 4], "center": [0, 0.8, 0], "is_trigger": True}]),
            marker(g, "Marker", bank_at),
            g.radar_target("Target", path, m + "/Marker"),
            g.stage_camera("Camera", path, "vehicle_crane_sand", 1)]
    s3, s6 = CRANE_SLIDERS + "3", CRANE_SLIDERS + "6"
    sliders = []
    t = 0.0
    for load in range(2):
        # Down into the bank (the boom level, the tray on the ground), up to 25 degrees, swing over the
        # bed, down 8 degrees into it (the tray inside the bed's walls, clear of its floor), up, swing
        # back.
        turn = 9.2 * swing_deg / 90.0
        sliders += [slider(s3, -1, t, 3.0), slider(s3, 1, t + 3.5, 2.5),
                    slider(s6, swing, t + 6.5, turn), slider(s3, -1, t + 7.3 + turn, 0.8),
                    slider(s3, 1, t + 8.8 + turn, 0.8), slider(s6, -swing, t + 10.3 + turn, turn)]
        t += 11.1 + 2 * turn
    return mission_root(n, plan([stage(g, path, "vehicle_crane_sand", [], sliders)], budget), kids)


# ---- stones ------------------------------------------------------------------------------------------
# The dump truck's bed (scripts/gen_vehicles.py): hinged 4.1 m behind the root, its floor 1.46 m up and
# 6.2 m long, 2.38 m between the walls.
BED_HINGE_Z = -4.1
BED_FLOOR_Y = 1.46


def stones_on_bed(g, truck_at, yaw, rows=4, layers=2):
    """Stones lying on a truck's bed in rows of four, in layers."""
    out = []
    sx, sy, sz = STONE["size"]
    for layer in range(layers):
        for row in range(rows):
            for col in range(4):
                lx = (col - 1.5) * (sx + 0.12)
                lz = BED_HINGE_Z + 1.0 + row * (sz + 0.55)
                x, z = local_to_world(truck_at, yaw, (lx, lz))
                out.append(g.obj("Stone%d" % len(out), [x, BED_FLOOR_Y + sy / 2 + 0.03 + layer * (sy + 0.04), z], [0, yaw, 0],
                                 template="stone"))
    return out


def stones_in_tray(g, tray_at, floor_y, yaw, layers=2):
    """Stones lying in the crane's tray (its middle at `tray_at`, turned `yaw`), three by three, in layers."""
    out = []
    sx, sy, sz = STONE["size"]
    for layer in range(layers):
        for i in range(3):
            for j in range(3):
                x, z = local_to_world(tray_at, yaw, ((i - 1) * (sx + 0.02), (j - 1) * (sz + 0.06)))
                out.append(g.obj("Stone%d" % len(out), [x, floor_y + sy / 2 + 0.02 + layer * (sy + 0.03), z],
                                 [0, yaw, 0], template="stone"))
    return out


def basket(g, name, at, inner=5.0, wall_h=0.5):
    """The stone basket: low walls on the ground, the stones zone over its inside (StonesScript as a
    trigger: each stone falling in is re-tagged and counted by DiggerFiller)."""
    t = 0.15
    walls = []
    for i, (dx, dz, sx, sz) in enumerate([(0, inner / 2 + t / 2, inner + 2 * t, t), (0, -inner / 2 - t / 2, inner + 2 * t, t),
                                          (inner / 2 + t / 2, 0, t, inner), (-inner / 2 - t / 2, 0, t, inner)]):
        walls.append(g.obj("Wall%d" % i, [dx, 0, dz], components=[
            {"type": "Shape", "kind": "box", "size": [sx, wall_h, sz], "color": "#6d747a", "offset": [0, wall_h / 2, 0]},
            {"type": "Collider", "size": [sx, wall_h, sz], "center": [0, wall_h / 2, 0]}]))
    # The zone stays below a truck's bed floor: a truck backed over the basket with its stones still on
    # the bed counts none of them; only stones that fell out and down into it count.
    zone = g.obj("Zone", components=[
        {"type": "Collider", "size": [inner, 1.4, inner], "center": [0, 0.7, 0], "is_trigger": True},
        {"type": "StonesScript"}])
    return g.obj(name, [at[0], 0, at[1]], children=walls + [zone])


def truck_to_basket(g, n, start, yaw, route, back_to, basket_at, budget):
    """The loaded truck drives past the basket, backs up to it, opens its gate and tips its bed; the
    stones slide out into the basket. 25 of its 32 stones complete the mission."""
    m = "/Missions/Mission%02d" % n
    path = m + "/Truck"
    kids = [g.vehicle("Truck", "vehicle_dump_truck", start, yaw, {}),
            g.obj("Stones", children=stones_on_bed(g, start, yaw)),
            basket(g, "Basket", basket_at),
            g.obj("Counter", components=[{"type": "DiggerFiller", "filler": BAR}]),
            marker(g, "Marker", basket_at),
            g.radar_target("Target", path, m + "/Marker"),
            g.stage_camera("Camera", path, "vehicle_dump_truck", 1)]
    last = len(route) + len(back_to) - 1
    sliders = [slider(TRUCK_SLIDERS + "2", 1, 0.5, 2.0, last),    # the gate open
               slider(TRUCK_SLIDERS + "1", 1, 2.0, 3.0, last)]    # the bed tipped (35 degrees)
    st = stage(g, path, "vehicle_dump_truck", route, sliders, legs=[leg(g, back_to, reverse=True, after=1, speed=6)])
    return mission_root(n, plan([st], budget), kids)


def crane_stones(g, n, crane_at, yaw, budget, layers=4):
    """The crane's tray holds the stones broken at the face; it lifts, swings over the parked truck's
    bed and tips them in. The truck counts every knock of a stone on it (StonesScript); 20 complete."""
    m = "/Missions/Mission%02d" % n
    path = m + "/Crane"
    # The truck stands on the crane's left, 8.2 m across and 1 m back, facing the same way: the tray
    # swung left with the boom at 25 degrees hangs over the middle of its bed.
    truck_at = local_to_world(crane_at, yaw, (-8.2, -1.0))
    swing = 1
    crane = g.vehicle("Crane", "vehicle_crane", crane_at, yaw, {})
    truck = parked(g, "Truck", "vehicle_dump_truck", truck_at, yaw,
                   extra_components=[{"type": "StonesScript", "filler": BAR}])
    # The tray with the boom at its resting 10 degrees: 6.4 m ahead of the crane, its floor 1.5 m up;
    # the stones lie against its back wall, clear of the low lip.
    tray = local_to_world(crane_at, yaw, (0, 6.25))
    bed = local_to_world(truck_at, yaw, (0, -1.0))
    kids = [crane, truck, g.obj("Stones", children=stones_in_tray(g, tray, 1.52, yaw, layers=layers)),
            marker(g, "Marker", bed),
            g.radar_target("Target", path, m + "/Marker"),
            g.stage_camera("Camera", path, "vehicle_crane", 1)]
    s3, s5, s6 = CRANE_SLIDERS + "3", CRANE_SLIDERS + "5", CRANE_SLIDERS + "6"
    sliders = [slider(s3, 1, 0.5, 1.5),        # the boom up to 25 degrees: the tray clear of the bed's walls
               slider(s6, swing, 2.5, 9.2),    # over the bed
               slider(s3, -1, 12.5, 0.6),      # a little lower
               slider(s5, -1, 13.5, 4.0),      # tip the tray: its far edge goes down
               slider(s5, 1, 19.0, 2.0),       # and shake out what stuck: level again, tip again
               slider(s5, -1, 22.0, 3.0)]
    return mission_root(n, plan([stage(g, path, "vehicle_crane", [], sliders)], budget), kids)


# ---- crates (levels 8, 10) ------------------------------------------------------------------------------
# The forklift (scripts/gen_vehicles.py): the tines run from 1.45 to 2.9 m ahead of its root; aimed to
# stop with the carriage just touching the crate (its middle 2.0 m ahead), it stops up to a stride short
# and still has the tines under the crate's far half.
FORK_REACH = 2.0


def crate_spot(g, name, at, yaw, active):
    """A crate's loading spot: a trigger the crate stands in (CrateScript on the task bar), a pad and a
    tall marker."""
    return g.obj(name, [at[0], 0, at[1]], [0, yaw, 0], active=active, components=[
        # Half a crate's width to spare on each side: a crate set down a little off the pad's middle,
        # as the forklift's rear steering puts it, still counts.
        {"type": "Collider", "size": [3.2, 2.5, 3.2], "center": [0, 1.25, 0], "is_trigger": True},
        {"type": "CrateScript", "filler": BAR}], children=[
        g.obj("Pad", [0, 0.03, 0], components=[
            {"type": "Shape", "kind": "plane", "size": [3.0, 0, 3.0], "color": "#ffd21f70", "unlit": True, "cast_shadows": False}]),
        marker(g, "Marker", (0, 0))])


def forklift_crates(g, n, origin, yaw, budget):
    """Three crates round a loop of right turns, each with its loading spot straight on past it; only the
    first spot is open, the crate manager opens the next one each time a crate is counted. Each crate is
    met head on: the first straight ahead of the start, the next two straight ahead of where the
    forklift stands once it has backed off the spot before, turning (its rear steering swings the nose
    round as it backs). The forklift drives its forks under a crate, lifts it, carries it onto the spot
    and holds until it is counted (the forks go down by themselves)."""
    m = "/Missions/Mission%02d" % n
    path = m + "/Forklift"
    w = lambda lat, along: local_to_world(origin, yaw, (lat, along))  # noqa: E731
    kids = [g.vehicle("Forklift", "vehicle_forklift", w(0, 0), yaw, {}),
            g.obj("Manager", components=[{"type": "CrateManager",
                                          "ParkingPositions": [m + "/Spots/Spot2", m + "/Spots/Spot3"],
                                          "objText": HINT}])]
    # (crate, its spot, the way the forklift faces to carry it: 0 ahead, 90 to the right, 180 back)
    layout = [((0, 10), (0, 20), 0), ((8, 15.5), (22, 15.5), 90), ((16, 6), (16, -6), 180)]
    # The spots hang under one object in the middle of the loop, which the radar tracks: a counted spot
    # removes itself, the loop stays.
    centre = (10, 8)
    spots = []
    for i, (crate, spot, facing) in enumerate(layout):
        c = w(*crate)
        kids.append(g.obj("Crate%d" % (i + 1), [c[0], 0, c[1]], [0, yaw + facing, 0], template="crate",
                          tag="crate%d" % (i + 1)))
        spots.append(crate_spot(g, "Spot%d" % (i + 1), (spot[0] - centre[0], spot[1] - centre[1]), 0, i == 0))
    cw = w(*centre)
    kids += [g.obj("Spots", [cw[0], 0, cw[1]], [0, yaw, 0], children=spots),
             g.radar_target("Target", path, m + "/Spots"),
             g.stage_camera("Camera", path, "vehicle_forklift", 1)]

    def short(p, facing, by):  # `by` metres back from p along the way the forklift faces
        a = math.radians(facing)
        return w(p[0] - by * math.sin(a), p[1] - by * math.cos(a))

    legs, lifts = [], []
    count = 2  # the stage's own waypoints: the approach and the stop under the first crate
    # Backing off each spot and round into the line of the next crate (local points), slowly.
    turns = [([(0, 16), (-2, 13.5), (-6, 14), (-9, 15.5)], [(-6, 15.5), (-3, 15.5)]),
             ([(17, 15.5), (14.5, 17.5), (15, 21), (14.5, 24)], [(16, 21.5), (16, 18.5)])]
    for i, (crate, spot, facing) in enumerate(layout):
        lifts.append(slider(LIFTER_SLIDER, 1, 0.5, 1.2, count - 1))  # forks up: the crate off the ground
        legs.append(leg(g, [short(spot, facing, FORK_REACH)], after=2.5))
        count += 1
        if i + 1 == len(layout):
            break
        back, round_ = turns[i]
        nxt_crate, _, nxt_facing = layout[i + 1]
        # Held on the spot until the crate counts and the forks set it down, then back off, swing
        # round, and a straight run in, so that the tines meet the gap between the runners square.
        legs.append(leg(g, [w(*p) for p in back], reverse=True, after=7.0, speed=4))
        legs.append(leg(g, [w(*p) for p in round_] + [short(nxt_crate, nxt_facing, FORK_REACH)], after=0.5,
                        speed=4))
        count += len(back) + len(round_) + 1
    pick = short(layout[0][0], 0, FORK_REACH)
    st = stage(g, path, "vehicle_forklift", [w(0, 3), pick], lifts, legs=legs)
    return mission_root(n, plan([st], budget), kids)


# ---- machines onto the transporter (level 11) -------------------------------------------------------
# The open transporter (scripts/gen_vehicles.py): its deck 1.2 m up from 6.4 m behind the root to 3.6 m
# ahead, its ramp lowered behind it; the spots of its load lie 0.6 m ahead of the root (the first
# machine, driven furthest on; 0.2 here, so that the forklift's tines stop short of the headboard) and
# 3.6 m behind it.
DECK_TOP = 1.2
DECK_REAR, DECK_FRONT = -6.4, 3.6
FRONT_SPOT = 0.2  # the forklift's tines' tips short of the headboard
REAR_SPOT = -3.6


def tag_probe(g, tag):
    """A small volume in a vehicle's middle carrying the tag its spot counts (a vehicle's own parts keep
    theirs)."""
    return g.obj("Tag", [0, 1.0, 0], tag=tag, components=[{"type": "Collider", "size": [0.5, 0.5, 0.5], "is_trigger": True}])


def vehicle_spot(g, name, at, yaw, active, length=3.0, **fields):
    # As wide as the deck: a machine a little off the deck's middle still stands on its spot.
    return g.obj(name, [at[0], DECK_TOP, at[1]], [0, yaw, 0], active=active, components=[
        {"type": "Collider", "size": [2.8, 2.5, length], "center": [0, 1.0, 0], "is_trigger": True},
        dict({"type": "VehiclePark", "filler": BAR}, **fields)], children=[marker(g, "Marker", (0, 0))])


def onto_transporter(g, n, truck_at, start, budget):
    """The forklift, then the small digger drive up the lowered ramp onto the parked transporter's deck
    and stand on their spots; the first counted brings out the second, the second completes."""
    m = "/Missions/Mission%02d" % n
    yaw = 90
    front = local_to_world(truck_at, yaw, (0, FRONT_SPOT))
    rear = local_to_world(truck_at, yaw, (0, REAR_SPOT))
    forklift = g.vehicle("Forklift", "vehicle_forklift", start, yaw, {})
    forklift["children"].append(tag_probe(g, "car1"))
    digger = g.vehicle("Digger", "vehicle_digger", start, yaw, {})
    digger["children"].append(tag_probe(g, "car2"))
    digger["active"] = False
    kids = [parked(g, "Transporter", "vehicle_transporter_open", truck_at, yaw), forklift, digger,
            g.obj("Manager", components=[{"type": "VehicleManagerScript", "ParkingPositions": [m + "/Spots/RearSpot"],
                                          "objText": HINT}]),
            # On the deck, under one object the radar tracks (a counted spot removes itself).
            g.obj("Spots", [truck_at[0], 0, truck_at[1]], [0, yaw, 0], children=[
                vehicle_spot(g, "FrontSpot", (0, FRONT_SPOT), 0, True, SecondCar=m + "/Digger", controller=m + "/Forklift"),
                # The first machine leaves the deck once counted, so the second one's spot covers the
                # whole deck: the radar leads to the deck's middle, and wherever a player stops the
                # machine on the deck, it stands on its spot.
                vehicle_spot(g, "RearSpot", (0, (DECK_REAR + DECK_FRONT) / 2), 0, False,
                             length=DECK_FRONT - DECK_REAR - 0.4)]),
            g.radar_target("Target", m + "/Forklift", m + "/Spots"),
            g.stage_camera("Camera", m + "/Forklift", "vehicle_forklift", 1),
            g.stage_camera("DiggerCamera", m + "/Digger", "vehicle_digger", 2)]
    ramp_foot = local_to_world(truck_at, yaw, (0, -12))
    forks_up = slider(LIFTER_SLIDER, 1, 0, 2.0)        # the tines clear of the ramp
    boom_up = slider(DIGGER_SLIDERS + "8", 1, 0, 1.5)  # the bucket high, over the forklift ahead of it
    stages = [stage(g, m + "/Forklift", "vehicle_forklift", [ramp_foot, front], [forks_up], speed=6),
              stage(g, m + "/Digger", "vehicle_digger", [ramp_foot, rear], [boom_up], speed=6)]
    return mission_root(n, plan(stages, budget), kids)


def missions(g):
    """Mission number -> content for the station missions built here."""
    for name, v in STATION_VEHICLES.items():
        g.VEHICLES.setdefault(name, dict(v, present=g.template_present(name)))
    out = {}
    # Level 4: the digger scoops ten heaps of sand in a line across the sand pit, north from its edge.
    out[4] = digger_sand(g, 4, start=(247, 12), yaw=0, route=[(247, 20), (247, 49)],
                         pieces=pieces_along((247.5, 27), (247.5, 52)), budget=240)
    # Level 7: river sand spread at the station: ten heaps along the foundation, east.
    out[7] = digger_sand(g, 7, start=(-6, -62), yaw=90, route=[(2, -62), (34, -62)],
                         pieces=pieces_along((12, -62.5), (38, -62.5)), budget=240)
    # Level 16: as level 4 on the far (east) side of the pit.
    out[16] = digger_sand(g, 16, start=(264.5, 6), yaw=0, route=[(264.5, 14), (264.5, 44)],
                          pieces=pieces_along((265, 21), (265, 47)), budget=240)
    # Level 19: the mud pit in the sand pit's north-east corner: the digger drives rounds through it
    # with its bucket in the mud.
    loop = [(254, 72), (254, 86), (266, 86), (266, 74)]
    out[19] = mud_pit(g, 19, start=(254, 58), yaw=0, centre=(262, 80), size=(26, 18),
                      route=[(254, 64)] + loop * 3 + [(254, 74)], budget=300)
    # Level 20: the last sand levelled along the access road at the platforms' east end.
    out[20] = digger_sand(g, 20, start=(52, -90), yaw=90, route=[(60, -90), (90, -90)],
                          pieces=pieces_along((66, -90.5), (92, -90.5)), budget=240)
    # Levels 5 and 17: the crane on the river bank facing east along it, its tray over the bank ahead;
    # the truck stands on its right (south), so that the crane can drive on along the bank.
    out[5] = crane_sand(g, 5, crane_at=(209.5, 170), yaw=90, side=-1, budget=300)
    # Level 17: the truck stands ahead on the crane's right, a 45-degree swing away.
    out[17] = crane_sand(g, 17, crane_at=(172, 170), yaw=90, side=-1, budget=300, swing_deg=45)
    # Level 3: the loaded truck from the loading spot down to the road, past the basket, and back to
    # it; the basket on the haul road west of the quarry road's end.
    out[3] = truck_to_basket(g, 3, start=(-200, 150), yaw=180, route=[(-200, 126), (-196, 114), (-190, 110), (-176, 110)],
                             back_to=[(-190, 110), (-203, 110)], basket_at=(-209.2, 110), budget=300)
    # Level 15: the truck stands on the site road east of the river road's end, its back to the basket:
    # it backs straight up to it (turning in from the river road and reversing along the road left a
    # newcomer beside the basket, not behind it). The plan rolls on a little first, then backs up
    # until the bed's hinge is over the basket.
    out[15] = truck_to_basket(g, 15, start=(234, 0), yaw=90, route=[(244, 0)],
                              back_to=[(214.5, 0)], basket_at=(209.2, 0), budget=300)
    # Level 8: the material yard's west side, the loop clear of the pallets to the south, the loading
    # dock to the east and the crate row to the north-east.
    out[8] = forklift_crates(g, 8, origin=(8, 56), yaw=0, budget=360)
    # Level 10: at the station, the crates from the foundation to the platforms' edge, southwards.
    out[10] = forklift_crates(g, 10, origin=(32, -66), yaw=180, budget=360)
    # Level 11: at the depot, the transporter parked on the site road facing east, its ramp down; the
    # machines come along the road from the west.
    out[11] = onto_transporter(g, 11, truck_at=(-236, 0), start=(-266, 0), budget=360)
    # Levels 2 and 14: the crane beside the parked truck at the quarry and at the river bank, both facing
    # east along the open ground, the truck on the crane's left (north).
    out[2] = crane_stones(g, 2, crane_at=(-188, 156), yaw=90, budget=300)
    # Level 14: three layers of stones, as deep as the tray's walls: with four, the top layers stood
    # above them, fell off as the boom rose and swung, and too few were left to fill the bar.
    out[14] = crane_stones(g, 14, crane_at=(208.2, 160), yaw=90, budget=300, layers=3)
    return out
