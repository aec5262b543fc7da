#!/usr/bin/env python3
"""Writes the menu scenes (content/scenes/Startup.json, MainMenu.json, LevelSelection.json, LuckyWheel.json,
and through scripts/menus_freeroam.py Garage.json, Store.json and FreeMode.json).

The menus are laid out here, in numbers, because their hundreds of elements follow a handful of rules (one
palette, one button shape, level items with their children at fixed indices, the map's spacing); the JSON
it writes is the content the game reads. Edit this script and run it again (`python3 scripts/gen_menus.py`)
rather than the JSON by hand.

Frame: the interface's reference area, 1920 x 1080 units, origin top left, y down. Sprites are named by
what they show ("sprite:button" is a rounded button face, "sprite:pill" a fully rounded one, "sprite:circle"
a disc, "sprite:panel" a rounded panel; the game's own pictures are in content/sprites.json, written by
scripts/gen_sprites.py); an unknown name paints a plain rectangle of the image's colour.
"""
import json
import os
import sys

import menus_wheel

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                        "content", "scenes")
# The interface templates (the message card) go beside the scenes' folder, or where the second argument says.
TEMPLATES = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "content", "templates")

# ---- interface helpers ----
PALETTE = {
    "night": "#142233",
    "navy": "#1e3a5f",
    "panel": "#24364b",
    "panel_light": "#2f4a66",
    "yellow": "#f5b700",
    "orange": "#ff7a1a",
    "green": "#2fb36d",
    "red": "#e0483e",
    "blue": "#3a8dde",
    "grey": "#6b7a89",
    "white": "#ffffff",
    "ink": "#1b1b1b",
    "grass": "#5a8f3c",
    "soil": "#7a5a3a",
    "road": "#4a4a4a",
    "river": "#3d7fb8",
}


# The top banner's lowest edge in reference units (320 x 50 points at 3 pixels per point on a 16:9 screen,
# less on other shapes): titles and anything a player needs start below it. tests/game/layout checks
# every scene against the banner as the ad network sizes it.
BANNER_BOTTOM = 150


def rgba(hex_colour, alpha):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return [round(r, 4), round(g, 4), round(b, 4), alpha]


def rect(x=0, y=0, w=100, h=100, anchor=(0, 0), pivot=(0, 0)):
    """An element placed from an anchor point of its parent (anchor (0,0) top left, (1,1) bottom right)."""
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor),
            "anchored_position": [x, y], "size_delta": [w, h], "pivot": list(pivot)}


def centred(x, y, w, h):
    """Centre at (x, y) from the parent's top-left corner."""
    return rect(x, y, w, h, anchor=(0, 0), pivot=(0.5, 0.5))


def stretch(margin=0):
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
            "anchored_position": [0, 0], "size_delta": [-2 * margin, -2 * margin], "pivot": [0.5, 0.5]}


def image(colour, sprite=None, raycast=True, alpha=1.0):
    c = {"type": "Image", "color": colour if alpha >= 1.0 else rgba(colour, alpha), "raycast_target": raycast}
    if sprite:
        c["sprite"] = "sprite:" + sprite
    return c


def text(t, size=40, colour="#ffffff", align="center", valign="middle", bold=False, wrap=True):
    return {"type": "Text", "text": t, "font_size": size, "color": colour, "align": align, "valign": valign,
            "bold": bold, "wrap": wrap}


def bind(target, op, arg=None, type_name=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    if type_name:
        b["type"] = type_name
    return b


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def label(name, t, layout=None, **kw):
    return obj(name, [layout or stretch(), text(t, **kw)])


CLICK = "/ClickSound"


def button(name, layout, colour, caption=None, on_click=(), sprite="button", caption_size=48,
           caption_colour="#ffffff", active=True, interactable=True, children=None, click_sound=True,
           extra_components=()):
    bindings = list(on_click)
    if click_sound:
        bindings.append(bind(CLICK, "play"))
    kids = []
    if caption is not None:
        kids.append(label("Label", caption, size=caption_size, colour=caption_colour, bold=True))
    kids += children or []
    return obj(name, [layout, image(colour, sprite),
                      {"type": "Button", "interactable": interactable, "on_click": bindings}] + list(extra_components),
               kids, active)


def escape_steps(*steps):
    """What Escape does in the scene: (priority, the object that must show or None for always, bindings).
    A press takes the applying step of the highest priority: dialogs above screens."""
    comps = []
    for priority, when, bindings in steps:
        c = {"type": "EscapeKey", "priority": priority, "on_escape": list(bindings)}
        if when:
            c["when"] = when
        else:
            c["always"] = True
        comps.append(c)
    return obj("EscapeKeys", comps)


def overlay(name="Dim", alpha=0.65):
    """A full-screen shade that also keeps pointers away from what lies under a dialog."""
    return obj(name, [stretch(), image(PALETTE["night"], raycast=True, alpha=alpha)])


def dialog(name, title, body, buttons, w=1000, h=560, active=False, colour=None):
    panel = obj("Panel", [centred(960, 540, w, h), image(colour or PALETTE["panel"], "panel")], [
        obj("TitleBar", [rect(0, 0, w, 120), image(PALETTE["yellow"], "panel_top")],
            [label("Title", title, size=56, colour=PALETTE["ink"], bold=True)]),
        label("Body", body, rect(60, 150, w - 120, h - 330), size=38, colour="#e8eef5"),
    ] + buttons)
    return obj(name, [stretch(), image(PALETTE["night"], alpha=0.65)], [panel], active)


def audio_object(name, clip, loop=False, volume=1.0, play_on_awake=False, extra_components=()):
    return obj(name, list(extra_components) + [{"type": "AudioSource", "clip": "clip:" + clip, "loop": loop,
                                                "volume": volume, "play_on_awake": play_on_awake}])


def cash_box(text_name="CashText"):
    return obj("CashBox", [rect(-40, 36, 340, 96, anchor=(1, 0), pivot=(1, 0)), image(PALETTE["panel"], "pill")], [
        obj("Coin", [centred(56, 48, 64, 64), image(PALETTE["yellow"], "coin", raycast=False)],
            [label("Sign", "$", size=44, colour=PALETTE["ink"], bold=True)]),
        label(text_name, "0", rect(100, 0, 210, 96), size=50, colour=PALETTE["white"], align="right", bold=True),
    ])


def _dump(v, indent):
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= 118 or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + _dump(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + _dump(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write_scene(path, objects):
    with open(path, "w") as f:
        f.write(_dump({"objects": objects}, 0))
        f.write("\n")


def write_template(path, root):
    with open(path, "w") as f:
        f.write(_dump({"object": root}, 0))
        f.write("\n")


# ---- the scenes ----
P = PALETTE


def rails(y, parent_w=1920):
    """A strip of railway track across the screen: two rails over sleepers."""
    sleepers = [obj("Sleeper%d" % i, [rect(20 + i * 80, 0, 36, 70), image("#6d4c33", raycast=False)])
                for i in range(parent_w // 80)]
    return obj("Track", [rect(0, y, parent_w, 70)], sleepers + [
        obj("RailTop", [rect(0, 12, parent_w, 10), image("#c9ced6", raycast=False)]),
        obj("RailBottom", [rect(0, 48, parent_w, 10), image("#c9ced6", raycast=False)]),
    ])


def backdrop(colour=P["navy"]):
    return obj("Background", [stretch(), image(colour, raycast=False)], [
        obj("Sky", [rect(0, 0, 1920, 700), image("#2a5582", raycast=False)]),
        obj("Hills", [rect(0, 620, 1920, 180), image("#35634a", "hills", raycast=False)]),
        obj("Ground", [rect(0, 800, 1920, 280), image("#5b4632", raycast=False)]),
        rails(900),
    ])


# ------------------------------------------------------------------------------------------------
# Start-up
# ------------------------------------------------------------------------------------------------
def ad_manager():
    """The ad manager with its status lines (kept off screen: they are for whoever tests the ads) and the
    notice that answers a video button when no video can show yet."""
    am = "/AdManager"
    return obj("AdManager", [{"type": "AdManager", "InterText": am + "/Status/InterText",
                              "RewardedText": am + "/Status/RewardedText", "VideoNotice": am + "/VideoNotice",
                              "VideoNoticeText": am + "/VideoNotice/Panel/Text", "NoticeSeconds": 2.5}], [
        obj("Status", [{"type": "Canvas", "sort_order": 95}], [
            label("InterText", "", rect(20, 1000, 900, 36), size=24, align="left"),
            label("RewardedText", "", rect(1000, 1000, 900, 36), size=24, align="right"),
        ], active=False),
        obj("VideoNotice", [{"type": "Canvas", "sort_order": 90}], [
            obj("Panel", [centred(960, 930, 1100, 110), image("#c0392b", "panel", raycast=False, alpha=0.94)], [
                label("Text", "", size=40, bold=True, wrap=False)]),
        ], active=False),
    ])


startup = [
    ad_manager(),
    obj("LegacyAdListener", [{"type": "LegacyAdListener", "MenuSceneName": 1}]),
    # A desktop player expects the menu at once: one second, long enough for the ad manager to start. The
    # start-up banner and app-open calls (5 and 8 seconds) die with this scene; the main menu shows the
    # banner itself, and a cold launch shows no app-open ad.
    obj("Starter", [{"type": "Starter"}, {"type": "SceneSwitch_Tovo", "time": 1}]),
    obj("Canvas", [{"type": "Canvas"}], [
        backdrop(),
        label("Title", "TRACKBED", centred(960, 330, 1400, 200), size=150, colour=P["yellow"], bold=True),
        label("Subtitle", "RAIL STATION BUILDER", centred(960, 470, 1200, 80), size=56, colour=P["white"],
              bold=True),
        obj("LoadingBar", [centred(960, 660, 900, 44), image(P["night"], "pill", raycast=False)], [
            obj("Stripe", [rect(6, 6, 888, 32), image(P["yellow"], "hazard_stripes", raycast=False)]),
        ]),
        label("Loading", "LOADING...", centred(960, 740, 800, 60), size=40, colour="#c8d6e5"),
    ]),
]
write_scene(OUT + "/Startup.json", startup)

# ------------------------------------------------------------------------------------------------
# Main menu
# ------------------------------------------------------------------------------------------------
MENU = "/Canvas"
SETTINGS = "/Canvas/SettingsPanel"


def quality_button(i, caption, x):
    return button("Quality%d" % i, centred(x, 0, 150, 90), P["panel_light"], caption,
                  [bind(SETTINGS, "SetGameQuality", i)], caption_size=30, children=[
                      obj("Tick", [centred(140, 10, 56, 56), image(P["green"], "tick", raycast=False)],
                          [label("Mark", "OK", size=24, bold=True)], active=False)])


KEYS = SETTINGS + "/KeysPanel"
PART_NAMES = ["1ST SLIDER", "2ND SLIDER", "3RD SLIDER", "4TH SLIDER"]
# What each slider position moves, vehicle by vehicle (the mission's control panels, in order). The works
# train and the road roller have no working part: they only drive.
PART_USES = ["truck bed, crane arm 1, forks, transporter ramp, digger boom, water spray, concrete chute",
             "truck gate, crane arm 2, digger bucket", "crane hand", "crane turn"]


def key_row(part):
    up, down = 2 * part, 2 * part + 1
    return obj("Part%d" % (part + 1), [rect(80, 150 + part * 110, 940, 96)], [
        # The uses take two lines beside the keys: the first slider moves a part of seven vehicles.
        label("Caption", PART_NAMES[part], rect(0, 0, 590, 40), size=34, align="left", bold=True),
        label("Uses", PART_USES[part], rect(0, 40, 590, 58), size=23, colour="#c8d6e5", align="left"),
        button("Up", centred(690, 48, 160, 90), P["panel_light"], "UP  T", [bind(KEYS, "Listen", up)],
               caption_size=34),
        button("Down", centred(865, 48, 160, 90), P["panel_light"], "DOWN  G", [bind(KEYS, "Listen", down)],
               caption_size=34),
    ])


# The working parts' keys: each vehicle's sliders, in order, move by two keys; a button waits for the key
# to bind to it.
keys_panel = obj("KeysPanel", [
    stretch(), image(P["night"], alpha=0.5),
    {"type": "KeyBindingScript",
     "keyLabels": [KEYS + "/Panel/Part%d/%s/Label" % (a // 2 + 1, "Up" if a % 2 == 0 else "Down") for a in range(8)],
     "prompt": KEYS + "/Panel/Prompt"},
], [
    obj("Panel", [centred(960, 540, 1100, 760), image(P["panel"], "panel")], [
        obj("TitleBar", [rect(0, 0, 1100, 120), image(P["yellow"], "panel_top")],
            [label("Title", "WORKING PART KEYS", size=56, colour=P["ink"], bold=True)]),
        ] + [key_row(i) for i in range(4)] + [
        label("Prompt", "Pick a key to change it", rect(80, 590, 940, 50), size=32, colour="#c8d6e5"),
        button("Done", centred(550, 690, 360, 100), P["green"], "DONE", [bind(KEYS, "set_active", False)]),
    ]),
], active=False)

settings_panel = obj("SettingsPanel", [
    stretch(), image(P["night"], alpha=0.65),
    {"type": "MusicSettingsScript", "musicOn": SETTINGS + "/Panel/MusicRow/MusicOn",
     "musicOFF": SETTINGS + "/Panel/MusicRow/MusicOff"},
    {"type": "SettingScript",
     "CheckMarks": [SETTINGS + "/Panel/QualityRow/Buttons/Quality%d/Tick" % i for i in range(4)],
     "volumeSlider": SETTINGS + "/Panel/SoundRow/Volume"},
], [
    obj("Panel", [centred(960, 540, 1100, 760), image(P["panel"], "panel")], [
        obj("TitleBar", [rect(0, 0, 1100, 120), image(P["yellow"], "panel_top")],
            [label("Title", "SETTINGS", size=60, colour=P["ink"], bold=True)]),
        button("Close", centred(1050, 50, 90, 90), P["red"], "X", [bind(SETTINGS, "set_active", False)],
               sprite="circle", caption_size=48),
        obj("MusicRow", [rect(80, 170, 940, 110)], [
            label("Caption", "MUSIC", rect(0, 0, 400, 110), size=46, align="left", bold=True),
            # MusicOn switches the music back on: shown while it is off.
            button("MusicOn", centred(780, 55, 260, 96), P["grey"], "OFF", [bind(SETTINGS, "MusicClicked_ON")],
                   sprite="pill", active=False),
            button("MusicOff", centred(780, 55, 260, 96), P["green"], "ON", [bind(SETTINGS, "MusicClicked_OFF")],
                   sprite="pill"),
        ]),
        obj("SoundRow", [rect(80, 320, 940, 110)], [
            label("Caption", "SOUND", rect(0, 0, 400, 110), size=46, align="left", bold=True),
            obj("Volume", [rect(420, 35, 520, 40), image(P["night"], "pill"),
                           {"type": "Slider", "min_value": 0, "max_value": 1, "value": 1,
                            "fill_rect": SETTINGS + "/Panel/SoundRow/Volume/Fill",
                            "handle_rect": SETTINGS + "/Panel/SoundRow/Volume/Handle",
                            "on_value_changed": [bind(SETTINGS, "SetSound")]}], [
                obj("Fill", [stretch(), image(P["yellow"], "pill", raycast=False)]),
                obj("Handle", [centred(0, 0, 72, 72), image(P["white"], "circle", raycast=False)]),
            ]),
        ]),
        obj("QualityRow", [rect(80, 470, 940, 110)], [
            label("Caption", "GRAPHICS", rect(0, 0, 300, 110), size=46, align="left", bold=True),
            obj("Buttons", [rect(300, 55, 640, 0)], [
                # AUTO (3) leaves the level to the window's own frame times.
                quality_button(0, "LOW", 75), quality_button(1, "MEDIUM", 235), quality_button(2, "HIGH", 395),
                quality_button(3, "AUTO", 555)]),
        ]),
        button("Keys", centred(350, 680, 320, 100), P["blue"], "KEYS", [bind(KEYS, "set_active", True)]),
        button("Done", centred(750, 680, 320, 100), P["green"], "DONE", [bind(SETTINGS, "set_active", False)]),
    ]),
    keys_panel,
], active=False)


def round_button(name, x, colour, caption, on_click, icon):
    return button(name, centred(x, 0, 150, 150), colour, None, on_click, sprite="circle", children=[
        obj("Icon", [centred(75, 62, 80, 80), image(P["white"], icon, raycast=False)]),
        label("Caption", caption, centred(75, 200, 240, 50), size=30, bold=True),
    ])


def close(path):
    return (40, path, [bind(path, "set_active", False)])


main_menu = [
    audio_object("MAINMEUSOUND", "menu_music", loop=True, volume=0.6, extra_components=[{"type": "musicScript"}]),
    # Escape closes the top dialog, or asks whether to leave the game.
    escape_steps((90, MENU + "/Loading", []), (60, KEYS, [bind(KEYS, "set_active", False)]),
                 (50, SETTINGS, [bind(SETTINGS, "set_active", False)]),
                 close(MENU + "/ExitDialouge"), close(MENU + "/RateDialouge"), close(MENU + "/CrossPromo"),
                 close(MENU + "/PromoCross"), close(MENU + "/PrivacyDialog"),
                 (0, None, [bind(MENU, "ShowExitdialouge")])),
    audio_object("ClickSound", "click", volume=0.8),
    obj("Canvas", [
        {"type": "Canvas"},
        {"type": "MainMenuScript", "ExitDialouge": MENU + "/ExitDialouge", "RateDialouge": MENU + "/RateDialouge",
         "CrossPromo": MENU + "/CrossPromo", "promoCross": MENU + "/PromoCross", "loading": MENU + "/Loading",
         "privacyDial": MENU + "/PrivacyDialog", "cashText": MENU + "/CashBox/CashText"},
        {"type": "SceneLink"},
    ], [
        backdrop(),
        # Titles start below BANNER_BOTTOM: the top banner covers the strip above it.
        label("Title", "TRACKBED", centred(960, 250, 1400, 170), size=140, colour=P["yellow"], bold=True),
        label("Subtitle", "RAIL STATION BUILDER", centred(960, 370, 1200, 70), size=50, bold=True),
        cash_box(),
        button("VideoCash", rect(40, 36, 420, 96), P["orange"], None, [bind(MENU, "WatchVideoForCash")],
               sprite="pill", children=[
                   obj("Icon", [centred(56, 48, 60, 60), image(P["white"], "video", raycast=False)]),
                   label("Label", "FREE +500", rect(96, 0, 310, 96), size=40, bold=True)]),
        button("LuckyWheel", rect(40, 150, 420, 96), P["blue"], None,
               [bind(MENU + "/LuckyWheel", "Open", type_name="LuckyWheelButton")], sprite="pill", children=[
                   obj("Icon", [centred(56, 48, 60, 60), image(P["yellow"], "coin", raycast=False)]),
                   label("Label", "LUCKY WHEEL", rect(96, 0, 310, 96), size=38, bold=True)],
               extra_components=[{"type": "LuckyWheelButton", "Offline": MENU + "/WheelOffline"}]),
        button("Play", centred(960, 530, 560, 180), P["green"], "PLAY", [bind(MENU, "PlayClicked")],
               caption_size=96),
        button("Garage", centred(520, 530, 280, 120), P["blue"], "GARAGE",
               [bind(MENU, "Open", "Garage", "SceneLink")], sprite="pill", caption_size=44),
        button("Store", centred(1400, 530, 280, 120), P["orange"], "STORE",
               [bind(MENU, "Open", "Store", "SceneLink")], sprite="pill", caption_size=44),
        obj("Buttons", [rect(0, 760, 1920, 0)], [
            round_button("Settings", 560, P["blue"], "SETTINGS", [bind(SETTINGS, "set_active", True)], "gear"),
            round_button("Like", 760, P["yellow"], "RATE US", [bind(MENU, "LikeClicked")], "star"),
            round_button("MoreApps", 960, P["orange"], "MORE GAMES", [bind(MENU, "MoreAppsClicked")], "grid"),
            round_button("Privacy", 1160, P["grey"], "PRIVACY", [bind(MENU, "privacyLink")], "shield"),
            round_button("Exit", 1360, P["red"], "EXIT", [bind(MENU, "ShowExitdialouge")], "power"),
        ]),
        settings_panel,
        dialog("ExitDialouge", "EXIT GAME", "Leave the building site? Your progress is saved.", [
            button("Yes", centred(300, 460, 340, 110), P["red"], "YES", [bind(MENU, "ConfirmExit")]),
            button("No", centred(700, 460, 340, 110), P["green"], "NO",
                   [bind(MENU + "/ExitDialouge", "set_active", False)]),
        ]),
        dialog("RateDialouge", "ENJOYING TRACKBED?", "Tell us with a rating in the store: it helps us build more.", [
            button("Rate", centred(300, 460, 340, 110), P["yellow"], "RATE", [bind(MENU, "LikeClicked")],
                   caption_colour=P["ink"]),
            button("Later", centred(700, 460, 340, 110), P["grey"], "LATER",
                   [bind(MENU + "/RateDialouge", "set_active", False)]),
        ]),
        dialog("CrossPromo", "MORE GAMES", "More games from the same builders are waiting in the store.", [
            button("Open", centred(300, 460, 340, 110), P["orange"], "SHOW ME", [bind(MENU, "MoreAppsClicked")]),
            button("Close", centred(700, 460, 340, 110), P["grey"], "CLOSE",
                   [bind(MENU + "/CrossPromo", "set_active", False)]),
        ]),
        dialog("PromoCross", "NEW GAME", "Try our newest game in the store.", [
            button("Open", centred(300, 460, 340, 110), P["orange"], "SHOW ME", [bind(MENU, "MoreAppsClicked")]),
            button("Close", centred(700, 460, 340, 110), P["grey"], "CLOSE",
                   [bind(MENU + "/PromoCross", "set_active", False)]),
        ]),
        dialog("PrivacyDialog", "PRIVACY POLICY",
               "Welcome to the site! Before you start, please read how we handle your data in our privacy policy.", [
                   button("Read", centred(300, 460, 400, 110), P["blue"], "READ POLICY", [bind(MENU, "privacyLink")],
                          caption_size=40),
                   button("Accept", centred(700, 460, 340, 110), P["green"], "ACCEPT",
                          [bind(MENU, "PrivacyAccepted")]),
               ], h=600),
        obj("WheelOffline", [centred(960, 660, 1000, 100), image("#c0392b", "panel", raycast=False, alpha=0.94)], [
            label("Text", "NO CONNECTION: THE WHEEL NEEDS THE INTERNET", size=38, bold=True, wrap=False)],
            active=False),
        obj("Loading", [stretch(), image(P["night"])], [
            label("Text", "LOADING...", centred(960, 540, 900, 120), size=80, colour=P["yellow"], bold=True)],
            active=False),
    ]),
]
write_scene(OUT + "/MainMenu.json", main_menu)

# ------------------------------------------------------------------------------------------------
# Level selection
# ------------------------------------------------------------------------------------------------
C = "/Canvas"
LV = "/Canvas/Levels"
M1 = LV + "/Mode1Panel"
M2 = LV + "/Mode2Panel"
CONTENT = M1 + "/MapView/Content"

# Mode-1 level -> preview vehicle and the picture of its map button (the missions' content plan).
KINDS = {
    "DumpTruck": ("DUMP TRUCK", "level_dump_truck", P["yellow"]),
    "Crane": ("CRANE", "level_crane", P["orange"]),
    "Digger": ("DIGGER", "level_digger", "#d9a21b"),
    "Forklift": ("FORKLIFT", "level_forklift", P["blue"]),
    "WorksTrain": ("WORKS TRAIN", "level_train", P["red"]),
    "Transporter": ("TRANSPORTER", "level_transporter", P["green"]),
}
MODE1 = ["DumpTruck", "Crane", "DumpTruck", "Digger", "Crane", "DumpTruck", "Digger", "Forklift", "WorksTrain",
         "Forklift", "Forklift", "Transporter", "DumpTruck", "Crane", "DumpTruck", "Digger", "Crane", "DumpTruck",
         "Digger", "Digger"]
MODE2 = ["CLEAR STONES", "TIP SAND", "ROLL SAND", "WATER BED", "POUR CONCRETE", "ROLL CONCRETE", "LAY TRACKS"]

ITEM = 200          # a map button's size
STEP = 300          # map buttons' spacing
FIRST_X = 120       # the first map button's x in the content (the map's scroll counts from it)
CONTENT_W = 7700    # long enough that the last level, scrolled to the left edge, still fills the view
# The content's pivot: scrolling to a level's x puts that level where level 1 sits at rest.
CONTENT_PIVOT = round(1866.9 / CONTENT_W, 5)


def skip_button(target):
    # Under the tile, clear of its caption.
    return button("SkipLevel", centred(ITEM / 2, ITEM + 45, 190, 70), P["orange"], None,
                  [bind(target, "GrantLevelReward")], sprite="pill", active=False, children=[
                      obj("Icon", [centred(34, 35, 44, 44), image(P["white"], "video", raycast=False)]),
                      label("Label", "UNLOCK", rect(58, 0, 126, 70), size=28, bold=True)])


def lock(size_w, size_h):
    # A dimming veil with the padlock in its corner, so the level's number still reads through it.
    return obj("Lock", [rect(0, 0, size_w, size_h), image(P["night"], "button", alpha=0.6)], [
        obj("Icon", [centred(size_w - 34, 36, 44, 50), image("#c8d6e5", "lock", raycast=False)])])


def map_item(level):
    kind = MODE1[level - 1]
    caption, sprite, colour = KINDS[kind]
    y = -70 if level % 2 else 70
    return obj(str(level), [
        rect(FIRST_X + STEP * (level - 1), y, ITEM, ITEM, anchor=(0, 0.5), pivot=(0.5, 0.5)),
        image(colour, sprite), {"type": "Button", "on_click": []},  # SelectLevel is added when the map starts
    ], [
        label("Number", str(level), rect(0, 10, ITEM, 120), size=90, colour=P["ink"], bold=True),  # child 0
        lock(ITEM, ITEM),                                                                             # child 1
        label("Caption", caption, rect(-40, 120, ITEM + 80, 60), size=28, colour=P["ink"], bold=True),  # 2
        skip_button(M1),                                                                               # child 3
    ])


def coming_soon(i):
    return obj("ComingSoon%d" % (i + 1), [
        rect(FIRST_X + STEP * (20 + i), -70 if i % 2 == 0 else 70, ITEM, ITEM, anchor=(0, 0.5), pivot=(0.5, 0.5)),
        image(P["grey"], "button", raycast=False)], [
        label("Label", "COMING SOON", size=32, bold=True)])


def road_segment(i):
    # The haul road the level buttons sit on, drawn as short dashes between neighbours.
    x = FIRST_X + STEP * i + STEP / 2
    return obj("Road%d" % (i + 1), [rect(x, 0, STEP + 20, 26, anchor=(0, 0.5), pivot=(0.5, 0.5)),
                                    image(P["road"], raycast=False)])


def preview_vehicle(kind):
    body = {
        "DumpTruck": [("Cab", [0, 1.4, 1.6], [2.2, 1.6, 1.4], P["yellow"]),
                      ("Bed", [0, 1.5, -0.8], [2.4, 1.2, 3.0], "#b07a20")],
        "Crane": [("Base", [0, 0.9, 0], [2.6, 1.2, 4.0], P["orange"]),
                  ("Boom", [0, 3.2, 1.5], [0.5, 0.5, 5.0], P["yellow"])],
        "Digger": [("Body", [0, 1.3, 0], [2.4, 1.4, 2.6], "#d9a21b"),
                   ("Arm", [0, 2.0, 2.2], [0.4, 0.4, 2.6], "#a07010")],
        "Forklift": [("Body", [0, 1.0, 0], [1.6, 1.2, 2.2], P["blue"]),
                     ("Mast", [0, 1.8, 1.3], [1.2, 2.8, 0.2], "#888888")],
        "WorksTrain": [("Loco", [0, 1.6, 1.5], [2.4, 2.4, 4.0], P["red"]),
                       ("Wagon", [0, 1.3, -2.6], [2.4, 1.6, 3.6], "#7a5a3a")],
        "Transporter": [("Cab", [0, 1.5, 3.0], [2.4, 1.8, 1.6], P["green"]),
                        ("Deck", [0, 1.0, -1.0], [2.6, 0.4, 6.0], "#555555")],
    }[kind]
    parts = [obj(n, [{"type": "Shape", "kind": "box", "size": s, "offset": o, "color": c}]) for n, o, s, c in body]
    wheels = [obj("Wheel%d" % i, [{"type": "Shape", "kind": "cylinder", "size": [0.9, 0.4, 0.9], "color": "#222222"}],
                  position=[x, 0.45, z], rotation=[0, 0, 90])
              for i, (x, z) in enumerate([(-1.2, 1.4), (1.2, 1.4), (-1.2, -1.4), (1.2, -1.4)])]
    return obj(kind, [], parts + wheels, active=False, rotation=[0, 30, 0])


def mode2_item(level):
    x = 180 + (level - 1) * 260
    return obj("Level%d" % level, [
        centred(x, 470, 230, 300), image(P["orange"] if level % 2 else P["yellow"], "button"),
        {"type": "Button", "interactable": False,
         "on_click": [bind(C, "SelectTrainlevel", level, "LevelSelecionHandler")]},  # it plays the click
        {"type": "LevelLockingCheck", "ID": level},
    ], [
        label("Number", str(level), rect(0, 20, 230, 140), size=110, colour=P["ink"], bold=True),      # child 0
        lock(230, 300),                                                                                # child 1
        label("Caption", MODE2[level - 1], rect(10, 170, 210, 80), size=30, colour=P["ink"], bold=True),  # 2
        button("SkipLevel", centred(115, 300, 200, 70), P["night"], None, [bind(C, "GrantLevelReward")],
               sprite="pill", active=False, children=[                                                 # child 3
                   obj("Icon", [centred(36, 35, 44, 44), image(P["white"], "video", raycast=False)]),
                   label("Label", "UNLOCK", rect(62, 0, 130, 70), size=28, bold=True)]),
        obj("Highlight", [stretch(-12), image(P["white"], "button_frame", raycast=False, alpha=0.45)],
            active=False),                                                                             # child 4
    ])


def loading_screen(name, title, subtitle):
    return obj(name, [stretch(), image(P["night"])], [
        label("Title", title, centred(960, 480, 1400, 120), size=84, colour=P["yellow"], bold=True),
        label("Subtitle", subtitle, centred(960, 600, 1400, 70), size=40),
    ], active=False)


level_selection = [
    audio_object("MAINMEUSOUND", "menu_music", loop=True, volume=0.6, extra_components=[{"type": "musicScript"}]),
    # Escape: nothing while a loading screen shows, from a level panel back to the modes, from the modes
    # back to the main menu (as the BACK button).
    escape_steps(*[(90, C + "/" + name, []) for name in ("MapLoading", "Loading", "LoadingOnBack", "LoadingFreeMode")],
                 (10, LV, [bind(LV, "set_active", False), bind(C + "/Modes", "set_active", True)]),
                 (0, None, [bind(M1, "BackClicked")])),
    audio_object("ClickSound", "click", volume=0.8),
    # The preview stage shown while a mode-1 mission loads: the level's vehicle with the camera on it.
    obj("LevelVehicles", [], [
        obj("Ground", [{"type": "Shape", "kind": "plane", "size": [60, 0, 60], "color": "#8a7a5a"}]),
        obj("Rails", [{"type": "Shape", "kind": "box", "size": [60, 0.2, 1.6], "color": "#6d4c33"}],
            position=[0, 0.1, -8]),
    ] + [preview_vehicle(k) for k in KINDS], active=False),
    obj("PreviewCamera", [{"type": "Camera", "field_of_view": 50, "background": "#8fb8de"},
                          {"type": "FollowCamera", "offset": [6, 3.5, -8], "follow_rotation": False,
                           "damping": 3, "look_offset": [0, 1.2, 0]}],
        position=[6, 3.5, -8], active=False),
    obj("Canvas", [
        {"type": "Canvas"},
        {"type": "LevelSelecionHandler",
         "Levels": [LV, M1, M2],
         "LevelContent": [M2 + "/List/Level%d" % i for i in range(1, 8)],
         "Modes": C + "/Modes", "loading": C + "/Loading", "nextfortrain": LV + "/StartTrain",
         "nextforrailstation": LV + "/StartStation", "adscaller": C + "/AdsCaller", "buttonclick": "/ClickSound",
         "cashText": C + "/CashBox/CashText"},
        {"type": "SceneLink"},
    ], [
        obj("Modes", [stretch()], [
            backdrop(),
            label("Title", "CHOOSE YOUR JOB", centred(960, 230, 1400, 120), size=84, colour=P["yellow"], bold=True),
            button("RailStation", centred(620, 560, 600, 500), P["yellow"], None,
                   [bind(C, "SelectGameMode", 1, "LevelSelecionHandler")], click_sound=False, children=[
                       obj("Picture", [rect(30, 30, 540, 240), image("#c98f00", "mode_station", raycast=False)]),
                       label("Title", "RAIL STATION", rect(0, 290, 600, 80), size=60, colour=P["ink"], bold=True),
                       label("Info", "20 LEVELS - build the station with trucks, cranes and diggers",
                             rect(40, 370, 520, 110), size=32, colour=P["ink"])]),
            button("TrackBuilding", centred(1300, 560, 600, 500), P["orange"], None,
                   [bind(C, "SelectGameMode", 2, "LevelSelecionHandler")], click_sound=False, children=[
                       obj("Picture", [rect(30, 30, 540, 240), image("#c85a0c", "mode_track", raycast=False)]),
                       label("Title", "TRACK BUILDING", rect(0, 290, 600, 80), size=60, colour=P["ink"],
                             bold=True),
                       label("Info", "7 LEVELS - lay the track bed from sand to rails",
                             rect(40, 370, 520, 110), size=32, colour=P["ink"])]),
            button("FreeRoam", centred(960, 930, 460, 110), P["blue"], "FREE ROAM", [bind(M1, "FreeModeClicked")],
                   sprite="pill"),
            button("Garage", centred(1460, 930, 360, 110), P["panel_light"], "GARAGE",
                   [bind(C, "Open", "Garage", "SceneLink")], sprite="pill"),
        ]),
        obj("Levels", [stretch()], [
            obj("Mode1Panel", [
                stretch(),
                {"type": "LevelSelectionScript1", "loading": C + "/MapLoading", "mainPanel": LV,
                 "LoadingOnBack": C + "/LoadingOnBack", "LoadingFreeMode": C + "/LoadingFreeMode",
                 "LevelVehicles": "/LevelVehicles", "LoadingFreeModeAdsCaller": C + "/LoadingFreeModeAdsCaller",
                 "Glow": CONTENT + "/Glow", "parentTrans": CONTENT,
                 "LevelObject": [CONTENT + "/%d" % i for i in range(1, 21)],
                 "LevelComingSoon": [CONTENT + "/ComingSoon%d" % i for i in range(1, 4)],
                 "totalLevelCount": 20,
                 "D_levelNo": M1 + "/DescriptionBox/Heading", "D_Text": M1 + "/DescriptionBox/Objective",
                 "Vehicles": ["/LevelVehicles/" + k for k in MODE1],
                 "sm": "/PreviewCamera", "buttonclick": "/ClickSound", "env": M1 + "/MapBackdrop",
                 "DescriptionBoxsprite": M1 + "/DescriptionBox/Picture"},
            ], [
                obj("MapBackdrop", [stretch(), image(P["grass"], "map_grass", raycast=False)], [
                    obj("River", [rect(0, 150, 1920, 90), image(P["river"], raycast=False)]),
                    obj("Field", [rect(0, 780, 1920, 300), image("#4d7d33", raycast=False)]),
                ], active=False),
                label("Title", "RAIL STATION", centred(960, BANNER_BOTTOM + 50, 900, 80), size=60, colour=P["yellow"],
                      bold=True),
                obj("MapView", [rect(0, 170, 1920, 600), {"type": "RectMask"},
                                {"type": "ScrollRect", "content": CONTENT, "horizontal": True, "vertical": False},
                                image(P["night"], alpha=0.0)], [
                    obj("Content", [rect(1866.9, 0, CONTENT_W, 600, anchor=(0, 0.5), pivot=(CONTENT_PIVOT, 0.5))],
                        [road_segment(i) for i in range(22)] + [map_item(n) for n in range(1, 21)] +
                        [coming_soon(i) for i in range(3)] + [
                            obj("Glow", [rect(0, 0, ITEM + 40, ITEM + 40, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                                         image("#fff27a", "glow", raycast=False, alpha=0.45)])]),
                ]),
                obj("DescriptionBox", [rect(40, -40, 1300, 270, anchor=(0, 1), pivot=(0, 1)),
                                       image(P["panel"], "panel")], [
                    obj("Picture", [rect(25, 25, 220, 220), image(P["yellow"], "level_dump_truck", raycast=False)]),
                    label("Heading", "MISSION", rect(280, 20, 980, 60), size=40, colour=P["yellow"], align="left",
                          bold=True),
                    label("Objective", "", rect(280, 85, 980, 165), size=36, align="left", valign="top"),
                ]),
            ], active=False),
            obj("Mode2Panel", [stretch()], [
                obj("Backdrop", [stretch(), image("#3d2f22", raycast=False)], [rails(820)]),
                label("Title", "TRACK BUILDING", centred(960, BANNER_BOTTOM + 50, 900, 80), size=60,
                      colour=P["yellow"], bold=True),
                label("Hint", "Pick a level: each one builds the next part of the track", centred(960, 280, 1400, 50),
                      size=36),
                obj("List", [stretch()], [mode2_item(n) for n in range(1, 8)]),
            ], active=False),
            button("StartStation", rect(-40, -40, 480, 170, anchor=(1, 1), pivot=(1, 1)), P["green"], "START",
                   [bind(M1, "NextClicked")], caption_size=80, active=False),
            button("StartTrain", rect(-40, -40, 480, 170, anchor=(1, 1), pivot=(1, 1)), P["green"], "START",
                   [bind(C, "NextButtonClick", type_name="LevelSelecionHandler")], caption_size=80, active=False),
            button("FreeRoam", rect(-40, -230, 480, 80, anchor=(1, 1), pivot=(1, 1)), P["blue"], "FREE ROAM",
                   [bind(M1, "FreeModeClicked")], sprite="pill", caption_size=40),
            button("Garage", rect(-40, -330, 480, 80, anchor=(1, 1), pivot=(1, 1)), P["panel_light"], "GARAGE",
                   [bind(C, "Open", "Garage", "SceneLink")], sprite="pill", caption_size=40),
        ], active=False),
        cash_box(),
        button("Back", rect(40, 36, 150, 96), P["red"], "BACK", [bind(M1, "BackClicked")], sprite="pill",
               caption_size=36),
        obj("AdsCaller", [rect(0, 0, 0, 0), {"type": "AdsCaller"}], active=False),
        obj("MapLoading", [stretch(), image(P["night"], alpha=0.0)], [
            obj("TopBar", [rect(0, 0, 1920, BANNER_BOTTOM + 150), image(P["night"])], [
                label("Title", "GET READY", rect(0, BANNER_BOTTOM + 10, 1920, 130), size=72, colour=P["yellow"],
                      bold=True)]),
            obj("BottomBar", [rect(0, 900, 1920, 180), image(P["night"])], [
                label("Text", "LOADING MISSION...", size=48, bold=True)]),
        ], active=False),
        loading_screen("Loading", "LOADING...", "Heading out to the track"),
        loading_screen("LoadingOnBack", "LOADING...", "Back to the main menu"),
        loading_screen("LoadingFreeMode", "FREE ROAM", "The whole site is yours for three minutes"),
        obj("LoadingFreeModeAdsCaller", [rect(0, 0, 0, 0), {"type": "AdsCaller"}], active=False),
    ]),
]
write_scene(OUT + "/LevelSelection.json", level_selection)


# The garage, the reward store and free roam: scripts/menus_freeroam.py, on the helpers above.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menus_freeroam  # noqa: E402

menus_freeroam.write_all(OUT, sys.modules[__name__])

# Loaded on top of the current scene by the ad manager's mini-game button (scripts/menus_wheel.py).
write_scene(OUT + "/LuckyWheel.json", menus_wheel.lucky_wheel(sys.modules[__name__]))


# ------------------------------------------------------------------------------------------------
# The message card (game/menus/MessageCard): one template for every short message with up to two
# buttons, in any scene. Its own canvas draws above the scenes' dialogs (sort order 10) and the lucky
# wheel (50). The panel sits from y 400 down: below the banner and clear of the HUD's timer, task bar
# (down to y 320) and cash (top right), so that a card never hides what the player is racing against.
# ------------------------------------------------------------------------------------------------
CARD_TOP, CARD_W, CARD_H = 400, 1080, 400
MESSAGE_CARD_BUTTON_X = 270  # each button's offset from the panel's centre when two show


def message_card():
    root = "/MessageCard"
    card = root + "/Card"
    panel = card + "/Panel"

    def card_button(name, x, colour, index):
        return obj(name, [rect(x, -40, 440, 110, anchor=(0.5, 1), pivot=(0.5, 1)), image(colour, "pill"),
                          {"type": "Button", "on_click": [bind(root, "Choose", index)]}],
                   [label("Label", "", size=44, bold=True, wrap=False)])

    return obj("MessageCard", [
        {"type": "Canvas", "sort_order": 60},
        {"type": "MessageCard", "Card": card, "Message": panel + "/Message",
         "FirstButton": panel + "/First", "FirstButtonLabel": panel + "/First/Label",
         "SecondButton": panel + "/Second", "SecondButtonLabel": panel + "/Second/Label"},
    ], [
        obj("Card", [stretch(), image(P["night"], raycast=True, alpha=0.45),
                     # Above every screen's and dialog's step, below a loading screen's (90), which
                     # swallows Escape.
                     {"type": "EscapeKey", "always": True, "priority": 85, "on_escape": [bind(root, "Close")]}], [
            obj("Panel", [rect(0, CARD_TOP, CARD_W, CARD_H, anchor=(0.5, 0), pivot=(0.5, 0)),
                          image(P["panel"], "panel")], [
                obj("Stripe", [rect(60, 20, CARD_W - 120, 10), image(P["yellow"], "pill", raycast=False)]),
                label("Message", "", rect(60, 50, CARD_W - 120, 190), size=42, colour="#e8eef5"),
                card_button("First", MESSAGE_CARD_BUTTON_X, P["green"], 0),
                card_button("Second", -MESSAGE_CARD_BUTTON_X, P["grey"], 1),
            ]),
        ], active=False),
    ])


write_template(TEMPLATES + "/message_card.json", message_card())
