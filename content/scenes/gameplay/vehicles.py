"""The drive's five vehicles (content/prefabs/gameplay/rickshaw*.json): the showroom's vehicle
prefabs with what a drive adds (riders or cargo, lights, the stunt-track aids), and
vehicles.json, which places them with the respawn markers and the gem burst."""
import json
import math
import os

from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
import events

# the showroom's vehicles, which the drive's are made from
SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "prefabs", "vehicles")

CARGO_SETS = [  # name, item colour, item size, rows x cols
    ("Crates", [0.76, 0.55, 0.3, 1], [0.5, 0.45, 0.5], None),
    ("Sacks", [0.9, 0.85, 0.65, 1], [0.55, 0.35, 0.4], None),
    ("Barrels", [0.25, 0.5, 0.85, 1], [0.45, 0.6, 0.45], "cylinder"),
    ("Melons", [0.3, 0.65, 0.25, 1], [0.42, 0.42, 0.42], "sphere"),
]
SET_ITEMS = [6, 4, 3, 5]
# How each kind of load sits on a bed: mass (kg), friction on the bed, and the pull across the bed
# (in g) it takes before it slides. Crates and sacks hold well, barrels less, melons roll. Careful
# driving (full braking is about 0.65 g, a town corner at 30 km/h about 0.35 g) keeps them all on;
# a crash, a hard landing, tipping the vehicle or a sharp turn at speed does not.
CARGO_GRIP = [  # mass, friction, grip
    (25, 0.7, 0.8),
    (30, 0.9, 0.9),
    (40, 0.5, 0.7),
    (8, 0.4, 0.6),
]


def person_parts(cloth, skin, seated=False):
    if seated:
        return [shape("Body", "capsule", [0, 0.25, 0], [0.34, 0.62, 0.3], cloth, segments=8),
                shape("Head", "sphere", [0, 0.62, 0], [0.28, 0.28, 0.28], skin, segments=8)]
    return [shape("Legs", "box", [0, 0.45, 0], [0.4, 0.9, 0.25], [0.25, 0.25, 0.35, 1]),
            shape("Body", "box", [0, 1.2, 0], [0.55, 0.7, 0.3], cloth),
            shape("Head", "sphere", [0, 1.75, 0], [0.36, 0.36, 0.36], skin, segments=8)]


def lights_holder(front_z, back_z, y, half_w):
    """Child 3 is the siren; the head and tail lights carry the tags the zone lights look for."""
    def lamp(name, x, z, yaw, color):
        return obj(name, [x, y, z], [0, yaw, 0], comps=[
            {"type": "Light", "kind": "spot", "color": color, "intensity": 2.0, "range": 25, "spotAngle": 50, "shadows": False},
            mr("box", [0.25, 0.18, 0.06], color, shadows=False)])
    return obj("Lights", children=[
        obj("HeadLights", tag="HL", children=[lamp("Left", -half_w, front_z, 0, [1, 0.97, 0.85, 1]),
                                              lamp("Right", half_w, front_z, 0, [1, 0.97, 0.85, 1])]),
        obj("BackLights", tag="Bl", children=[lamp("Left", -half_w, back_z, 180, [1, 0.15, 0.1, 1]),
                                              lamp("Right", half_w, back_z, 180, [1, 0.15, 0.1, 1])]),
        obj("Indicators", children=[shape("Left", "box", [-half_w - 0.05, y, front_z - 0.1], [0.08, 0.12, 0.15], [1, 0.6, 0.1, 1], shadows=False),
                                    shape("Right", "box", [half_w + 0.05, y, front_z - 0.1], [0.08, 0.12, 0.15], [1, 0.6, 0.1, 1], shadows=False)]),
        obj("Siren", active=False, children=[
            shape("Red", "box", [-0.2, 0, 0], [0.35, 0.18, 0.25], [1, 0.1, 0.1, 1], shadows=False),
            shape("Blue", "box", [0.2, 0, 0], [0.35, 0.18, 0.25], [0.1, 0.3, 1, 1], shadows=False),
            obj("Glow", comps=[{"type": "Light", "kind": "point", "color": [1, 0.2, 0.25, 1], "intensity": 3, "range": 12}]),
        ]),
    ])


def cargo_holder(bed):
    """The cargo sets on a cargo vehicle's bed: each set's children are the loads counted."""
    (bx, by, bz), (bw, bh, bd) = bed
    top = by + bh / 2
    sets = []
    for s, (name, color, size, mesh) in enumerate(CARGO_SETS):
        n = SET_ITEMS[s]
        items = []
        # Two layers: the bottom one sits between the bed's rails, the top one stands above
        # them, so rough driving throws the top layer off first.
        under = (n + 1) // 2
        cols = 2 if under > 3 else 1
        rows = (under + cols - 1) // cols
        for i in range(n):
            layer, spot = divmod(i, under)
            r, c = divmod(spot, cols)
            x = 0 if cols == 1 else (-bw / 4 if c == 0 else bw / 4)
            z = bz - bd / 2 + bd * (r + 0.5) / rows
            y = top + size[1] / 2 + layer * (size[1] + 0.01)
            load = shape("%s%d" % (name[:-1], i), mesh or "box", [x, y, z], size, color,
                         segments=10 if mesh else None)
            mass, friction, grip = CARGO_GRIP[s]
            if mesh == "sphere":
                collider = {"type": "SphereCollider", "radius": size[0] / 2, "friction": friction}
            else:
                collider = dict(box(size), friction=friction)
            # Strapped down its collider rides in the vehicle's body; its own body wakes when it
            # breaks loose.
            load["components"] += [
                collider,
                {"type": "Rigidbody", "enabled": False, "mass": mass, "angularDrag": 0.2},
                {"type": "CargoItem", "grip": grip, "landingLimit": 5.0, "bounce": 0.4, "maxDistance": 1.5,
                 "dropMargin": 0.5, "lostAfter": 0.3},
            ]
            items.append(load)
        sets.append(obj(name, active=False, children=items))
    return obj("CargoHolder", children=sets)


def passenger(i, with_sets):
    """A rider on the rickshaw's back seat. The first one carries the accessory sets that the
    cargo loading picks from, so a passenger ride loads 'cargo' the same way a truck does."""
    kids = person_parts(CLOTH[i * 2 % len(CLOTH)], SKIN[i % len(SKIN)], seated=True)
    if with_sets:
        extras = [shape("Bag", "box", [0.22, 0.1, -0.05], [0.25, 0.22, 0.3], [0.5, 0.25, 0.1, 1]),
                  shape("Basket", "cylinder", [0, 0.1, 0.25], [0.35, 0.2, 0.35], [0.8, 0.6, 0.3, 1], segments=8),
                  shape("Suitcase", "box", [0, -0.05, 0.35], [0.45, 0.3, 0.15], [0.2, 0.3, 0.6, 1]),
                  shape("Flowers", "cone", [0.15, 0.3, 0.2], [0.2, 0.3, 0.2], [1, 0.3, 0.6, 1], segments=6)]
        names = ["WithBag", "WithBasket", "WithSuitcase", "WithFlowers"]
        kids = [obj(names[k], active=k == 0, children=person_parts(CLOTH[k + 1], SKIN[0], seated=True) + [extras[k]])
                for k in range(4)]
    return obj("Passenger%d" % i, [(-0.4 + 0.4 * i), 1.0, -0.7], children=kids)


def cab_steering_wheel(at, tilt):
    """The wheel (or the rickshaw's handlebar wheel) the driver turns: a rim on a hub with a spoke,
    tilted towards the seat; SteeringWheelRotation spins it about its own axis."""
    dark = [0.12, 0.12, 0.14, 1]
    return obj("SteeringWheel", at, [tilt, 0, 0], children=[
        shape("Rim", "ring", [0, 0, 0], [0.38, 0.035, 0.38], dark, shadows=False, segments=16),
        shape("Hub", "cylinder", [0, 0, 0], [0.09, 0.05, 0.09], [0.5, 0.5, 0.55, 1], shadows=False, segments=8),
        shape("Spoke", "box", [0, 0, 0], [0.3, 0.025, 0.04], dark, shadows=False),
        shape("Mark", "box", [0, 0.005, 0.16], [0.04, 0.03, 0.05], [1, 0.62, 0.16, 1], shadows=False),
    ])


def vehicle_prefab(index):
    """A variant of the showroom's vehicle: its own parts as they are, with the drive's added
    (riders or cargo first, the lights among the wheels, where the controller counts them)."""
    with open(os.path.join(SOURCE, "vehicle%d.json" % index), encoding="utf-8") as f:
        src = json.load(f)
    by_name = {c["name"]: c for c in src["children"]}

    def mesh_size(part):
        return [c for c in part["components"] if c["type"] == "MeshRenderer"][0]["size"]

    if index == 0:
        first = [passenger(0, True), passenger(1, False), passenger(2, False)]
        lights = lights_holder(1.16, -1.26, 0.75, 0.5)
        siren = [0, 2.0, -0.15]
        lights_at = 12
    else:
        bed, cab = by_name["Bed"], by_name["Cab"]
        bed_size, cab_size = mesh_size(bed), mesh_size(cab)
        first = [cargo_holder((bed["position"], bed_size))]
        lights = lights_holder(cab["position"][2] + cab_size[2] / 2 + 0.02, bed["position"][2] - bed_size[2] / 2 - 0.06,
                               bed["position"][1] + 0.1, cab_size[0] / 2 - 0.25)
        siren = [0, cab["position"][1] + cab_size[1] / 2 + 0.1, cab["position"][2]]
        lights_at = 11
    lights["children"][3]["position"] = siren
    inserts = [{"at": k, "object": o} for k, o in enumerate(first)] + [{"at": lights_at, "object": lights}]
    # the cab's steering wheel, last of all the children: in front of the driver's seat
    if index == 0:
        wheel_at, wheel_tilt = [0, 1.32, 0.55], -55
    else:
        wheel_at = [-0.32, cab["position"][1] + 0.05, cab["position"][2] + cab_size[2] / 2 - 0.4]
        wheel_tilt = -60
    inserts.append({"at": len(src["children"]) + len(inserts), "object": cab_steering_wheel(wheel_at, wheel_tilt)})
    # the body kits the stunt track's gates swap in, after every other child (events.py)
    kits = events.body_kits(src)
    end = len(src["children"]) + len(inserts)
    inserts += [{"at": end + k, "object": o} for k, o in enumerate(kits)]
    return {"prefab": "vehicles/vehicle%d" % index, "name": "RickShaw%d" % index, "tag": "Player",
            # stunt-track aids and the root sound source the airborne timeout plays its failure on
            "components": [
                {"type": "AudioSource", "clip": "sounds/failure.wav", "playOnAwake": False, "spatialBlend": 0},
                {"type": "downforce", "body": ".", "liftCoefficient": -1.2, "SecondLifeCoefficient": -2.0},
                {"type": "tirecollision1", "vehicle_wheels": ["./WheelFL", "./WheelFR", "./WheelRL", "./WheelRR"],
                 "levelfailsound": "sounds/failure.wav"},
                {"type": "carcollisions", "gemscollectedsound": "sounds/gem_pickup.wav", "source": "."},
                {"type": "setcom"},
                {"type": "checkrotation"},
                {"type": "setMapCamera"},
                {"type": "SteeringWheelRotation", "steerWheel": "./SteeringWheel", "RB": "."},
                # off until the drive's TrafficEnablingCheck arms it on the first frame
                {"type": "AvoidFromTrafficScript"},
            ],
            "overrides": {"": {"insert": inserts}}}


def files():
    """The vehicle prefabs and vehicles.json, by file under content/."""
    docs = {"prefabs/gameplay/rickshaw%d.json" % i: vehicle_prefab(i) for i in range(5)}
    objs = []
    for i in range(5):
        objs.append({"prefab": "gameplay/rickshaw%d" % i, "name": "RickShaw%d" % i, "active": False,
                     "position": [0, 0.3, -110],
                     # the escape's AI police car is sent after whichever vehicle is driven; in
                     # every other task there is no reset point, and the script rests
                     "components": [{"type": "PoliceFollowScript", "jeep": "RickShaw%d" % i,
                                     "CarAiScript": "Tasks/Task09/PoliceCruiser", "PoliceCar": "Tasks/Task09/PoliceCruiser"}],
                     "overrides": {"": {"components": {
                         "downforce": {"lastpostion": "RespawnMarkers/Marker%d" % i},
                         "tirecollision1": {"retry": HUD + "/GameOver"},
                         "carcollisions": {"g": "GameControls", "gemsParticle": "GemBurst",
                                           "gemsvaluetext": HUD + "/GemCounter/Value"},
                         "setMapCamera": {"mapCameraFollow": {"path": MAP_CAMERA, "type": "RadarCameraFollow"}},
                     }}}})
    objs.append(obj("RespawnMarkers", children=[obj("Marker%d" % i, [-313, STUNT_Y + 5, 0]) for i in range(5)]))
    # the burst copied where a gem was taken; the template waits out of sight
    objs.append(obj("GemBurst", [0, -60, 0], children=[
        shape("Spark%d" % k, "sphere", [math.cos(k * 1.256) * 0.8, 0.6 + (k % 2) * 0.5, math.sin(k * 1.256) * 0.8],
              [0.3, 0.3, 0.3], [0.3, 1, 1, 1], segments=4, shadows=False) for k in range(5)]))
    docs["scenes/gameplay/vehicles.json"] = {"objects": objs}
    return docs

