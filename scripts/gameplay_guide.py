"""The guide of each career mission, for scripts/gen_gameplay.py: the steps the HUD shows one at a time
("2/3 Carry it to the yellow spot"), what each points at (the marker over it, the arrow at the screen's
edge, the radar) and what ends it, read from what the mission's vehicles and zones show (MissionGuide).

`guide(g, n, mission)` (g: the gen_gameplay module) returns the mission's "Guide" child; `KINDS` says
which job each mission is. In a step's text "{1+}" / "{1-}" stand for the keys of the vehicle's first
part (up / down), as the player has them; `CARDS` holds each kind of vehicle's controls card.
"""

STEP_TEXT = "/Canvas/HUD/Step/Text"
POINTER = "/Canvas/HUD/Pointer"
MARKER = "/GuideMarker"
BAR = "/Canvas/HUD/TaskBar/Fill"
# Where the HUD's arrow may stand (left, top, right, bottom of 1920 x 1080): right of the radar, below
# the banner, left of the parts' sliders and above the step line.
POINTER_AREA = [350, 230, 1290, 720]
KEY_HELP = "/DialogCanvas/KeyHelp"

# The track missions' section of bed (scripts/gameplay_track.py): the guide's own targets at its ends.
SECTION_X = (-50.0, 50.0)
BED_Z = -120.0


def step(text, until, target=None, vehicle=None, watch=None, value=None, teach=False, nearest=False, height=3.5):
    s = {"text": text, "until": until}
    for key, v in (("target", target), ("vehicle", vehicle), ("watch", watch), ("value", value), ("height", height)):
        if v is not None:
            s[key] = v
    if teach:
        s["teach"] = True
    if nearest:
        s["nearest"] = True
    return s


def park_steps(vehicle, spot, reach, what="the yellow spot"):
    # `reach`: how far the vehicle's middle may still be from the spot's once its nose is on the pad and
    # the bar rises (a pad's length), so that the next step shows while the bar fills.
    return [step("Drive to " + what + " under the orange marker", "near", spot, vehicle=vehicle, value=reach),
            step("Stop on it until the bar is full", "complete", spot)]


def truck_then_crane(m, teach, reach=(4, 4)):
    """`reach`: the truck's and the crane's pad lengths (see park_steps)."""
    truck, crane = m + "/TruckStage/Truck", m + "/CraneStage/Crane"
    spot, crane_spot = m + "/TruckStage/TruckSpot", m + "/CraneStage/CraneSpot"
    first = []
    if teach:
        # The first mission walks through the controls: driving, the key list, one working part, the
        # marker and the radar; each teaching step gives way once the player has moved on past it.
        first = [step("Hold W to drive, A / D to steer", "moved", spot, vehicle=truck,
                      value=4, teach=True),
                 step("Press F1 to see every key (F1 again closes it)", "active", spot, watch=KEY_HELP, teach=True),
                 step("Hold {1+} to raise the truck's bed (it moves while held)", "turned", spot,
                      watch=truck + "/Bed", value=10, teach=True),
                 step("Hold {1-} to lower the bed again", "level", spot, watch=truck + "/Bed", value=3, teach=True)]
        drive = "Follow the orange marker (and the radar) to the yellow spot"
    else:
        drive = "Drive the truck to the yellow spot under the orange marker"
    return first + [
        step(drive, "near", spot, vehicle=truck, value=reach[0]),
        step("Stop on the spot until the bar is full", "active", spot, watch=m + "/CraneStage"),
        step("Now the crane: drive it to its yellow spot", "near", crane_spot, vehicle=crane, value=reach[1]),
        step("Stop on the spot until the bar is full", "complete", crane_spot)]


def crane_stones(m):
    crane = m + "/Crane"
    hand = crane + "/Turntable/Arm1/Arm2/Hand"
    bed = m + "/Marker"
    return [step("Hold {1+} to raise the boom: the tray must clear the truck's walls", "turned", bed, vehicle=crane,
                 watch=crane + "/Turntable/Arm1", value=8),
            step("Hold {4+} or {4-} to swing the tray over the truck's bed", "near", bed, watch=hand, value=3),
            step("Hold {3-} to tip the tray: the stones fall onto the bed", "turned", bed, watch=hand, value=20),
            step("Level it ({3+}) and tip it again until the bar is full", "complete", bed)]


def crane_sand(m):
    crane = m + "/Crane"
    hand = crane + "/Turntable/Arm1/Arm2/Hand"
    load = hand + "/Scoop/Load"
    bank, bed = m + "/Marker", m + "/Bed"
    return [step("Hold {1-} to lower the tray into the sand bank", "drawn", bank, vehicle=crane, watch=load),
            step("Hold {1+} to lift it, then {4+} or {4-} to swing it over the truck", "near", bed, watch=hand, value=3),
            step("Hold {1-} to lower the tray into the truck's bed", "bar", bed, value=0.5),
            step("Lift the tray ({1+}) and swing back over the bank", "near", bank, watch=hand, value=3),
            step("Hold {1-} to lower it into the bank again", "drawn", bank, watch=load),
            step("Lift it, swing over the truck and lower the load into its bed", "complete", bed)]


def truck_to_basket(m, behind=False):
    truck = m + "/Truck"
    basket = m + "/Marker"
    first = ("Hold S to back the truck up to the basket behind it" if behind else
             "At the road's end turn away from the basket, then hold S to back up to it")
    # The tail (its gate) must be over the basket: measured from the truck's middle, a truck standing
    # beside the basket was already "there".
    return [step(first, "near", basket, vehicle=truck, watch=truck + "/Bed/Gate", value=3),
            step("Hold {2+} to open the gate", "turned", basket, watch=truck + "/Bed/Gate", value=20),
            step("Hold {1+} to tip the bed", "turned", basket, watch=truck + "/Bed", value=20),
            step("Keep it tipped until 25 stones are in the basket", "complete", basket)]


def digger_sand(m):
    digger = m + "/Digger"
    return [step("Hold {1-} to lower the boom: the bucket must touch the ground", "turned", m + "/Marker",
                 vehicle=digger, watch=digger + "/Boom", value=6),
            step("Drive the bucket through every sand heap", "complete", m + "/Sand", nearest=True, height=3)]


def mud_pit(m):
    digger = m + "/Digger"
    return [step("Hold {1-} to lower the boom: the bucket must touch the ground", "turned", m + "/Marker",
                 vehicle=digger, watch=digger + "/Boom", value=6),
            step("Drive rounds through the mud with the bucket down until the bar is full", "complete", m + "/Marker")]


def forklift_crates(m):
    lift = m + "/Forklift"
    out = []
    for i in (1, 2, 3):
        crate, spot = m + "/Crate%d" % i, m + "/Spots/Spot%d" % i
        first = ("Pick up a crate: forks under it, hold {1+} to lift" if i == 1 else
                 "Back off (S), turn to the next crate and lift it ({1+})")
        out.append(step(first, "lifted", crate, vehicle=lift if i == 1 else None, watch=crate, value=0.25, height=3))
        carry = "Carry it to the yellow spot and stop there" if i == 1 else "Carry it to the next yellow spot"
        out.append(step(carry, "gone" if i < 3 else "complete", spot, watch=spot))
    return out


def delivery(m, reach):
    return park_steps(m + "/Truck", m + "/Spot", reach, "the yellow spot at the station building")


def onto_transporter(m):
    fork, digger = m + "/Forklift", m + "/Digger"
    front, rear = m + "/Spots/FrontSpot", m + "/Spots/RearSpot"
    return [step("Hold {1+} to raise the forks clear of the ramp", "lifted", front, vehicle=fork,
                 watch=fork + "/Lift", value=0.2),
            step("Drive up the ramp onto the front spot and stop there", "active", front, watch=digger),
            step("Now the digger: hold {1+} to raise the boom clear of the forklift", "turned", rear, vehicle=digger,
                 watch=digger + "/Boom", value=8),
            step("Drive it up the ramp and stop on the rear spot, behind the forklift", "complete", rear)]


def along_bed(first_steps, vehicle, pass_text, back_text, approach=None):
    """Work along the bed to its east end, then back over what is left. `approach`: the words of a first
    step that brings the vehicle to the highlighted section's start (material let out before it counts
    nothing)."""
    lead = [step(approach, "near", "Guide/Start", vehicle=vehicle, value=4)] if approach else []
    return lead + first_steps + [step(pass_text, "near", "Guide/End", vehicle=None if approach else vehicle, value=8),
                                 step(back_text, "complete", "Guide/Start")]


def track(m, n):
    if n == 21:
        digger = m + "/Digger"
        return [step("Hold {1-} to lower the boom: the bucket must touch the bed", "turned", m + "/Skip",
                     vehicle=digger, watch=digger + "/Boom", value=6),
                step("Push the stones along the bed into the orange skip", "complete", m + "/Skip")]
    if n == 22:
        truck = m + "/Truck"
        return along_bed([step("Hold {1+} to tip the bed", "turned", "Guide/End", watch=truck + "/Bed", value=20),
                          step("Hold {2+} to open the gate: the sand pours out", "turned", "Guide/End",
                               watch=truck + "/Bed/Gate", value=20)], truck,
                         "Creep along the highlighted bed with the bed tipped (C: the view from behind)",
                         "Turn round and cover what is still bare",
                         approach="Drive to the start of the highlighted bed and stop there")
    if n in (23, 26):
        return along_bed([], m + "/Roller", "Roll along the bed to its far end",
                         "Hold S to roll back along it (or turn round) until the bar is full")
    if n in (24, 25):
        vehicle, control, what = ((m + "/WaterTruck", "/Canvas/Controls/WaterControls/Spray", "spray water") if n == 24
                                  else (m + "/Mixer", "/Canvas/Controls/ConcreteControls/Chute", "pour concrete"))
        return along_bed([step("Hold {1+} to " + what + ": it runs only while the key is held", "held", "Guide/End",
                               watch=control, value=0.5)], vehicle,
                         "Drive slowly along the bed, key held", "Turn round and cover what is still bare",
                         approach="Drive to the start of the highlighted bed")
    crane = m + "/Crane"
    return [step("Drive up beside the start of the highlighted bed", "near", "Guide/Start", vehicle=crane, value=10),
            step("Hold {4+} to swing the boom over the bed", "turned", "Guide/End",
                 watch=crane + "/Turntable", value=60),
            step("Hold {3+} to tip the hand: a slab drops from it", "turned", "Guide/End",
                 watch=crane + "/Turntable/Arm1/Arm2/Hand", value=20),
            step("Drive slowly along the bed with the boom over it", "complete", "Guide/End")]


KINDS = {1: "teach", 13: "truck_then_crane", 2: "crane_stones", 14: "crane_stones", 5: "crane_sand",
         17: "crane_sand", 3: "truck_to_basket", 15: "back_to_basket", 4: "digger_sand", 7: "digger_sand",
         16: "digger_sand", 20: "digger_sand", 19: "mud_pit", 8: "forklift_crates", 10: "forklift_crates",
         9: "delivery", 11: "onto_transporter", 6: "park", 12: "park", 18: "park"}


def steps_of(n, g=None, mission=None):
    m = "/Missions/Mission%02d" % n
    kind = KINDS.get(n, "track")
    reach = (g.VEHICLES["vehicle_dump_truck"]["zone"][2], g.VEHICLES["vehicle_crane"]["zone"][2]) if g else (4, 4)
    if kind == "teach":
        return truck_then_crane(m, True, reach)
    if kind == "truck_then_crane":
        return truck_then_crane(m, False, reach)
    if kind == "back_to_basket":
        return truck_to_basket(m, behind=True)
    if kind == "delivery":
        return delivery(m, g.VEHICLES[template_of(g, mission, m + "/Truck")]["zone"][2])
    if kind == "park":
        return park_steps(m + "/Truck", m + "/Spot", g.VEHICLES[template_of(g, mission, m + "/Truck")]["zone"][2])
    if kind == "track":
        return track(m, n)
    return globals()[kind](m)


# The controls card of each kind of vehicle, shown the first time a player drives one (MissionGuide):
# template -> (kind, text).
HOLD = "\nA part moves only while its key is held"
DRIVE = ": W / S drive and brake, A / D steer\n"
TRUCK_CARD = ("dump_truck", "DUMP TRUCK" + DRIVE + "Hold {1+} / {1-}: the bed up / down\nHold {2+} / {2-}: the gate open / shut"
              + HOLD)
CRANE_CARD = ("crane", "CRANE" + DRIVE + "Hold {1+} / {1-}: the boom, {2+} / {2-}: the second arm\n"
              "Hold {3+} / {3-}: tip the tray, {4+} / {4-}: swing round" + HOLD)
CARDS = {
    "vehicle_dump_truck": TRUCK_CARD,
    "vehicle_dump_truck_delivery": TRUCK_CARD,
    "vehicle_crane": CRANE_CARD,
    "vehicle_crane_sand": CRANE_CARD,
    "vehicle_digger": ("digger", "DIGGER" + DRIVE + "Hold {1+} / {1-}: the boom up / down\n"
                       "Hold {2+} / {2-}: turn the bucket" + HOLD),
    "vehicle_forklift": ("forklift", "FORKLIFT" + DRIVE + "Hold {1+} / {1-}: the forks up / down" + HOLD),
    "vehicle_transporter": ("transporter", "TRANSPORTER" + DRIVE + "Hold {1+} / {1-}: the ramp" + HOLD),
    "vehicle_works_train": ("works_train", "WORKS TRAIN: W forwards, S brake and back\n"
                            "It runs on rails: no steering, no working parts (F1: every key)"),
    "vehicle_road_roller": ("road_roller", "ROAD ROLLER" + DRIVE + "No working parts: driving over the bed presses it"
                            "\n(F1: every key)"),
    "vehicle_water_truck": ("water_truck", "WATER TRUCK" + DRIVE + "Hold {1+}: spray water\n"
                            "It sprays only while the key is held (F1: every key)"),
    "vehicle_concrete_machine": ("concrete_machine", "CONCRETE MACHINE" + DRIVE + "Hold {1+}: pour concrete\n"
                                 "It pours only while the key is held (F1: every key)"),
}


def template_of(g, mission, path):
    """The template of the object at `path` (absolute) inside the mission's content, or None."""
    o = g.find([mission], path[len("/Missions/"):])
    return o.get("template") if o else None


def absolute(m, path):
    return m + "/" + path if path.startswith("Guide/") else path


def guide(g, n, mission):
    """The mission's Guide child: its MissionGuide and, for the track, the two ends of the section."""
    m = "/Missions/Mission%02d" % n
    steps = steps_of(n, g, mission)
    for s in steps:
        for key in ("target", "vehicle", "watch"):
            if key in s:
                s[key] = absolute(m, s[key])
        # The first step that drives a vehicle carries its kind's controls card.
        card = CARDS.get(template_of(g, mission, s["vehicle"])) if "vehicle" in s else None
        if card:
            s["kind"], s["card"] = card
    g = {"name": "Guide", "components": [{"type": "MissionGuide", "steps": steps, "stepText": STEP_TEXT,
                                          "marker": MARKER, "pointer": POINTER, "filler": BAR,
                                          "pointerArea": POINTER_AREA}]}
    if n > 20:
        g["children"] = [{"name": "Start", "position": [SECTION_X[0], 0, BED_Z]},
                         {"name": "End", "position": [SECTION_X[1], 0, BED_Z]}]
    return g


def marker():
    """The guide's marker: a bright arrow pointing down at the target, turning as it bobs."""
    def box(name, size, pos, rot=None):
        o = {"name": name, "position": pos, "components": [
            {"type": "Shape", "kind": "box", "size": size, "color": "#ffb000", "unlit": True, "cast_shadows": False}]}
        if rot:
            o["rotation"] = rot
        return o
    return {"name": "GuideMarker", "active": False, "children": [
        box("Head", [1.5, 1.5, 0.5], [0, 0.9, 0], [0, 0, 45]),
        box("Cross", [0.5, 1.5, 1.5], [0, 0.9, 0], [45, 0, 0]),
        box("Shaft", [0.6, 2.4, 0.6], [0, 2.6, 0])]}
