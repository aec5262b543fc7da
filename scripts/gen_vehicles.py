#!/usr/bin/env python3
"""Writes the vehicle templates (content/templates/vehicle_*.json).

Each vehicle is a compound of shapes on one root object that carries the rigid body, the vehicle
controller with the vehicle's own tuning and its career component. Working parts hang from pivot
objects placed at their hinges, with the part's shapes offset from the pivot, so that turning a pivot
swings the part the way the real machine moves. Edit this script and run it again
(`python3 scripts/gen_vehicles.py`) rather than the JSON by hand; the site's helpers come from
gen_site.py.

Frame: x right, y up, z forward, metres. The root sits on the ground: at rest, with the static sag of
the springs, the wheels' lowest points are at the root's y = 0, so a mission places a vehicle (and a
park zone's root) at ground height.

Joint signs (Euler degrees, applied z, x, y): a positive turn about x swings a part that points
forward (+z) downwards and a part that hangs down (-y) backwards (-z). So the bed and the booms rise as
their angle goes negative, and a gate that hangs from its top opens outwards as its angle grows.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_site import (ORANGE, WHITE, YELLOW, box_collider, capsule_collider, count_shapes, obj,  # noqa: E402
                      shape, template)

# ---- palette: site-yellow and orange machines, dark steel, glass, rubber ----
MACHINE = "#f0b400"        # construction yellow
MACHINE_DARK = "#c98f00"
CRANE_RED = "#c8361f"
STEEL = "#5d6268"
STEEL_LIGHT = "#8e949a"
DARK = "#2b2d30"
TYRE = "#1e1f21"
RIM = "#b9bcc0"
GLASS = "#86b8d8c8"
HEADLIGHT = "#fff3c4"
TAILLIGHT = "#d8262a"
INDICATOR = "#ff9a1f"
BEACON = "#ff7a00"
DRUM_WHITE = "#e6e2d8"
CONCRETE = "#9d9a93"
RADAR_ICON = "#38d4ff"
GRAVITY = 9.81

# The keys of a tuning table, in the order the controller lists them.
TUNING_KEYS = ["mass", "engine_force", "brake_force", "top_speed_kmh", "reverse_speed_kmh", "nitro_multiplier",
               "idle_brake", "wheel_radius", "suspension_rest_length", "suspension_stiffness", "suspension_damping",
               "friction", "roll_influence", "max_steer_angle", "high_speed_steer", "steer_speed", "rear_steer",
               "front_drive", "rear_drive", "center_of_mass"]


def r3(v):
    return [round(x, 4) for x in v]


def backed_collider(size, center, axis, outward, depth):
    """A collider for a plate that carries a load: its inner face is the plate's, and it reaches
    `depth` metres outwards (axis 0 x, 1 y, 2 z; outward -1 or +1). Parts are moved by code, so a
    rising plate pushes its load only by penetration recovery: the load sinks in by about
    speed x step / 0.2 (0.5 m at the front of a tipping bed) and would fall through a thin plate."""
    s, c = list(size), list(center)
    inner = c[axis] - outward * s[axis] / 2
    s[axis] = depth
    c[axis] = inner + outward * depth / 2
    return box_collider(s, center=c)


# ---------------------------------------------------------------------------------------------------
# Running gear: wheels that the controller places every frame (suspension travel, steering and a spin
# that follows the ground speed), on hard points chosen so that the root rests on the ground.
def ride_height(t, wheel_count):
    """Height of the wheel hard points above the ground at rest: radius + rest length - static sag."""
    sag = GRAVITY / (wheel_count * t["suspension_stiffness"])
    return t["wheel_radius"] + t["suspension_rest_length"] - sag


def wheel(name, pos, radius, width, side, dual=False):
    """A wheel lying on its side: the object is turned 90 degrees about z so that the cylinders' axis
    runs along x; the crossed bars on the rim show it spinning. `side` is -1 left, +1 right; the hub
    faces outwards (the object's local +y points to world -x)."""
    out = -side
    face = width / 2 + 0.02
    kids_shapes = [
        shape("cylinder", [2 * radius, width, 2 * radius], TYRE, pattern="tread", tex=[1, 12]),
        shape("cylinder", [1.25 * radius, width + 0.02, 1.25 * radius], RIM),
        shape("cylinder", [0.45 * radius, 0.06, 0.45 * radius], STEEL, offset=[0, out * face, 0]),
        shape("box", [1.15 * radius, 0.04, 0.14], STEEL_LIGHT, offset=[0, out * (face - 0.01), 0], shadows=False),
        shape("box", [0.14, 0.04, 1.15 * radius], STEEL_LIGHT, offset=[0, out * (face - 0.01), 0], shadows=False),
    ]
    if dual:  # twin tyres: a dark groove between the pair
        kids_shapes.insert(1, shape("cylinder", [2 * radius - 0.02, 0.05, 2 * radius - 0.02], DARK, shadows=False))
    return obj(name, pos, [0, 0, 90], components=kids_shapes)


def running_gear(t, axles):
    """axles: (z, half track, width, dual) from front to back. Returns the controller's wheel positions,
    the wheel objects' paths from the root and the "Wheels" group."""
    n = 2 * len(axles)
    hy = ride_height(t, n)
    positions, paths, kids = [], [], []
    for i, (z, half, width, dual) in enumerate(axles):
        for side, tag in ((-1, "L"), (1, "R")):
            name = "Wheel%d%s" % (i, tag)
            positions.append(r3([side * half, hy, z]))
            paths.append("Wheels/" + name)
            kids.append(wheel(name, [side * half, t["wheel_radius"], z], t["wheel_radius"], width, side, dual))
    return positions, paths, obj("Wheels", [0, 0, 0], children=kids)


def controller(t, positions, paths):
    c = {"type": "VehicleController"}
    for k in TUNING_KEYS:
        c[k] = r3(t[k]) if isinstance(t[k], list) else t[k]
    c["wheel_positions"] = positions
    c["wheel_objects"] = paths
    return c


def body(t):
    # The controller sets the mass and the centre of mass on this body; the angular drag makes a parked
    # vehicle settle instead of rocking.
    return {"type": "RigidBody", "mass": t["mass"], "angular_drag": 0.3, "center_of_mass": r3(t["center_of_mass"])}


# ---------------------------------------------------------------------------------------------------
# Cosmetics shared by the machines: engine sound, lights, beacon, the radar icon.
def engine_sound(pitch, volume=0.55):
    """The engine's drone: tagged "mysounds", so the mission silences it when it ends."""
    return obj("EngineSound", [0, 1.2, 0], tag="mysounds", components=[
        {"type": "AudioSource", "clip": "clip:engine_drone", "loop": True, "play_on_awake": True,
         "volume": volume, "pitch": pitch}])


def radar_icon(length, width):
    """What the radar camera (layer "Radar") draws for the vehicle: a bright arrow-like plate."""
    return obj("RadarIcon", [0, 0, 0], layer="Radar", components=[
        shape("box", [width, 0.2, length], RADAR_ICON, offset=[0, 6, 0], unlit=True, shadows=False),
        shape("box", [width * 0.5, 0.2, width * 0.5], WHITE, offset=[0, 6.1, length / 2 - width * 0.25], unlit=True,
              shadows=False)])


def lights(front_z, rear_z, half, y_front, y_rear, size=0.34):
    """Headlights and indicators at the front face, tail lights at the rear face (unlit: they glow)."""
    s = []
    for side in (-1, 1):
        s.append(shape("box", [size, size * 0.6, 0.05], HEADLIGHT, offset=[side * half, y_front, front_z], unlit=True,
                       shadows=False))
        s.append(shape("box", [size * 0.45, size * 0.35, 0.05], INDICATOR,
                       offset=[side * (half + size * 0.55), y_front, front_z], unlit=True, shadows=False))
        s.append(shape("box", [size * 0.8, size * 0.45, 0.05], TAILLIGHT, offset=[side * half, y_rear, rear_z],
                       unlit=True, shadows=False))
    return obj("Lights", [0, 0, 0], components=s)


def beacon(pos):
    return obj("Beacon", pos, components=[
        shape("cylinder", [0.22, 0.08, 0.22], DARK),
        shape("cylinder", [0.18, 0.2, 0.18], BEACON, offset=[0, 0.14, 0], unlit=True, shadows=False)])


def cab(name, center, size, color, window_front=True, rear_window=True):
    """A driver's cab: a coloured box with glass on the front, both sides and the back, a dark roof
    edge and mirrors. `center` is the box centre; the windows take the upper half."""
    cx, cy, cz = center
    w, h, d = size
    wy = cy + h * 0.18
    wh = h * 0.42
    s = [shape("box", size, color, offset=[cx, cy, cz]),
         shape("box", [w + 0.04, 0.08, d + 0.04], DARK, offset=[cx, cy + h / 2, cz])]
    if window_front:
        s.append(shape("box", [w * 0.86, wh, 0.04], GLASS, offset=[cx, wy, cz + d / 2 + 0.01], shadows=False))
    if rear_window:
        s.append(shape("box", [w * 0.6, wh * 0.8, 0.04], GLASS, offset=[cx, wy, cz - d / 2 - 0.01], shadows=False))
    for side in (-1, 1):
        s.append(shape("box", [0.04, wh, d * 0.7], GLASS, offset=[cx + side * (w / 2 + 0.01), wy, cz], shadows=False))
        s.append(shape("box", [0.08, 0.3, 0.18], DARK, offset=[cx + side * (w / 2 + 0.18), wy, cz + d / 2 - 0.1]))
    return obj(name, [0, 0, 0], components=s + [box_collider(size, center=center)])


def dust(length):
    """The dust a vehicle raises behind it on loose ground, between the site's dust markers (gen_site.py)."""
    puffs = [shape("sphere", [1.6 + 0.4 * i, 1.0 + 0.3 * i, 1.6 + 0.4 * i], "#c8b08ab0",
                   offset=[s * 0.8, 0.5 + 0.2 * i, -length / 2 - 0.8 - 1.1 * i], shadows=False)
             for i in range(3) for s in (-1, 1)]
    return obj("Dust", [0, 0, 0], active=False, components=puffs)


def chain(name, root, pos, size, links):
    """A track or drive chain whose links scroll with the vehicle's speed (ChainHandler)."""
    return obj(name, pos, components=[
        shape("box", size, DARK, pattern="stripes", tex=[1, links]),
        {"type": "ChainHandler", "cantroller": "/" + root}])


def finish(root, t, positions, paths, gear, extra_children, pitch, icon):
    """Puts the shared parts onto a vehicle root: body, controller, the site's pick-ups and hazards (coins,
    props, the checkpoint run), the dust it raises on loose ground, wheels, sound and radar icon."""
    root["components"] = ([body(t), controller(t, positions, paths)] + root.get("components", []) +
                          [{"type": "CoinScript"}, {"type": "PropsTrigger"}, {"type": "pointScript"},
                           {"type": "EnanleDustEffect", "objectEnable": "Dust"}])
    root["children"] = [gear] + extra_children + [engine_sound(pitch), radar_icon(*icon), dust(icon[0])]
    return root


# ---------------------------------------------------------------------------------------------------
# Dump truck: three axles (6x4), a cab at the front, a tipping bed hinged at the rear of the frame with
# a rear gate hinged at the bed's top edge. TuckScript drives the bed (slider 1: its world pitch
# -35..0, negative tips the front up) and the gate (slider 2: local 0..80 opens it outwards).
DUMP_TRUCK = dict(
    mass=14000.0, engine_force=52000.0, brake_force=110000.0, top_speed_kmh=42.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.3, idle_brake=0.2, wheel_radius=0.6, suspension_rest_length=0.4, suspension_stiffness=35.0,
    suspension_damping=0.55, friction=1.1, roll_influence=0.05, max_steer_angle=30.0, high_speed_steer=0.35,
    steer_speed=90.0, rear_steer=False, front_drive=False, rear_drive=True, center_of_mass=[0, 0.95, 0.2])


def bed_load(length, width):
    """What a delivery carries to the station, lying on the bed's floor: a pallet of cement bags at the
    front and a stack of sleepers behind it. Shapes only: it rides with the bed and weighs nothing. Off
    until a mission shows it."""
    bags = [shape("box", [0.55, 0.28, 0.85], "#e8e4da", offset=[x, 0.3 + 0.29 * row, z])
            for row in range(3) for x in (-0.6, 0, 0.6) for z in (length - 1.0, length - 1.95)]
    sleepers = [shape("box", [width - 0.4, 0.2, 0.28], "#6b4a2e", offset=[0, 0.26 + 0.22 * row, z])
                for row in range(3) for z in (0.9, 1.4, 1.9, 2.4)]
    return obj("Load", [0, 0, 0], active=False, components=[
        shape("box", [1.9, 0.14, 2.1], "#a8865a", offset=[0, 0.23, length - 1.45])] + bags + sleepers)


def dump_bed(length=6.2, width=2.5, wall=1.3, load=False):
    """The tipping bed: its pivot is the hinge at the rear bottom; the bed runs forward from it. `load`:
    the delivery's material lies on it (its "Load" child, off until a mission shows it)."""
    floor = [width, 0.16, length]
    side_c = lambda s: [s * (width / 2 - 0.06), 0.16 + wall / 2, length / 2]  # noqa: E731
    gate = obj("Gate", [0, 0.16 + wall + 0.05, -0.04], components=[
        shape("box", [width - 0.04, wall + 0.05, 0.12], MACHINE_DARK, offset=[0, -(wall + 0.05) / 2, 0]),
        shape("box", [width - 0.1, 0.12, 0.16], STEEL, offset=[0, -0.2, -0.06]),
        shape("box", [width, 0.12, 0.12], STEEL, offset=[0, 0, 0]),  # hinge bar
        backed_collider([width - 0.04, wall + 0.05, 0.12], [0, -(wall + 0.05) / 2, 0], 2, -1, 0.4)])
    spout = obj("Spout", [0, 0.4, -0.3])  # where emitted material leaves a tipped bed (mission emitters)
    ribs = [shape("box", [0.1, wall * 0.9, 0.1], MACHINE_DARK, offset=[s * (width / 2 + 0.02), 0.16 + wall * 0.45, z])
            for s in (-1, 1) for z in (1.2, 2.6, 4.0, 5.4)]
    return obj("Bed", [0, 1.3, -4.1], tag="truckbody", components=[
        shape("box", floor, STEEL, offset=[0, 0.08, length / 2]),
        shape("box", [0.12, wall, length], ORANGE, offset=side_c(-1)),
        shape("box", [0.12, wall, length], ORANGE, offset=side_c(1)),
        shape("box", [width, wall + 0.35, 0.14], ORANGE, offset=[0, 0.16 + (wall + 0.35) / 2, length - 0.07]),
        # The cab guard reaches forwards over the cab roof.
        shape("box", [width, 0.1, 1.5], ORANGE, offset=[0, 0.16 + wall + 0.3, length + 0.68]),
        shape("box", [1.6, 0.3, 0.3], STEEL, offset=[0, -0.15, 2.3]),  # sub-frame under the floor
        shape("box", [0.3, 0.3, length - 0.4], STEEL, offset=[0.7, -0.15, length / 2]),
        shape("box", [0.3, 0.3, length - 0.4], STEEL, offset=[-0.7, -0.15, length / 2]),
    ] + ribs + [
        backed_collider(floor, [0, 0.08, length / 2], 1, -1, 0.8),
        # The sides turn in their own plane and never push the load: plain plates.
        box_collider([0.12, wall, length], center=side_c(-1)),
        box_collider([0.12, wall, length], center=side_c(1)),
        backed_collider([width, wall + 0.35, 0.14], [0, 0.16 + (wall + 0.35) / 2, length - 0.07], 2, 1, 0.4)],
        children=[gate, spout] + ([bed_load(length, width)] if load else []))


def truck_chassis(front_z, rear_z, cab_len, color, cab_color, frame_y=0.95, width=2.5, tail=None):
    """Frame rails from front_z back to rear_z, bumper, engine grille, cab with mirrors, air tank,
    exhaust, beacon and lights; `tail` (z, y) places the tail lights elsewhere than the frame's end."""
    kids = []
    length = front_z - rear_z
    mid = (front_z + rear_z) / 2
    frame = [shape("box", [0.28, 0.34, length], DARK, offset=[s * 0.48, frame_y, mid]) for s in (-1, 1)]
    frame.append(shape("box", [width + 0.1, 0.34, 0.24], DARK, offset=[0, frame_y - 0.05, front_z - 0.12]))
    frame.append(shape("box", [width, 0.22, 0.18], DARK, offset=[0, frame_y - 0.1, rear_z + 0.1]))
    frame.append(shape("cylinder", [0.6, 1.0, 0.6], STEEL_LIGHT, offset=[-1.0, frame_y - 0.05, front_z - cab_len - 0.9]))
    kids.append(obj("Frame", [0, 0, 0], components=frame + [
        box_collider([width, 0.7, length], center=[0, frame_y + 0.05, mid])]))
    cab_z = front_z - cab_len / 2 - 0.15
    c = cab("Cab", [0, frame_y + 1.1, cab_z], [width, 1.9, cab_len], cab_color)
    c["components"][0:0] = [
        shape("box", [1.5, 0.6, 0.05], DARK, offset=[0, frame_y + 0.45, front_z - 0.14], pattern="stripes", tex=[6, 1]),
        shape("box", [width + 0.2, 0.12, 0.9], color, offset=[0, frame_y + 0.2, front_z - 0.6]),
    ]
    kids.append(c)
    kids.append(obj("Exhaust", [1.05, frame_y + 1.6, front_z - cab_len - 0.35], components=[
        shape("cylinder", [0.14, 2.0, 0.14], STEEL_LIGHT), shape("cylinder", [0.16, 0.1, 0.16], DARK, offset=[0, 1.0, 0])]))
    kids.append(beacon([0.7, frame_y + 2.1, cab_z]))
    tail_z, tail_y = tail or (rear_z - 0.01, frame_y - 0.05)
    kids.append(lights(front_z + 0.01, tail_z, width / 2 - 0.35, frame_y + 0.55, tail_y))
    return kids


def fenders(axles, radius, half, color, y_top=None):
    """Mudguards over each axle."""
    s = []
    for z, h, w, _ in axles:
        for side in (-1, 1):
            s.append(shape("box", [w + 0.14, 0.08, 2 * radius + 0.2], color,
                           offset=[side * h, (y_top or 2 * radius + 0.1), z]))
    return obj("Fenders", [0, 0, 0], components=s)


def dump_truck(career="TuckScript"):
    """`career`: "TuckScript" hands the mission over to its SecondObj when it parks; "TuckScript1"
    completes the mission when it parks (the delivery runs)."""
    t = DUMP_TRUCK
    axles = [(3.3, 1.05, 0.5, False), (-1.7, 1.0, 0.62, True), (-3.1, 1.0, 0.62, True)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("DumpTruck", [0, 0, 0], components=[
        {"type": career, "truckBackSide": "Bed", "TruckGate": "Bed/Gate", "min": 0.0, "max": 80.0}])
    bed = dump_bed(load=career == "TuckScript1")
    kids = truck_chassis(4.5, -4.2, 1.7, MACHINE, MACHINE) + [fenders(axles, 0.6, 1.02, DARK), bed]
    return finish(root, t, positions, paths, gear, kids, pitch=0.8, icon=(9, 3))


# ---------------------------------------------------------------------------------------------------
# Mobile crane: a three-axle carrier with its cab at the front; on the rear deck the turntable
# (CraneCenter, slider 6, local y -90..90) carries the operator's house, the counterweight and the
# boom. Arm1 (slider 3, -55..0: negative raises) is hinged on the turntable and points forwards over
# the carrier's cab; Arm2 (slider 4, -60..20) hangs down from Arm1's tip, so negative swings it forwards
# and up; the hand (slider 5, -40..70) is an open grab tray below Arm2's tip that carries stones.
CRANE = dict(
    mass=18000.0, engine_force=58000.0, brake_force=130000.0, top_speed_kmh=32.0, reverse_speed_kmh=10.0,
    nitro_multiplier=1.2, idle_brake=0.25, wheel_radius=0.65, suspension_rest_length=0.4, suspension_stiffness=40.0,
    suspension_damping=0.6, friction=1.15, roll_influence=0.04, max_steer_angle=28.0, high_speed_steer=0.4,
    steer_speed=80.0, rear_steer=False, front_drive=True, rear_drive=True, center_of_mass=[0, 0.95, -0.3])

ARM1_LENGTH = 7.2
ARM2_LENGTH = 2.2
TURNTABLE_Z = -2.0


def crane_hand(sand=False):
    """The grab tray: a floor and three walls below the pivot, open at the top, so stones lie in it, and
    a low lip on the far side (away from the crane along the boom): tipped forward (the hand's angle
    positive) the load slides out over the lip; four full walls would hold it even at the hand's limit.
    The river-sand crane's tray also carries its load of sand (hidden until it dips into the bank) and
    the sand zone on a small trigger in the tray, which notices the bank and the truck's bed."""
    size, wall, depth = 1.5, 0.08, 0.95  # deep enough for three layers of stones
    yb = -1.05  # floor height below the pivot
    lip = 0.12
    walls = [([size, lip, wall], [0, yb + lip / 2, size / 2]), ([size, depth, wall], [0, yb + depth / 2, -size / 2]),
             ([wall, depth, size], [size / 2, yb + depth / 2, 0]), ([wall, depth, size], [-size / 2, yb + depth / 2, 0])]
    comps = [shape("box", [0.3, 0.45, 0.3], STEEL, offset=[0, -0.22, 0]),
             shape("box", [size - 0.2, 0.06, 0.12], DARK, offset=[0, -0.45, 0]),
             shape("box", [size, 0.1, size], MACHINE_DARK, offset=[0, yb, 0])]
    comps += [shape("box", s, MACHINE, offset=c) for s, c in walls]
    # The hand moves at most ~1.3 m/s, so its load sinks in only a few centimetres: a thin floor holds.
    comps += [box_collider([size, 0.1, size], center=[0, yb, 0])]
    comps += [box_collider(s, center=c) for s, c in walls]
    load = obj("Load", [0, yb + 0.05, 0])  # where a mission shows what the hand carries
    kids = [load]
    if sand:
        # The load's shape is sized for the zone's tween: shown at scale 0.038 it is a 1.3 m heap.
        load = obj("Load", [0, 0.25, 0], scale=[0, 0, 0], components=[
            dict(shape("sphere", [34, 14, 34], "#c9a868", offset=[0, 5, 0]), enabled=False)])
        kids = [obj("Scoop", [0, yb - 0.2, 0], components=[
            box_collider([1.2, 0.5, 1.2], trigger=True), {"type": "SandScript", "sandrendrer": "Load"}],
            children=[load])]
    return obj("Hand", [0, -ARM2_LENGTH, 0], components=comps, children=kids)


def crane_arm(sand=False):
    l1, l2 = ARM1_LENGTH, ARM2_LENGTH
    arm2 = obj("Arm2", [0, 0, l1], components=[
        shape("box", [0.42, l2, 0.42], MACHINE, offset=[0, -l2 / 2, 0], pattern="grid", tex=[1, 5]),
        shape("box", [0.56, 0.4, 0.4], STEEL, offset=[0, 0, 0]),
        box_collider([0.42, l2, 0.42], center=[0, -l2 / 2, 0])], children=[crane_hand(sand)])
    arm1 = obj("Arm1", [0, 1.9, 0.9], [-10, 0, 0], components=[
        shape("box", [0.62, 0.7, l1], MACHINE, offset=[0, 0, l1 / 2], pattern="grid", tex=[1, 14]),
        shape("box", [0.66, 0.12, l1 * 0.6], MACHINE_DARK, offset=[0, 0.4, l1 * 0.3]),
        shape("box", [0.8, 0.45, 0.45], STEEL, offset=[0, 0, 0]),  # hinge
        shape("box", [0.3, 0.3, 0.3], CRANE_RED, offset=[0, 0.3, l1 - 0.15]),
        box_collider([0.62, 0.7, l1], center=[0, 0, l1 / 2])], children=[arm2])
    return arm1


def crane_turntable(sand=False):
    house = cab("OperatorHouse", [1.0, 1.15, 0.45], [0.9, 1.3, 1.4], MACHINE)
    comps = [shape("cylinder", [2.5, 0.32, 2.5], DARK, offset=[0, 0.16, 0]),
             shape("box", [2.4, 0.9, 3.0], MACHINE, offset=[0, 0.77, -0.6]),
             shape("box", [2.5, 1.0, 0.9], STEEL, offset=[0, 0.8, -2.4], pattern="stripes", tex=[1, 4]),
             shape("box", [0.9, 0.9, 1.2], MACHINE_DARK, offset=[-0.2, 1.65, 0.5]),  # boom foot
             box_collider([2.4, 0.9, 3.0], center=[0, 0.77, -0.6]),
             box_collider([2.5, 1.0, 0.9], center=[0, 0.8, -2.4])]
    return obj("Turntable", [0, 1.5, TURNTABLE_Z], components=comps, children=[house, crane_arm(sand),
                                                                                beacon([1.0, 1.9, 0.3])])


def crane(sand=False):
    t = CRANE
    axles = [(3.8, 1.05, 0.55, False), (2.3, 1.05, 0.55, False), (-2.8, 1.05, 0.55, False)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("Crane", [0, 0, 0], components=[
        {"type": "CraneScript", "CraneCenter": "Turntable", "Arm1": "Turntable/Arm1", "Arm2": "Turntable/Arm1/Arm2",
         "CraneHand": "Turntable/Arm1/Arm2/Hand"}])
    kids = []
    deck = [shape("box", [2.55, 0.5, 9.6], MACHINE_DARK, offset=[0, 1.2, 0.3]),
            shape("box", [2.65, 0.12, 9.4], DARK, offset=[0, 1.0, 0.3])]
    for z in (3.9, -3.6):  # outrigger boxes and folded legs
        deck.append(shape("box", [2.7, 0.35, 0.5], STEEL, offset=[0, 0.95, z], pattern="stripes", tex=[6, 1]))
        for s in (-1, 1):
            deck.append(shape("box", [0.25, 0.25, 0.25], CRANE_RED, offset=[s * 1.45, 0.95, z]))
    kids.append(obj("Deck", [0, 0, 0], components=deck + [box_collider([2.55, 0.7, 9.6], center=[0, 1.1, 0.3])]))
    c = cab("Cab", [-0.55, 2.2, 4.35], [1.4, 1.4, 1.3], MACHINE)
    c["components"].append(shape("box", [1.0, 0.8, 1.3], MACHINE_DARK, offset=[0.7, 1.85, 4.35]))  # engine hood
    kids.append(c)
    kids.append(lights(5.11, -4.51, 0.9, 1.3, 1.15))
    kids.append(fenders(axles, 0.65, 1.05, DARK))
    kids.append(crane_turntable(sand))
    return finish(root, t, positions, paths, gear, kids, pitch=0.7, icon=(11, 3))


# ---------------------------------------------------------------------------------------------------
# Digger: a wheeled machine with a front boom. DiggerScript pitches the boom (truckBackSide, slider 8:
# world pitch -50..20, negative raises) and tilts the bucket (TruckGate, slider 9, local min..max:
# negative curls the opening up, positive tips it out). The bucket's object is tagged "bucket" and
# carries its solid colliders (floor, back, sides): the sand pieces' triggers see it.
DIGGER = dict(
    mass=9000.0, engine_force=40000.0, brake_force=70000.0, top_speed_kmh=25.0, reverse_speed_kmh=10.0,
    nitro_multiplier=1.2, idle_brake=0.22, wheel_radius=0.62, suspension_rest_length=0.3, suspension_stiffness=50.0,
    suspension_damping=0.65, friction=1.3, roll_influence=0.05, max_steer_angle=36.0, high_speed_steer=0.5,
    steer_speed=100.0, rear_steer=False, front_drive=True, rear_drive=True, center_of_mass=[0, 0.8, -0.5])

BOOM_LENGTH = 4.0
# With the boom 20 degrees down the bucket (its teeth lowest) stays clear of the ground, so a full-down
# boom does not lever the digger's front wheels off the ground (tipping the bucket out still digs in).
BOOM_PIVOT_Y = 2.85


def digger_bucket():
    w, d, h, th = 1.6, 0.95, 0.9, 0.08
    parts = [([w, h, th], [0, -h / 2, -0.05]),                       # back plate below the pivot
             ([w, th, d], [0, -h, d / 2 - 0.05]),                     # floor, running forwards
             ([th, h, d], [w / 2, -h / 2, d / 2 - 0.05]),             # sides
             ([th, h, d], [-w / 2, -h / 2, d / 2 - 0.05])]
    comps = [shape("box", s, MACHINE_DARK if i else STEEL, offset=c) for i, (s, c) in enumerate(parts)]
    comps.append(shape("box", [w + 0.04, 0.06, 0.16], STEEL_LIGHT, offset=[0, -h, d - 0.05]))  # cutting edge
    for i in range(5):  # teeth
        comps.append(shape("box", [0.08, 0.05, 0.18], STEEL_LIGHT, offset=[-w / 2 + 0.16 + i * (w - 0.32) / 4, -h, d + 0.1]))
    comps.append(shape("box", [0.5, 0.24, 0.24], STEEL, offset=[0, 0, 0]))  # hinge
    # Backed colliders (see backed_collider): the back 0.5 m deep and reaching 0.5 m below the floor
    # (closing the corner behind and under the load), the floor 0.3 m (deeper would scrape the ground
    # with the boom down) and 0.5 m under its rear half, where a curled bucket holds its load. The
    # sides turn in their own plane and stay plain plates.
    rear_floor = ([w, th, d / 2], [0, -h, d / 4 - 0.05])
    back = ([w, h + 0.5, th], [0, -h / 2 - 0.25, -0.05])
    comps += [backed_collider(*back, 2, -1, 0.5), backed_collider(*parts[1], 1, -1, 0.3),
              backed_collider(*rear_floor, 1, -1, 0.5),
              box_collider(parts[2][0], center=parts[2][1]), box_collider(parts[3][0], center=parts[3][1])]
    return obj("Bucket", [0, 0, BOOM_LENGTH], tag="bucket", components=comps)


def digger():
    t = DIGGER
    axles = [(1.2, 1.0, 0.6, False), (-1.5, 1.0, 0.6, False)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("Digger", [0, 0, 0], components=[
        {"type": "DiggerScript", "truckBackSide": "Boom", "TruckGate": "Boom/Bucket", "min": -60.0, "max": 40.0}])
    kids = [obj("Chassis", [0, 0, 0], components=[
        shape("box", [2.1, 0.7, 4.4], MACHINE_DARK, offset=[0, 1.05, -0.2]),
        shape("box", [2.3, 1.1, 1.7], MACHINE, offset=[0, 1.95, -1.55]),                       # engine house
        shape("box", [2.3, 0.14, 1.7], DARK, offset=[0, 2.55, -1.55], pattern="stripes", tex=[8, 1]),
        shape("box", [2.4, 0.8, 0.45], STEEL, offset=[0, 1.3, -2.55]),                           # counterweight
        shape("cylinder", [0.14, 0.7, 0.14], STEEL_LIGHT, offset=[0.75, 2.85, -1.2]),             # exhaust
        shape("box", [0.7, 1.25, 1.5], MACHINE, offset=[0.55, 2.05, 1.0]),                       # boom foot
        box_collider([2.1, 0.8, 4.4], center=[0, 1.05, -0.2]),
        box_collider([2.3, 1.1, 1.7], center=[0, 1.95, -1.55])])]
    kids.append(cab("Cab", [-0.45, 2.35, 0.35], [1.3, 1.8, 1.5], MACHINE))
    kids.append(beacon([-0.45, 3.3, 0.2]))
    kids.append(lights(2.01, -2.79, 0.8, 1.3, 1.3))
    kids.append(fenders(axles, 0.62, 1.0, MACHINE_DARK))
    # Rubber track belts round each side's wheels, their treads running with the digger's speed.
    kids += [chain("Track" + n, "Digger", [s * 1.0, 0.62, -0.15], [0.64, 1.36, 4.1], 14) for n, s in (("L", -1), ("R", 1))]
    boom = obj("Boom", [0.55, BOOM_PIVOT_Y, 1.5], components=[
        shape("box", [0.42, 0.55, BOOM_LENGTH], MACHINE, offset=[0, 0, BOOM_LENGTH / 2]),
        shape("box", [0.46, 0.1, BOOM_LENGTH * 0.7], MACHINE_DARK, offset=[0, 0.32, BOOM_LENGTH * 0.45]),
        shape("box", [0.6, 0.5, 0.5], STEEL, offset=[0, 0, 0]),
        box_collider([0.42, 0.55, BOOM_LENGTH], center=[0, 0, BOOM_LENGTH / 2])], children=[digger_bucket()])
    kids.append(boom)
    return finish(root, t, positions, paths, gear, kids, pitch=0.95, icon=(8, 2.6))


# ---------------------------------------------------------------------------------------------------
# Transporter: a low-loader truck whose flat deck carries machines. Its rear ramp (TruckGate, slider 7)
# is hinged at the deck's rear edge on a mount turned to face backwards and tipped 20 degrees, so the
# ramp stands upright at -20 and lies on the ground behind the truck at 87.5; a positive turn lowers it.
TRANSPORTER = dict(
    mass=16000.0, engine_force=60000.0, brake_force=120000.0, top_speed_kmh=50.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.3, idle_brake=0.23, wheel_radius=0.48, suspension_rest_length=0.3, suspension_stiffness=45.0,
    suspension_damping=0.55, friction=1.1, roll_influence=0.05, max_steer_angle=28.0, high_speed_steer=0.35,
    steer_speed=85.0, rear_steer=False, front_drive=False, rear_drive=True, center_of_mass=[0, 0.85, 0.5])

DECK_TOP = 1.2
DECK_REAR = -6.4
DECK_FRONT = 3.6
RAMP_LENGTH = 4.0
RAMP_MOUNT_PITCH = 20.0
RAMP_CLOSED = -RAMP_MOUNT_PITCH
# Lowered, the ramp's end lies just above the ground (a step there would stop a forklift's wheels).
RAMP_OPEN = round(90.0 - RAMP_MOUNT_PITCH + math.degrees(math.asin(DECK_TOP / RAMP_LENGTH)) - 0.8, 1)


def transporter_ramp(open_):
    """Two ramp plates hinged at the deck's rear edge; at the closed angle they stand upright."""
    plates = []
    for s in (-1, 1):
        plates.append(shape("box", [0.95, RAMP_LENGTH, 0.1], STEEL_LIGHT, offset=[s * 0.72, RAMP_LENGTH / 2, 0],
                            pattern="stripes", tex=[1, 10]))
        plates.append(box_collider([0.95, RAMP_LENGTH, 0.1], center=[s * 0.72, RAMP_LENGTH / 2, 0]))
    plates.append(shape("box", [2.4, 0.14, 0.14], DARK, offset=[0, 0, 0]))  # hinge bar
    angle = RAMP_OPEN if open_ else RAMP_CLOSED
    ramp = obj("Ramp", [0, 0, 0], [angle, 0, 0], components=plates)
    return obj("RampMount", [0, DECK_TOP, DECK_REAR], [RAMP_MOUNT_PITCH, 180, 0], children=[ramp])


def transporter_load():
    """A lashed load (a small machine and a stack of sleepers), off unless a mission switches it on."""
    machine = [shape("box", [1.3, 1.0, 2.2], MACHINE, offset=[0, 0.75, 0]),
               shape("box", [1.1, 1.0, 1.0], GLASS, offset=[0, 1.75, -0.2], shadows=False),
               shape("box", [1.2, 0.08, 1.2], DARK, offset=[0, 2.28, -0.2]),
               shape("box", [1.0, 0.5, 0.3], STEEL, offset=[0, 0.6, 1.3]),
               box_collider([1.3, 2.1, 2.4], center=[0, 1.05, 0.1])]
    sleepers = [shape("box", [2.4, 0.9, 2.6], CONCRETE, offset=[0, 0.45, 0], pattern="stripes", tex=[1, 6]),
                shape("box", [2.45, 0.05, 0.1], ORANGE, offset=[0, 0.9, 0.6]),
                shape("box", [2.45, 0.05, 0.1], ORANGE, offset=[0, 0.9, -0.6]),
                box_collider([2.4, 0.9, 2.6], center=[0, 0.45, 0])]
    return obj("Load", [0, DECK_TOP, 0], active=False, children=[
        obj("Machine", [0, 0, -2.6], components=machine),
        obj("Sleepers", [0, 0, 1.6], components=sleepers)])


def transporter(open_=False):
    t = TRANSPORTER
    axles = [(4.9, 1.05, 0.45, False), (-3.4, 1.05, 0.55, True), (-4.7, 1.05, 0.55, True)]
    positions, paths, gear = running_gear(t, axles)
    gate = {"type": "TransporterTuckScript", "TruckGate": "RampMount/Ramp", "min": RAMP_CLOSED, "max": RAMP_OPEN}
    if open_:
        gate["enabled"] = False
    root = obj("Transporter", [0, 0, 0], components=[gate])
    deck_len = DECK_FRONT - DECK_REAR
    deck_mid = (DECK_FRONT + DECK_REAR) / 2
    deck = [shape("box", [2.6, 0.25, deck_len], STEEL, offset=[0, DECK_TOP - 0.125, deck_mid], pattern="grid",
                  tex=[3, 12]),
            shape("box", [2.7, 0.1, deck_len], ORANGE, offset=[0, DECK_TOP - 0.3, deck_mid]),
            shape("box", [0.8, 0.4, deck_len], DARK, offset=[0, DECK_TOP - 0.45, deck_mid]),
            shape("box", [2.6, 1.2, 0.15], ORANGE, offset=[0, DECK_TOP + 0.6, DECK_FRONT - 0.08], pattern="stripes",
                  tex=[6, 1]),  # headboard behind the cab
            box_collider([2.6, 0.3, deck_len], center=[0, DECK_TOP - 0.15, deck_mid]),
            box_collider([2.6, 1.2, 0.15], center=[0, DECK_TOP + 0.6, DECK_FRONT - 0.08])]
    spots = [obj("Spot1", [0, DECK_TOP, -3.6]), obj("Spot2", [0, DECK_TOP, 0.6])]
    kids = [obj("Deck", [0, 0, 0], components=deck, children=spots)]
    # The tractor's frame runs from the bumper back to the deck; the tail lights sit under the deck's end.
    kids += truck_chassis(6.3, DECK_FRONT, 1.9, ORANGE, ORANGE, frame_y=0.85, width=2.5,
                          tail=(DECK_REAR - 0.01, DECK_TOP - 0.35))
    kids.append(fenders(axles, 0.48, 1.05, DARK, y_top=DECK_TOP - 0.2))
    kids += [transporter_ramp(open_), transporter_load()]
    return finish(root, t, positions, paths, gear, kids, pitch=0.85, icon=(12.7, 3))


# ---------------------------------------------------------------------------------------------------
# Forklift: short and light, steered by its rear wheels, with the counterweight at the back. The fork
# carriage (FrontLifter, slider 7) slides along its parent's y between -0.1 and 0.1, and every move
# puts it at z 0.1238635; the parent "Lift" is scaled by ten so that this is a 2 m lift with the
# carriage just ahead of the mast, and the carriage is scaled back to full size.
FORKLIFT = dict(
    mass=2800.0, engine_force=12000.0, brake_force=20000.0, top_speed_kmh=18.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.2, idle_brake=0.3, wheel_radius=0.33, suspension_rest_length=0.18, suspension_stiffness=70.0,
    suspension_damping=0.7, friction=1.4, roll_influence=0.05, max_steer_angle=32.0, high_speed_steer=0.6,
    steer_speed=70.0, rear_steer=True, front_drive=True, rear_drive=False, center_of_mass=[0, 0.45, -0.35])

LIFT_SCALE = 10.0
FORK_DEPTH = 0.1238635  # the carriage's local z after every move (the component sets it)
CARRIAGE_Z = 1.42       # where the carriage stands ahead of the root, metres
LIFT_BASE_Y = 1.1       # the carriage's middle height: it travels 1 m down and 1 m up from here
TINE_LENGTH = 1.45


def forklift():
    t = FORKLIFT
    axles = [(0.75, 0.52, 0.32, False), (-0.8, 0.5, 0.26, False)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("Forklift", [0, 0, 0], components=[{"type": "ForkLifter", "FrontLifter": "Lift/Forks"}])
    body_ = obj("Body", [0, 0, 0], components=[
        shape("box", [1.2, 0.55, 2.3], MACHINE, offset=[0, 0.62, -0.05]),
        shape("box", [1.25, 0.75, 0.55], STEEL, offset=[0, 0.95, -1.1]),                   # counterweight
        shape("box", [1.3, 0.1, 0.62], DARK, offset=[0, 0.62, 0.75]),                      # front step
        shape("box", [0.5, 0.5, 0.5], DARK, offset=[0, 1.1, -0.3]),                         # seat
        shape("box", [0.5, 0.5, 0.1], DARK, offset=[0, 1.45, -0.52]),
        shape("cylinder", [0.35, 0.04, 0.35], DARK, offset=[0, 1.45, 0.35]),                # steering wheel
        shape("box", [1.2, 0.08, 1.5], DARK, offset=[0, 2.15, 0.0], pattern="grid", tex=[4, 5]),  # guard
        box_collider([1.2, 0.7, 2.5], center=[0, 0.68, -0.1])])
    for i, (x, z) in enumerate([(-0.55, 0.7), (0.55, 0.7), (-0.55, -0.7), (0.55, -0.7)]):
        body_["components"].insert(-1, shape("box", [0.07, 1.25, 0.07], DARK, offset=[x, 1.52, z]))
    mast = obj("Mast", [0, 0, 0], components=[
        shape("box", [0.1, 2.5, 0.14], STEEL, offset=[-0.38, 1.4, 1.3]),
        shape("box", [0.1, 2.5, 0.14], STEEL, offset=[0.38, 1.4, 1.3]),
        shape("box", [0.86, 0.1, 0.12], STEEL, offset=[0, 2.6, 1.3]),
        shape("box", [0.86, 0.1, 0.12], STEEL, offset=[0, 0.3, 1.3]),
        shape("cylinder", [0.12, 2.0, 0.12], STEEL_LIGHT, offset=[0, 1.25, 1.22]),      # lift cylinder
        # The mast's collider stops 0.45 m above the ground, so it rides over a ramp's end.
        box_collider([0.86, 2.2, 0.14], center=[0, 1.55, 1.3])])
    s = 1.0 / LIFT_SCALE
    forks = obj("Forks", [0, -0.1, FORK_DEPTH], scale=[s, s, s], components=[
        shape("box", [1.0, 0.7, 0.08], DARK, offset=[0, 0.35, 0]),
        shape("box", [1.0, 0.5, 0.03], STEEL, offset=[0, 0.95, 0], pattern="grid", tex=[6, 3]),
        # Tines 1.45 m long, longer than a crate is deep: stopped anywhere within a wheel's turn of
        # the crate, the forklift has them under its far half.
        shape("box", [0.12, 0.06, TINE_LENGTH], STEEL_LIGHT, offset=[-0.3, 0.03, TINE_LENGTH / 2 + 0.025]),
        shape("box", [0.12, 0.06, TINE_LENGTH], STEEL_LIGHT, offset=[0.3, 0.03, TINE_LENGTH / 2 + 0.025]),
        box_collider([1.0, 0.7, 0.08], center=[0, 0.35, 0]),
        box_collider([0.12, 0.06, TINE_LENGTH], center=[-0.3, 0.03, TINE_LENGTH / 2 + 0.025]),
        box_collider([0.12, 0.06, TINE_LENGTH], center=[0.3, 0.03, TINE_LENGTH / 2 + 0.025])])
    lift = obj("Lift", [0, LIFT_BASE_Y, CARRIAGE_Z - FORK_DEPTH * LIFT_SCALE], scale=[LIFT_SCALE] * 3, children=[forks])
    kids = [body_, mast, lift, beacon([0, 2.2, -0.4]), lights(0.82, -1.39, 0.45, 0.95, 0.95, size=0.2)]
    return finish(root, t, positions, paths, gear, kids, pitch=1.25, icon=(3.4, 1.6))


# ---------------------------------------------------------------------------------------------------
# Road roller: a tandem roller on two steel drums (each drum is a pair of wheels to the controller),
# slow and heavy. Its root is tagged "Roller" (the zones it flattens test that tag), and the root's
# collider reaches down over the drums so low zones on the ground see it.
ROLLER = dict(
    mass=10000.0, engine_force=30000.0, brake_force=80000.0, top_speed_kmh=12.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.1, idle_brake=0.25, wheel_radius=0.7, suspension_rest_length=0.15, suspension_stiffness=80.0,
    suspension_damping=0.8, friction=1.2, roll_influence=0.03, max_steer_angle=32.0, high_speed_steer=0.7,
    steer_speed=70.0, rear_steer=False, front_drive=True, rear_drive=True, center_of_mass=[0, 0.75, 0])


def drum(name, pos, radius, width, side):
    return obj(name, pos, [0, 0, 90], components=[
        shape("cylinder", [2 * radius, width, 2 * radius], STEEL_LIGHT, pattern="stripes", tex=[16, 1]),
        shape("cylinder", [0.5 * radius, 0.06, 0.5 * radius], MACHINE_DARK, offset=[0, -side * (width / 2 + 0.02), 0]),
        shape("box", [1.4 * radius, 0.04, 0.12], DARK, offset=[0, -side * (width / 2 + 0.03), 0])])


def road_roller():
    t = ROLLER
    r, w = t["wheel_radius"], 0.85
    hy = ride_height(t, 4)
    positions, paths, kids_w = [], [], []
    for i, z in enumerate((1.55, -1.55)):
        for side, tag in ((-1, "L"), (1, "R")):
            name = "Drum%d%s" % (i, tag)
            positions.append(r3([side * w / 2, hy, z]))
            paths.append("Wheels/" + name)
            kids_w.append(drum(name, [side * w / 2, r, z], r, w, side))
    gear = obj("Wheels", [0, 0, 0], children=kids_w)
    root = obj("RoadRoller", [0, 0, 0], tag="Roller", components=[
        box_collider([1.9, 1.0, 4.6], center=[0, 0.95, 0])])
    frame = [shape("box", [0.22, 1.0, 1.8], MACHINE, offset=[s * 0.98, 0.95, z]) for s in (-1, 1) for z in (1.55, -1.55)]
    frame += [shape("box", [2.0, 0.25, 1.7], MACHINE, offset=[0, 1.55, z]) for z in (1.55, -1.55)]
    frame += [shape("box", [2.05, 0.08, 0.12], DARK, offset=[0, 0.35, z]) for z in (2.35, -2.35)]  # scrapers
    kids = [chain("Chain" + n, "RoadRoller", [s * 1.12, r, 0], [0.08, 0.3, 3.1], 24) for n, s in (("L", -1), ("R", 1))]
    kids += [obj("Frame", [0, 0, 0], components=frame),
            obj("Body", [0, 0, 0], components=[
                shape("box", [1.5, 1.0, 1.4], MACHINE, offset=[0, 1.7, 0]),
                shape("box", [1.6, 0.5, 1.2], MACHINE_DARK, offset=[0, 2.0, -1.5], pattern="stripes", tex=[8, 1]),
                shape("box", [0.5, 0.5, 0.5], DARK, offset=[0, 2.45, 0]),
                shape("cylinder", [0.3, 0.04, 0.3], DARK, offset=[0, 2.55, 0.5]),
                box_collider([1.5, 1.0, 1.4], center=[0, 1.7, 0])]),
            obj("Canopy", [0, 0, 0], components=[
                shape("box", [1.6, 0.08, 1.6], DARK, offset=[0, 3.4, 0]),
                shape("box", [1.55, 0.05, 1.3], GLASS, offset=[0, 3.35, 0], shadows=False)] + [
                shape("box", [0.07, 1.2, 0.07], DARK, offset=[x, 2.8, z]) for x in (-0.74, 0.74) for z in (-0.7, 0.7)]),
            beacon([0, 3.45, -0.3]),
            lights(2.51, -2.51, 0.7, 1.6, 1.6, size=0.22)]
    return finish(root, t, positions, paths, gear, kids, pitch=1.05, icon=(5, 2))


# ---------------------------------------------------------------------------------------------------
# Concrete machine: a three-axle mixer truck. The drum turns all the time (WheelRotationScript spins
# its object 10 degrees per frame about its own x, which the drum's mount points along the truck), the
# hopper at the rear shows the concrete left ("Hopper/Concrete": its base is its origin, so scaling y
# shrinks it downwards) and the chute's spout is where a mission's emitter drops the concrete.
MIXER = dict(
    mass=13000.0, engine_force=50000.0, brake_force=100000.0, top_speed_kmh=40.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.3, idle_brake=0.23, wheel_radius=0.58, suspension_rest_length=0.38, suspension_stiffness=38.0,
    suspension_damping=0.55, friction=1.1, roll_influence=0.05, max_steer_angle=30.0, high_speed_steer=0.35,
    steer_speed=90.0, rear_steer=False, front_drive=False, rear_drive=True, center_of_mass=[0, 0.95, -0.2])


def concrete_machine():
    t = MIXER
    axles = [(3.0, 1.02, 0.48, False), (-1.5, 1.0, 0.6, True), (-2.8, 1.0, 0.6, True)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("ConcreteMachine", [0, 0, 0])
    kids = truck_chassis(4.2, -3.9, 1.7, ORANGE, ORANGE, frame_y=0.9)
    kids.append(fenders(axles, 0.58, 1.0, DARK))
    drum_len = 4.4
    shell = obj("Shell", [0, 0, 0], [0, 0, 90], components=[
        shape("cylinder", [2.1, drum_len, 2.1], DRUM_WHITE, pattern="stripes", tex=[1, 6]),
        shape("cylinder", [1.3, 0.5, 1.3], ORANGE, offset=[0, drum_len / 2 + 0.2, 0]),
        shape("cylinder", [1.6, 0.4, 1.6], DRUM_WHITE, offset=[0, -drum_len / 2 - 0.15, 0])])
    kids.append(obj("Drum", [0, 2.45, -0.6], [0, -90, -12], components=[
        {"type": "WheelRotationScript"}, box_collider([drum_len, 2.0, 2.0])], children=[shell]))
    kids.append(obj("DrumStand", [0, 0, 0], components=[
        shape("box", [1.6, 1.0, 0.3], STEEL, offset=[0, 1.6, 1.3]),
        shape("box", [1.8, 1.2, 0.3], STEEL, offset=[0, 1.75, -3.2])]))
    concrete = obj("Concrete", [0, 0, 0], components=[shape("box", [0.9, 0.5, 0.7], CONCRETE, offset=[0, 0.25, 0])])
    kids.append(obj("Hopper", [0, 2.7, -3.5], components=[
        shape("box", [1.1, 0.08, 0.9], STEEL, offset=[0, 0, 0]),
        shape("box", [1.1, 0.6, 0.06], STEEL, offset=[0, 0.3, -0.45]),
        shape("box", [0.06, 0.6, 0.9], STEEL, offset=[0.55, 0.3, 0]),
        shape("box", [0.06, 0.6, 0.9], STEEL, offset=[-0.55, 0.3, 0])], children=[concrete]))
    kids.append(obj("Chute", [0, 1.9, -4.0], [30, 0, 0], components=[
        shape("box", [0.5, 0.08, 1.6], STEEL_LIGHT, offset=[0, 0, -0.8]),
        shape("box", [0.06, 0.2, 1.6], STEEL_LIGHT, offset=[0.25, 0.1, -0.8]),
        shape("box", [0.06, 0.2, 1.6], STEEL_LIGHT, offset=[-0.25, 0.1, -0.8])], children=[
        obj("Spout", [0, 0, -1.6]),
        # The feed belt along the chute's floor runs all the time (AnimationOffSet).
        obj("Belt", [0, 0.05, -0.8], components=[shape("box", [0.42, 0.02, 1.5], DARK, pattern="stripes", tex=[1, 10]),
                                                  {"type": "AnimationOffSet", "scrollSpeedmove": 0.5}])]))
    return finish(root, t, positions, paths, gear, kids, pitch=0.9, icon=(8.2, 3))


# ---------------------------------------------------------------------------------------------------
# Water truck: a two-axle tanker for wetting the track bed. A long tank lies on the frame; across the
# rear hangs the spray bar, whose "Spout" (facing backwards and a little down) is where a mission's
# emitter lets the water out while the spray slider is held.
TANKER = dict(
    mass=11000.0, engine_force=46000.0, brake_force=95000.0, top_speed_kmh=40.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.3, idle_brake=0.22, wheel_radius=0.56, suspension_rest_length=0.38, suspension_stiffness=38.0,
    suspension_damping=0.55, friction=1.1, roll_influence=0.05, max_steer_angle=32.0, high_speed_steer=0.35,
    steer_speed=90.0, rear_steer=False, front_drive=False, rear_drive=True, center_of_mass=[0, 0.9, -0.2])
WATER_BLUE = "#2f7fc2"


def water_truck():
    t = TANKER
    axles = [(2.9, 1.02, 0.48, False), (-2.2, 1.0, 0.6, True)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("WaterTruck", [0, 0, 0])
    kids = truck_chassis(4.1, -3.7, 1.7, WATER_BLUE, WHITE, frame_y=0.9)
    kids.append(fenders(axles, 0.56, 1.0, DARK))
    tank_len = 5.2
    kids.append(obj("Tank", [0, 2.1, -0.95], [90, 0, 0], components=[
        shape("cylinder", [2.1, tank_len, 2.1], DRUM_WHITE, pattern="stripes", tex=[1, 5]),
        shape("cylinder", [2.14, 0.25, 2.14], WATER_BLUE, offset=[0, tank_len / 2 - 0.6, 0]),
        shape("cylinder", [2.14, 0.25, 2.14], WATER_BLUE, offset=[0, -tank_len / 2 + 0.6, 0]),
        shape("cylinder", [0.6, 0.2, 0.6], STEEL, offset=[0, 0, -1.1]),  # manhole on top
        box_collider([2.1, tank_len, 2.1])]))
    nozzles = [shape("cylinder", [0.12, 0.2, 0.12], DARK, offset=[x, -0.12, 0]) for x in (-0.9, -0.3, 0.3, 0.9)]
    kids.append(obj("SprayBar", [0, 0.75, -3.85], components=[
        shape("box", [2.3, 0.12, 0.12], STEEL_LIGHT),
        shape("box", [0.12, 0.6, 0.12], STEEL, offset=[0, 0.35, 0.05])] + nozzles, children=[
        obj("Spout", [0, -0.25, -0.1], [25, 180, 0])]))
    return finish(root, t, positions, paths, gear, kids, pitch=0.85, icon=(7.8, 3))


# ---------------------------------------------------------------------------------------------------
# The works train: a small locomotive pulling one flat wagon of track material, as one body on the
# service track. It is rail-bound: its body may neither turn about the vertical nor leave the track
# sideways (see works_train), so the steering does nothing and the keys W and S (or
# the drive buttons) run it forwards and backwards. Long and heavy, it needs a long way to stop.
TRAIN = dict(
    mass=30000.0, engine_force=70000.0, brake_force=120000.0, top_speed_kmh=35.0, reverse_speed_kmh=12.0,
    nitro_multiplier=1.0, idle_brake=0.4, wheel_radius=0.45, suspension_rest_length=0.25, suspension_stiffness=60.0,
    suspension_damping=0.7, friction=1.0, roll_influence=0.0, max_steer_angle=1.0, high_speed_steer=1.0,
    steer_speed=10.0, rear_steer=False, front_drive=True, rear_drive=True, center_of_mass=[0, 0.8, 0])

TRAIN_GAUGE_HALF = 0.72  # the rails of the service track lie 0.72 m either side of its middle


def works_train():
    t = TRAIN
    axles = [(5.5, TRAIN_GAUGE_HALF, 0.2, False), (2.0, TRAIN_GAUGE_HALF, 0.2, False),
             (-3.0, TRAIN_GAUGE_HALF, 0.2, False), (-7.0, TRAIN_GAUGE_HALF, 0.2, False)]
    positions, paths, gear = running_gear(t, axles)
    root = obj("WorksTrain", [0, 0, 0])
    loco = obj("Locomotive", [0, 0, 0], components=[
        shape("box", [2.4, 0.5, 7.0], DARK, offset=[0, 0.85, 3.8]),                  # frame
        shape("box", [2.0, 1.6, 4.2], MACHINE, offset=[0, 1.9, 4.8], pattern="stripes", tex=[1, 6]),  # hood
        shape("box", [2.4, 0.12, 0.3], ORANGE, offset=[0, 1.2, 7.3]),                 # buffer beam
        box_collider([2.4, 0.5, 7.0], center=[0, 0.85, 3.8]),
        box_collider([2.0, 1.6, 4.2], center=[0, 1.9, 4.8])])
    c = cab("Cab", [0, 2.25, 1.6], [2.4, 2.3, 2.2], MACHINE)
    wagon = obj("Wagon", [0, 0, 0], components=[
        shape("box", [2.5, 0.4, 8.6], STEEL, offset=[0, 0.9, -5.0], pattern="grid", tex=[2, 8]),
        shape("box", [2.2, 0.9, 2.4], CONCRETE, offset=[0, 1.55, -2.6], pattern="stripes", tex=[1, 5]),   # sleepers
        shape("box", [1.6, 0.5, 6.0], STEEL_LIGHT, offset=[0, 1.35, -6.4]),                              # rails
        shape("box", [2.5, 0.2, 0.2], ORANGE, offset=[0, 1.3, -9.3]),
        box_collider([2.5, 0.4, 8.6], center=[0, 0.9, -5.0])])
    kids = [loco, c, wagon, lights(7.31, -9.31, 0.8, 1.5, 1.1), beacon([0, 3.45, 1.6])]
    # A mission puts it on its track by freezing the body's turn about the vertical and its slide across
    # the track (world axes, so the mission that knows the track's direction sets them).
    return finish(root, t, positions, paths, gear, kids, pitch=0.6, icon=(17, 3))


VEHICLES = {
    "vehicle_dump_truck": (dump_truck, DUMP_TRUCK),
    "vehicle_dump_truck_delivery": (lambda: dump_truck("TuckScript1"), DUMP_TRUCK),
    "vehicle_crane": (crane, CRANE),
    "vehicle_crane_sand": (lambda: crane(sand=True), CRANE),
    "vehicle_digger": (digger, DIGGER),
    "vehicle_transporter": (transporter, TRANSPORTER),
    "vehicle_transporter_open": (lambda: transporter(open_=True), TRANSPORTER),
    "vehicle_forklift": (forklift, FORKLIFT),
    "vehicle_road_roller": (road_roller, ROLLER),
    "vehicle_concrete_machine": (concrete_machine, MIXER),
    "vehicle_water_truck": (water_truck, TANKER),
    "vehicle_works_train": (works_train, TRAIN),
}


# The operator's view of each vehicle's working part (the camera's C key): where the camera stands and
# the point it looks at, in the vehicle's frame (x right, y up, z forward), metres.
BED_VIEW = ([3.0, 5.5, -12.0], [0, 1.5, -4.0])            # the bed and the gate from behind
CRANE_VIEW = ([11.0, 11.0, -4.0], [-2.0, 2.0, 5.0])       # the hook's whole circle from the side, above
RAMP_VIEW = ([0, 5.0, -16.0], [0, 1.5, -6.0])             # the deck and the ramp from behind
OPERATOR_VIEWS = {
    "vehicle_dump_truck": BED_VIEW, "vehicle_dump_truck_delivery": BED_VIEW,
    "vehicle_crane": CRANE_VIEW, "vehicle_crane_sand": CRANE_VIEW,
    "vehicle_digger": ([-8.0, 3.5, 3.0], [0, 1.2, 4.5]),      # the bucket from the side
    "vehicle_transporter": RAMP_VIEW, "vehicle_transporter_open": RAMP_VIEW,
    "vehicle_forklift": ([-6.0, 2.2, 2.2], [0, 1.0, 2.2]),    # the forks from the side
    "vehicle_road_roller": ([-7.0, 3.0, 0], [0, 0.5, 0]),     # the drum on the ground
    "vehicle_concrete_machine": ([-7.0, 3.5, -6.0], [0, 0.8, -3.0]),  # the chute pouring behind
    "vehicle_water_truck": ([-7.0, 3.5, -7.0], [0, 0.5, -5.0]),       # the spray behind
    "vehicle_works_train": ([-10.0, 4.0, 0], [0, 1.5, 0]),
}


def operator_view(name):
    """The camera's place (the object) and the point it looks at (its child "Look")."""
    at, look = OPERATOR_VIEWS[name]
    return obj("OperatorView", at, children=[obj("Look", [look[i] - at[i] for i in range(3)])])


# Released on a ramp of the site (up to 8 degrees), a vehicle comes to rest and stays: its idle brake
# (the engine's drag with no pedal pressed) must beat the pull of the slope with some margin.
HOLDING_SLOPE = 9.0


def check_tuning(name, t):
    pull = t["mass"] * GRAVITY * math.sin(math.radians(HOLDING_SLOPE))
    assert t["idle_brake"] * t["brake_force"] >= pull, "%s rolls away on a %g degree ramp" % (name, HOLDING_SLOPE)


def main():
    for name, (build, tuning) in VEHICLES.items():
        check_tuning(name, tuning)
        root = build()
        root["children"].append(operator_view(name))
        template(name, root)
        print("%-26s %4d shapes  %6.0f kg  %5.1f km/h" % (name, count_shapes(root), tuning["mass"],
                                                           tuning["top_speed_kmh"]))


if __name__ == "__main__":
    main()
