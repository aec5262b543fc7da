"""The lucky-wheel scene (content/scenes/LuckyWheel.json), written by scripts/gen_menus.py with its own
interface helpers: `lucky_wheel(h)` takes that module and returns the scene's objects.

The scene is loaded on top of whatever scene is running: everything hangs under one root object,
"LuckyWheel", which the wheel's Close removes again. Eight prize chips ride round a ring (their places
are worked out by LuckyWheelScript every frame of a spin); the pointer stands at the top.
"""
import math

PRIZES = [10, 25, 5, 50, 15, 100, 20, 30]  # clockwise from the pointer; small, a welcome extra
CHIP_COLOURS = ["#e0483e", "#f5b700", "#2fb36d", "#3a8dde", "#ff7a1a", "#8e44ad", "#2fb36d", "#f5b700"]
RING = 500       # the ring's diameter, reference units
RADIUS = 185     # from its centre to a chip's centre
CHIP = 110
CENTRE = 630     # the ring's centre, below the title under the top banner


def lucky_wheel(h):
    P = h.PALETTE
    root = "/LuckyWheel"
    card = root + "/LuckyWheelCanvas/Card"
    wheel = card + "/Wheel"
    click = h.bind(root + "/ClickSound", "play")
    chips = []
    for i, prize in enumerate(PRIZES):
        a = math.radians(360.0 / len(PRIZES) * i)
        chips.append(h.obj("Chip%d" % i, [h.rect(round(RADIUS * math.sin(a), 2), round(-RADIUS * math.cos(a), 2), CHIP, CHIP,
                                                 anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                                          h.image(CHIP_COLOURS[i], "circle", raycast=False)],
                               [h.label("Prize", str(prize), size=46, colour=P["white"], bold=True)]))
    spin = h.button("Spin", h.centred(960, 970, 380, 110), P["green"], "SPIN!",
                    [h.bind(card, "Spin", type_name="LuckyWheelScript"), click], caption_size=60, click_sound=False)
    collect = h.button("Collect", h.centred(960, 970, 380, 110), P["orange"], "COLLECT",
                       [h.bind(card, "Close", type_name="LuckyWheelScript"), click], caption_size=56,
                       click_sound=False, active=False)
    close = h.button("Close", h.rect(40, 36, 96, 96), P["red"], "X",
                     [h.bind(card, "Close", type_name="LuckyWheelScript"), click], sprite="circle", caption_size=48,
                     click_sound=False)
    wheel_script = {"type": "LuckyWheelScript", "Root": root,
                    "Chips": [wheel + "/Chip%d" % i for i in range(len(PRIZES))], "Prizes": PRIZES,
                    "Radius": RADIUS, "SpinSeconds": 4.5, "Turns": 4,
                    "SpinButton": card + "/Spin", "CloseButton": card + "/Collect",
                    "ResultText": card + "/Result", "CashText": card + "/CashBox/CashText",
                    "Sound": root + "/WheelSound", "tickClip": "clip:wheel_tick", "winClip": "clip:wheel_win"}
    return [h.obj("LuckyWheel", [], [
        h.audio_object("ClickSound", "click", volume=0.8),
        h.audio_object("WheelSound", "wheel_tick", volume=0.9),
        # Over the scene below (the main menu's own steps): Esc closes the wheel, except while it spins,
        # when Close waits for the prize and the press goes nowhere else.
        h.escape_steps((95, card, [h.bind(card, "Close", type_name="LuckyWheelScript")])),
        h.obj("LuckyWheelCanvas", [{"type": "Canvas", "sort_order": 50}], [
            h.obj("Card", [h.stretch(), h.image(P["night"], raycast=True, alpha=0.92), wheel_script], [
                h.label("Title", "LUCKY WHEEL", h.centred(960, h.BANNER_BOTTOM + 55, 1200, 100), size=84,
                        colour=P["yellow"], bold=True),
                h.label("Result", "SPIN FOR A CASH PRIZE!", h.centred(960, h.BANNER_BOTTOM + 140, 1400, 60), size=42,
                        bold=True),
                h.obj("Rim", [h.centred(960, CENTRE, RING + 40, RING + 40),
                              h.image(P["yellow"], "circle", raycast=False)]),
                h.obj("Wheel", [h.centred(960, CENTRE, RING, RING), h.image(P["navy"], "circle", raycast=False)],
                      chips + [h.obj("Hub", [h.rect(0, 0, 150, 150, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                                             h.image(P["panel_light"], "circle", raycast=False)],
                                     [h.obj("Coin", [h.rect(0, 0, 84, 84, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                                                     h.image(P["yellow"], "coin", raycast=False)])])]),
                h.obj("Pointer", [h.centred(960, CENTRE - RADIUS - CHIP / 2 - 26, 44, 60),
                                  h.image(P["white"], "pill", raycast=False)]),
                spin, collect, close,
                h.cash_box(),
            ]),
        ]),
    ])]
