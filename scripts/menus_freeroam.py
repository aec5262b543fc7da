"""The garage, the reward store and free roam (content/scenes/Garage.json, Store.json, FreeMode.json), written
by scripts/gen_menus.py, whose interface helpers (`ui`) they share.

The garage shows the six free-roam vehicles on a turning stand: the real vehicle templates, held still
(kinematic bodies, controllers and working parts off, engines silent). Free roam stands on the whole
building site ("site", as the mission scene), with the mission scene's control panels and drive buttons
(read from content/scenes/GamePlay.json, so both scenes keep one layout: run gen_menus.py again after
changing them there). The chosen vehicle is copied from an inactive prototype of the scene; the other
vehicles wait parked in the depot's bays, each inside an offer zone.

Frame of the 3D parts: x east, z north, y up, metres; yaw 0 faces north, 90 east (see gen_site.py).
"""
import json
import os

import gameplay_guide
import gen_site

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEMPLATES = os.path.join(ROOT, "content", "templates")
GAMEPLAY = os.path.join(ROOT, "content", "scenes", "GamePlay.json")

# ---- the six garage vehicles, in "SelectedVehicle" order ------------------------------------------
# name shown, template, price (vehicle 0 is owned from the start), property values in percent for the
# bars SPEED, POWER, HANDLING, LOAD, and the garage camera's distance.
GARAGE = [
    ("Dump Truck", "vehicle_dump_truck", 0, [70, 60, 55, 75]),
    ("Crane", "vehicle_crane", 3000, [40, 85, 35, 90]),
    ("Transporter", "vehicle_transporter", 5000, [60, 70, 40, 95]),
    ("Digger", "vehicle_digger", 8000, [35, 90, 50, 60]),
    ("Forklift", "vehicle_forklift", 12000, [45, 40, 95, 50]),
    ("Road Roller", "vehicle_road_roller", 20000, [25, 95, 45, 30]),
]
BARS = ["SPEED", "POWER", "HANDLING", "LOAD"]

# Each vehicle's career component and its free-roam twin (the same parts; the parking bar dropped).
TWINS = {"TuckScript": "TuckScriptFreeMode", "CraneScript": "CraneScriptFreeMode",
         "DiggerScript": "DiggerScriptFreeMode", "TransporterTuckScript": "TransporterTuckScriptFreeMode",
         "ForkLifter": "ForkLifterFreeMode"}
CAREER_ONLY = ("filler", "SecondObj")


def template_root(template):
    with open(os.path.join(TEMPLATES, template + ".json")) as f:
        return json.load(f)["object"]


def career_component(template):
    return next((c for c in template_root(template)["components"] if c["type"] in TWINS), None)


def held_still(template, extra=()):
    """Overrides that keep a template vehicle standing as a model: no physics, no engine, no parts."""
    o = [{"type": "RigidBody", "is_kinematic": True}, {"type": "VehicleController", "enabled": False},
         {"path": "EngineSound", "active": False}, {"path": "RadarIcon", "active": False}]
    career = career_component(template)
    if career:
        o.append({"type": career["type"], "enabled": False})
    return o + list(extra)


def twin(template):
    """The free-roam component with the career component's part references (relative to the vehicle)."""
    career = career_component(template)
    if not career:
        return []
    fields = {k: v for k, v in career.items() if k not in CAREER_ONLY and k != "type"}
    return [dict({"type": TWINS[career["type"]]}, **fields)]


# ================================================================================================
# The garage
# ================================================================================================
G = "/Canvas"


def garage_scene(ui):
    P = ui.PALETTE
    obj, button, bind, label, rect, centred, image, stretch = (ui.obj, ui.button, ui.bind, ui.label, ui.rect,
                                                                ui.centred, ui.image, ui.stretch)

    def video_button(path, layout, colour, caption, grant, active=True, caption_size=36):
        # A button whose grant waits for a rewarded video watched to its end.
        name = path.rsplit("/", 1)[1]
        return obj(name, [layout, image(colour, "pill"),
                          {"type": "Button", "on_click": [bind(path, "Show"), bind(ui.CLICK, "play")]},
                          {"type": "RewardedAction", "OnReward": [bind(G, grant)], "NotAvailable": G + "/NoVideo"}],
                   [obj("Icon", [centred(50, layout["size_delta"][1] / 2, 56, 56), image(P["white"], "video",
                                                                                          raycast=False)]),
                    label("Label", caption, rect(90, 0, layout["size_delta"][0] - 110, layout["size_delta"][1]),
                          size=caption_size, bold=True)], active)

    models = []
    for i, (name, template, _, _) in enumerate(GARAGE):
        models.append({"name": name, "template": template, "active": i == 0, "override": held_still(template)})

    def bar_row(k, caption):
        y = 40 + k * 66
        return obj("Bar%d" % k, [rect(700, y, 600, 50)], [
            label("Caption", caption, rect(0, 0, 200, 50), size=30, align="left", bold=True),
            obj("Back", [rect(210, 10, 350, 30), image(P["night"], "pill", raycast=False)]),
            obj("Fill", [rect(210, 10, 350, 30), dict(image(P["yellow"], "pill", raycast=False),
                                                      fill_method="horizontal", fill_amount=0.0),
                         {"type": "filled"}]),
        ])

    panel = G + "/Panel"
    fields = {
        "type": "VehicleSelectionScript",
        "cashText": G + "/CashBox/CashText", "vehicleName": panel + "/Name", "VehiclePriceText": panel + "/Price",
        "BuyButton": panel + "/Buy", "SelectButton": panel + "/Select", "BuyDialog": G + "/BuyDialog",
        "NotEnoughCashDialog": G + "/NotEnoughCash", "VideoButton": G + "/VideoCash", "Loading": G + "/Loading",
        "testDriveButton": panel + "/TestDrive", "unlockvechileButtonVideo": panel + "/UnlockVideo",
        "right": G + "/Right", "left": G + "/Left", "buyButton": G + "/ForSale",
        "VehiclePrices": [price for _, _, price, _ in GARAGE[1:]],
        "bars": [panel + "/Bar%d/Fill" % k for k in range(len(BARS))],
        "Vehicles": ["/Stand/Turntable/" + name for name, _, _, _ in GARAGE],
        "AllVehicleValues": [{"Values": values} for _, _, _, values in GARAGE],
    }
    dialog_buttons_y = 460
    return [
        ui.audio_object("MAINMEUSOUND", "menu_music", loop=True, volume=0.6,
                        extra_components=[{"type": "musicScript"}]),
        ui.audio_object("ClickSound", "click", volume=0.8),
        obj("Stand", [], [
            obj("Floor", [{"type": "Shape", "kind": "plane", "size": [80, 0, 80], "color": "#3b4654"}]),
            obj("Ring", [{"type": "Shape", "kind": "cylinder", "size": [14, 0.2, 14], "color": P["yellow"],
                          "offset": [0, 0.0, 0]}]),
            obj("Plinth", [{"type": "Shape", "kind": "cylinder", "size": [13, 0.3, 13], "color": "#59677a",
                            "offset": [0, 0.05, 0]}]),
            obj("Turntable", [{"type": "TurningStand", "degreesPerSecond": 18}], models),
        ]),
        obj("Main Camera", [{"type": "Camera", "field_of_view": 40, "far_clip": 400, "background": "#1e2a38"},
                            {"type": "AudioListener"}], position=[0, 9, -21], rotation=[19, 0, 0]),
        ui.escape_steps((90, G + "/Loading", []), (80, G + "/BuyDialog", [bind(G, "NoButtonClickedBuyDialog")]),
                        (80, G + "/NotEnoughCash", [bind(G, "OkButtonNotEnoughCash")]),
                        (0, None, [bind(G, "BackButtonClicked")])),
        obj("Canvas", [{"type": "Canvas"}, fields, {"type": "SceneLink"}], [
            # The title stands below the top banner, the buttons beside it.
            obj("TopBar", [rect(0, 0, 1920, ui.BANNER_BOTTOM + 120), image(P["night"], alpha=0.75, raycast=False)]),
            label("Title", "GARAGE", centred(960, ui.BANNER_BOTTOM + 60, 700, 100), size=72, colour=P["yellow"],
                  bold=True),
            button("Back", rect(40, 36, 150, 96), P["red"], "BACK", [bind(G, "BackButtonClicked")], sprite="pill",
                   caption_size=36),
            button("Store", rect(220, 36, 230, 96), P["blue"], "STORE", [bind(G, "Open", "Store", "SceneLink")],
                   sprite="pill", caption_size=36),
            video_button(G + "/VideoCash", rect(-40, ui.BANNER_BOTTOM + 20, 340, 96, anchor=(1, 0), pivot=(1, 0)),
                         P["orange"], "FREE +500", "AddCashOnRewardedVideo"),
            ui.cash_box(),
            obj("ForSale", [centred(960, ui.BANNER_BOTTOM + 170, 300, 70), image(P["red"], "pill", raycast=False)],
                [label("Label", "LOCKED", size=38, bold=True)], active=False),
            button("Left", centred(110, 470, 150, 150), P["panel_light"], "<", [bind(G, "LeftClicked")],
                   sprite="circle", caption_size=90),
            button("Right", centred(1810, 470, 150, 150), P["panel_light"], ">", [bind(G, "RightClicked")],
                   sprite="circle", caption_size=90),
            obj("Panel", [rect(0, 740, 1920, 340), image(P["panel"], alpha=0.92)], [
                label("Name", "", rect(60, 30, 620, 110), size=72, colour=P["white"], align="left", bold=True),
                label("Price", "", rect(60, 150, 620, 80), size=56, colour=P["yellow"], align="left", bold=True),
                label("Hint", "Browse with the arrows; the owned ones drive out to the site.",
                      rect(60, 240, 600, 70), size=28, colour="#c8d6e5", align="left"),
            ] + [bar_row(k, c) for k, c in enumerate(BARS)] + [
                button("Select", rect(1400, 160, 460, 140), P["green"], "DRIVE", [bind(G, "SelectButtonClicked")],
                       caption_size=64),
                button("Buy", rect(1400, 160, 460, 140), P["orange"], "BUY", [bind(G, "BuyButtonClicked")],
                       caption_size=64, active=False),
                button("TestDrive", rect(1400, 40, 460, 96), P["blue"], "TEST DRIVE", [bind(G, "ReadyFortestDrive")],
                       sprite="pill", caption_size=40, active=False),
                video_button(panel + "/UnlockVideo", rect(1400, 40, 460, 96), P["orange"], "UNLOCK FREE",
                             "UnlockCraneVehicle", active=False, caption_size=40),
            ]),
            ui.dialog("BuyDialog", "BUY VEHICLE", "Buy this vehicle with your cash? It stays yours for good.", [
                button("Yes", centred(200, dialog_buttons_y, 300, 110), P["green"], "YES",
                       [bind(G, "YesButtonClickedBuyDialog")]),
                button("No", centred(520, dialog_buttons_y, 260, 110), P["grey"], "NO",
                       [bind(G, "NoButtonClickedBuyDialog")]),
                obj("FreeVideo", [centred(820, dialog_buttons_y, 300, 110), image(P["orange"], "button"),
                                  {"type": "Button", "on_click": [bind(G + "/BuyDialog/Panel/FreeVideo", "Show"),
                                                                  bind(ui.CLICK, "play")]},
                                  {"type": "RewardedAction", "OnReward": [bind(G, "ReadyForUnlockVehicleOnVideo")],
                                   "NotAvailable": G + "/NoVideo"}], [
                    obj("Icon", [centred(48, 55, 52, 52), image(P["white"], "video", raycast=False)]),
                    label("Label", "FREE", rect(80, 0, 210, 110), size=44, bold=True)]),
            ]),
            ui.dialog("NotEnoughCash", "NOT ENOUGH CASH",
                      "This one costs more than you have. Finish missions or watch videos in the store.", [
                          button("Ok", centred(300, dialog_buttons_y, 340, 110), P["green"], "OK",
                                 [bind(G, "OkButtonNotEnoughCash")]),
                          button("Store", centred(700, dialog_buttons_y, 340, 110), P["blue"], "STORE",
                                 [bind(G, "Open", "Store", "SceneLink")]),
                      ]),
            obj("NoVideo", [centred(960, 640, 700, 100), image(P["red"], "pill", raycast=False)],
                [label("Text", "NO VIDEO RIGHT NOW", size=40, bold=True)], active=False),
            obj("Loading", [stretch(), image(P["night"])], [
                label("Title", "FREE ROAM", centred(960, 480, 1400, 120), size=84, colour=P["yellow"], bold=True),
                label("Subtitle", "Taking your vehicle out to the site", centred(960, 600, 1400, 70), size=40),
            ], active=False),
        ]),
    ]


# ================================================================================================
# The reward store
# ================================================================================================
# videos needed, cash paid
OFFERS = [(1, 300), (3, 1500), (5, 3000), (10, 8000)]


def store_scene(ui):
    P = ui.PALETTE
    obj, button, bind, label, rect, centred, image = (ui.obj, ui.button, ui.bind, ui.label, ui.rect, ui.centred,
                                                       ui.image)
    S = "/Canvas"
    cards = []
    for k, (videos, cash) in enumerate(OFFERS):
        x = 300 + k * 440
        path = S + "/Offers/Offer%d" % k
        cards.append(obj("Offer%d" % k, [centred(x, 625, 400, 560), image(P["panel"], "panel")], [
            obj("Header", [rect(0, 0, 400, 100), image(P["yellow"], "panel_top", raycast=False)], [
                label("Title", "%d VIDEO%s" % (videos, "" if videos == 1 else "S"), size=46, colour=P["ink"],
                      bold=True)]),
            obj("Coin", [centred(200, 190, 110, 110), image(P["yellow"], "coin", raycast=False)],
                [label("Sign", "$", size=70, colour=P["ink"], bold=True)]),
            label("Reward", "0", centred(200, 300, 360, 80), size=70, colour=P["yellow"], bold=True),
            label("Caption", "CASH", centred(200, 350, 360, 40), size=28, colour="#c8d6e5", bold=True),
            label("Count", "0 / %d" % videos, centred(200, 405, 360, 60), size=44, bold=True),
            obj("Watch", [centred(200, 490, 320, 100), image(P["green"], "pill"),
                          {"type": "Button", "on_click": [bind(S, "ShowRewardedAd", k, "StoreScript"),
                                                          bind(path + "/Watch", "Show"), bind(ui.CLICK, "play")]},
                          {"type": "RewardedAction", "OnReward": [bind(S, "WatchStatus", type_name="StoreScript")],
                           "NotAvailable": S + "/NoVideo"}], [
                obj("Icon", [centred(56, 50, 56, 56), image(P["white"], "video", raycast=False)]),
                label("Label", "WATCH", rect(96, 0, 210, 100), size=44, bold=True)]),
        ]))
    return [
        ui.audio_object("MAINMEUSOUND", "menu_music", loop=True, volume=0.6,
                        extra_components=[{"type": "musicScript"}]),
        ui.audio_object("ClickSound", "click", volume=0.8),
        # Escape and BACK return to the screen the store was opened from (the main menu or the garage).
        ui.escape_steps((0, None, [bind(S, "Back", type_name="SceneLink")])),
        obj("Canvas", [
            {"type": "Canvas"},
            {"type": "StoreScript", "numberOfvideo": [v for v, _ in OFFERS], "reward": [c for _, c in OFFERS],
             "watchvideoCount": [S + "/Offers/Offer%d/Count" % k for k in range(len(OFFERS))],
             "rewardText": [S + "/Offers/Offer%d/Reward" % k for k in range(len(OFFERS))],
             "money": S + "/CashBox/CashText"},
            {"type": "SceneLink"},
        ], [
            ui.backdrop(),
            # Below the top banner.
            label("Title", "REWARD STORE", centred(960, ui.BANNER_BOTTOM + 60, 1000, 100), size=80, colour=P["yellow"],
                  bold=True),
            label("Subtitle", "Watch videos to fill an offer; a full offer pays its cash and starts again.",
                  centred(960, ui.BANNER_BOTTOM + 145, 1500, 60), size=36),
            button("Back", rect(40, 36, 150, 96), P["red"], "BACK", [bind(S, "Back", type_name="SceneLink")],
                   sprite="pill", caption_size=36),
            button("Garage", rect(220, 36, 240, 96), P["blue"], "GARAGE", [bind(S, "Open", "Garage", "SceneLink")],
                   sprite="pill", caption_size=36),
            ui.cash_box(),
            obj("Offers", [ui.stretch()], cards),
            obj("NoVideo", [centred(960, 640, 700, 100), image(P["red"], "pill", raycast=False)],
                [label("Text", "NO VIDEO RIGHT NOW", size=40, bold=True)], active=False),
        ]),
    ]


# ================================================================================================
# Free roam
# ================================================================================================
F = "/FreeMode"
DRIVE = "/Canvas/Controls/DriveButtons"
SCHEMES = "/DialogCanvas/PauseDialog/Panel/Schemes"
START = ((-228, 30), 90)   # the chosen vehicle: the depot lot's south side, facing the quarry road
# The vehicles waiting in the depot's bays and at the lot's north side: object name (a forklift's must be
# "Forklift"), template, where, yaw, the name and price the offer shows, its control set.
PARKED = [
    ("Crane", "vehicle_crane", (-236, 69), 90, "CRANE", 3000, "CraneControls"),
    ("Digger", "vehicle_digger", (-236, 58), 90, "DIGGER", 8000, "DiggerControls"),
    ("Forklift", "vehicle_forklift", (-236, 47), 90, "FORKLIFT", 12000, "LifterControls"),
    ("Transporter", "vehicle_transporter", (-214, 72), 180, "TRANSPORTER", 5000, "LifterControls"),
    ("DumpTruck", "vehicle_dump_truck", (-250, 30), 90, "DUMP TRUCK", 0, "TruckControls"),
]
# Loose sand on the sand pit's heaps (x, z, the heap's diameter; see gen_site.sandpit): a lump on each
# heap's top, and a trigger reaching down to where the free-roam digger's bucket passes (its boom stops
# level, so the bucket cannot scoop at the ground): 0.8 to 3.8 m above the ground.
SAND_REACH = (0.8, 3.8)
SAND_HEAPS = [(232, 30, 8), (258, 38, 10), (240, 66, 7), (270, 58, 9)]
ZONE = [9, 5, 16]  # an offer zone around a parked vehicle: across, high, along the vehicle
# Free roam's mud is a basin over the sand pit's mud corner: the free-roam digger's boom stops level, with
# its bucket's floor 1.95 m up and its pivot 2.85 m, so mud on the ground stayed far below it. Earth banks
# hold the mud at 2.6 m: the digger works it from the bank, and lowering the boom to level dips most of the
# bucket into it (the zone is the mud below its surface, so the bucket counts only while it is in);
# raising the boom lifts it out. The mission's digger (its boom goes lower) drives through the corner's
# mud on the ground instead.
MUD_SURFACE = 2.6
MUD_DEPTH = 1.2   # of the zone below the surface
BANK_RIM = 0.15   # how far the banks stand above the mud
BANK_WIDTH = 1.0


def drive_controls(enabled=True):
    c = {"type": "VehicleController", "race_button": DRIVE + "/Race", "brake_button": DRIVE + "/Brake",
         "left_button": DRIVE + "/SteerButtons/Left", "right_button": DRIVE + "/SteerButtons/Right",
         "steering_wheel": "/Canvas/Controls/SteeringWheel"}
    if not enabled:
        c["enabled"] = False
    return c


def roam_vehicle(name, template, at, yaw, parked):
    overrides = [drive_controls(enabled=not parked), {"path": "RadarIcon", "active": False}]
    if parked:
        overrides.append({"type": "RigidBody", "is_kinematic": True})
    career = career_component(template)
    if career:
        overrides.append({"type": career["type"], "enabled": False})
    # The controls card of its kind, the mission guide's own text: shown the first time it is driven.
    kind, text = gameplay_guide.CARDS[template]
    card = {"type": "ControlsCardFreeMode", "kind": kind, "text": text}
    o = {"name": name, "template": template, "position": [at[0], 0, at[1]], "rotation": [0, yaw, 0],
         "components": twin(template) + [card], "override": overrides}
    if not parked:
        o["tag"] = "Player"
    return o


def sand_piece(i, x, z, heap):
    y = round(heap / 2 - 0.2, 2)
    lo, hi = SAND_REACH
    return {"name": "Sand%d" % i, "position": [x, y, z], "components": [
        {"type": "Shape", "kind": "sphere", "size": [1.8, 1.8, 1.8], "color": "#b8864a", "cast_shadows": False},
        {"type": "Collider", "shape": "box", "size": [2.0, hi - lo, 2.0], "center": [0, round((lo + hi) / 2 - y, 2), 0],
         "is_trigger": True},
        {"type": "BucketScriptFreeMode"}]}


def mud_pit(obj):
    """The mud basin over the sand pit's mud corner, its origin on the mud's surface: the zone, the surface,
    four solid banks, the trail (the mission's template, one copy per dip, drawn on the surface) and the
    splash."""
    x, z, sx, sz = gen_site.MUD_PIT
    h = MUD_SURFACE + BANK_RIM
    banks = []
    for name, (bx, bz, wx, wz) in [("North", (0, (sz + BANK_WIDTH) / 2, sx + 2 * BANK_WIDTH, BANK_WIDTH)),
                                   ("South", (0, -(sz + BANK_WIDTH) / 2, sx + 2 * BANK_WIDTH, BANK_WIDTH)),
                                   ("East", ((sx + BANK_WIDTH) / 2, 0, BANK_WIDTH, sz)),
                                   ("West", (-(sx + BANK_WIDTH) / 2, 0, BANK_WIDTH, sz))]:
        centre = [0, round(h / 2 - MUD_SURFACE, 3), 0]
        banks.append(obj("Bank" + name, [
            {"type": "Shape", "kind": "box", "size": [wx, h, wz], "color": gen_site.BANK, "offset": centre},
            {"type": "Collider", "size": [wx, h, wz], "center": centre}], position=[bx, 0, bz]))
    return obj("MudPit", [
        {"type": "Collider", "size": [sx, MUD_DEPTH, sz], "center": [0, -MUD_DEPTH / 2, 0], "is_trigger": True},
        {"type": "MudScriptFreeMode", "trailObj": "@mud_trail", "particles": "/MudPit/Splash"},
        {"type": "Shape", "kind": "box", "size": [sx, 0.04, sz], "color": gen_site.MUD, "offset": [0, -0.02, 0]},
    ], [obj("Splash", [{"type": "Shape", "kind": "sphere", "size": [3, 0.6, 3], "color": "#4a3826b0"}],
            position=[0, 0.3, 0], active=False)] + banks, position=[x, MUD_SURFACE, z])


def from_gameplay(name, path):
    """A part of the mission scene's interface, by path (its bindings to the mission controller are
    pointed at the free-roam controller)."""
    with open(GAMEPLAY) as f:
        objects = json.load(f)["objects"]
    level = objects
    found = None
    for part in path.strip("/").split("/"):
        found = next(o for o in level if o["name"] == part)
        level = found.get("children", [])
    text = json.dumps(found).replace('"/GamePlay"', '"' + F + '"')
    o = json.loads(text)
    o["name"] = name
    return o


def free_mode_scene(ui):
    P = ui.PALETTE
    obj, button, bind, label, rect, centred, image, stretch = (ui.obj, ui.button, ui.bind, ui.label, ui.rect,
                                                                ui.centred, ui.image, ui.stretch)
    D = "/DialogCanvas"
    controls = from_gameplay("Controls", "/Canvas/Controls")
    controls.pop("active", None)  # free roam drives from the first frame
    # The forks' slider also works the transporter's ramp here (the mission's transporter never needs it).
    lifter = next(o for o in controls["children"] if o["name"] == "LifterControls")
    caption = next(o for o in lifter["children"][0]["children"] if o["name"] == "Caption")
    next(c for c in caption["components"] if c["type"] == "Text")["text"] = "LIFT"
    sliders = from_gameplay("SliderHandler", "/SliderHandler")
    sounds = from_gameplay("SoundManager", "/SoundManager")
    # The mission's keys, as they are there: W/S/A/D press the drive buttons, the part keys move the showing
    # panel's sliders (their keys written under them), F1 lists them all.
    control_keys = from_gameplay("ControlKeys", "/ControlKeys")
    key_help = from_gameplay("KeyHelp", "/DialogCanvas/KeyHelp")
    keys_hint = from_gameplay("KeysHint", "/Canvas/HUD/KeysHint")
    # The site's coins count on the mission's cash display, where it clears the slider panels (the
    # counter's own pill would sit over their captions).
    cash_panel = from_gameplay("CashPanel", "/Canvas/HUD/CashPanel")

    prototypes = [dict(roam_vehicle(name.replace(" ", ""), template, START[0], START[1], parked=False))
                  for name, template, _, _ in GARAGE]
    parked, zones = [], []
    for name, template, at, yaw, shown, price, panel in PARKED:
        parked.append(roam_vehicle(name, template, at, yaw, parked=True))
        zones.append(obj(name + "Offer", [
            {"type": "Collider", "shape": "box", "size": ZONE, "center": [0, ZONE[1] / 2, 0], "is_trigger": True},
            {"type": "SelectVehicle", "Price": price, "VehicleName": shown,
             "PriceText": D + "/Offer/Panel/Price", "VehicleNameText": D + "/Offer/Panel/Name",
             "Dialouge": D + "/Offer", "Vehicle": "/Parked/" + name,
             "VehicleControls": "/Canvas/Controls/" + panel},
        ], [obj("Pad", [{"type": "Shape", "kind": "plane", "size": [ZONE[0], 0, ZONE[2]], "color": "#3a8dde80",
                         "offset": [0, 0.05, 0], "unlit": True, "cast_shadows": False}])],
            position=[at[0], 0, at[1]], rotation=[0, yaw, 0]))

    def small_button(name, x, colour, caption, on_click, w=300):
        return button(name, centred(x, 0, w, 110), colour, caption, on_click, caption_size=44)

    def scheme_button(name, x, caption, op):
        return button(name, centred(x, 0, 250, 100), P["blue"], caption,
                      [bind(F, op, type_name="PauseScript")], caption_size=36, children=[
                          obj("Tick", [rect(-6, 6, 44, 44, anchor=(1, 0), pivot=(1, 0)),
                                       image(P["green"], "tick", raycast=False)], active=False)])

    def panel(name, title, body_children, w, h, active=False, dim=True):
        kids = [obj("Header", [rect(0, 0, w, 110), image(P["yellow"], "panel_top", raycast=False)],
                    [label("Title", title, size=54, colour=P["ink"], bold=True)])] + body_children
        return obj(name, [stretch()] + ([image("#000000", alpha=0.55)] if dim else []), [
            # Undimmed panels show while the clock runs: they sit below the timer, the mode line and the
            # checkpoint run's toast (tests/game/layout/hud_clear_test.cpp).
            obj("Panel", [centred(960, 540 if dim else 620, w, h), image(P["panel"], "panel")], kids)], active)

    return [
        obj("FreeMode", [
            {"type": "GamePlayScriptFreeMode", "Controls": "/Canvas/Controls", "PauseDialouge": D + "/PauseDialog",
             "TruckControls": "/Canvas/Controls/TruckControls", "CraneControls": "/Canvas/Controls/CraneControls",
             "LifterControls": "/Canvas/Controls/LifterControls", "DiggerControls": "/Canvas/Controls/DiggerControls",
             "Loading": D + "/Loading", "Env": "/Env", "NoCashimage": D + "/NoCash",
             "TimeText": "/Canvas/HUD/TimerPanel/Time", "TimeUpDialouge": D + "/TimeUpDialog",
             "Vehicles": ["/Vehicles/" + p["name"] for p in prototypes], "CarCamera": "/VehicleCamera"},
            # The stored control scheme, as a mission applies it: every vehicle steers by it and the steering
            # control it uses shows; the pedals stay in every scheme.
            {"type": "PauseScript", "Buttonss": DRIVE + "/SteerButtons", "Steering": "/Canvas/Controls/SteeringWheel",
             "ButtonsTick": SCHEMES + "/Buttons/Tick", "SteeringTick": SCHEMES + "/Steering/Tick",
             "TiltTick": SCHEMES + "/Tilt/Tick"},
            {"type": "FreeModeScript", "VehicleControls": "/Canvas/Controls", "Cam1": "/Main Camera",
             "Cam2": "/VehicleCamera", "Dialouge": D + "/Offer"},
        ]),
        sounds,
        sliders,
        control_keys,
        ui.escape_steps((90, D + "/Loading", []), (75, D + "/KeyHelp", [bind(D + "/KeyHelp", "set_active", False)]),
                        (70, D + "/PauseDialog", [bind(F, "ResumeGame", type_name="GamePlayScriptFreeMode"),
                                                  bind(D + "/PauseDialog", "set_active", False)]),
                        # Time up: the player chooses on the dialog (more time, restart or home).
                        (60, D + "/TimeUpDialog", []),
                        (50, D + "/Offer", [bind(D + "/Offer", "set_active", False)]),
                        (10, "/Canvas/Controls", [bind(F, "pausebuttonclicked", type_name="GamePlayScriptFreeMode")])),
        ui.audio_object("ClickSound", "click", volume=0.8),
        {"name": "Env", "template": "site", "override": [
            {"path": "site_coins/CoinCounter", "type": "CoinManagerScript", "coinText": "/Canvas/HUD/CashPanel/Cash"},
            {"path": "site_coins/CoinCounter/Panel", "active": False}]},
        obj("CheckpointRun", [], template="checkpoint_run"),
        obj("Main Camera", [{"type": "Camera", "field_of_view": 60, "far_clip": 1500}],
            position=[-200, 60, -60], rotation=[35, -30, 0]),
        obj("VehicleCamera", [{"type": "Camera", "field_of_view": 60, "far_clip": 1500, "depth": 1},
                              {"type": "VehicleCamera", "distance": 12, "height": 5, "look_offset": [0, 1.5, 0]},
                              {"type": "AudioListener"}], position=[-240, 10, 30]),
        obj("Vehicles", [], prototypes, active=False),
        obj("Parked", [], parked),
        obj("OfferZones", [], zones),
        obj("SandPieces", [], [sand_piece(i, x, z, d) for i, (x, z, d) in enumerate(SAND_HEAPS)]),
        mud_pit(obj),
        # Dust behind the vehicle over the sand pit and its mud corner.
        gen_site.dust_markers(*gen_site.PIT),
        obj("Canvas", [{"type": "Canvas"}], [
            obj("HUD", [stretch()], [
                # Below the top banner (ui.BANNER_BOTTOM), where the mission has its timer.
                obj("TimerPanel", [centred(960, ui.BANNER_BOTTOM + 65, 380, 100),
                                   image("#0b1320", "panel", raycast=False, alpha=0.8)],
                    [label("Time", "3 : 00", size=64, bold=True)]),
                label("Mode", "FREE ROAM", centred(960, ui.BANNER_BOTTOM + 145, 400, 50), size=34, colour=P["yellow"],
                      bold=True),
                cash_panel,
                keys_hint,
            ]),
            controls,
        ]),
        obj("DialogCanvas", [{"type": "Canvas", "sort_order": 10}], [
            panel("Offer", "TAKE THE WHEEL", [
                label("Name", "", rect(40, 125, 480, 70), size=52, align="left", bold=True),
                label("Price", "", rect(520, 125, 340, 70), size=48, colour=P["yellow"], align="right", bold=True),
                obj("Buttons", [rect(0, 260, 900, 0)], [
                    small_button("Drive", 230, P["green"], "DRIVE",
                                 [bind(F, "SelectVehicle", type_name="FreeModeScript")], w=380),
                    obj("Video", [centred(670, 0, 380, 110), image(P["orange"], "button"),
                                  {"type": "Button", "on_click": [bind(D + "/Offer/Panel/Buttons/Video", "Show"),
                                                                  bind(ui.CLICK, "play")]},
                                  {"type": "RewardedAction",
                                   "OnReward": [bind(F, "DriveVehicleOnVideo", type_name="GamePlayScriptFreeMode")],
                                   "NotAvailable": D + "/NoVideo"}], [
                        obj("Icon", [centred(52, 55, 56, 56), image(P["white"], "video", raycast=False)]),
                        label("Label", "WATCH & DRIVE", rect(90, 0, 280, 110), size=36, bold=True)]),
                ]),
            ], 900, 340, dim=False),
            panel("PauseDialog", "PAUSED", [
                label("Help", "Drive anywhere on the site. Park beside a waiting vehicle to take it over.",
                      rect(60, 125, 780, 100), size=34),
                # The mission's choice of driving controls, stored for both.
                label("SchemeCaption", "Driving controls", rect(60, 235, 780, 40), size=30, colour="#c8d6e5"),
                obj("Schemes", [rect(0, 340, 900, 0)], [
                    scheme_button("Buttons", 150, "BUTTONS", "ButtonOption"),
                    scheme_button("Steering", 450, "STEERING", "SelectSteering"),
                    scheme_button("Tilt", 750, "TILT", "SelectTilt"),
                ]),
                obj("Buttons", [rect(0, 520, 900, 0)], [
                    small_button("Home", 150, P["red"], "HOME", [bind(F, "HomeClicked")], w=240),
                    small_button("Restart", 450, P["blue"], "RESTART", [bind(F, "RestartClicked")], w=280),
                    small_button("Resume", 750, P["green"], "RESUME",
                                 [bind(F, "ResumeGame"), bind(D + "/PauseDialog", "set_active", False)], w=240),
                ]),
            ], 900, 640),
            panel("TimeUpDialog", "TIME'S UP", [
                label("Help", "Ten more minutes on the site for 500 cash?", rect(60, 150, 780, 120), size=38),
                obj("Buttons", [rect(0, 380, 900, 0)], [
                    small_button("Home", 150, P["red"], "HOME", [bind(F, "HomeClicked")], w=240),
                    small_button("Restart", 450, P["blue"], "RESTART", [bind(F, "RestartClicked")], w=280),
                    small_button("Buy", 750, P["green"], "+10 MIN", [bind(F, "Add10Minutes")], w=240),
                ]),
            ], 900, 500),
            obj("NoCash", [centred(960, 860, 640, 100), image(P["red"], "pill", raycast=False)],
                [label("Text", "NOT ENOUGH CASH!", size=46, bold=True)], active=False),
            obj("NoVideo", [centred(960, 860, 700, 100), image(P["red"], "pill", raycast=False)],
                [label("Text", "NO VIDEO RIGHT NOW", size=40, bold=True)], active=False),
            obj("Loading", [stretch(), image(P["night"])], [
                label("Text", "LOADING...", centred(960, 540, 900, 120), size=80, colour=P["yellow"], bold=True)],
                active=False),
            key_help,
        ]),
    ]


def write_all(out, ui):
    ui.write_scene(out + "/Garage.json", garage_scene(ui))
    ui.write_scene(out + "/Store.json", store_scene(ui))
    ui.write_scene(out + "/FreeMode.json", free_mode_scene(ui))
