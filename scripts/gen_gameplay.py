#!/usr/bin/env python3
"""Writes the generated parts of the mission scene content/scenes/GamePlay.json.

The interface of the scene (HUD, control panels, dialogs) is authored by hand in the file and kept as it
stands. This script owns the rest, which follows the site's layout in numbers:

  /Env             the building site (an instance of the "site" template)
  /RadarCamera     the radar: RadarScript, its top-down camera ("Lens") and the heading arrow
  /SliderHandler   the ten control sliders' values (each slider's value-changed event calls it)
  /GuideMarker     the marker the mission's guide floats over the current step's target
  /Missions/MissionNN for the missions built in missions() below (drive and park) and in
                   scripts/gameplay_station.py (the station missions with loose material): vehicles as
                   template instances with their career components, park zones and task zones, radar
                   targets, per-stage cameras, the autopilot's plan and the guide's steps
                   (scripts/gameplay_guide.py). The other missions keep the placeholder marker they have.
  templates        the radar's marker, and (gameplay_station.py) the loose material: stones, sand
                   pieces, crates, the mud trail

Run it again after changing it (`python3 scripts/gen_gameplay.py`); it rewrites only those objects and
the sliders' bindings, so hand edits elsewhere in the file survive. `--check` writes nothing and fails
when a run would change a file (tests/cli/gameplay_generated.sh).

Frame: x east, z north, y up, metres; yaw 0 faces north (+z), 90 east (see scripts/gen_site.py).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_guide  # noqa: E402  each mission's steps, marker and pointer
import gameplay_station  # noqa: E402  the station missions with loose material
import gameplay_track  # noqa: E402  the track missions (mode 2)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENE = os.path.join(ROOT, "content", "scenes", "GamePlay.json")
TEMPLATES = os.path.join(ROOT, "content", "templates")

BAR = "/Canvas/HUD/TaskBar/Fill"          # the parking bar every career vehicle fills
DRIVE = "/Canvas/Controls/DriveButtons"   # the on-screen drive buttons
WHEEL = "/Canvas/Controls/SteeringWheel"

# ---- the vehicles (content/templates/vehicle_*.json, see scripts/gen_vehicles.py) -------------------
# Per template: its career component (on the template's root; its scene fields are set by override),
# the trigger size of a park zone it fits in, the autopilot's cruising speed (km/h) and the follow
# camera's distance, height and (optionally, else 1.5) the height of the point it looks at (metres).
VEHICLES = {
    "vehicle_dump_truck": {"career": "TuckScript", "zone": [6, 4, 11], "speed": 32, "camera": [12, 5]},
    "vehicle_dump_truck_delivery": {"career": "TuckScript1", "zone": [6, 4, 11], "speed": 32, "camera": [12, 5]},
    # The loaded transporter's camera looks over its tall load at the road ahead.
    "vehicle_transporter": {"career": "TransporterTuckScript", "zone": [6, 4, 14], "speed": 30, "camera": [18, 9, 3.5]},
    "vehicle_crane": {"career": "CraneScript", "zone": [6, 4, 12], "speed": 24, "camera": [16, 7]},
}
VEHICLES.update(gameplay_track.VEHICLES)
RIDE = 0.0  # every vehicle template's root stands on the ground: its origin is at y = 0


def template_present(name):
    return os.path.exists(os.path.join(TEMPLATES, name + ".json"))


def find_templates():
    """Missions whose vehicle templates are not there (yet) keep their placeholders."""
    for name, v in VEHICLES.items():
        v["present"] = template_present(name)
        # A template's own root tag (the roller's "Roller") is what its task zones look for.
        path = os.path.join(TEMPLATES, name + ".json")
        v["tag"] = json.load(open(path))["object"].get("tag") if v["present"] else None


# ---- small builders -------------------------------------------------------------------------------
def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def obj(name, pos=None, rot=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update({k: v for k, v in extra.items() if k in ("template", "tag", "layer", "active")})
    if pos is not None:
        o["position"] = [num(c) for c in pos]
    if rot is not None and any(rot):
        o["rotation"] = [num(c) for c in rot]
    if components:
        o["components"] = components
    if "override" in extra:
        o["override"] = extra["override"]
    if children:
        o["children"] = children
    return o


def shape(kind, size, color, offset=None, unlit=True):
    s = {"type": "Shape", "kind": kind, "size": size, "color": color}
    if offset:
        s["offset"] = offset
    if unlit:
        s["unlit"] = True
    s["cast_shadows"] = False
    return s


def drive_controls():
    """The vehicle controller's inputs: the scene's drive buttons and steering wheel."""
    return {"type": "VehicleController", "race_button": DRIVE + "/Race", "brake_button": DRIVE + "/Brake",
            "left_button": DRIVE + "/SteerButtons/Left", "right_button": DRIVE + "/SteerButtons/Right", "steering_wheel": WHEEL}


def vehicle(name, template, at, yaw, career, extra_overrides=(), extra_components=()):
    """A template instance standing at `at` (x, z) facing `yaw`, with its own career component set up by
    `career` (fields to override on it) and a radar centre point above its origin."""
    v = VEHICLES[template]
    overrides = [drive_controls()]
    if career is not None:
        overrides.append(dict({"type": v["career"]}, **career))
    overrides += list(extra_overrides)
    # Tagged "Player" (the driven body the site's workers stop for) unless the template's tag matters more.
    return obj(name, [at[0], RIDE, at[1]], [0, yaw, 0], template=template, tag=v.get("tag") or "Player",
               components=list(extra_components),
               override=overrides, children=[obj("RadarCentre", [0, 2.5, 0])])


def park_zone(name, at, yaw, template, active=True):
    """A zone tagged "park" (the park_zone template: trigger, pad, light column, radar square), sized to
    the vehicle that parks in it; its pose is where that vehicle is set down."""
    size = VEHICLES[template]["zone"]
    return obj(name, [at[0], RIDE, at[1]], [0, yaw, 0], template="park_zone",
               active=active,
               override=[{"type": "Collider", "size": size, "center": [0, size[1] / 2 - 0.5, 0]},
                         {"path": "Pad", "type": "Shape", "size": [size[0], 0, size[2]]},
                         {"path": "Frame", "type": "Shape", "size": [size[0] + 0.6, 0, size[2] + 0.6]}])


def stage_camera(name, vehicle_path, template, depth):
    """Follows the stage's vehicle; a later stage's camera has a higher depth and so takes over."""
    distance, height, look = (VEHICLES[template]["camera"] + [1.5])[:3]
    # It draws every layer but the radar's own ("Radar", 8, and "Invisible", 9): the radar's marker of
    # a target nearby is a 10 m disc that would hide the target from the player.
    return obj(name, [0, 10, 0], components=[
        {"type": "Camera", "field_of_view": 60, "far_clip": 1500, "depth": depth, "culling_mask": ~(256 | 512)},
        {"type": "VehicleCamera", "target": vehicle_path, "distance": distance, "height": height,
         "look_offset": [0, look, 0]}])


def radar_target(name, vehicle_path, target_path):
    return obj(name, components=[{"type": "RadarObjectScript", "helpTrans": vehicle_path + "/RadarCentre",
                                  "newobj": target_path, "targetObjs": target_path}])


def flat_points(points):
    return [[float(x), 0.0, float(z)] for x, z in points]


# ---- missions -------------------------------------------------------------------------------------
def truck_then_crane(n, truck_at, truck_yaw, truck_route, truck_spot, crane_at, crane_yaw, crane_route,
                     crane_spot, crane_sliders):
    """Levels 1 and 13: the dump truck parks (TuckScript hands over to the crane stage), then the crane."""
    m = "/Missions/Mission%02d" % n
    truck, crane = m + "/TruckStage/Truck", m + "/CraneStage/Crane"
    tv, cv = VEHICLES["vehicle_dump_truck"], VEHICLES["vehicle_crane"]
    truck_stage = obj("TruckStage", children=[
        vehicle("Truck", "vehicle_dump_truck", truck_at, truck_yaw, {"SecondObj": m + "/CraneStage", "filler": BAR}),
        park_zone("TruckSpot", truck_spot[0], truck_spot[1], "vehicle_dump_truck", active=False),
        radar_target("Target", truck, m + "/TruckStage/TruckSpot"),
        stage_camera("Camera", truck, "vehicle_dump_truck", 1)])
    crane_stage = obj("CraneStage", active=False, children=[
        vehicle("Crane", "vehicle_crane", crane_at, crane_yaw, {"filler": BAR}),
        park_zone("CraneSpot", crane_spot[0], crane_spot[1], "vehicle_crane", active=False),
        radar_target("Target", crane, m + "/CraneStage/CraneSpot"),
        stage_camera("Camera", crane, "vehicle_crane", 2)])
    plan = {"type": "AutopilotPlan", "budget_seconds": 240, "stages": [
        {"vehicle": truck, "speed": tv["speed"], "waypoints": flat_points(truck_route + [truck_spot[0]])},
        {"vehicle": crane, "speed": cv["speed"], "waypoints": flat_points(crane_route + [crane_spot[0]]),
         "sliders": crane_sliders}]}
    return obj("Mission%02d" % n, components=[plan], children=[truck_stage, crane_stage])


def drive_and_park(n, template, at, yaw, route, spot, loaded=False):
    """Levels 6, 9, 12 and 18: one truck, one park zone whose full bar completes the mission. `loaded`:
    the delivery truck shows the material on its bed."""
    m = "/Missions/Mission%02d" % n
    v = VEHICLES[template]
    path = m + "/Truck"
    if template == "vehicle_transporter":
        # The transporter arrives with the machines that were driven onto it (its load shown).
        truck = vehicle("Truck", template, at, yaw, {"filler": BAR}, extra_overrides=[{"path": "Load", "active": True}])
    elif loaded:
        truck = vehicle("Truck", template, at, yaw, {"filler": BAR}, extra_overrides=[{"path": "Bed/Load", "active": True}])
    else:
        truck = vehicle("Truck", template, at, yaw, {"filler": BAR})
    plan = {"type": "AutopilotPlan", "budget_seconds": 180,
            "stages": [{"vehicle": path, "speed": v["speed"], "waypoints": flat_points(route + [spot[0]])}]}
    return obj("Mission%02d" % n, components=[plan], children=[
        truck,
        park_zone("Spot", spot[0], spot[1], template, active=False),
        radar_target("Target", path, m + "/Spot"),
        stage_camera("Camera", path, template, 1)])


CRANE_SLIDER = "/Canvas/Controls/CraneControls/Slider"


def missions():
    # The crane of a truck-then-crane mission parks beside the truck, its turntable level with the
    # middle of the truck's bed about 7 m to the side (the boom's reach), ready to load it (the next
    # level). It raises its boom on the way (clear of the bed's walls) and on the straight last leg
    # swings it round over the bed (90 degrees at 10 per second).
    def crane_sliders(swing, last_leg):
        return [{"slider": CRANE_SLIDER + "3", "value": 1, "at": 1, "hold": 2.5},   # boom up 25 degrees
                {"slider": CRANE_SLIDER + "6", "value": swing, "at": 0, "hold": 9.5, "from_waypoint": last_leg}]

    # Level 1: both vehicles start on the quarry road north of the site road, facing up it: the truck
    # drives straight to the quarry's loading spot; the crane follows a lane to the west of it (the light
    # mast stands east of the road's end), parks beside it and swings its boom right.
    m1 = truck_then_crane(
        1, truck_at=(-200, 36), truck_yaw=0,
        truck_route=[(-200, 140)], truck_spot=((-200, 160), 0),
        crane_at=(-207, 70), crane_yaw=0,
        crane_route=[(-207, 124)], crane_spot=((-207, 161), 0),
        crane_sliders=crane_sliders(-1, 1))
    # Level 13: the same at the river: both start on the river road north of the site road facing the
    # bank; the truck drives straight up to it, the crane up a lane east of the road, parks east of the
    # truck and swings its boom left.
    m13 = truck_then_crane(
        13, truck_at=(200, 24), truck_yaw=0,
        truck_route=[(200, 145)], truck_spot=((200, 164), 0),
        crane_at=(207, 30), crane_yaw=0,
        crane_route=[(207, 124)], crane_spot=((207, 165), 0),
        crane_sliders=crane_sliders(1, 1))
    # Level 6: the truck loaded at the river bank drives down the river road, along the site road and
    # down the yard road to the station's foundation.
    m6 = drive_and_park(
        6, "vehicle_dump_truck_delivery", at=(200, 140), yaw=180,
        route=[(200, 8), (192, 0), (8, 0), (0, -8), (0, -48), (8, -58)], spot=((24, -62), 90))
    # Level 9: the delivery truck loaded in the material yard (cement and sleepers) drives down the yard
    # road to the station building's shell west of it and stops alongside its scaffold, clear of the
    # light mast and cones on the road's west side.
    m9 = drive_and_park(
        9, "vehicle_dump_truck_delivery", at=(10, 44), yaw=180,
        route=[(10, -44), (6, -56), (-4, -63), (-18, -64)], spot=((-30, -64), 270), loaded=True)
    # Level 12: the loaded transporter leaves the depot along the site road for the station site.
    m12 = drive_and_park(
        12, "vehicle_transporter", at=(-236, 0), yaw=90,
        route=[(-8, 0), (0, -8), (0, -44)], spot=((0, -62), 180))
    # Level 18: river sand brought down the site road, from its turn south at the access road to the
    # east end of the platforms: the truck starts on the access road facing down it, the spot ahead
    # and a little right, where the road ends (a start at the sand pit faced the spot across ground
    # full of containers and mounds).
    m18 = drive_and_park(
        18, "vehicle_dump_truck_delivery", at=(100, -6), yaw=180,
        route=[(100, -82), (92, -90)],
        spot=((74, -92), 270))
    built = {1: m1, 6: m6, 9: m9, 12: m12, 13: m13, 18: m18}
    built.update(gameplay_station.missions(sys.modules[__name__]))
    built.update(gameplay_track.missions(sys.modules[__name__]))
    return built


# ---- the scene's shared parts ---------------------------------------------------------------------
def env():
    # The site's coin counter counts on the HUD's own cash display instead of its stand-alone panel.
    return obj("Env", template="site", override=[
        {"path": "site_coins/CoinCounter", "type": "CoinManagerScript", "coinText": "/Canvas/HUD/CashPanel/Cash"},
        {"path": "site_coins/CoinCounter/Panel", "active": False}])


def radar():
    """The radar follows the radar centre of the vehicle of the current stage (RadarScript moves this
    object there); its lens looks straight down from above and draws only the layer "Radar". It sits
    in the HUD's frame /Canvas/HUD/Map (30, 420, 260 x 260 of 1920 x 1080), on the left below the
    horizon, clear of the missions' first targets."""
    return obj("RadarCamera", components=[
        {"type": "RadarScript", "radarPrefab": "@radar_blip", "switchDistance": 45, "Arrow": "/RadarCamera/Arrow"}],
        children=[
            obj("Lens", [0, 90, 0], [90, 0, 0], components=[
                {"type": "Camera", "main": False, "culling_mask": 256, "viewport": [0.0156, 0.3704, 0.1354, 0.2407],
                 "depth": 5, "round_inset": True, "field_of_view": 60},
                {"type": "RadarLens"}]),
            obj("Arrow", layer="Radar", components=[
                shape("box", [3, 0.3, 9], "#ffffff", offset=[0, 5, -1]),
                shape("box", [8, 0.3, 2], "#ffffff", offset=[0, 5, 3])])])


def radar_blip():
    """The radar's marker template: one flat disc on the layer "Radar" (the radar lays it at 90 degrees
    about x, so it is thin along its own z)."""
    return {"object": obj("RadarBlip", layer="Radar", components=[
        shape("sphere", [10, 10, 0.4], "#ff3b30")])}


def slider_handler():
    return obj("SliderHandler", components=[dict(
        {"type": "SliderHandler"}, **{"slider%d" % i: path for i, path in SLIDERS.items()})])


SLIDERS = {1: "/Canvas/Controls/TruckControls/Slider1", 2: "/Canvas/Controls/TruckControls/Slider2",
           3: "/Canvas/Controls/CraneControls/Slider3", 4: "/Canvas/Controls/CraneControls/Slider4",
           5: "/Canvas/Controls/CraneControls/Slider5", 6: "/Canvas/Controls/CraneControls/Slider6",
           7: "/Canvas/Controls/LifterControls/Slider7", 8: "/Canvas/Controls/DiggerControls/Slider8",
           9: "/Canvas/Controls/DiggerControls/Slider9"}


def templates_used(o):
    used = set()
    if o.get("template", "").startswith("vehicle_"):
        used.add(o["template"])
    for c in o.get("children", []):
        used |= templates_used(c)
    return used


def find(objects, path):
    parts = path.strip("/").split("/")
    level = objects
    o = None
    for p in parts:
        o = next((c for c in level if c.get("name") == p), None)
        if o is None:
            return None
        level = o.get("children", [])
    return o


def bind_sliders(objects):
    for i, path in SLIDERS.items():
        o = find(objects, path)
        if o is None:
            sys.exit("gen_gameplay: the scene has no slider at " + path)
        s = next(c for c in o["components"] if c["type"] == "Slider")
        s["on_value_changed"] = [{"target": "/SliderHandler", "op": "Slider%dValue" % i}]


def replace_root(objects, new, after=None):
    for i, o in enumerate(objects):
        if o.get("name") == new["name"]:
            objects[i] = new
            return
    at = next((i + 1 for i, o in enumerate(objects) if o.get("name") == after), len(objects))
    objects.insert(at, new)


# ---- writing in the file's own layout: an object per block, a component per line -------------------
def dump_value(v):
    return json.dumps(v, ensure_ascii=False)


def dump_object(o, indent):
    pad = " " * indent
    head = [k for k in o if k not in ("components", "children", "override")]
    first = ", ".join("%s: %s" % (json.dumps(k), dump_value(o[k])) for k in head)
    lines = [pad + "{" + first]
    blocks = []
    for key in ("components", "override"):
        if key in o:
            inner = [pad + "    " + dump_value(c) for c in o[key]]
            blocks.append(pad + "  " + json.dumps(key) + ": [\n" + ",\n".join(inner) + "\n" + pad + "  ]")
    if "children" in o:
        inner = [dump_object(c, indent + 4) for c in o["children"]]
        blocks.append(pad + "  \"children\": [\n" + ",\n".join(inner) + "\n" + pad + "  ]")
    if blocks:
        lines[0] += ","
        return lines[0] + "\n" + ",\n".join(blocks) + "\n" + pad + "}"
    return lines[0] + "}"


def dump_scene(scene):
    return "{\n  \"objects\": [\n" + ",\n".join(dump_object(o, 4) for o in scene["objects"]) + "\n  ]\n}\n"


def main():
    check = "--check" in sys.argv[1:]
    find_templates()
    with open(SCENE) as f:
        before = f.read()
    scene = json.loads(before)
    objects = scene["objects"]
    replace_root(objects, env())
    replace_root(objects, radar())
    replace_root(objects, slider_handler(), after="SoundManager")
    replace_root(objects, gameplay_guide.marker(), after="RadarCamera")
    bind_sliders(objects)
    root = find(objects, "/Missions")
    for n, m in missions().items():
        if all(VEHICLES[t]["present"] for t in templates_used(m)):
            m["children"].append(gameplay_guide.guide(sys.modules[__name__], n, m))
            root["children"][n - 1] = m
        else:
            print("gen_gameplay: Mission%02d keeps its placeholder until its vehicle templates exist" % n)
    outputs = {SCENE: dump_scene(scene),
               os.path.join(TEMPLATES, "radar_blip.json"): json.dumps(radar_blip(), indent=1) + "\n"}
    outputs.update(gameplay_station.template_files(TEMPLATES))
    for name, t in gameplay_track.templates().items():
        outputs[os.path.join(TEMPLATES, name + ".json")] = json.dumps(t, indent=1) + "\n"
    if check:
        # The generated parts are up to date when writing them again would change nothing.
        stale = []
        for path, text in outputs.items():
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(os.path.relpath(path, ROOT))
        for path in stale:
            print("gen_gameplay: %s is not what scripts/gen_gameplay.py writes (edit the script and run it)" % path)
        sys.exit(1 if stale else 0)
    for path, text in outputs.items():
        with open(path, "w") as f:
            f.write(text)
    missing = [n for n, v in VEHICLES.items() if not v["present"]]
    if missing:
        print("gen_gameplay: templates not there yet: " + ", ".join(missing))


if __name__ == "__main__":
    main()
