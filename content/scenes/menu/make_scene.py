#!/usr/bin/env python3
"""Writes the menu scene "MainMenu_Zadored" (content/scenes/menu/*.json).

The scene is the main-menu page over a small showroom yard, the showroom itself (a turntable with
the five vehicles the drive uses), and every selection panel. Panels open one another like this:

    main menu --Play--> vehicle panel (showroom, bus buttons) --Next--> sky dialogue
    sky dialogue --Green / Mountain--> task panel --Drive--> loading spinner --> the drive
    sky dialogue --Snow--> loading spinner (task 9 straight away)
    vehicle panel --Quick drive--> environment panel --pick--> loading spinner (the last task)
    every panel has a Back button to the one before it; the vehicle panel's Back goes home.

Run it from anywhere; the JSON files next to it are its output and are committed with it:

    python3 content/scenes/menu/make_scene.py

Axes: metres, Y up, forward +Z, right +X; rotations are Euler degrees.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scenekit import *  # noqa: E402,F401,F403  (the shared builders)

PREFABS = os.path.join(CONTENT, "prefabs")  # the showroom reads the vehicle prefabs

SCENE = "MainMenu_Zadored"
CANVAS = "Menu"
PAGE = CANVAS + "/MainMenuPage"
VEHICLES = CANVAS + "/VehiclePanel"
ENVS = CANVAS + "/EnvPanel"
SKY = CANVAS + "/SkyDialogue"
TASKS_PANEL = CANVAS + "/TaskPanel"
SPIN = CANVAS + "/LoadingSpin"
STAGE = "Showroom/Stage"
MODELS = STAGE + "/Vehicles3D"
TASKS = 20

# The five vehicles, as the detail cards and the bus buttons name them (one name each, the same
# everywhere, no two alike); speeds and weights are the drive's tunings.
VEHICLE_INFO = [
    ("Rickshaw", "Three passengers, nimble in traffic"),
    ("Cargo Trike", "Light parcels across town"),
    ("Mini Truck", "Crates for the highway run"),
    ("Pickup", "Heavy loads up the mountain"),
    ("Lorry", "The biggest loads, the longest roads"),
]
CAR_COINS = [0, 300, 800, 1500, 2500]   # showroom unlock prices
BUS_PRICES = {1: 300, 2: 800}           # the two buses for sale on the bus buttons
ENV_PRICE = 500                         # the buyable environment

# promo feed addresses (settings; RICKSHAW_PROMO_BASE points them at a local server, see README)
PROMO = "https://promo.rickshawroad.example/feed/"
PRIVACY = "https://rickshawroad.example/privacy"  # the settings panel's privacy link (a setting)

LIGHT = [0.95, 0.95, 0.95, 1]
SOUND_RIM = [0.45, 0.52, 0.64, 1]  # round the sound button's face
GOLD = [1, 0.8, 0.2, 1]
CARD = [0.08, 0.1, 0.17, 0.88]
STAR_LINE = [0.3, 0.3, 0.36, 1]   # the outline every star has; an earned one fills it yellow
STAR_EMPTY = [1, 0.92, 0.016, 0]  # a star not earned: no fill, only its outline


def call(component, method, target, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def show(path):
    return call("Activator", "Activate", CANVAS, {"object": path})


def hide(path):
    return call("Activator", "Deactivate", CANVAS, {"object": path})


# ---------------------------------------------------------------------------------------------
# the 3D side: a showroom yard, the turntable with the five vehicles, the cameras


def vehicle_model(index):
    """The drive's vehicle with only what is seen: bodies, wheels, no physics and no sounds."""
    src = json.load(open(os.path.join(PREFABS, "vehicles", "vehicle%d.json" % index), encoding="utf-8"))

    def visual(o):
        keep = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
        kids = [k for k in (visual(c) for c in o.get("children", [])) if k]
        if not keep and not kids:
            return None
        out = {k: v for k, v in o.items() if k in ("name", "position", "rotation", "scale")}
        if keep:
            out["components"] = keep
        if kids:
            out["children"] = kids
        return out

    return {"name": "Car%d" % index, "children": [k for k in map(visual, src["children"]) if k]}


def showroom_file():
    yard = obj("Yard", children=[
        shape("Ground", "plane", [0, 0, 0], [90, 1, 90], [0.5, 0.72, 0.38, 1], shadows=False),
        shape("Floor", "cylinder", [0, 0.02, 0], [16, 0.04, 16], [0.76, 0.74, 0.7, 1], shadows=False, segments=40),
        shape("Plinth", "cylinder", [0, 0.1, 0], [7.4, 0.2, 7.4], [0.3, 0.32, 0.38, 1], segments=40),
        shape("BackWall", "box", [0, 2.5, -9], [22, 5, 0.4], [0.95, 0.9, 0.78, 1]),
        shape("Sign", "box", [0, 4.2, -8.75], [9, 1.1, 0.1], [0.88, 0.3, 0.22, 1]),
        shape("LeftWall", "box", [-11, 2.5, -4], [0.4, 5, 10], [0.95, 0.9, 0.78, 1]),
        shape("Roof", "box", [-3, 5.1, -5.2], [17, 0.25, 8], [0.25, 0.45, 0.8, 1]),
        shape("PillarA", "box", [5.3, 2.5, -1.4], [0.4, 5, 0.4], [0.6, 0.6, 0.62, 1]),
        shape("PillarB", "box", [-10.6, 2.5, -1.4], [0.4, 5, 0.4], [0.6, 0.6, 0.62, 1]),
        shape("Road", "box", [0, 0.01, 13], [90, 0.02, 8], [0.29, 0.3, 0.34, 1], shadows=False),
        shape("RoadLine", "box", [0, 0.025, 13], [90, 0.01, 0.25], [1, 0.84, 0.22, 1], shadows=False),
    ] + [
        shape("Tree%d" % k, "cone", [x, 2.2, z], [2.4, 4.4, 2.4], [0.25, 0.55, 0.28, 1], segments=8)
        for k, (x, z) in enumerate([(-16, -6), (-18, 2), (14, -8), (17, -1), (20, 6), (-22, 8), (9, -12)])
    ] + [
        shape("House%d" % k, "box", [x, 2, -17], [6, 4, 5], c)
        for k, (x, c) in enumerate([(-14, [0.98, 0.78, 0.85, 1]), (-6, [0.7, 0.88, 0.98, 1]), (6, [0.8, 0.95, 0.72, 1]),
                                   (14, [1, 0.85, 0.55, 1])])
    ])
    # a rickshaw parked at the roadside for the main menu's view
    parked = vehicle_model(0)
    parked["name"] = "ParkedRickshaw"
    parked["position"] = [7.6, 0, 1.6]
    parked["rotation"] = [0, 75, 0]
    models = []
    for i in range(5):
        m = vehicle_model(i)
        m["position"] = [0, 0.3, 0]
        if i:
            m["active"] = False
        models.append(m)
    stage = obj("Stage", active=False, comps=[{"type": "Rotator", "degreesPerSecond": [0, 18, 0]}], children=[
        shape("Turntable", "cylinder", [0, 0.25, 0], [7, 0.1, 7], [0.85, 0.85, 0.88, 1], segments=40),
        shape("Stripe", "box", [0, 0.31, 0], [6.6, 0.02, 0.3], [1, 0.62, 0.16, 1], shadows=False),
        obj("Vehicles3D", children=models),
    ])
    # the showroom camera follows a marker that stands still while the stage turns
    view = obj("StageView", [0, 1.1, 0], [0, 180, 0])
    showroom = obj("Showroom", children=[stage, view])
    menu_cam_at = [10.5, 4.2, 13.5]
    cameras = obj("Cameras", children=[
        obj("MenuCamera", menu_cam_at, look_rotation(menu_cam_at, [0, 1.2, -1]), tag="MainCamera", comps=[
            {"type": "Camera", "depth": 0, "fieldOfView": 50, "farClipPlane": 300, "clearFlags": "sky"},
            {"type": "AudioListener"}]),
        obj("ShowroomCamera", [0, 2.6, 8.2], [10, 180, 0], active=False, comps=[
            {"type": "Camera", "depth": 1, "fieldOfView": 42, "farClipPlane": 300, "clearFlags": "sky"},
            # the showroom panel switches this follow behaviour on; it follows nothing, so the
            # orbit alone places the camera
            {"type": "VehicleCamera", "enabled": False, "targetTag": "", "TPSDistance": 8.2,
             "TPSHeight": 1.5, "TPSPitchAngle": 8, "TPSMinimumFOV": 42, "TPSMaximumFOV": 42},
            # a drag looks round the vehicle on show, a pinch or the wheel comes closer, never
            # into it nor under the floor
            {"type": "CameraOrbit", "target": "Showroom/StageView", "targetHeight": 0.4, "distance": 8.2,
             "minDistance": 4.5, "maxDistance": 13, "yMinLimit": 2, "yMaxLimit": 55, "xSpeed": 120, "ySpeed": 80}]),
    ])
    env = obj("Environment", comps=[
        {"type": "RenderSettings", "sky": "Environment/Sky", "fog": True, "fogColor": [0.8, 0.9, 0.98, 1],
         "fogStart": 40, "fogEnd": 160, "ambientColor": [0.5, 0.52, 0.6, 1]},
    ], children=[
        obj("Sky", comps=[{"type": "Sky", "topColor": [0.25, 0.52, 0.95, 1], "horizonColor": [0.85, 0.92, 1, 1],
                           "bottomColor": [0.55, 0.7, 0.5, 1]}]),
        obj("Sun", rot=[48, 150, 0], comps=[{"type": "Light", "kind": "directional", "color": [1, 0.96, 0.88, 1],
                                              "intensity": 1.0, "shadows": True}]),
        obj("StageLamp", [0, 4.6, 3], comps=[{"type": "Light", "kind": "point", "color": [1, 0.9, 0.75, 1],
                                              "intensity": 1.4, "range": 12}]),
    ])
    return {"objects": [env, cameras, yard, parked, showroom]}


# ---------------------------------------------------------------------------------------------
# the canvas


def pill(name, rt, value_name="Value"):
    """A coin counter: a gold coin and the balance."""
    return ui(name, rt, [image(CARD)], [
        label("Coin", "●", at(0, 0.5, (12, 0), (40, 48), (0, 0.5)), size=34, color=GOLD),
        label(value_name, "0", at(1, 0.5, (-16, 0), (150, 48), (1, 0.5)), size=30, align="MiddleRight"),
    ])


def small(name, rt, caption, bindings, color=LIGHT, size=24):
    return button(name, rt, caption, color, bindings, size=size)


def title(s, y=-24, size=44):
    return label("Title", s, at(0.5, 1, (0, y), (700, 64), (0.5, 1)), size=size, color=GOLD)


# ---- the menu guide: pointing hints a first visit walks through, one step per button it reaches
def guide_hint(name, rt, caption, size=22):
    return ui(name, rt, [image([0.98, 0.76, 0.12, 0.95], raycast=False)], [label("Label", caption, size=size, color=INK)],
              active=False)


def guide_step():
    return call("guidescript", "animvaluechange", CANVAS)


def toggle(name, x, caption, index):
    check = ui("Checkmark", at(0.5, 0, (0, 16), (44, 44), (0.5, 0)), [image(GREEN, raycast=False)])
    return ui(name, at(0.5, 0.5, (x, 0), (170, 130)), [
        image(LIGHT),
        {"type": "Toggle", "isOn": False, "graphic": {"path": "%s/SettingsPanel/Card/%s/Checkmark" % (CANVAS, name),
                                                      "type": "Image"},
         "onValueChanged": [call("MainMenu1", "change_graphics", PAGE, index)]},
    ], [
        label("Label", caption, at(0.5, 1, (0, -14), (160, 40), (0.5, 1)), size=28, color=INK),
        ui("Box", at(0.5, 0, (0, 12), (52, 52), (0.5, 0)), [image([0.2, 0.2, 0.25, 1], raycast=False)]),
        check,
    ])


def main_page():
    m = lambda method, arg=None: call("MainMenu1", method, PAGE, arg)  # noqa: E731
    side = [("Settings", "Settings", "SettingClick", None), ("Sound", "Sound", "sounds", None),
            ("RateUs", "Rate us", None, show(CANVAS + "/RateUsDialogue")), ("MoreGames", "More games", "MoreAppsClick", None),
            ("Exit", "Exit", "GameExit", None)]
    row = []
    for k, (name, cap, method, direct) in enumerate(side):
        row.append(small(name, at(0, 0, (30 + k * 168, 28), (156, 64), (0, 0)), cap, [direct or m(method)], size=24))
    # The sound button's picture is its face, drawn inside a rim of its own: the face goes grey with
    # the music off and is away for the menu's first second, and the button still reads as one.
    sound = row[1]
    next(c for c in sound["components"] if c["type"] == "Image")["color"] = SOUND_RIM
    sound["children"].insert(0, ui("Picture", rect((0, 0), (1, 1), size=(-8, -8)), [image([1, 1, 1, 1], raycast=False)]))
    strip = ui("PromoStrip", at(0, 0.5, (30, -10), (170, 200), (0, 0.5)), [image(CARD)], [
        label("Caption", "More from our garage", at(0.5, 1, (0, -6), (160, 40), (0.5, 1)), size=16),
        ui("Icons", at(0.5, 0, (0, 12), (140, 140), (0.5, 0)), [image([1, 1, 1, 1]), {
            "type": "Button", "onClick": [call("jsonParsing", "ShowGame", "Promo")]}],
           [ui("Icon%d" % k, FULL, [{"type": "RawImage", "raycastTarget": False}], active=k == 0) for k in range(5)]),
    ], active=False)
    return ui("MainMenuPage", dict(FULL), [{
        "type": "MainMenu1", "gemsvalue": PAGE + "/Coins/Value", "BusSelection": VEHICLES, "EnvSelection": ENVS,
        "LevelSelection": TASKS_PANEL, "Loading": CANVAS + "/Loading", "TotalCoins": CANVAS + "/ExitDialog/Card/Coins/Value",
        "SettingController": CANVAS + "/SettingsPanel", "RotationObj": STAGE, "Mainmenu": PAGE, "VehicleSlection3D": MODELS,
        "Count": 0, "SoundOnOff": "MenuMusic/Music", "SoundImage": PAGE + "/Sound/Picture", "gameexit": CANVAS + "/ExitDialog",
        "gb1": CANVAS + "/SettingsPanel/Card/Low", "gb2": CANVAS + "/SettingsPanel/Card/Medium",
        "gb3": CANVAS + "/SettingsPanel/Card/High", "vehiclecamerasel": "Cameras/ShowroomCamera",
        "soundController": "Sounds", "jp": "Promo", "backbutton": CANVAS + "/SettingsPanel/Card/Back",
        "MoreAppsLink": "https://play.google.com/store/apps/developer?id=Rickshaw+Road"}], [
        label("Title", "Rickshaw Road", at(0, 1, (36, -22), (640, 84), (0, 1)), size=68, align="MiddleLeft", color=GOLD),
        label("Tagline", "Passengers, parcels and mountain passes", at(0, 1, (40, -104), (640, 40), (0, 1)), size=24,
              align="MiddleLeft"),
        pill("Coins", at(1, 1, (-30, -28), (230, 64), (1, 1))),
        button("Play", at(1, 0.5, (-60, -20), (330, 120), (1, 0.5)), "PLAY", GREEN, [guide_step(), m("PlayClick")], size=56),
        # the farm: a second way to play, with its own start menu
        button("Farm", at(1, 0.5, (-60, -150), (330, 70), (1, 0.5)), "Farm", [1, 0.85, 0.4, 1],
               [call("SoundController", "ButtonClick", "Sounds"), call("SocailManager", "gotoLevel", CANVAS, "startMenu")],
               size=34),
        strip,
        guide_hint("GuideStart", at(1, 0.5, (-60, 52), (330, 46), (1, 0)), "Start here ▼"),
        guide_hint("GuidePoint", at(1, 0.5, (-400, -20), (64, 64), (1, 0.5)), "▶", size=40),
    ] + row)


def settings_panel():
    m = lambda method, arg=None: call("MainMenu1", method, PAGE, arg)  # noqa: E731
    return panel("SettingsPanel", [
        title("Graphics", -22, 42),
        label("Hint", "Pick what suits your phone; you can change it any time.", at(0.5, 1, (0, -84), (600, 36), (0.5, 1)),
              size=20),
        toggle("Low", -200, "Low", 0),
        toggle("Medium", 0, "Medium", 1),
        toggle("High", 200, "High", 2),
        button("Back", at(0.5, 0, (0, 26), (220, 66), (0.5, 0)), "Back", ORANGE,
               [m("check_back"), hide(CANVAS + "/SettingsPanel")], size=28),
        button("Privacy", at(1, 0, (-16, 16), (160, 48), (1, 0)), "Privacy policy", [0.3, 0.33, 0.42, 1],
               [call("SocailManager", "openThisLink", CANVAS, PRIVACY)], size=16, text_color=LIGHT),
    ], active=False, card_size=(660, 420))


def exit_dialog():
    m = lambda method: call("MainMenu1", method, PAGE)  # noqa: E731
    return panel("ExitDialog", [
        title("Leave Rickshaw Road?", -30, 40),
        ui("Coins", at(0.5, 0.5, (0, 10), (400, 60)), [], [
            label("Caption", "Your coins are saved:", at(0, 0.5, (0, 0), (290, 50), (0, 0.5)), size=22, align="MiddleLeft"),
            label("Value", "0", at(1, 0.5, (0, 0), (90, 50), (1, 0.5)), size=30, align="MiddleRight", color=GOLD),
        ]),
        button("Yes", at(0.5, 0, (-110, 28), (190, 66), (0.5, 0)), "Yes", RED, [m("Yes")], size=28),
        button("No", at(0.5, 0, (110, 28), (190, 66), (0.5, 0)), "No", LIGHT, [m("no")], size=28),
    ], active=False, card_size=(560, 300))


def rate_dialog():
    close = call("MainMenuButtons", "CloseRateUs", CANVAS)
    return panel("RateUsDialogue", [
        title("Enjoying the ride?", -30, 40),
        label("Body", "A rating in the store helps us build more roads.", at(0.5, 0.5, (0, 14), (480, 70)), size=22),
        button("Rate", at(0.5, 0, (-110, 28), (200, 66), (0.5, 0)), "Rate now", GREEN,
               [call("MainMenu1", "RateUs", PAGE), close], size=26),
        button("Later", at(0.5, 0, (110, 28), (200, 66), (0.5, 0)), "Not now", LIGHT, [close], size=26),
    ], active=False, card_size=(560, 290))


def stat_bar(name, y, caption, fill):
    return ui(name, at(0, 1, (20, y), (330, 30), (0, 1)), [], [
        label("Caption", caption, at(0, 0.5, (0, 0), (110, 30), (0, 0.5)), size=18, align="MiddleLeft",
              color=[0.8, 0.85, 1, 1]),
        ui("Track", at(0, 0.5, (110, 0), (210, 14), (0, 0.5)), [image([0.25, 0.27, 0.34, 1], raycast=False)], [
            ui("Fill", FULL, [image(ORANGE, raycast=False, **{"field:type": "Filled", "fillMethod": "Horizontal",
                                                             "fillAmount": round(fill, 3)})])]),
    ])


def detail_card(i):
    src = json.load(open(os.path.join(PREFABS, "vehicles", "vehicle%d.json" % i), encoding="utf-8"))
    rb = [c for c in src["components"] if c["type"] == "Rigidbody"][0]
    vc = [c for c in src["components"] if c["type"] == "VehicleController"][0]
    name, blurb = VEHICLE_INFO[i]
    return ui("Card%d" % i, FULL, [image(CARD)], [
        label("Name", name, at(0, 1, (20, -12), (330, 46), (0, 1)), size=34, align="MiddleLeft", color=GOLD),
        label("Blurb", blurb, at(0, 1, (20, -58), (330, 30), (0, 1)), size=18, align="MiddleLeft"),
        # one line on every screen shape, the heaviest lorry's four-figure weight included
        label("Stats", "Top speed %d km/h   Weight %d kg" % (vc["maxspeed"], rb["mass"]),
              at(0, 1, (20, -92), (330, 28), (0, 1)), size=16, align="MiddleLeft"),
        stat_bar("Speed", -128, "Speed", vc["maxspeed"] / 110.0),
        stat_bar("Power", -160, "Power", vc["engineTorque"] / 280.0),
        stat_bar("Load", -192, "Load", rb["mass"] / 2800.0),
    ], active=i == 0)


def vehicle_panel():
    bus = lambda method, arg=None: call("BusSelection", method, VEHICLES, arg)  # noqa: E731
    car = lambda method: call("CarMovingScript", method, VEHICLES)  # noqa: E731
    buses = []
    # the strip and the turntable show one vehicle: every tap on either moves both
    agree = bus("ShowOnShow")
    for i in range(3):
        kids = []
        if i in BUS_PRICES:
            # child 0: the lock overlay, with the buy button inside it; it takes the taps meant for
            # the bus until the bus is bought (the caption, drawn after it, stays readable).
            # Buy brings the vehicle on show first, so a refused purchase says why as Unlock does.
            kids.append(ui("Lock", FULL, [image([0.05, 0.05, 0.08, 0.55])], [
                button("Buy", at(0.5, 0, (0, 8), (150, 44), (0.5, 0)), "Buy ● %d" % BUS_PRICES[i], GOLD,
                       [call("CarMovingScript", "ShowVehicle", VEHICLES, i), car("DontHaveEnoughCoins"),
                        bus("PurchaseBus%d" % i, BUS_PRICES[i]), call("CarMovingScript", "ShowVehicle", VEHICLES, i),
                        agree], size=18)]))
        # the mark of the vehicle on show, under the Buy button where there is one
        kids.append(ui("Mark", at(0.5, 0, (0, 1), (120, 6), (0.5, 0)), [image(ORANGE, raycast=False)], active=i == 0))
        kids.append(label("Label", VEHICLE_INFO[i][0], at(0.5, 1, (0, -4), (160, 36), (0.5, 1)), size=22, color=INK))
        buses.append(ui("Bus%d" % i, at(0.5, 1, ((i - 1) * 186, -90), (170, 92), (0.5, 1)), [
            image(LIGHT), {"type": "Button", "onClick": [bus("SelectBusNum", i), bus("SelectBus"), bus("ResetBuss"),
                                                         call("CarMovingScript", "ShowVehicle", VEHICLES, i), agree]}],
            kids))
    arrow = lambda name, glyph, ax, x, down, up, click: ui(name, at(ax, 0.5, (x, 30), (96, 140), (ax, 0.5)), [  # noqa: E731
        image(LIGHT), {"type": "Button", "onClick": [car(click), agree], "onPointerDown": [car(down)],
                       "onPointerUp": [car(up)]}],
        [label("Label", glyph, size=54, color=INK)])
    return ui("VehiclePanel", dict(FULL), [
        {"type": "AutoSelection", "RotationObj": STAGE},
        {"type": "BusSelection", "EnvSelection": ENVS, "levelselection": SKY, "TotalCoins": VEHICLES + "/Coins/Value",
         "LoadingSpin": SPIN, "LockBus1": VEHICLES + "/Buses/Bus1", "LockBus2": VEHICLES + "/Buses/Bus2",
         "images": [VEHICLES + "/Buses/Bus%d/Mark" % i for i in range(3)],
         "Buss": [VEHICLES + "/Buses/Bus%d" % i for i in range(3)],
         "LevelSelection": TASKS_PANEL, "MainMenu": PAGE, "RotationObj": STAGE, "VehicleSelection3D": MODELS,
         "SoundImage": PAGE + "/Sound/Picture", "soundController": "Sounds", "cameravehicle": "Cameras/ShowroomCamera",
         "jp": "Promo", "CB": "Popup", "showroom": {"path": VEHICLES, "type": "CarMovingScript"}},
        {"type": "CarMovingScript", "RotationObj": STAGE, "BusConter": 0,
         "CarDetails": [VEHICLES + "/Cards/Card%d" % i for i in range(5)], "playButton": VEHICLES + "/Next",
         "CarCoins": CAR_COINS, "unlockButton": VEHICLES + "/Unlock", "coinsText": VEHICLES + "/Coins/Value",
         "DontEnoughCoins": VEHICLES + "/Price", "DonthavecoinsButton": VEHICLES + "/PriceCoin",
         "Cars": [MODELS + "/Car%d" % i for i in range(5)], "DontHaveEnoughCoin": VEHICLES + "/NotEnoughPopup",
         "soundController": "Sounds", "jp": "Promo",
         "Left_move": {"path": VEHICLES + "/Left", "type": "Image"},
         "Right_Move": {"path": VEHICLES + "/Right", "type": "Image"}},
    ], [
        small("Back", at(0, 1, (28, -24), (150, 62), (0, 1)), "‹ Back", [bus("Close")], size=26),
        # above Next, its partner: in the top bar a 4:3 screen pushes it onto the title
        small("QuickDrive", at(1, 0, (-28, 126), (250, 62), (1, 0)), "Quick drive", [show(ENVS), hide(VEHICLES)], size=24),
        title("Showroom"),
        pill("Coins", at(1, 1, (-28, -24), (230, 62), (1, 1))),
        ui("Buses", FULL, [], buses),
        # on a dark strip of its own: the wall behind the turntable is pale from some angles
        ui("Hint", at(0.5, 1, (0, -186), (420, 32), (0.5, 1)), [image([0.05, 0.07, 0.12, 0.6], raycast=False)],
           [label("Label", "Tap ◀ ▶ to see the next vehicle", size=20)]),
        guide_hint("GuideSwipe", at(0.5, 1, (0, -226), (560, 40), (0.5, 1)), "Drag to look round it, pinch to come closer", size=20),
        guide_hint("GuideChoose", at(1, 0, (-290, 40), (200, 60), (1, 0)), "Choose it ▶"),
        guide_hint("GuideDetails", at(0, 0, (28, 268), (370, 36), (0, 0)), "▼ Its speed, load and price", size=18),
        arrow("Left", "◀", 0, 30, "Onpointleft_Move", "OFFpointleft_Move", "MoveLeft"),
        arrow("Right", "▶", 1, -30, "OnpointRight_Move", "OFFnpointRight_Move", "MoveRight"),
        ui("Cards", at(0, 0, (28, 28), (370, 232), (0, 0)), [], [detail_card(i) for i in range(5)]),
        # the price of a locked vehicle: a coin badge with the price label over it
        # price and Unlock stay narrow enough to clear the vehicle card on a 4:3 tablet
        ui("PriceCoin", at(0.5, 0, (0, 122), (160, 58), (0.5, 0)), [image(CARD)], [
            label("Coin", "●", at(0, 0.5, (8, 0), (36, 50), (0, 0.5)), size=30, color=GOLD)], active=False),
        ui("Price", at(0.5, 0, (20, 122), (112, 58), (0.5, 0)), [text("0", 36, "MiddleCenter", GOLD)], active=False),
        button("Unlock", at(0.5, 0, (0, 34), (160, 76), (0.5, 0)), "Unlock", GOLD,
               [car("DontHaveEnoughCoins"), car("unlockCar"), agree], size=32),
        button("Next", at(1, 0, (-28, 28), (250, 86), (1, 0)), "Next ▶", GREEN, [guide_step(), bus("PlayClick")], size=36),
        ui("NotEnoughPopup", at(0.5, 0.5, (0, 40), (460, 110)), [image([0.6, 0.12, 0.1, 0.94], raycast=False)], [
            label("Label", "Not enough coins yet!", size=32)], active=False),
    ], active=False)


def env_panel():
    env = lambda method, arg=None: call("EnvSelection", method, ENVS, arg)  # noqa: E731

    def choice(k, name, blurb, locked):
        path = ENVS + "/Env%d" % k
        # child 0: the lock overlay with its buy button; the names, drawn after it, stay readable
        lock = ui("Lock", FULL, [image([0.05, 0.05, 0.08, 0.5])], [
            button("Buy", at(0.5, 0, (0, 22), (220, 62), (0.5, 0)), "Buy ● %d" % ENV_PRICE, GOLD,
                   [env("PurchaseEnv1", ENV_PRICE)], size=26)], active=locked)
        b = button("Env%d" % k, at(0.5, 0.5, ((k - 0.5) * 380, -10), (340, 250)), "", LIGHT,
                   [env("SelectEnvNum", k), env("SelectEnv", {"object": path})])
        b["children"] = [lock, label("Name", name, at(0.5, 1, (0, -40), (320, 50), (0.5, 1)), size=34, color=INK),
                         label("Blurb", blurb, at(0.5, 0.5, (0, 6), (300, 60)), size=20, color=INK)]
        return b

    return ui("EnvPanel", dict(FULL), [
        {"type": "EnvSelection", "busSelection": VEHICLES, "LoadingSpin": SPIN, "BlackOut": CANVAS + "/BlackOut",
         "totalCoinsCount": 0, "TotalCoins": ENVS + "/Coins/Value", "LockEnv1": ENVS + "/Env1"},
    ], [
        ui("Backdrop", dict(FULL, ignoreSafeArea=True), [image([0.05, 0.07, 0.12, 0.7])]),
        small("Back", at(0, 1, (28, -24), (150, 62), (0, 1)), "‹ Back", [env("Close")], size=26),
        title("Quick drive"),
        label("Hint", "Drive your last task again, straight from the showroom.", at(0.5, 1, (0, -92), (700, 36), (0.5, 1)),
              size=22),
        pill("Coins", at(1, 1, (-28, -24), (230, 62), (1, 1))),
        # each card says where the drive starts and in which look (DriveEnvironment in the drive)
        choice(0, "City streets", "Your last task from its own start, in the green", False),
        choice(1, "Snowy highway", "Your last task from the open highway, all under snow", True),
    ], active=False)


def sky_dialogue():
    sky = lambda method: call("JeepEnvSelection", method, SKY)  # noqa: E731
    opts = [("Green", "Green valley", "Your last sky; green on a first drive", [0.35, 0.72, 0.4, 1], "GreenEnvSelectButtonOnClick"),
            ("Mountain", "Mountain", "Clear mountain skies for every drive", [0.45, 0.6, 0.85, 1], "MountainSelection"),
            ("Snow", "Snow pass", "Straight to the snowy climb, task 9", [0.9, 0.94, 1, 1], "SnowEnvSelectButtonOnClick")]
    kids = [title("Where to today?", -26, 42)]
    for k, (name, cap, blurb, col, method) in enumerate(opts):
        # green and mountain open the task panel; the dialogue steps aside for it
        then = [hide(SKY)] if name != "Snow" else []
        b = button(name, at(0.5, 0.5, ((k - 1) * 270, -4), (250, 220)), "", col, [sky(method)] + then)
        b["children"] = [label("Label", cap, at(0.5, 1, (0, -30), (240, 50), (0.5, 1)), size=32, color=INK),
                         label("Blurb", blurb, at(0.5, 0.5, (0, -30), (220, 90)), size=20, color=INK)]
        kids.append(b)
    kids.append(button("Close", at(0.5, 0, (0, 22), (200, 62), (0.5, 0)), "‹ Back", LIGHT, [sky("CloseDialogue")], size=26))
    # the rain switch: rain in every drive while it is on (its tick shows the saved choice)
    rain = SKY + "/Card/Rain"
    kids.append(ui("Rain", at(0, 0, (30, 22), (200, 62), (0, 0)), [
        image(LIGHT), {"type": "Toggle", "isOn": False, "graphic": {"path": rain + "/Box/Tick", "type": "Image"},
                       "onValueChanged": [sky("RainSwitch")]}], [
        ui("Box", at(0, 0.5, (14, 0), (40, 40), (0, 0.5)), [image([0.2, 0.2, 0.25, 1], raycast=False)], [
            ui("Tick", at(0.5, 0.5, (0, 0), (28, 28)), [image(BLUE, raycast=False)])]),
        label("Label", "Rain", at(1, 0.5, (-14, 0), (120, 44), (1, 0.5)), size=26, color=INK)]))
    p = panel("SkyDialogue", kids, active=False, card_size=(880, 440))
    p["components"].append({"type": "JeepEnvSelection", "AutoSelection": VEHICLES, "SelectionScene": VEHICLES + "/Hint",
                            "RotationObj": STAGE, "LoadingSpine": SPIN, "LevelSelection": TASKS_PANEL,
                            "VehicleSelection3D": MODELS, "soundController": "Sounds",
                            "RainToggle": {"path": rain, "type": "Toggle"}})
    return p


def task_texts():
    """Each task's title and objective, from its level record in the drive's scene."""
    doc = json.load(open(os.path.join(CONTENT, "scenes", "gameplay", "controller.json"), encoding="utf-8"))
    levels = [o for o in doc["objects"] if o["name"] == "Levels"][0]["children"]
    out = []
    for rec in levels:
        objective = [c for c in rec["components"] if c["type"] == "LevelInfoRickShaw"][0]["ObjectiveText"]
        head, _, rest = objective.partition(": ")
        out.append((head, rest[:1].upper() + rest[1:] if rest else head))
    return out


def task_panel():
    task = lambda method, arg=None: call("TaskSelection", method, TASKS_PANEL, arg)  # noqa: E731
    texts = task_texts()
    cols, w, h, gap = 5, 176, 96, 10
    buttons = []
    for t in range(TASKS):
        r, c = divmod(t, cols)
        x = (c - (cols - 1) / 2) * (w + gap)
        y = -112 - r * (h + gap)
        # each star is a filled glyph (clear until earned) under its outline; child 3 marks a task
        # finished without stars
        stars = ui("Stars", at(0.5, 0, (0, 8), (110, 30), (0.5, 0)), [
            {"type": "EnableEvents", "onEnable": [task("StarAssignment", t)]}], [
            ui("Star%d" % s, at(0.5, 0.5, ((s - 1) * 36, 0), (30, 30)), [text("★", 22, color=STAR_EMPTY)],
               [label("Outline", "☆", size=22, color=STAR_LINE)]) for s in range(3)] + [
            ui("Done", FULL, [image(GREEN, raycast=False)], [label("Label", "✓ Done", size=18, color=INK)],
               active=False)])
        kids = [
            label("Number", str(t + 1), at(0.5, 1, (0, -4), (150, 50), (0.5, 1)), size=40, color=INK),
            # child 1: the locked notice, over the number when a locked task is chosen
            ui("Locked", FULL, [image([0.78, 0.16, 0.12, 1], raycast=False)], [
                label("Label", "Finish task %d first" % t if t else "", at(0.5, 1, (0, -26), (160, 44), (0.5, 1)),
                      size=17)], active=False),
            stars,
        ]
        if t:  # lock marker t - 1 sits on task t; it takes no taps, so a locked task still shows its notice
            kids.append(ui("Lock", at(1, 1, (-3, -3), (56, 20), (1, 1)), [image([0.08, 0.08, 0.12, 0.9], raycast=False)],
                           [label("Label", "LOCKED", size=11, color=GOLD)]))
        buttons.append(ui("Task%d" % t, at(0.5, 1, (x, y), (w, h), (0.5, 1)),
                          [image(LIGHT), {"type": "Button", "onClick": [task("SelectLevelNum", t), guide_step()]}], kids))
    return ui("TaskPanel", dict(FULL), [{
        "type": "TaskSelection", "gemsvalue": TASKS_PANEL + "/Coins/Value",
        "Tasks": [TASKS_PANEL + "/Tasks/Task%d" % t for t in range(TASKS)],
        "Taskslock": [TASKS_PANEL + "/Tasks/Task%d/Lock" % t for t in range(1, TASKS)],
        "lockFrom": 0, "LoadingSpin": SPIN,
        "LevelStars": [TASKS_PANEL + "/Tasks/Task%d/Stars" % t for t in range(TASKS)],
        "EnvSelection": SKY, "MainMenu": PAGE, "playButton": TASKS_PANEL + "/Drive", "VehicleSelection3d": MODELS,
        "soundController": "Sounds", "jp": "Promo",
        "TaskTitle": TASKS_PANEL + "/About/Title", "TaskObjective": TASKS_PANEL + "/About/Objective",
        "TaskTitles": [a for a, _ in texts], "TaskObjectives": [b for _, b in texts],
        "TaskDone": [TASKS_PANEL + "/Tasks/Task%d/Stars/Done" % t for t in range(TASKS)]}], [
        ui("Backdrop", dict(FULL, ignoreSafeArea=True), [image([0.05, 0.07, 0.12, 0.72])]),
        small("Back", at(0, 1, (28, -24), (150, 62), (0, 1)), "‹ Back", [task("Close")], size=26),
        title("Choose a task"),
        pill("Coins", at(1, 1, (-28, -24), (230, 62), (1, 1))),
        ui("Tasks", FULL, [], buttons),
        # what the chosen task asks, beside Drive
        ui("About", at(0, 0, (28, 16), (650, 104), (0, 0)), [image(CARD)], [
            label("Title", "Tap a task to see what it asks", at(0, 1, (18, -4), (614, 40), (0, 1)), size=26,
                  align="MiddleLeft", color=GOLD),
            label("Objective", "", at(0, 1, (18, -44), (614, 56), (0, 1)), size=19, align="UpperLeft"),
        ]),
        dict(button("Drive", at(1, 0, (-28, 28), (230, 86), (1, 0)), "Drive ▶", GREEN, [task("PlayLevel")], size=36,
                    extra={"interactable": False}), active=False),  # shown once a playable task is chosen
        guide_hint("GuideTask", at(0.5, 1, (-380, -84), (176, 26), (0.5, 1)), "▼ Start with task 1", size=16),
        # over Drive, not beside it: on a 4:3 screen the side of Drive is the chosen task's text
        guide_hint("GuideDrive", at(1, 0, (-28, 122), (230, 48), (1, 0)), "Drive ▼"),
    ], active=False)


def promo_popup():
    cb = lambda method: call("ChartboostManager", method, "Popup")  # noqa: E731
    return panel("PopupBg", [
        label("Caption", "From the makers of Rickshaw Road", at(0.5, 1, (0, -14), (600, 40), (0.5, 1)), size=24, color=GOLD),
        ui("Picture", at(0.5, 0.5, (0, 6), (560, 315)), [{"type": "RawImage", "raycastTarget": False}]),
        button("Get", at(0.5, 0, (-100, 18), (180, 60), (0.5, 0)), "Get it", GREEN, [cb("GoToPlayStore")], size=26),
        button("Close", at(0.5, 0, (100, 18), (180, 60), (0.5, 0)), "Close", LIGHT, [cb("CloseChartBoost")], size=26),
    ], active=False, card_size=(640, 470))


def loading():
    backdrop = ui("Loading", dict(FULL, ignoreSafeArea=True), [image([0.04, 0.05, 0.09, 1])], [
        label("Label", "Loading your drive...", at(0.5, 0.5, (0, -110), (600, 60)), size=36),
        label("Tip", "Tip: nitro refills from the blue pickups on the road.", at(0.5, 0, (0, 40), (900, 40), (0.5, 0)),
              size=22, color=[0.8, 0.85, 1, 1]),
    ], active=False)
    # eight dots in a ring, fading round it, the whole ring turning clockwise
    dots = []
    for k in range(8):
        a = math.radians(90 + k * 45)
        colour = ORANGE[:3] + [round(1.0 - k * 0.11, 2)]
        dots.append(ui("Dot%d" % k, at(0.5, 0.5, (round(46 * math.cos(a), 1), round(46 * math.sin(a), 1)), (20, 20)),
                       [image(colour, raycast=False)]))
    spinner = ui("LoadingSpin", at(0.5, 0.5, (0, 20), (120, 120)), [
        {"type": "LoadingSpin", "rotationDirection": [0, 0, -270]},
        {"type": "EnableEvents", "onEnable": [show(CANVAS + "/Loading")]},
    ], dots, active=False)
    return [backdrop, spinner]


def canvas_file():
    blackout = ui("BlackOut", dict(FULL, ignoreSafeArea=True), [
        image([0, 0, 0, 1], raycast=False),
        {"type": "Fade", "from": 1, "to": 0, "duration": 0.35, "onDone": [call("BlackOutControll", "hide", CANVAS + "/BlackOut")]},
        {"type": "BlackOutControll"},
    ], active=False)
    canvas = ui(CANVAS, {"type": "RectTransform"}, [
        {"type": "Canvas", "sortOrder": 0, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
        {"type": "Activator"},
        {"type": "MainMenuButtons", "RateusDialogue": CANVAS + "/RateUsDialogue"},
        {"type": "FrameSetting"},
        {"type": "SocailManager"},
        {"type": "guidescript", "mainmenuguideanim": [PAGE + "/GuideStart", PAGE + "/GuidePoint"],
         "carselectionswipeguideanim": [VEHICLES + "/GuideSwipe"],
         "carselectionguideanim": [VEHICLES + "/GuideChoose", VEHICLES + "/GuideDetails"],
         "levelselectionguideanim": [TASKS_PANEL + "/GuideTask", TASKS_PANEL + "/GuideDrive"]},
    ], [
        main_page(), vehicle_panel(), env_panel(), sky_dialogue(), task_panel(), settings_panel(), rate_dialog(),
        exit_dialog(), blackout] + loading())
    popup = obj("Popup", comps=[{
        "type": "ChartboostManager", "serverlink": PROMO + "popup_links.txt",
        "ChartboostImageLink": PROMO + "popup1.png", "ChartboostSecondImageLink": PROMO + "popup2.png",
        "ChartboostImage": {"path": "PopupCanvas/PopupBg/Card/Picture", "type": "RawImage"},
        "ChartboostBg": "PopupCanvas/PopupBg"}])
    promo = obj("Promo", comps=[{
        "type": "jsonParsing", "ServerUrlForLinks": PROMO + "strip_links_crlf.txt",
        "GameImagesURLs": [PROMO + "icon%d.png" % k for k in range(1, 6)],
        "GameImageArray": [{"path": PAGE + "/PromoStrip/Icons/Icon%d" % k, "type": "RawImage"} for k in range(5)],
        "IconObject": PAGE + "/PromoStrip"}])
    # the popup has a canvas of its own, drawn over every panel
    popup_canvas = ui("PopupCanvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "sortOrder": 10, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        [promo_popup()])
    return {"objects": [obj("EventSystem", comps=[{"type": "EventSystem"}]), canvas, popup_canvas, popup, promo]}


def audio_file():
    return {"objects": [
        obj("Sounds", comps=[sound("sounds/ui_click.wav", volume=0.8),
                             {"type": "SoundController", "ButtonAudioSource": "Sounds",
                              "ButtonAudioClip": "sounds/ui_click.wav"}]),
        # the menu music; the sound button switches its child off and on
        obj("MenuMusic", comps=[{"type": "MusicManager"}], children=[
            obj("Music", comps=[sound("sounds/music_menu.wav", play=True, loop=True, volume=0.45)])]),
    ]}


def loading_scene():
    """The scene "loading": a progress bar while the drive (or, from the farm, the farm level) loads
    in the background."""
    bar = ui("Bar", at(0.5, 0.5, (0, -40), (640, 28)), [image([0.2, 0.22, 0.3, 1], raycast=False), {
        "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
        "fillRect": "Canvas/Bar/Fill"}], [ui("Fill", FULL, [image(ORANGE, raycast=False)])])
    canvas = ui("Canvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}], [
        ui("Backdrop", dict(FULL, ignoreSafeArea=True), [image([0.04, 0.05, 0.09, 1], raycast=False)]),
        label("Title", "Rickshaw Road", at(0.5, 0.5, (0, 80), (800, 90)), size=64, color=GOLD),
        label("Label", "Loading...", at(0.5, 0.5, (0, 10), (600, 50)), size=30),
        bar])
    return {"scene": "loading", "objects": [
        obj("Camera", comps=[{"type": "Camera", "clearFlags": "color", "backgroundColor": [0.04, 0.05, 0.09, 1]}]),
        canvas,
        # the farm's level list and levels come here on their way to the farm level
        obj("Loader", comps=[{"type": "LoadingManager", "LevelName": "GamePlay Waypoint 1", "loadingSlider": "Canvas/Bar"},
                             {"type": "LoadingRoute", "after": ["levels", "FarmLevel"], "LevelName": "FarmLevel"}]),
    ]}


def files():
    return {
        "scenes/menu/loading.json": loading_scene(),
        "scenes/menu/showroom.json": showroom_file(),
        "scenes/menu/canvas.json": canvas_file(),
        "scenes/menu/audio.json": audio_file(),
        "scenes/menu/menu.json": {"scene": SCENE, "objects": [
            {"include": "menu/showroom.json"},
            {"include": "menu/audio.json"},
            {"include": "menu/canvas.json"},
        ]},
    }


if __name__ == "__main__":
    run(files, __file__, __doc__)
