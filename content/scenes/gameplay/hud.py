"""hud.json: the drive's HUD canvas (controls, counters, gauges, the task panels and dialogues)
and its event system."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from vehicles import CARGO_SETS


def end_panel(name, title, color, buttons, subtitle):
    row = []
    n = len(buttons)
    for k, (cap, method, col) in enumerate(buttons):
        x = (k - (n - 1) / 2) * 190
        row.append(button(cap.replace(" ", ""), at(0.5, 0, (x, 40), (170, 70), (0.5, 0)), cap, col, [bind(method)]))
    return panel(name, [
        label("Title", title, at(0.5, 1, (0, -40), (560, 70), (0.5, 1)), size=48, color=color),
        label("Subtitle", subtitle, at(0.5, 1, (0, -130), (540, 110), (0.5, 1)), size=24),
    ] + row)


LEAVE = [("Restart", "RestartClick", ORANGE), ("Home", "HomeClick", [0.85, 0.85, 0.85, 1])]
CONTROLS = HUD + "/Controls"
GUIDE = "gameplayguide"


# ---- the steering aids: control-mode icons drawn with the UI kit, and the driving guide's hints
def mode_icon(name, mode, rt, color=INK):
    """A picture of control mode 0..3 (arrows, tilt, wheel, stick) that takes no taps."""
    if mode == 0:
        kids = [label("Glyph", "◀ ▶", size=26, color=color)]
    elif mode == 1:
        # a phone leaning over, with the lean's arc above it
        kids = [ui("Phone", at(0.5, 0.5, (0, -2), (16, 28)), [image(color, raycast=False)]),
                label("Arc", "⟲", at(0.5, 1, (0, 6), (40, 24), (0.5, 1)), size=18, color=color)]
        kids[0]["rotation"] = [0, 0, -25]
    elif mode == 2:
        kids = [label("Glyph", "☸", size=28, color=color)]
    else:
        kids = [ui("Pad", at(0.5, 0.5, (0, 0), (30, 30)), [image([0.5, 0.5, 0.55, 1], raycast=False)]),
                ui("Knob", at(0.5, 0.5, (4, 4), (14, 14)), [image(color, raycast=False)])]
    return ui(name, rt, children=kids)


def hint(name, rt, caption, then=None):
    """A pointing hint of the driving guide: shown by the guide, it brings back its button."""
    comps = [image([0.98, 0.76, 0.12, 0.95], raycast=False)]
    if then:
        comps.append({"type": "EnableEvents", "onEnable": [bind("Activate", "Activator", HUD, {"object": o}) for o in then]})
    return ui(name, rt, comps, [label("Label", caption, size=22, color=INK)], active=False)


def files():
    """hud.json, by file under content/."""
    top = ui("TopBar", at(0, 1, (16, -16), (300, 76), (0, 1)), children=[
        # the pause also hides the busted banner of the criminal chase at once
        button("Pause", at(0, 0.5, (0, 0), (76, 76), (0, 0.5)), "II", [0.95, 0.95, 0.95, 1],
               [bind("PausedClick"), bind("PausedClick", "EnemyScript", "Tasks/Task05/Thief")], size=34),
        button("Sound", at(0, 0.5, (88, 0), (76, 76), (0, 0.5)), "♪", [0.95, 0.95, 0.95, 1], [bind("sounds")], size=38),
        button("Lights", at(0, 0.5, (176, 0), (76, 76), (0, 0.5)), "☼", [0.95, 0.95, 0.95, 1], [bind("ShowLights")], size=40),
    ])
    # between the top-left buttons and the counters on the right, even on a 4:3 tablet: the
    # objective wraps to two lines there rather than reaching under them
    objective = ui("Objective", at(0.5, 1, (0, -14), (540, 112), (0.5, 1)), [image(PANEL)], [
        label("Main", "", at(0.5, 1, (0, -6), (520, 58), (0.5, 1)), size=21, color=[1, 0.85, 0.35, 1]),
        label("Help", "", at(0.5, 0, (0, 6), (520, 44), (0.5, 0)), size=16),
    ], active=False)

    def counter(name, caption, extra=None, y=-16):
        kids = [ui("Counter", at(1, 1, (0, 0), (250, 60), (1, 1)), [image(PANEL)], [
            label("Caption", caption, at(0, 0.5, (12, 0), (140, 50), (0, 0.5)), size=18, align="MiddleLeft", color=[0.8, 0.85, 1, 1]),
            label("Value", "0 / 0", at(1, 0.5, (-14, 0), (110, 50), (1, 0.5)), size=30, align="MiddleRight"),
        ], active=False)]
        return ui(name, at(1, 1, (-16, y), (250, 130), (1, 1)), children=(extra or []) + kids)

    # the checkpoint panel: the countdown is its first child, as the controller expects
    cp_countdown = ui("Countdown", at(1, 1, (0, -66), (250, 62), (1, 1)), [image(PANEL), text("00:00:00", 34),
        {"type": "Timer", "MaxTime": 1800, "Interval": 7, "TimerText": HUD + "/CheckPointTarget/Countdown",
         "gController": CTRL, "HurryText": HUD + "/CheckPointTarget/Hurry", "isCheckPointFormat": True}])
    checkpoint_target = counter("CheckPointTarget", "Checkpoints")
    checkpoint_target["children"] = [cp_countdown] + checkpoint_target["children"] + [
        ui("Hurry", at(1, 1, (0, -134), (250, 44), (1, 1)), [image(RED)], [label("Label", "HURRY UP!", size=26)], active=False)]
    photo_target = counter("PhotoTarget", "Photos", y=-16)
    object_target = counter("ObjectTarget", "Parcels", y=-16)
    object_target["children"].append(ui("Timer", at(1, 1, (0, -66), (250, 40), (1, 1)), [image(PANEL)],
                                        [label("Label", "No time limit: take it easy", size=16, color=[0.8, 0.85, 1, 1])],
                                        active=False))

    icons = []
    icon_colors = [s[1] for s in CARGO_SETS]
    for k, (n, _, _, _) in enumerate(CARGO_SETS):
        # the load's name beside its coloured icon: a letter alone says nothing to a new player
        icons.append(ui(n, at(0, 0.5, (0, 0), (48, 48), (0, 0.5)), [image(icon_colors[k])], [
            label("Letter", n[0], size=26, color=INK),
            label("Name", n, at(1, 0.5, (8, 0), (100, 44), (0, 0.5)), size=22, align="MiddleLeft"),
        ], active=False))
    # the cargo is loaded by the controller's StartLoader half a second into the drive
    cargo = ui("Cargo", at(0, 1, (16, -108), (268, 64), (0, 1)), [image(PANEL)], [
        ui("Icons", at(0, 0.5, (10, 0), (48, 48), (0, 0.5)), children=icons),
        label("Count", "0 / 0", at(1, 0.5, (-12, 0), (90, 50), (1, 0.5)), size=30, align="MiddleRight"),
    ])
    # shown by the controller's FuelGauge on the tasks with a limited tank
    fuel = ui("Fuel", at(0, 1, (16, -180), (280, 44), (0, 1)), [image(PANEL)], [
        label("Caption", "FUEL", at(0, 0.5, (10, 0), (70, 40), (0, 0.5)), size=20, align="MiddleLeft", color=[0.8, 0.85, 1, 1]),
        ui("Bar", at(0, 0.5, (84, 0), (184, 24), (0, 0.5)), [image([0.1, 0.1, 0.15, 0.85], raycast=False)], [
            ui("Fill", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-4, -4)), [
                image(ORANGE, raycast=False, fillMethod="Horizontal", fillAmount=1.0, **{"field:type": "Filled"})]),
        ]),
    ], active=False)
    gems = ui("GemCounter", at(1, 1, (-16, -198), (150, 44), (1, 1)), [image(PANEL)], [
        label("Icon", "◆", at(0, 0.5, (10, 0), (40, 44), (0, 0.5)), size=30, color=[0.3, 0.95, 1, 1]),
        label("Value", "0", at(1, 0.5, (-12, 0), (90, 44), (1, 0.5)), size=28, align="MiddleRight"),
    ])

    def mode_button(name, mode, caption, y):
        return ui(name, at(0, 0, (24, y), (84, 60), (0, 0)), [
            image([0.95, 0.95, 0.95, 1]),
            {"type": "Button", "onClick": [bind("ControllSwitch"), bind("changeController", "TruckControlSwich", CONTROLS),
                                           bind("SetControlMode", "MobileControls", CONTROLS, mode)]}], [
            mode_icon("Icon", mode, at(0.5, 1, (0, -2), (60, 34), (0.5, 1))),
            label("Label", caption, at(0.5, 0, (0, 2), (80, 22), (0.5, 0)), size=15, color=INK),
        ])

    # the driving controls
    pedal = lambda name, pos, wh, caption, color, **kw: button(name, at(1, 0, pos, wh, (1, 0)), caption, color, [], **kw)
    controls = ui("Controls", FULL, [{"type": "MobileControls", "controlMode": 0,
                                      "gas": HUD + "/Controls/Gas", "brake": HUD + "/Controls/Brake",
                                      "left": HUD + "/Controls/Arrows/Left", "right": HUD + "/Controls/Arrows/Right",
                                      "handbrake": HUD + "/Controls/Handbrake", "nitro": HUD + "/Controls/Nitro",
                                      "steeringWheel": {"path": HUD + "/Controls/Wheel/Rim", "type": "SteeringWheel"},
                                      "joystick": {"path": HUD + "/Controls/Joystick/Pad", "type": "MobileJoystick"},
                                      "modeSets": [CONTROLS + "/Arrows", CONTROLS + "/Tilt", CONTROLS + "/Wheel",
                                                   CONTROLS + "/Joystick"]},
                                     # the first drives' guide; every drive starts on the arrows
                                     {"type": "gameplayguide", "buttonchange": CONTROLS,
                                      "Gameplayguides": [HUD + "/Guide/GasHint", HUD + "/Guide/BrakeHint", HUD + "/Guide/SteerHint"],
                                      "gameplaybuttons": [CONTROLS + "/Gas", CONTROLS + "/Brake", CONTROLS + "/Arrows/Left",
                                                          CONTROLS + "/Arrows/Right"],
                                      "textreadytogo": HUD + "/Guide/ReadyToGo"},
                                     {"type": "TruckControlSwich", "switchBTN": CONTROLS + "/ModeIcon",
                                      "steeringWheel": CONTROLS + "/ModeIcon/Wheel", "arrowBTN": CONTROLS + "/ModeIcon/Arrows"}], [
        ui("Arrows", at(0, 0, (24, 24), (330, 160), (0, 0)), children=[
            # a press on either ends the driving guide's steering step
            button("Left", at(0, 0, (0, 0), (150, 150), (0, 0)), "◀", [1, 1, 1, 0.85], [], size=64,
                   extra={"onPointerDown": [bind("enablerightleftanimfalse", GUIDE, CONTROLS)]}),
            button("Right", at(1, 0, (0, 0), (150, 150), (1, 0)), "▶", [1, 1, 1, 0.85], [], size=64,
                   extra={"onPointerDown": [bind("enablerightleftanimfalse", GUIDE, CONTROLS)]}),
        ]),
        # under the minimap, clear of it
        ui("Wheel", at(0, 0, (30, 16), (184, 184), (0, 0)), children=[
            # the finger's pad is the whole square, drawn clear; the round rim stays put and the
            # spokes with their orange top mark turn with the wheel
            ui("Rim", FULL, [image([0, 0, 0, 0]),
                             {"type": "SteeringWheel", "UI_Element": {"path": CONTROLS + "/Wheel/Rim/Spokes", "type": "Image"}}], [
                label("Ring", "◯", at(0.5, 0.5, (0, 3), (184, 184)), size=180, color=[0.15, 0.15, 0.18, 0.9]),
                ui("Spokes", at(0.5, 0.5, (0, 0), (160, 160)), [image([0, 0, 0, 0], raycast=False)], [
                    ui("Spoke", at(0.5, 0.5, (0, 0), (152, 20), (0.5, 0.5)), [image([0.85, 0.85, 0.85, 1], raycast=False)]),
                    ui("Column", at(0.5, 0.5, (0, -38), (20, 76), (0.5, 0.5)), [image([0.85, 0.85, 0.85, 1], raycast=False)]),
                    ui("Top", at(0.5, 1, (0, 0), (22, 30), (0.5, 1)), [image(ORANGE, raycast=False)])]),
            ]),
        ], active=False),
        # tilt: the phone steers; the button takes the way it is held now as straight ahead
        ui("Tilt", at(0, 0, (24, 24), (330, 150), (0, 0)), [image(PANEL)], [
            mode_icon("Icon", 1, at(0, 1, (10, -10), (50, 50), (0, 1)), color=[1, 1, 1, 1]),
            label("Label", "Lean the phone to steer", at(0, 1, (66, -10), (254, 50), (0, 1)), size=18, align="MiddleLeft"),
            button("Calibrate", at(0.5, 0, (0, 12), (300, 66), (0.5, 0)), "Straight ahead = now", ORANGE,
                   [bind("CalibrateTilt", "MobileControls", CONTROLS)], size=22),
        ], active=False),
        ui("Joystick", at(0, 0, (40, 24), (200, 200), (0, 0)), children=[
            ui("Pad", FULL, [image([0.15, 0.15, 0.18, 0.7]), {"type": "MobileJoystick", "handle": CONTROLS + "/Joystick/Pad/Knob"}],
               [ui("Knob", at(0.5, 0.5, (0, 0), (80, 80)), [image([0.9, 0.9, 0.92, 0.95], raycast=False)])]),
        ], active=False),
        pedal("Gas", (-24, 24), (150, 190), "GAS", GREEN),
        pedal("Brake", (-190, 24), (130, 120), "BRAKE", RED, text_color=[1, 1, 1, 1]),
        pedal("Handbrake", (-190, 156), (130, 58), "HAND", [0.85, 0.85, 0.85, 1], size=20),
        button("Nitro", at(1, 0, (-24, 226), (150, 90), (1, 0)), "NITRO", BLUE, [], text_color=[1, 1, 1, 1], tag="nosbutton",
               extra={"onPointerDown": [bind("OnPointerDownNos", "gamecontroller", "GameControls")],
                      "onPointerUp": [bind("OnPointerUpNos", "gamecontroller", "GameControls")]}),
        ui("NitroGauge", at(1, 0, (-182, 226), (26, 150), (1, 0)), [image([0.1, 0.1, 0.15, 0.85])], [
            ui("Fill", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-6, -6)), [
                image([0.3, 0.75, 1, 1], raycast=False, fillMethod="Vertical", fillAmount=0.0, **{"field:type": "Filled"})], tag="nosred"),
        ]),
        # the control-mode buttons: each offers the other set, with its picture; the badge above
        # them shows the set in use
        # (the arrows' button sits higher, clear of the wheel it is shown with)
        mode_button("SteeringIcon", 2, "WHEEL", 200),
        mode_button("ArrowIcon", 0, "ARROWS", 270),
        ui("ModeIcon", at(0, 0, (24, 336), (84, 40), (0, 0)), [image(PANEL, raycast=False)], [
            mode_icon("Arrows", 0, FULL, color=[1, 1, 1, 1]),
            dict(mode_icon("Wheel", 2, FULL, color=[1, 1, 1, 1]), active=False),
        ]),
        # above the handbrake, beside the nitro gauge: the right edge above NITRO has no room
        # between the counters and the pedals on a 21:9 phone
        button("Camera", at(1, 0, (-220, 226), (90, 60), (1, 0)), "VIEW", [0.95, 0.95, 0.95, 1],
               [bind("OncamChangeClick", "gamecontroller", "GameControls"), bind("CameraSwitch")], size=22),
    ])
    by_name = {c["name"]: c for c in controls["children"]}
    by_name["SteeringIcon"]["active"] = True   # the drive starts with the arrows
    by_name["ArrowIcon"]["active"] = False
    # the driving guide: each hint beside the button it points at, never over another one
    guide = ui("Guide", FULL, children=[
        hint("GasHint", at(1, 0, (-184, 80), (170, 70), (1, 0)), "Hold GAS ▶"),
        hint("BrakeHint", at(1, 0, (-330, 50), (160, 70), (1, 0)), "Tap BRAKE ▶", then=[CONTROLS + "/Brake"]),
        hint("SteerHint", at(0, 0, (370, 60), (170, 96), (0, 0)), "◀ Steer with the arrows",
             then=[CONTROLS + "/Arrows/Left", CONTROLS + "/Arrows/Right"]),
        ui("ReadyToGo", at(0.5, 0.5, (0, 90), (360, 70)), [image(PANEL, raycast=False)],
           [label("Label", "Ready to go!", size=36, color=[1, 0.85, 0.35, 1])], active=False),
    ])
    # the minimap sits above the left thumb's arrows, beside the control-mode buttons, clear of
    # every button; the arrow at its centre is the vehicle, heading up the picture
    minimap = ui("Minimap", at(0, 0, (120, 204), (156, 156), (0, 0)), [image([0.96, 0.97, 1, 0.9], raycast=False)], [
        ui("Picture", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -8)),
           [{"type": "RawImage", "renderTarget": MAP_CAMERA, "raycastTarget": False}]),
        label("Vehicle", "▲", at(0.5, 0.5, (0, 0), (30, 30)), size=22, color=[1, 1, 1, 1]),
    ])
    minimap["children"][1]["components"][-1]["raycastTarget"] = False
    # the unit has its own label, so the figure goes in bare
    # the way out of a stuck spot: above the pedals' row, clear of the arrows, the minimap and VIEW
    reset = button("Reset", at(0.5, 0, (0, 188), (270, 56), (0.5, 0)), "Stuck? RESET", ORANGE,
                   [bind("ResetVehicle", "StuckReset", "Unstuck")], size=24)
    reset["active"] = False
    speedo = ui("Speedometer", at(0.5, 0, (0, 20), (200, 60), (0.5, 0)), [image(PANEL)], [
        label("Value", "0", at(0, 0.5, (8, 0), (104, 56), (0, 0.5)), size=40, align="MiddleRight"),
        label("Unit", "km/h", at(1, 0.5, (-8, 0), (72, 56), (1, 0.5)), size=20, align="MiddleLeft", color=[0.8, 0.85, 1, 1]),
    ])
    speedo["children"][0]["components"].append({"type": "Speedometer", "suffix": ""})

    hidden_panels = [
        ui("TimerPanel", at(0.5, 1, (0, -130), (200, 50), (0.5, 1)), [image(PANEL)], [label("Label", "00:00", size=26)]),
        ui("ParkingPanel", at(0.5, 1, (0, -250), (300, 50), (0.5, 1)), [image(PANEL)], [label("Label", "Park in the box", size=22)]),
    ]
    flash = ui("Flash", dict(FULL, ignoreSafeArea=True), [image([1, 1, 1, 0.9], raycast=False)], active=False)
    # Beside the road, on the left under the top buttons and clear of the objective and the minimap
    # on every screen shape, so the first drive's help never hides the way ahead.
    help_overlay = ui("HelpOverlay", at(0, 1, (16, -100), (350, 164), (0, 1)), [image([0.05, 0.08, 0.14, 0.92])], [
        label("Title", "How to drive", at(0.5, 1, (0, -4), (330, 36), (0.5, 1)), size=24, color=[1, 0.85, 0.35, 1]),
        label("Body", "GAS and BRAKE on the right; steer with the arrows or WHEEL on the left. "
                      "Blue canisters fill NITRO. VIEW changes the camera.",
              at(0.5, 1, (0, -40), (330, 66), (0.5, 1)), size=15),
        button("Close", at(0.5, 0, (0, 6), (150, 46), (0.5, 0)), "Got it", GREEN, [bind("CloseHelp")], size=22),
    ], active=False)
    # The start's name and its 3-2-1-GO sit in the sky under the objective, clear of the road.
    intro = ui("Intro", FULL, children=[
        ui("Title", at(0.5, 1, (0, -132), (360, 40), (0.5, 1)), [image([0.98, 0.76, 0.12, 0.95])],
           [label("Label", "RICKSHAW ROAD", size=28, color=INK)], active=False),
        ui("Countdown", at(0.5, 1, (0, -176), (160, 64), (0.5, 1)), [image(PANEL)],
           [label("Label", "3", size=52, color=[1, 0.85, 0.35, 1])], active=False),
    ])
    release = panel("ReleaseScreen", [
        label("Title", "Let the band out!", at(0.5, 1, (0, -40), (540, 70), (0.5, 1)), size=44, color=[1, 0.85, 0.35, 1]),
        label("Body", "The musicians hop off with their drums.", at(0.5, 0.5, (0, -30), (520, 110)), size=26),
    ], active=False, backdrop=False, card_size=(600, 220))  # clear of the arrows on a notched phone
    festival = panel("FestivalScreen", [
        label("Title", "The bazaar is dancing!", at(0.5, 1, (0, -36), (560, 70), (0.5, 1)), size=42, color=[1, 0.85, 0.35, 1]),
        label("Body", "The band plays and the crowd cheers for your ride.", at(0.5, 0.5, (0, 10), (520, 100)), size=24),
        button("Finish", at(0.5, 0, (0, 30), (220, 70), (0.5, 0)), "FINISH", ORANGE, [bind("JeepGameCompleted")]),
    ], active=False, card_size=(600, 320))
    life = panel("LifeSaver", [
        label("Title", "Fell off the track!", at(0.5, 1, (0, -30), (560, 60), (0.5, 1)), size=40, color=[1, 0.85, 0.35, 1]),
        label("Question", "Continue from the last safe spot for 10 coins?", at(0.5, 1, (0, -95), (540, 60), (0.5, 1)), size=24),
        label("Counter", "10", at(0.5, 0.5, (0, 0), (160, 90)), size=72, color=[1, 0.4, 0.3, 1]),
        label("CoinsCaption", "Your coins:", at(0.5, 0, (-40, 110), (200, 40), (1, 0)), size=22, align="MiddleRight"),
        label("Coins", "0", at(0.5, 0, (-30, 110), (200, 40), (0, 0)), size=26, align="MiddleLeft", color=[1, 0.85, 0.35, 1]),
        button("Buy", at(0.5, 0, (-110, 26), (200, 70), (0.5, 0)), "CONTINUE  10", GREEN, [bind("SaveLife")], size=24),
        button("Decline", at(0.5, 0, (110, 26), (200, 70), (0.5, 0)), "NO THANKS", [0.85, 0.85, 0.85, 1], [bind("NotSaveing")], size=24),
    ], active=False, card_size=(600, 420))
    life["components"].append({"type": "SaveLifeCounterHandler", "counterText": HUD + "/LifeSaver/Card/Counter",
                               "userCurrentCoins": HUD + "/LifeSaver/Card/Coins"})
    not_enough = panel("NotEnoughCoins", [
        label("Title", "Not enough coins", at(0.5, 0.5, (0, 30), (520, 70)), size=40, color=[1, 0.4, 0.3, 1]),
        label("Body", "Earn coins by finishing tasks and collecting gems.", at(0.5, 0.5, (0, -40), (520, 60)), size=22),
    ], active=False, card_size=(580, 220))
    modes = []
    for k, (name, caption) in enumerate([("Arrows", "ARROWS"), ("Tilt", "TILT"), ("Wheel", "WHEEL"), ("Joystick", "STICK")]):
        modes.append(ui(name, at(0.5, 0, ((k - 1.5) * 118, 124), (108, 84), (0.5, 0)), [
            image([0.95, 0.95, 0.95, 1]), {"type": "Button", "onClick": [bind("OnControlChangeclick", GUIDE, CONTROLS, k)]}], [
            mode_icon("Icon", k, at(0.5, 1, (0, -4), (70, 44), (0.5, 1))),
            label("Label", caption, at(0.5, 0, (0, 4), (100, 28), (0.5, 0)), size=18, color=INK),
        ]))
    paused = panel("Paused", [
        label("Title", "Paused", at(0.5, 1, (0, -30), (560, 64), (0.5, 1)), size=52),
        button("Resume", at(0.5, 1, (0, -104), (260, 76), (0.5, 1)), "RESUME", GREEN, [bind("ResumedClick")], size=30),
        label("Steering", "Steer with", at(0.5, 0, (0, 212), (400, 30), (0.5, 0)), size=20, color=[0.8, 0.85, 1, 1]),
        ui("Modes", FULL, children=modes),
        button("Restart", at(0.5, 0, (-100, 30), (180, 66), (0.5, 0)), "Restart", ORANGE, [bind("RestartClick")]),
        button("Home", at(0.5, 0, (100, 30), (180, 66), (0.5, 0)), "Home", [0.85, 0.85, 0.85, 1], [bind("HomeClick")]),
    ], active=False, card_size=(560, 460))
    times_up = end_panel("TimesUp", "Time's up!", [1, 0.5, 0.3, 1], LEAVE, "The clock ran out before you got there.")
    out_of_fuel = end_panel("OutOfFuel", "Out of fuel", [1, 0.5, 0.3, 1], LEAVE, "The tank is dry. Try again?")
    game_over = end_panel("GameOver", "Game over", RED, LEAVE, "That ride is over. Have another go.")
    escaped = end_panel("ThiefEscaped", "He got away!", [1, 0.5, 0.3, 1], LEAVE,
                        "The thief reached the end of the highway before you caught him.")
    # the catch: shown by the thief's car for a second, over everything but the end panels
    busted = ui("Busted", at(0.5, 0.5, (0, -30), (520, 170)), [image([0.06, 0.08, 0.2, 0.85])], [
        label("Title", "BUSTED!", at(0.5, 1, (0, -6), (500, 90), (0.5, 1)), size=72, color=[1, 0.25, 0.2, 1]),
        label("Sub", "The thief is under arrest", at(0.5, 0, (0, 10), (500, 36), (0.5, 0)), size=24),
    ], active=False)
    for p in (times_up, out_of_fuel, game_over, escaped):
        p["active"] = False
    stars = []
    for k in range(3):
        # Off until a completion through the targets lights the earned ones, so a finish-line
        # completion (which earns none) shows none.
        stars.append(ui("Star%d" % (k + 1), at(0.5, 0.5, ((k - 1) * 120, 0), (110, 110)), [image([0.16, 0.18, 0.26, 1])],
                        [label("Shape", "★", size=92, color=[1, 0.82, 0.15, 1])], active=False))
    complete = panel("GameComplete", [
        label("Title", "Task complete!", at(0.5, 1, (0, -30), (560, 70), (0.5, 1)), size=48, color=[0.45, 1, 0.5, 1]),
        ui("Stars", at(0.5, 1, (0, -170), (400, 120), (0.5, 0.5)), children=stars),
        ui("Coins", at(0.5, 1, (0, -262), (400, 50), (0.5, 0.5)), children=[
            label("Caption", "Coins earned:", at(0.5, 0.5, (-10, 0), (220, 46), (1, 0.5)), size=26, align="MiddleRight"),
            label("Value", "0", at(0.5, 0.5, (10, 0), (160, 46), (0, 0.5)), size=34, align="MiddleLeft", color=[1, 0.85, 0.35, 1]),
        ]),
        button("Next", at(0.5, 0, (-190, 34), (170, 70), (0.5, 0)), "Next", GREEN, [bind("NextClick")]),
        button("Restart", at(0.5, 0, (0, 34), (170, 70), (0.5, 0)), "Restart", ORANGE, [bind("RestartClick")]),
        button("Home", at(0.5, 0, (190, 34), (170, 70), (0.5, 0)), "Home", [0.85, 0.85, 0.85, 1], [bind("HomeClick")]),
    ], active=False, card_size=(640, 440))
    rate = panel("RateUs", [
        label("Title", "Enjoying the ride?", at(0.5, 1, (0, -30), (520, 60), (0.5, 1)), size=38, color=[1, 0.85, 0.35, 1]),
        label("Body", "A rating in the store helps us build more roads.", at(0.5, 0.5, (0, 10), (500, 70)), size=22),
        button("Rate", at(0.5, 0, (-100, 26), (180, 64), (0.5, 0)), "Rate now", GREEN, [bind("Rate_Us")]),
        button("Later", at(0.5, 0, (100, 26), (180, 64), (0.5, 0)), "Not now", [0.85, 0.85, 0.85, 1], [bind("Rate_No")]),
    ], active=False, card_size=(560, 280))
    loading = ui("Loading", dict(FULL, ignoreSafeArea=True), [image([0.05, 0.06, 0.1, 1])],
                 [label("Label", "Loading...", at(0.5, 0.5, (0, 0), (400, 80)), size=42)], active=False)

    canvas = ui(HUD, {"type": "RectTransform"}, [{"type": "Canvas", "sortOrder": 0, "referenceResolution": [1280, 720],
                                                  "matchWidthOrHeight": 0.5}, {"type": "Activator"}], [
        controls, guide, minimap, top, cargo, fuel, gems, speedo, reset, objective, checkpoint_target, photo_target,
        object_target] + hidden_panels + [
        help_overlay, intro, flash, release, festival, life, not_enough, busted, paused, times_up, out_of_fuel, game_over, escaped,
        complete,
        rate, loading])
    return {"scenes/gameplay/hud.json": {"objects": [obj("EventSystem", comps=[{"type": "EventSystem"}]), canvas]}}

