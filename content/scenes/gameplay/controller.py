"""controller.json: the drive's controller (TruckGamePlay and what it reaches), the game controls,
sounds, cameras, the level records of every task and the free positions."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
import tasks
from vehicles import CARGO_SETS


def level_records():
    recs = []
    for t, task in enumerate(tasks.ALL):
        lv = task.LEVEL
        recs.append(obj("Level%02d" % t, comps=[{
            "type": "LevelInfoRickShaw", "RickShawPosition": "Tasks/Task%02d/Start" % t, "selectedAssetsIndex": lv["cargo"],
            "selectedPassengerIndex": 0, "LTime": lv["time"], "TampoIndex": 0, "isObjectCollection": lv["objects"],
            "isPhotoCaptured": lv["photos"], "isCheckpoint": lv["checkpoints"], "LevelHelpText": lv["help"],
            "ObjectiveText": lv["objective"]}]))
    return obj("Levels", children=recs)


def files():
    """controller.json, by file under content/."""
    tgp = {
        "type": "TruckGamePlay",
        "startanim": [HUD + "/Intro/Title", HUD + "/Intro/Countdown"],
        "countdownText": HUD + "/Intro/Countdown/Label", "countdownTick": "sounds/countdown_tick.wav",
        "TLevels": ["Tasks/Task%02d" % t for t in range(TASKS)],
        "RickShaws": ["RickShaw%d" % i for i in range(5)],
        "Levels": ["Levels/Level%02d" % t for t in range(TASKS)],
        "GameCompleteController": HUD + "/GameComplete",
        "GameOverController": HUD + "/GameOver",
        "ObjectiveText": HUD + "/Objective/Help",
        "MainObjectiveText": HUD + "/Objective/Main",
        "PausedController": HUD + "/Paused",
        "OutOfFuelController": HUD + "/OutOfFuel",
        "TimesUpController": HUD + "/TimesUp",
        "GameSounds": "Audio/Sounds",
        "loading": HUD + "/Loading",
        "ArrowIcon": HUD + "/Controls/ArrowIcon",
        "SteeringIcon": HUD + "/Controls/SteeringIcon",
        "Arrow": HUD + "/Controls/Arrows",
        "Steering": HUD + "/Controls/Wheel",
        "TargetText": HUD + "/Cargo/Count",
        "EarnedCoinText": HUD + "/GameComplete/Card/Coins/Value",
        "targetController": HUD + "/Cargo",
        "assetsIcon": [HUD + "/Cargo/Icons/%s" % n for n, _, _, _ in CARGO_SETS],
        "fLevelTCollider": "World/Town/FirstDriveGate",
        "gameCompleteStars": HUD + "/GameComplete/Card/Stars",
        "AutoPassenger": "RickShaw0/Passenger2",
        "timerControler": HUD + "/TimerPanel",
        "pakingController": HUD + "/ParkingPanel",
        "HelpTextController": HUD + "/Objective",
        "ObjectTarget": HUD + "/ObjectTarget",
        "PhotoTarget": HUD + "/PhotoTarget",
        "CheckPointTarget": HUD + "/CheckPointTarget",
        "flash": HUD + "/Flash",
        "RateUsDlg": HUD + "/RateUs",
        "FreePositions": ["FreePositions/Spot%d" % k for k in range(10)],
        "help": HUD + "/HelpOverlay",
        "Forest": "Skies/Forest",
        "SunSet": "Skies/SunSet",
        "Mountain": "Skies/Mountain",
        "SoundOnOff": "Audio/Music",
        "SoundImage": HUD + "/TopBar/Sound",
        "lifeSaverDialouge": HUD + "/LifeSaver",
        "notenoughCoinsDialouge": HUD + "/NotEnoughCoins",
    }
    # a bump into traffic ends the run, in every task, from the drive's first frame on
    traffic_rule = {"type": "TrafficEnablingCheck"}
    for i in range(5):
        traffic_rule["Jeep%d" % (i + 1)] = {"path": "RickShaw%d" % i, "type": "AvoidFromTrafficScript"}
    free = []
    spots = [(0, -110, 0), (60, -110, 0), (-60, -110, 0), (120, -30, 0), (-120, 30, 180), (0, 110, 180), (60, 30, 90),
             (-30, 60, 90), (200, -4, 90), (30, -60, -90)]
    for k, (x, z, yaw) in enumerate(spots):
        free.append(obj("Spot%d" % k, [x, 0.3, z], [0, yaw, 0]))
    controls = obj("GameControls", comps=[
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0},
        {"type": "gamecontroller", "camchange": "Cameras/MainCamera",
         "Nosperiodsound": ["sounds/whoosh.wav", "sounds/whoosh.wav", "sounds/whoosh.wav"],
         "start321sound": "sounds/countdown_tick.wav", "nosimage": HUD + "/Controls/NitroGauge/Fill",
         "slowmotionsound": "sounds/whoosh.wav", "source": "GameControls", "vehiclecam": "Cameras/MainCamera"}])
    audio = obj("Audio", children=[
        obj("Sounds", comps=[sound("sounds/ui_click.wav"),
                             {"type": "SoundController", "ButtonAudioSource": "Audio/Sounds", "ButtonAudioClip": "sounds/ui_click.wav",
                              "photoAudioClip": "sounds/camera_shutter.wav"}]),
        obj("Music", comps=[sound("sounds/music_drive1.wav", play=True, loop=True, volume=0.45),
                            {"type": "AudioHandler", "audiosource": "Audio/Music",
                             "clips": ["sounds/music_drive1.wav", "sounds/music_drive2.wav", "sounds/music_menu.wav"]}]),
    ])
    cameras = obj("Cameras", children=[obj("MainCamera", [0, 4.3, -120], [14, 0, 0], tag="MainCamera", comps=[
        {"type": "Camera", "depth": 0, "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 600, "clearFlags": "sky",
         "cullingMask": -257},
        {"type": "AudioListener"},
        {"type": "MotionBlur", "enabled": False, "amount": 0.45},
        {"type": "VehicleCamera", "target": "RickShaw0", "TPSDistance": 8, "TPSHeight": 3.6, "TPSPitchAngle": 14},
    ], children=[{"include": "gameplay/rain.json"}]),  # the rain falls round the view (events.py)
        obj("MinimapCamera", [0, 60, -110], [90, 0, 0], comps=[
        {"type": "RenderTarget", "width": 256, "height": 256},
        {"type": "Camera", "depth": -1, "orthographic": True, "orthographicSize": MAP_VIEW, "nearClipPlane": 1,
         "farClipPlane": 250, "clearFlags": "color", "backgroundColor": GRASS, "cullingMask": 1 | (1 << MAP_LAYER),
         "targetTexture": MAP_CAMERA,
         # the town drawn once into one picture: the map costs a draw or two, not the world again
         "stillLayers": 1},
        # damped, so the map turns with the vehicle smoothly and keeps up on the climbs
        {"type": "RadarCameraFollow", "distance": 1, "height": 60, "rotationDamping": 6, "heightDamping": 4},
    ])])
    # the route pointer every map point copies; the template itself waits hidden
    pointer = obj(MAP_POINTER_TEMPLATE, rot=[90, 0, 0], active=False, layer=MAP_LAYER, comps=[
        {"type": "SpriteRenderer", "size": [14, 14], "color": ICON_POINTER},
        {"type": "MidPoint", "Distance": MAP_POINTER}])
    loader = {"type": "StartLoader", "delay": 0.5}
    fuel = {"type": "FuelGauge", "taskFuel": [getattr(task, "FUEL", 0) for task in tasks.ALL], "gasBurn": 1.0,
            "fill": HUD + "/Fuel/Bar/Fill", "gauge": HUD + "/Fuel"}
    return {"scenes/gameplay/controller.json": {"objects": [
        obj(CTRL, tag="Gameplay", comps=[tgp, loader, fuel, traffic_rule]), controls, audio, cameras, pointer, level_records(),
        obj("FreePositions", children=free),
        # stuck against a wall or on its roof for 3 s: the HUD offers a way back onto the road
        obj("Unstuck", comps=[{"type": "StuckReset", "resetButton": HUD + "/Reset", "stuckSeconds": 3}])]}}
