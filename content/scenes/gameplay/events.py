"""events.json and rain.json: what makes the drive's world lively and dresses it. The looks and
the rain (EnviormentSetting), where the chosen environment starts the drive (DriveEnvironment),
task 3's opening fight, and the small scripted movers round the world: a plane that taxis out as
the player passes, a shutter that rolls up, a crate chute, a jogger, a windmill, a show rickshaw
spinning its wheels."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
import looks
from tasks.taskkit import figure

EVENTS = "Events"
RAIN = "Cameras/MainCamera/Rain"
SNOW_TASKS = [8]                   # the snowy summit
HIGHWAY_START = ([170, 0.3, -4], -90)  # the open highway, facing town
OPENING_AT = [MTN_X, MTN_TOP, 648]     # task 3's start looks down the pass at the fight


def rain():
    """The rain: streaks falling through a box round the camera, and their sound."""
    return obj("Rain", [0, 2, 9], active=False, comps=[
        {"type": "ParticleSystem", "count": 280, "area": [26, 14, 24], "velocity": [1.2, -17, 0],
         "size": [0.03, 0.75, 0.03], "material": "EventMaterials/RainDrop"},
        sound("sounds/rain_loop.wav", play=True, loop=True, volume=0.55)])


def setting(groups):
    f = {"type": "EnviormentSetting", "GreenMap": EVENTS + "/GreenMap", "SnowMap": EVENTS + "/SnowMap", "RainActive": RAIN,
         "BlackOut": None}
    for g in looks.ORDER:
        f["Snow" + g] = looks.mat(g, "Snow")
        f["Green" + g] = looks.mat(g, "Green")
        f[g] = groups[g]
    return f


def map_tint(name, color, active):
    """A see-through sheet over the whole map, only the minimap sees it: the map's own colour."""
    return obj(name, [0, 45, 200], layer=MAP_LAYER, active=active, comps=[
        mr("plane", [2400, 1, 2400], color, shadows=False, material="EventMaterials/MapTint")])


def opening():
    """Task 3's opening: the rival band's men pick a fight with the band at the top of the pass;
    at 6 s their jeep drives off down the road, at 10 s the drive is the player's."""
    x, y, z = OPENING_AT
    sway = {"type": "Animator", "clip": "animations/fight_sway.json", "loop": True}
    band = [figure("Band%d" % k, [x + 5 + k * 1.2, y, z - 1.5 + (k % 2)], -90 + k * 20, CLOTH[k], comps=[dict(sway, speed=1 + k * 0.15)])
            for k in range(3)]
    rivals = [figure("Rival%d" % k, [x + 8.2 + k * 1.1, y, z - 2 + (k % 2) * 1.5], 90 - k * 25, [0.15, 0.15, 0.18, 1],
                     comps=[dict(sway, speed=1.2 + k * 0.1)]) for k in range(3)]
    jeep = obj("RivalJeep", [x + 4, y, z - 8], [0, 180, 0], comps=[{"type": "MoveScript"}], children=[
        shape("Body", "box", [0, 0.8, 0], [1.9, 0.9, 3.8], [0.2, 0.3, 0.15, 1]),
        shape("Top", "box", [0, 1.5, -0.4], [1.7, 0.6, 1.8], [0.15, 0.2, 0.1, 1], shadows=False),
        shape("Wheels", "cylinder", [0, 0.38, 1.2], [0.76, 2.1, 0.76], [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10),
        shape("WheelsR", "cylinder", [0, 0.38, -1.2], [0.76, 2.1, 0.76], [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10)])
    fight = obj("Fight", active=False, children=band + rivals + [jeep])
    cam_at = [x - 5, y + 3.2, z + 7]
    cam = obj("OpeningCamera", cam_at, look_rotation(cam_at, [x + 6, y + 1, z - 2]), active=False, comps=[
        {"type": "Camera", "depth": 2, "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 500, "clearFlags": "sky",
         "cullingMask": -257}])
    base = EVENTS + "/Lev3Opening"
    return obj("Lev3Opening", comps=[{
        "type": "InitialObjectOfLev3", "InitialCam": base + "/OpeningCamera", "FightingObjects": base + "/Fight",
        "ObjectsToHideFirst": [HUD + "/Minimap", HUD + "/Speedometer", HUD + "/GemCounter"],
        "MoveScript": {"path": base + "/Fight/RivalJeep", "type": "MoveScript"}}], children=[cam, fight])


def plane():
    """A small plane on the field north of the highway; the player passing the bus stop sends it
    down its runway and up into the sky."""
    base = EVENTS + "/Airstrip"
    route = [[236, 0.9, 60], [236, 0.9, 140], [236, 8, 230], [236, 40, 400], [236, 90, 700]]
    return obj("Airstrip", children=[
        shape("Runway", "box", [236, 0.03, 120], [12, 0.06, 160], [0.42, 0.42, 0.45, 1], shadows=False),
        obj("Route", children=[obj("P%d" % k, p) for k, p in enumerate(route)]),
        obj("Plan", [236, 0.9, 50], comps=[{"type": "PathFollower", "enabled": False, "route": base + "/Route", "speed": 22,
                                            "turnSpeed": 40}], children=[
            shape("Fuselage", "capsule", [0, 0.6, 0], [1.2, 6, 1.2], WHITE, rot=[90, 0, 0], segments=8),
            shape("Wings", "box", [0, 0.7, 0.4], [10, 0.12, 1.4], [0.9, 0.3, 0.25, 1]),
            shape("Tail", "box", [0, 1.4, -2.6], [0.12, 1.4, 0.9], [0.9, 0.3, 0.25, 1]),
            shape("TailWing", "box", [0, 0.8, -2.6], [3.2, 0.1, 0.7], [0.9, 0.3, 0.25, 1])]),
        obj("Sensor", [200, 0, 0], comps=[box([8, 5, 16], [0, 2.5, 0], trigger=True),
                                          {"type": "PlanHandler", "Plan": base + "/Plan"}]),
    ])


def bazaar_corner():
    """The bazaar's goods shed: its shutter rolls up when the player comes by, a porter steps out
    as it opens (the clip calls the event), and a chute by the door drops a crate every 5 s."""
    base = EVENTS + "/Bazaar"
    shed = obj("Shed", [112, 0, -112], [0, 45, 0], children=[
        shape("Walls", "box", [0, 2.5, 0], [8, 5, 6], [0.9, 0.75, 0.55, 1], collide=True),
        shape("Roof", "box", [0, 5.1, 0], [8.6, 0.3, 6.6], [0.55, 0.3, 0.2, 1]),
        obj("Shutter", [0, 2, -3.05], comps=[
            box([12, 4, 8], [0, 0, -4], trigger=True), {"type": "MyAnimationControl"},
            {"type": "Animator", "clip": "animations/shutter_up.json", "enabled": False},
            {"type": "EventScript", "HumanBody": base + "/Shed/Porter"}], children=[
                shape("Panel", "box", [0, 0, 0], [4, 3.6, 0.08], [0.7, 0.72, 0.75, 1])]),
        figure("Porter", [0, 0, -3.8], 180, CLOTH[2]),
    ])
    shed["children"][-1]["active"] = False
    crate = obj("Crate", [106, 4, -104], active=False, comps=[
        {"type": "Rigidbody", "mass": 15}, box([0.9, 0.9, 0.9]), {"type": "destroyAfter"}], children=[
            shape("Box", "box", [0, 0, 0], [0.9, 0.9, 0.9], [0.76, 0.55, 0.3, 1])])
    chute = obj("Chute", [106, 0, -104], comps=[{"type": "InstantiateBox", "Box": base + "/Crate"}], children=[
        shape("Pipe", "cylinder", [0, 5.2, 0], [1.4, 1.6, 1.4], [0.5, 0.5, 0.55, 1], segments=10),
        shape("Pole", "box", [0.9, 2.6, 0], [0.2, 5.6, 0.2], [0.5, 0.5, 0.55, 1])])
    # the sign over the shed plays its swing backwards
    sign = obj("Sign", [112, 6.2, -115.5], [0, 45, 0], comps=[
        {"type": "Animator", "clip": "animations/officer_wave.json", "loop": True, "speed": 0.4},
        {"type": "AnimationController"}], children=[
            shape("Board", "box", [0, 0, 0], [3, 0.8, 0.1], [0.95, 0.8, 0.2, 1], shadows=False)])
    return obj("Bazaar", children=[shed, crate, chute, sign])


def scenery():
    """Movers that keep the edges of the world alive."""
    jogger = figure("Jogger", [-126, 0.05, -120], 0, CLOTH[4], comps=[
        {"type": "Runner", "speed": 0.05, "acceleration": 0}, {"type": "destroyAfter", "destroyTime": 85}])
    jogger["active"] = False
    mill = obj("Windmill", [MTN_X - 40, 0, 200], children=[
        shape("Tower", "cylinder", [0, 9, 0], [1.6, 18, 1.6], WHITE, segments=8),
        obj("Rotor", [0, 18, -1], comps=[{"type": "rotateobj", "speed": 0}], children=[
            obj("Blades", [0, 0, 0], [90, 0, 0], comps=[{"type": "rotateobj", "speed": 60}], children=[
                shape("Blade%d" % k, "box", [0, 3.5, 0], [0.6, 7, 0.15], [0.9, 0.9, 0.92, 1], rot=[0, 120 * k, 0])
                for k in range(3)])])])
    show = obj("ShowRickshaw", [30, 0, 6], [0, 30, 0], comps=[
        {"type": "RotationScript", "Wheels": [EVENTS + "/Scenery/ShowRickshaw/WheelL", EVENTS + "/Scenery/ShowRickshaw/WheelR"]}],
        children=[shape("Stand", "box", [0, 0.25, 0], [2, 0.5, 3], CONCRETE),
                  shape("Body", "box", [0, 1.3, 0], [1.3, 1, 2.2], [0.2, 0.6, 0.3, 1]),
                  shape("Canopy", "box", [0, 2.1, -0.2], [1.4, 0.12, 1.6], [0.1, 0.1, 0.1, 1]),
                  obj("WheelL", [-0.72, 0.9, -0.6], children=[shape("Tyre", "cylinder", [0, 0, 0], [0.8, 0.15, 0.8],
                                                                    [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10),
                                                              shape("Spoke", "box", [0, 0, 0], [0.17, 0.7, 0.08], YELLOW)]),
                  obj("WheelR", [0.72, 0.9, -0.6], children=[shape("Tyre", "cylinder", [0, 0, 0], [0.8, 0.15, 0.8],
                                                                   [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10),
                                                             shape("Spoke", "box", [0, 0, 0], [0.17, 0.7, 0.08], YELLOW)])])
    return obj("Scenery", children=[jogger, mill, show])


WHEELS = ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]
KIT_WHEELS = ["FL", "FR", "RL", "RR"]


def car_changing():
    """The body change the stunt track's gates set off, on every drive vehicle (CarChanging): a
    roof sign at the start, the stunt cage after gate 1, the rocket kit after gate 3. It sits on a
    small trigger of its own in the middle of the vehicle, so each gate counts once however many
    of the vehicle's colliders pass it."""
    f = {"type": "CarChanging", "MainParent": {"path": ".", "type": "VehicleController"},
         "MainParentChasis": "./StockTrim", "ModelCar_1": "./StuntKit", "ModelCar_2": "./RocketKit"}
    for body, kit in ((1, "StuntKit"), (2, "RocketKit")):
        for k, w in enumerate(KIT_WHEELS):
            f["%s%d" % (w, body)] = "./%s/%s" % (kit, WHEELS[k])
    return f


def body_kits(vehicle):
    """The three bodies of one vehicle prefab (its file's JSON): the roof sign it starts with, and
    the two kits, each with its own wheel models where the vehicle's own wheels sit."""
    parts = {c["name"]: c for c in vehicle["children"]}
    top = 0.0
    for c in vehicle["children"]:
        for comp in c.get("components", []):
            if comp["type"] == "MeshRenderer":
                top = max(top, c["position"][1] + comp["size"][1] / 2)
    tyre = [c for c in parts["WheelFL"]["children"] if c["name"] == "Tyre"][0]["components"][0]["size"]
    wheel_x = abs(parts["WheelFL"]["position"][0])

    def wheels(scale, rim):
        out = []
        for w in WHEELS:
            size = [tyre[0] * scale, tyre[1] * 1.3, tyre[2] * scale]
            out.append(obj(w, parts[w]["position"], children=[
                shape("Tyre", "cylinder", [0, 0, 0], size, [0.08, 0.08, 0.08, 1], rot=[0, 0, 90], segments=12),
                shape("Rim", "cylinder", [0, 0, 0], [size[0] * 0.55, size[1] * 1.05, size[2] * 0.55], rim, rot=[0, 0, 90],
                      segments=8)]))
        return out

    trim = obj("StockTrim", [0, top, 0], children=[
        shape("Sign", "box", [0, 0.12, 0], [0.5, 0.22, 0.18], YELLOW, shadows=False)])
    cage = obj("StuntKit", active=False, children=[
        shape("BarL", "box", [-wheel_x * 0.8, top + 0.25, -0.2], [0.08, 0.5, 1.4], [1, 0.45, 0.1, 1], shadows=False),
        shape("BarR", "box", [wheel_x * 0.8, top + 0.25, -0.2], [0.08, 0.5, 1.4], [1, 0.45, 0.1, 1], shadows=False),
        shape("Spoiler", "box", [0, top + 0.5, -0.9], [wheel_x * 2.2, 0.08, 0.5], [1, 0.45, 0.1, 1])] + wheels(1.2, [1, 0.45, 0.1, 1]))
    rocket = obj("RocketKit", active=False, children=[
        shape("FinL", "wedge", [-wheel_x, top * 0.7, -1.0], [0.1, 0.7, 1.0], [0.2, 0.5, 1, 1]),
        shape("FinR", "wedge", [wheel_x, top * 0.7, -1.0], [0.1, 0.7, 1.0], [0.2, 0.5, 1, 1]),
        shape("Nozzle", "cone", [0, top * 0.6, -1.6], [0.5, 0.7, 0.5], [1, 0.55, 0.15, 1], rot=[-90, 0, 0], segments=8,
              shadows=False)] + wheels(1.35, [0.2, 0.5, 1, 1]))
    # off in every task but the one with the gates, where they switch it on (body_gates)
    sensor = obj("GateSensor", [0, top * 0.5, 0], active=False,
                 comps=[box([0.4, 0.4, 0.4], trigger=True), car_changing()])
    return [trim, cage, rocket, sensor]


def body_gates(xs):
    """The stunt track's four body-changing gates along the west decks (their colliders carry
    the "Collider" tag the vehicles' CarChanging looks for)."""
    gates = []
    for k, x in enumerate(xs):
        color = [[1, 0.45, 0.1, 1], [0.6, 0.6, 0.65, 1], [0.2, 0.5, 1, 1], [0.6, 0.6, 0.65, 1]][k]
        gates.append(obj("BodyGate%d" % (k + 1), [x, STUNT_Y, 0], [0, 90, 0], tag="Collider",
                         comps=[box([13, 5, 1.2], [0, 2.5, 0], trigger=True)], children=[
            shape("PostL", "box", [-6.6, 2.6, 0], [0.5, 5.2, 0.5], color),
            shape("PostR", "box", [6.6, 2.6, 0], [0.5, 5.2, 0.5], color),
            shape("Lintel", "box", [0, 5.3, 0], [13.7, 0.5, 0.5], color)]))
    # the vehicles' gate sensors come on once the controller has kept the chosen vehicle; the
    # others are gone by then and are skipped
    wake = {"type": "GameObjectsForcFullyEnable", "ObjectsToEnable": ["RickShaw%d/GateSensor" % i for i in range(5)]}
    return obj("BodyGates", comps=[wake], children=gates)


def files(docs):
    """events.json and rain.json; `docs` holds the world and its prefabs (their dressed pieces
    make the look's groups)."""
    prefabs = {k[len("prefabs/"):-len(".json")]: v for k, v in docs.items() if k.startswith("prefabs/")}
    groups = looks.dressed(docs["scenes/gameplay/world.json"], prefabs)
    starts = obj("EnvStarts", children=[obj("Highway", HIGHWAY_START[0], [0, HIGHWAY_START[1], 0])])
    env = obj("Enviorment", comps=[setting(groups), {
        "type": "DriveEnvironment", "Setting": EVENTS + "/Enviorment", "Gameplay": {"path": CTRL, "type": "TruckGamePlay"},
        "EnvStarts": [None, EVENTS + "/EnvStarts/Highway"], "SnowEnvs": [1], "SnowTasks": SNOW_TASKS}])
    mats = obj("EventMaterials", children=[
        obj("RainDrop", comps=[{"type": "Material", "color": [0.75, 0.82, 0.95, 0.55], "transparent": True, "lit": False}]),
        obj("MapTint", comps=[{"type": "Material", "color": [1, 1, 1, 0.2], "transparent": True, "lit": False}])])
    events = obj(EVENTS, children=[
        env, starts, map_tint("GreenMap", [0.3, 0.8, 0.3, 0.6], True), map_tint("SnowMap", [0.85, 0.92, 1, 1], False),
        opening(), plane(), bazaar_corner(), scenery(),
        obj("Lev5", comps=[{"type": "InitialObjectOfLev5"}]), obj("RaceLev", comps=[{"type": "RaceLevController"}]),
        obj("WakeUp", comps=[{"type": "GameObjectsForcFullyEnable",
                              "ObjectsToEnable": [EVENTS + "/Scenery/Jogger"]}]),
        obj("Lights", comps=[{"type": "HeadLights"}]),
    ])
    return {"scenes/gameplay/events.json": {"objects": [events, mats]},
            "scenes/gameplay/rain.json": {"objects": [rain()]}}
