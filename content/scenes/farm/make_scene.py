#!/usr/bin/env python3
"""Writes the farm's scenes (content/scenes/farm/*.json):

    "startMenu" (also listed as "StartMenu"): the farm's title page over a yard with the three
        farm vehicles; Play opens the vehicle choice, Main menu goes back to the game's menu.
    "levels": the ten-level list with a briefing per level; a level's Play goes through
        "loading" to the farm level.
    "FarmLevel": the farm itself: fields, barns and a village road, the farmer on foot and the
        tractor with trolley, the harvester and the tractor; ten levels of items, start markers
        and destinations, and the level manager's pause, failed and complete panels.

The main menu's Farm button leads to "startMenu"; every way back is an on-screen button.

    python3 content/scenes/farm/make_scene.py

Axes: metres, Y up, forward +Z, right +X; rotations are Euler degrees.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scenekit import *  # noqa: E402,F401,F403  (the shared builders)

LIGHT = [0.95, 0.95, 0.95, 1]
GOLD = [1, 0.8, 0.2, 1]
CARD_BG = [0.08, 0.1, 0.17, 0.9]
SOIL = [0.45, 0.32, 0.2, 1]
WHEAT = [0.9, 0.78, 0.36, 1]
GRASS = [0.47, 0.72, 0.33, 1]
BARN = [0.7, 0.18, 0.14, 1]
ROAD = [0.36, 0.34, 0.32, 1]
SKIN = [0.78, 0.58, 0.4, 1]

# the three farm vehicles, in the order the farmer's list (and the vehicle choice) has them
VEHICLES = [
    ("TractorTrolley", "Tractor with trolley", "Hauls hay and sacks on its trolley; slow and steady",
     [0.2, 0.45, 0.8, 1]),
    ("Harvester", "Harvester", "Cuts the wheat fields; big, wide and thirsty", [0.9, 0.72, 0.15, 1]),
    ("Tractor", "Tractor", "Quick across the fields; pulls anything", [0.85, 0.2, 0.16, 1]),
]
MEN = ["TractorTralliMan", "HarvestMan", "TractorMan"]
ICONS = ["TractorTralliIcon", "HarvestIcon", "TractorIcon"]
FUELS = ["TractorTralliFuel", "ThresherFuel", "TractorFuel"]
# where the three stand, all facing north (+Z); the harvester waits in the road's east lane, wheels
# clear of the edge, so its chase camera does not look straight down the line where road meets grass
PARKED = [(-6, 8), (2, 10), (14, 8)]

# ten levels: where the farmer starts, where the level ends, what to do, what lies about
LEVELS = [
    ((2, -8), (2, 46), "Drive a vehicle up to the wheat field's gate, straight ahead."),
    ((-6, -8), (-11, 62), "Take the tractor with trolley to the barn by the west field."),
    ((14, -8), (40, 70), "Bring the tractor round to the east field's corner."),
    ((4, -10), (4, 120), "Follow the village road north to the well in the village square."),
    ((-2, -6), (-60, 20), "Park beside the haystacks at the far west fence."),
    ((10, -6), (60, 20), "Reach the pond past the east field before the light goes."),
    ((0, -12), (-30, 140), "Drive to the grain store behind the village houses."),
    ((8, -12), (30, 150), "Visit the mill at the north-east end of the village."),
    ((4, -6), (0, -60), "Head south down the road to the farm gate."),
    ((-4, -8), (70, 120), "The long one: cross to the orchard at the north-east edge."),
]
LEVEL_COUNT = len(LEVELS)

CLICK = "sounds/ui_click.wav"
MAIN_MENU = "MainMenu_Zadored"


def call(component, method, target, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def canvas(name, comps, children, sort=0):
    return ui(name, {"type": "RectTransform"}, [
        {"type": "Canvas", "sortOrder": sort, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}] + comps,
        children)


def environment():
    return obj("Environment", comps=[
        {"type": "RenderSettings", "sky": "Environment/Sky", "fog": True, "fogColor": [0.85, 0.9, 0.95, 1],
         "fogStart": 90, "fogEnd": 260, "ambientColor": [0.55, 0.55, 0.6, 1]},
    ], children=[
        obj("Sky", comps=[{"type": "Sky", "topColor": [0.3, 0.55, 0.95, 1], "horizonColor": [0.9, 0.93, 1, 1],
                           "bottomColor": [0.55, 0.7, 0.45, 1]}]),
        obj("Sun", rot=[50, 140, 0], comps=[{"type": "Light", "kind": "directional", "color": [1, 0.95, 0.85, 1],
                                              "intensity": 1.05, "shadows": True}]),
    ])


# ---------------------------------------------------------------------------------------------
# the three vehicles


def wheel(name, x, y, z, radius, width):
    return obj(name, [x, y, z], children=[
        shape("Tyre", "cylinder", [0, 0, 0], [radius * 2, width, radius * 2], [0.12, 0.12, 0.12, 1], rot=[0, 0, 90],
              segments=14),
        shape("Hub", "cylinder", [0, 0, 0], [radius, width + 0.02, radius], [0.85, 0.75, 0.2, 1], rot=[0, 0, 90],
              segments=8),
    ])


def seated(name, pos):
    """A driver in the cab, shown only while the farmer drives this vehicle."""
    return obj(name, pos, active=False, children=[
        shape("Body", "capsule", [0, 0.25, 0], [0.34, 0.62, 0.3], [0.3, 0.5, 0.3, 1], segments=8),
        shape("Head", "sphere", [0, 0.62, 0], [0.28, 0.28, 0.28], SKIN, segments=8),
    ])


def body_parts(kind, color):
    """What each kind looks like: (parts, seat, half width, solid boxes)."""
    if kind == 0:  # tractor with a trolley behind it, one rigid rig
        parts = [
            shape("Bonnet", "box", [0, 1.1, 1.3], [1.2, 0.8, 1.8], color),
            shape("Cab", "box", [0, 1.75, -0.1], [1.4, 1.5, 1.2], [0.85, 0.88, 0.9, 1]),
            shape("Roof", "box", [0, 2.55, -0.1], [1.6, 0.1, 1.4], color),
            shape("Hitch", "box", [0, 0.7, -1.3], [0.2, 0.15, 1.2], [0.2, 0.2, 0.2, 1]),
            shape("Trolley", "box", [0, 1.0, -3.6], [2.0, 0.25, 3.2], [0.55, 0.38, 0.22, 1]),
            shape("TrolleySides", "box", [0, 1.35, -3.6], [2.05, 0.5, 3.25], [0.65, 0.45, 0.25, 1]),
            shape("Hay", "box", [0, 1.8, -3.6], [1.8, 0.6, 2.6], WHEAT),
        ]
        boxes = [([0, 1.3, 0.6], [1.5, 1.6, 3.4]), ([0, 1.2, -3.6], [2.0, 1.0, 3.2])]
        return parts, [0, 1.3, -0.1], 0.95, boxes
    if kind == 1:  # harvester: a tall body, a wide cutter in front, a grain tank on top
        parts = [
            shape("Body", "box", [0, 1.6, -0.4], [2.4, 1.8, 4.0], color),
            shape("Cab", "box", [0, 2.9, 1.0], [1.6, 1.2, 1.3], [0.85, 0.9, 0.95, 1]),
            shape("Tank", "box", [0, 2.9, -1.2], [2.0, 0.9, 2.0], [0.95, 0.8, 0.25, 1]),
            shape("Cutter", "box", [0, 0.7, 2.6], [4.2, 0.6, 1.0], [0.5, 0.5, 0.5, 1]),
            shape("Reel", "cylinder", [0, 1.15, 2.7], [0.6, 4.0, 0.6], [0.9, 0.3, 0.15, 1], rot=[0, 0, 90], segments=10),
            shape("Spout", "box", [1.4, 3.1, -1.0], [0.3, 0.3, 2.2], [0.5, 0.5, 0.5, 1]),
        ]
        boxes = [([0, 1.8, -0.2], [2.4, 2.4, 4.4]), ([0, 0.8, 2.6], [4.2, 0.6, 1.0])]
        return parts, [0, 2.55, 1.0], 1.2, boxes
    parts = [  # tractor
        shape("Bonnet", "box", [0, 1.1, 1.2], [1.1, 0.8, 1.7], color),
        shape("Grille", "box", [0, 1.1, 2.06], [0.9, 0.6, 0.04], [0.2, 0.2, 0.2, 1]),
        shape("Cab", "box", [0, 1.75, -0.2], [1.3, 1.5, 1.2], [0.85, 0.88, 0.9, 1]),
        shape("Roof", "box", [0, 2.55, -0.2], [1.5, 0.1, 1.4], color),
        shape("Exhaust", "cylinder", [0.4, 2.0, 1.6], [0.12, 1.0, 0.12], [0.2, 0.2, 0.2, 1], segments=6),
    ]
    boxes = [([0, 1.3, 0.5], [1.4, 1.6, 3.2])]
    return parts, [0, 1.3, -0.2], 0.9, boxes


def vehicle(kind, with_physics=True):
    name, _, _, color = VEHICLES[kind]
    parts, seat, half_w, boxes = body_parts(kind, color)
    front_r, rear_r = (0.45, 0.75) if kind != 1 else (0.8, 0.5)
    axle_f, axle_r = (1.5, -0.8) if kind != 1 else (1.2, -1.8)
    wheels = [
        wheel("WheelFL", -half_w, front_r, axle_f, front_r, 0.35),
        wheel("WheelFR", half_w, front_r, axle_f, front_r, 0.35),
        wheel("WheelRL", -half_w - 0.1, rear_r, axle_r, rear_r, 0.5),
        wheel("WheelRR", half_w + 0.1, rear_r, axle_r, rear_r, 0.5),
    ]
    if kind == 0:  # the trolley's own wheels, for the look
        parts += [wheel("TrolleyWheelL", -1.05, 0.5, -3.9, 0.5, 0.3), wheel("TrolleyWheelR", 1.05, 0.5, -3.9, 0.5, 0.3)]
    if not with_physics:
        return obj(name, children=parts + wheels)
    # child 0 is where the farmer steps out: beside the cab, on the ground
    anchor = obj("Anchor", [-half_w - 1.6, 0, seat[2]])
    wheel_radius = round((front_r + rear_r) / 2, 2)
    at_ = "Vehicles/%s/" % name
    comps = [{"type": "Rigidbody", "mass": [1800, 4200, 1500][kind], "drag": 0, "angularDrag": 0.4, "interpolation": 1}]
    comps += [box(size, center) for center, size in boxes]
    comps += [
        {"type": "VehicleController", "FrontLeftWheelTransform": at_ + "WheelFL", "FrontRightWheelTransform": at_ + "WheelFR",
         "RearLeftWheelTransform": at_ + "WheelRL", "RearRightWheelTransform": at_ + "WheelRR", "COM": at_ + "COM",
         "wheelRadius": wheel_radius, "suspensionDistance": 0.2, "suspensionSpring": [60000, 120000, 50000][kind],
         "suspensionDamper": [5000, 10000, 4200][kind], "tyreGrip": 1.5, "antiRoll": 40000,
         "maxspeed": [35, 28, 45][kind], "engineTorque": [260, 520, 220][kind], "wheelDrive": 2,
         "maxReverseSpeed": 10, "brakeTorque": [1800, 3500, 1500][kind], "steerAngle": 32, "highspeedsteerAngle": 14,
         "canControl": False, "useNOS": False, "engineSound": at_ + "EngineSound", "nosGaugeTag": ""},
        {"type": "FuelConsumption", "fuel": 100, "capacity": 100, "idleBurn": 0.25, "gasBurn": [1.4, 2.0, 1.2][kind],
         "fill": {"path": "HUD/%s/Bar/Fill" % FUELS[kind], "type": "Image"},
         "vehicleCamera": {"path": "VehicleCamera", "type": "VehicleCamera"}, "gameManager": {
             "path": "GamePlayController", "type": "GameManager"}},
    ]
    x, z = PARKED[kind]
    return obj(name, [x, 0.1, z], comps=comps, children=[anchor] + parts + [seated(MEN[kind], seat)] + wheels + [
        obj("COM", [0, 0.7, 0.2]),
        obj("EngineSound", [0, 1.0, 1.0], comps=[{"type": "AudioSource", "clip": "sounds/engine_loop.wav", "loop": True,
                                                   "playOnAwake": False, "spatialBlend": 1, "minDistance": 12}]),
    ])


# ---------------------------------------------------------------------------------------------
# the farm level scene


def farm_world():
    kids = [
        shape("Ground", "plane", [0, 0, 40], [500, 1, 500], GRASS, shadows=False, collide=False),
        obj("GroundBody", [0, -0.5, 40], comps=[box([500, 1, 500])]),
        # the village road runs north from the farm gate through the village
        shape("Road", "box", [0, 0.01, 60], [8, 0.02, 260], ROAD, shadows=False),
        shape("RoadLine", "box", [0, 0.025, 60], [0.2, 0.01, 260], [0.95, 0.9, 0.7, 1], shadows=False),
        shape("Yard", "box", [4, 0.012, 2], [34, 0.02, 26], [0.62, 0.55, 0.42, 1], shadows=False),
    ]
    # fields: ploughed soil and standing wheat, west and east of the road
    fields = [("WestSoil", -38, 30, 40, 36, SOIL), ("WestWheat", -38, 78, 40, 40, WHEAT),
              ("EastWheat", 38, 40, 44, 40, WHEAT), ("EastSoil", 38, 90, 44, 36, SOIL),
              ("SouthField", -40, -30, 40, 30, [0.55, 0.65, 0.3, 1])]
    for name, x, z, w, d, c in fields:
        kids.append(shape(name, "box", [x, 0.03, z], [w, 0.06, d], c, shadows=False))
        for k in range(int(d // 4)):  # furrows
            kids.append(shape("%sRow%d" % (name, k), "box", [x, 0.08, z - d / 2 + 2 + k * 4], [w - 2, 0.06, 0.5],
                              [c[0] * 0.85, c[1] * 0.85, c[2] * 0.85, 1], shadows=False))
    # barns: red walls, a dark roof, big doors; solid
    for k, (x, z, yaw) in enumerate([(-22, -4, 90), (24, -10, -90), (-30, 62, 0)]):
        kids.append(obj("Barn%d" % k, [x, 0, z], [0, yaw, 0], children=[
            obj("Walls", [0, 3, 0], comps=[mr("box", [10, 6, 14], BARN), box([10, 6, 14])]),
            shape("Roof", "box", [0, 6.4, 0], [11, 0.8, 15], [0.3, 0.25, 0.25, 1]),
            shape("Door", "box", [5.02, 2.2, 0], [0.05, 4.4, 5], [0.95, 0.92, 0.85, 1]),
        ]))
    # fences along the yard and the fields
    for k, (x, z, w, d) in enumerate([(-18, 30, 0.2, 40), (18, 40, 0.2, 40), (-18, 78, 0.2, 40), (18, 90, 0.2, 36)]):
        kids.append(shape("Fence%d" % k, "box", [x, 0.6, z], [w, 1.2, d], [0.75, 0.6, 0.4, 1]))
    # the village: houses either side of the road, a well in the square
    colors = [[0.98, 0.9, 0.7, 1], [0.7, 0.88, 0.98, 1], [0.98, 0.78, 0.85, 1], [0.8, 0.95, 0.72, 1]]
    for k in range(8):
        side = -1 if k % 2 == 0 else 1
        z = 110 + (k // 2) * 16
        kids.append(obj("House%d" % k, [side * 13, 0, z], children=[
            obj("Walls", [0, 2, 0], comps=[mr("box", [8, 4, 8], colors[k % 4]), box([8, 4, 8])]),
            shape("Roof", "cone", [0, 5, 0], [9, 2.2, 9], [0.6, 0.25, 0.2, 1], segments=4),
        ]))
    kids.append(obj("Well", [-7, 0, 120], comps=[mr("cylinder", [2, 1, 2], [0.6, 0.6, 0.62, 1], segments=12)]))
    kids.append(shape("Pond", "cylinder", [66, 0.02, 24], [14, 0.04, 10], [0.3, 0.55, 0.85, 1], segments=20,
                      shadows=False))
    for k, (x, z) in enumerate([(-60, 0), (-65, 40), (70, -10), (75, 60), (-50, 110), (55, 140), (80, 120),
                                (70, 128), (-75, 80), (30, -40)]):
        kids.append(shape("Tree%d" % k, "cone", [x, 3, z], [3.4, 6, 3.4], [0.22, 0.5, 0.25, 1], segments=8))
    return obj("World", children=kids)


def level_items(i):
    """Level i's items: its destination and a few things lying about on the way."""
    _, (dx, dz), _ = LEVELS[i]
    ring = shape("Marker", "cylinder", [0, 0.05, 0], [8, 0.1, 8], [1, 0.62, 0.16, 0.8], segments=24, shadows=False)
    dest = obj("Destination", [dx, 1.5, dz], comps=[
        box([8, 3, 8], trigger=True), {"type": "DestinationManager", "Tag": "Player"}], children=[
        dict(ring, position=[0, -1.45, 0])])
    bales = [shape("Bale%d" % k, "cylinder", [dx + (k - 1) * 3 + 7, 0.6, dz + 3], [1.2, 1.2, 1.2], WHEAT, rot=[0, 0, 90],
                   segments=10) for k in range(i % 3 + 1)]
    return obj("Level%d" % i, children=[dest] + bales)


def level_map(i):
    """Level i's map card: where to go, in the corner of the screen."""
    return ui("Map%d" % i, at(1, 1, (-16, -16), (300, 86), (1, 1)), [image(PANEL, raycast=False)], [
        label("Level", "Level %d" % (i + 1), at(0.5, 1, (0, -4), (280, 36), (0.5, 1)), size=26, color=GOLD),
        label("Goal", "Drive to the orange ring", at(0.5, 0, (0, 6), (280, 34), (0.5, 0)), size=18),
    ])


def beacon(i):
    _, (dx, dz), _ = LEVELS[i]
    return shape("Beacon%d" % i, "cylinder", [dx, 12, dz], [0.6, 24, 0.6], [1, 0.62, 0.16, 1], segments=8,
                 shadows=False)


def farm_hud():
    gm = lambda method: call("GameManager", method, "GamePlayController")  # noqa: E731
    farmer = lambda method: call("FarmerController", method, "Dude")  # noqa: E731

    def end_panel(name, title, color, subtitle, buttons):
        row = []
        for k, (cap, method, col) in enumerate(buttons):
            x = (k - (len(buttons) - 1) / 2) * 190
            row.append(button(cap.replace(" ", ""), at(0.5, 0, (x, 36), (170, 70), (0.5, 0)), cap, col, [gm(method)]))
        return panel(name, [
            label("Title", title, at(0.5, 1, (0, -36), (560, 70), (0.5, 1)), size=46, color=color),
            label("Subtitle", subtitle, at(0.5, 1, (0, -118), (540, 90), (0.5, 1)), size=24),
        ] + row, active=False)

    top = ui("TopBar", at(0, 1, (16, -16), (76, 76), (0, 1)), children=[
        button("Pause", FULL, "II", LIGHT, [gm("pauseGame")], size=34)])
    icons = []
    for k, (key, cap, _, color) in enumerate(VEHICLES):
        icons.append(ui(ICONS[k], at(0, 1, (104, -16), (240, 60), (0, 1)), [image(PANEL, raycast=False)], [
            ui("Swatch", at(0, 0.5, (10, 0), (40, 40), (0, 0.5)), [image(color, raycast=False)]),
            label("Label", cap, at(0, 0.5, (58, 0), (176, 50), (0, 0.5)), size=20, align="MiddleLeft"),
        ], active=False))
    gauges = []
    for k in range(3):
        gauges.append(ui(FUELS[k], at(0, 1, (104, -84), (240, 40), (0, 1)), [image(PANEL, raycast=False)], [
            label("Caption", "FUEL", at(0, 0.5, (10, 0), (60, 36), (0, 0.5)), size=18, align="MiddleLeft", color=GOLD),
            ui("Bar", at(0, 0.5, (74, 0), (154, 16), (0, 0.5)), [image([0.2, 0.2, 0.25, 1], raycast=False)], [
                ui("Fill", FULL, [image([0.4, 0.85, 0.35, 1], raycast=False, fillMethod="Horizontal", fillAmount=1.0,
                                        **{"field:type": "Filled"})])]),
        ], active=False))
    maps = ui("Maps", FULL, children=[level_map(i) for i in range(LEVEL_COUNT)])
    get_in = button("GetIn", at(1, 0, (-40, 260), (200, 80), (1, 0)), "Get in", GOLD, [farmer("VehicleSelection")],
                    size=30)
    get_in["active"] = False  # offered by the farmer's reach scan
    # on foot: the joystick, and the get-in button when a vehicle is near; the driving controls
    # take this page's place
    walking = ui("Walking", FULL, children=[
        ui("JoyStick", at(0, 0, (40, 40), (220, 220), (0, 0)), [
            image([1, 1, 1, 0.25]), {"type": "MobileJoystick", "handle": "HUD/Walking/JoyStick/Knob", "deadZone": 0.1}], [
            ui("Knob", at(0.5, 0.5, (0, 0), (96, 96)), [image([1, 1, 1, 0.85], raycast=False)]),
            label("Hint", "WALK", at(0.5, 1, (0, 28), (200, 26), (0.5, 0)), size=16),
        ]),
        get_in,
    ])
    get_out = button("GetOut", at(1, 1, (-16, -112), (170, 66), (1, 1)), "Get out", LIGHT,
                     [farmer("VehicleDisSelection")], size=26)
    pedal = lambda name, pos, wh, caption, color, **kw: button(name, at(1, 0, pos, wh, (1, 0)), caption, color, [], **kw)  # noqa: E731
    controls = ui("Controls", FULL, [{"type": "MobileControls", "controlMode": 0, "gas": "HUD/Controls/Gas",
                                      "brake": "HUD/Controls/Brake", "left": "HUD/Controls/Arrows/Left",
                                      "right": "HUD/Controls/Arrows/Right"}], [
        ui("Arrows", at(0, 0, (24, 24), (330, 160), (0, 0)), children=[
            button("Left", at(0, 0, (0, 0), (150, 150), (0, 0)), "◀", [1, 1, 1, 0.85], [], size=64),
            button("Right", at(1, 0, (0, 0), (150, 150), (1, 0)), "▶", [1, 1, 1, 0.85], [], size=64),
        ]),
        pedal("Gas", (-24, 24), (150, 190), "GAS", GREEN),
        pedal("Brake", (-190, 24), (130, 120), "BRAKE", RED, text_color=[1, 1, 1, 1]),
        get_out,
    ], active=False)
    leave = [("Restart", "restartGame", ORANGE), ("Home", "backToMain", LIGHT)]
    return canvas("HUD", [], [
        maps, top] + icons + gauges + [walking, controls,
        end_panel("Pause", "Paused", LIGHT, "The farm waits for you.",
                  [("Resume", "resumeGame", GREEN)] + leave),
        end_panel("Failed", "Level failed", RED, "The tank ran dry. Try again with a lighter foot.", leave),
        end_panel("Complete", "Level complete!", GREEN, "Next opens the level after this one.",
                  [("Next", "nextLevel", GREEN), ("Home", "backToMain", LIGHT)]),
    ])


def dude():
    return obj("Dude", [4, 0, -8], comps=[
        {"type": "Walker", "joystick": {"path": "HUD/Walking/JoyStick", "type": "MobileJoystick"}, "view": "DudeCamera",
         "walkSpeed": 4.0, "turnSpeed": 110},
        {"type": "FarmerController",
         "vehicles": ["Vehicles/" + v[0] for v in VEHICLES],
         "HarvestIcon": "HUD/HarvestIcon", "TractorIcon": "HUD/TractorIcon", "TractorTralliIcon": "HUD/TractorTralliIcon",
         "Maincamera": "VehicleCamera", "Dude": "Dude", "minDistanceFromVehicle": 10.0,
         "SelectButton": "HUD/Walking/GetIn", "DisSelectButton": "HUD/Controls/GetOut", "GamePlayController": "GamePlayController",
         "DriveController": "HUD/Controls", "JoyStick": "HUD/Walking",
         "TractorTralliMan": "Vehicles/TractorTrolley/TractorTralliMan", "HarvestMan": "Vehicles/Harvester/HarvestMan",
         "TractorMan": "Vehicles/Tractor/TractorMan",
         "TractorFuel": "HUD/TractorFuel", "ThresherFuel": "HUD/ThresherFuel", "TractorTralliFuel": "HUD/TractorTralliFuel"},
    ], children=[
        shape("Legs", "box", [0, 0.45, 0], [0.4, 0.9, 0.25], [0.25, 0.3, 0.5, 1]),
        shape("Body", "box", [0, 1.2, 0], [0.55, 0.7, 0.3], [0.9, 0.55, 0.15, 1]),
        shape("Head", "sphere", [0, 1.75, 0], [0.36, 0.36, 0.36], SKIN, segments=8),
        shape("Hat", "cylinder", [0, 1.95, 0], [0.6, 0.08, 0.6], [0.85, 0.75, 0.45, 1], segments=10),
    ])


def farm_scene():
    cameras = [
        # the walker's own camera, shown and hidden with the walker
        obj("DudeCamera", [4, 3, -14], comps=[
            {"type": "Camera", "depth": 0, "fieldOfView": 55, "farClipPlane": 400, "clearFlags": "sky"},
            {"type": "AudioListener"},
            {"type": "VehicleCamera", "target": "Dude", "targetTag": "", "TPSDistance": 6, "TPSHeight": 2.6,
             "TPSPitchAngle": 12, "TPSMinimumFOV": 55, "TPSMaximumFOV": 55}]),
        # the vehicle camera; whichever vehicle is driven points it at itself
        obj("VehicleCamera", [4, 5, -4], tag="MainCamera", active=False, comps=[
            {"type": "Camera", "depth": 1, "fieldOfView": 60, "farClipPlane": 400, "clearFlags": "sky"},
            {"type": "AudioListener"},
            {"type": "VehicleCamera", "targetTag": "", "TPSDistance": 11, "TPSHeight": 4.5, "TPSPitchAngle": 12,
             "TPSMinimumFOV": 58, "TPSMaximumFOV": 66}]),
    ]
    manager = obj("GamePlayController", comps=[
        sound("sounds/success.wav", volume=0.9),
        {"type": "GameManager", "pauseMenu": "HUD/Pause", "levelFailedMenu": "HUD/Failed",
         "levelCompleteMenu": "HUD/Complete", "levelCompleteSound": "sounds/success.wav",
         "levelFailSound": "sounds/failure.wav"},
    ])
    setup = obj("LevelSetup", comps=[{
        "type": "PlayerPositionManager",
        "playerPositions": ["Starts/Start%d" % i for i in range(LEVEL_COUNT)],
        "levelItems": ["Levels/Level%d" % i for i in range(LEVEL_COUNT)],
        "maps": ["HUD/Maps/Map%d" % i for i in range(LEVEL_COUNT)],
        "playerHolder": "Dude"}])
    starts = obj("Starts", children=[obj("Start%d" % i, [LEVELS[i][0][0], 0, LEVELS[i][0][1]], [0, 0, 0]) for i in range(LEVEL_COUNT)])
    levels = obj("Levels", children=[level_items(i) for i in range(LEVEL_COUNT)])
    beacons = obj("Beacons", children=[beacon(i) for i in range(LEVEL_COUNT)])
    # each level's beacon belongs to its items, so a level shows only its own
    for i in range(LEVEL_COUNT):
        levels["children"][i]["children"].append(beacons["children"][i])
    return {"scene": "FarmLevel", "objects": [
        manager, environment(), farm_world(), setup, starts, levels,
        obj("Vehicles", children=[vehicle(k) for k in range(3)]),
        dude()] + cameras + [
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        farm_hud(),
    ]}


# ---------------------------------------------------------------------------------------------
# the start menu and the vehicle choice


def start_menu():
    sel = lambda method, arg=None: call("SelectionManager", method, "Canvas", arg)  # noqa: E731
    show = lambda path: call("Activator", "Activate", "Canvas", {"object": path})  # noqa: E731
    hide = lambda path: call("Activator", "Deactivate", "Canvas", {"object": path})  # noqa: E731
    yard = obj("Yard", children=[
        shape("Ground", "plane", [0, 0, 0], [120, 1, 120], GRASS, shadows=False),
        shape("Pad", "cylinder", [0, 0.02, 0], [12, 0.04, 12], [0.62, 0.55, 0.42, 1], segments=32, shadows=False),
        obj("Barn", [0, 0, -14], children=[
            shape("Walls", "box", [0, 3, 0], [14, 6, 8], BARN),
            shape("Roof", "box", [0, 6.4, 0], [15, 0.8, 9], [0.3, 0.25, 0.25, 1])]),
        shape("Field", "box", [-22, 0.03, -6], [18, 0.06, 20], WHEAT, shadows=False),
    ])
    jets = []
    for k in range(3):
        m = vehicle(k, with_physics=False)
        m["position"] = [0, 0.05, 0]
        m["rotation"] = [0, 35, 0]  # three quarters from the front, towards the camera
        if k:
            m["active"] = False
        jets.append(m)
    descriptions = []
    for k, (_, cap, blurb, _) in enumerate(VEHICLES):
        descriptions.append(ui("Description%d" % k, at(0, 0, (28, 28), (420, 210), (0, 0)), [image(CARD_BG)], [
            label("Name", cap, at(0, 1, (20, -14), (380, 46), (0, 1)), size=32, align="MiddleLeft", color=GOLD),
            label("Blurb", blurb, at(0, 1, (20, -64), (380, 60), (0, 1)), size=20, align="MiddleLeft"),
            button("Choose", at(0, 0, (20, 18), (220, 70), (0, 0)), "Choose ▶", GREEN, [sel("jetSelection", k)], size=28),
        ], active=k == 0))
    arrow = lambda name, glyph, ax, x, method: button(  # noqa: E731
        name, at(ax, 0.5, (x, 40), (96, 140), (ax, 0.5)), glyph, LIGHT, [sel(method)], size=54)
    choice = ui("Choice", dict(FULL), children=[
        button("Back", at(0, 1, (28, -24), (150, 62), (0, 1)), "‹ Back", LIGHT, [sel("backToMain")], size=26),
        label("Title", "Choose your vehicle", at(0.5, 1, (0, -24), (520, 64), (0.5, 1)), size=44, color=GOLD),
        arrow("Left", "◀", 0, 30, "moveLeft"),
        arrow("Right", "▶", 1, -30, "moveRight"),
        ui("Descriptions", FULL, children=descriptions),
    ], active=False)
    home = ui("Home", dict(FULL), children=[
        label("Title", "Village Farm", at(0, 1, (36, -22), (640, 84), (0, 1)), size=68, align="MiddleLeft", color=GOLD),
        label("Tagline", "Walk the farm, pick a vehicle, bring the harvest in", at(0, 1, (40, -104), (700, 40), (0, 1)),
              size=24, align="MiddleLeft"),
        button("Play", at(1, 0.5, (-60, -20), (330, 120), (1, 0.5)), "PLAY", GREEN,
               [show("Canvas/Choice"), hide("Canvas/Home")], size=56),
        button("MainMenu", at(0, 0, (30, 28), (220, 64), (0, 0)), "‹ Main menu", LIGHT,
               [call("SocailManager", "gotoLevel", "Canvas", MAIN_MENU)], size=24),
    ])
    cam_at = [7.5, 3.4, 9.5]
    return {"scene": "startMenu", "objects": [
        environment(), yard,
        obj("Showcase", [1.5, 0, 0], children=jets),
        obj("Camera", cam_at, look_rotation(cam_at, [0, 1.4, -0.5]), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 50, "farClipPlane": 300, "clearFlags": "sky"}, {"type": "AudioListener"}]),
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        canvas("Canvas", [
            {"type": "Activator"}, {"type": "SocailManager"},
            {"type": "SelectionManager", "jets": ["Showcase/" + v[0] for v in VEHICLES],
             "descriptions": ["Canvas/Choice/Descriptions/Description%d" % k for k in range(3)]},
        ], [home, choice]),
    ]}


# ---------------------------------------------------------------------------------------------
# the level list with its briefings


def levels_scene():
    lock = lambda method, arg=None: call("LevelLockManager", method, "Canvas", arg)  # noqa: E731
    brief = lambda method, arg=None: call("SelectionSceneHandler", method, "Canvas", arg)  # noqa: E731
    cols, w, h, gap = 5, 80, 84, 10
    buttons = []
    for i in range(LEVEL_COUNT):
        r, c = divmod(i, cols)
        x = 40 + c * (w + gap)
        y = -130 - r * (h + gap)
        buttons.append(ui("Level%d" % i, at(0, 1, (x, y), (w, h), (0, 1)), [
            image(LIGHT), {"type": "Button", "onClick": [brief("LevelDidSelected", i)]}], [
            # child 0: the lock icon, over the number
            ui("Lock", at(0.5, 0, (0, 4), (72, 22), (0.5, 0)), [image([0.08, 0.08, 0.12, 0.9], raycast=False)],
               [label("Label", "LOCKED", size=12, color=GOLD)]),
            label("Number", str(i + 1), at(0.5, 1, (0, -4), (72, 52), (0.5, 1)), size=38, color=INK),
        ]))
    missions = []
    for i in range(LEVEL_COUNT):
        # a locked level's panel is washed out to a faint white, its white text to almost nothing
        missions.append(ui("Mission%d" % i, FULL, [image([0.16, 0.32, 0.22, 1], raycast=False)], [
            ui("Band", at(0.5, 1, (0, 0), (420, 70), (0.5, 1)), [image([0.2, 0.45, 0.3, 1], raycast=False)], [
                label("Title", "Level %d" % (i + 1), size=34, color=LIGHT)]),
            button("Play", at(0.5, 0, (0, 24), (240, 76), (0.5, 0)), "Play ▶", GREEN,
                   [brief("NextButtonPressed"), lock("startLevel", i)], size=34),
        ], active=False))
    briefing = ui("Briefing", at(1, 1, (-36, -130), (420, 480), (1, 1)), [image(CARD_BG, raycast=False)], [
        ui("Missions", FULL, children=missions),
        label("Mission", "", at(0.5, 0.5, (0, 40), (380, 150)), size=24),
        ui("Locked", at(0.5, 0, (0, 110), (380, 50), (0.5, 0)), [image([0.7, 0.16, 0.12, 1], raycast=False)], [
            label("Label", "Finish the level before it first", size=20)], active=False),
    ])
    return {"scene": "levels", "objects": [
        obj("Camera", comps=[{"type": "Camera", "clearFlags": "color", "backgroundColor": [0.18, 0.3, 0.2, 1]}]),
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        canvas("Canvas", [
            {"type": "LevelLockManager", "buttons": ["Canvas/Levels/Level%d" % i for i in range(1, LEVEL_COUNT)]},
            {"type": "SelectionSceneHandler", "MissionsGO": "Canvas/Briefing/Missions", "ButtonsGO": "Canvas/Levels",
             "LevelMissionTexts": [lv[2] for lv in LEVELS],
             "LevelMissionLabel": {"path": "Canvas/Briefing/Mission", "type": "Text"},
             "LockText": "Canvas/Briefing/Locked"},
        ], [
            ui("Backdrop", dict(FULL, ignoreSafeArea=True), [image([0.12, 0.22, 0.15, 1], raycast=False)]),
            button("Back", at(0, 1, (28, -24), (150, 62), (0, 1)), "‹ Back", LIGHT, [lock("backToMain")], size=26),
            label("Title", "Choose a level", at(0.5, 1, (0, -24), (520, 64), (0.5, 1)), size=44, color=GOLD),
            ui("Levels", FULL, children=buttons),
            briefing,
        ]),
    ]}


def files():
    return {
        "scenes/farm/startmenu.json": start_menu(),
        "scenes/farm/levels.json": levels_scene(),
        "scenes/farm/farm.json": farm_scene(),
    }


if __name__ == "__main__":
    run(files, __file__, __doc__)
