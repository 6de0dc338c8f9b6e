"""The building blocks the task builders share: checkpoint chains, parcel chains, photo spots,
finish lines, things parked in the way, and the stunt tracks' builder."""
import math

from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403


def level(help_text, objective, objects=False, photos=False, checkpoints=False, time=0, cargo=0):
    """A task's level record: the help line, the objective, which targets it counts (parcels,
    photos, checkpoints), its time limit in frames (0: none) and the cargo set it loads."""
    return {"help": help_text, "objective": objective, "objects": objects, "photos": photos,
            "checkpoints": checkpoints, "time": time, "cargo": cargo}


def fuel_range(start_pos, pts):
    """Metres of driving a limited tank holds for a route, so moving a checkpoint keeps it fair."""
    route, here = 0.0, start_pos
    for p in pts:
        route += abs(p[0] - here[0]) + abs(p[2] - here[2]) + abs(p[1] - here[1])
        here = p
    return int(round(route * 1.5 + 150))


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))



def tick(name):
    return obj(name, active=True, comps=[sound("sounds/checkpoint.wav", play=True)])


def checkpoint_chain(group, chain, points, times, final_last=True, next_after=None, task3=False):
    """Checkpoints in chain order under Tasks/<group>/<chain>; the ticks live beside the chain so
    a checkpoint's sound outlives the checkpoint."""
    base = "Tasks/%s/%s" % (group, chain)
    cps = []
    for k, (x, y, z) in enumerate(points):
        nxt = "%s/CP%d" % (base, k + 1) if k + 1 < len(points) else next_after
        if k + 1 < len(points):
            nx, _, nz = points[k + 1]
            dx, dz = nx - x, nz - z
        else:
            px, _, pz = points[k - 1] if k else (x, y, z - 1)
            dx, dz = x - px, z - pz
        yaw = (90 if dx > 0 else -90) if abs(dx) > abs(dz) else (0 if dz > 0 else 180)
        fields = {"NextCheckPoint": nxt, "NextCPTime": times[k], "isFinal": final_last and k + 1 == len(points),
                  "CPH": base, "gameplay": CTRL, "ChTimer": HUD + "/CheckPointTarget/Countdown",
                  "Tick": "Tasks/%s/Ticks/Tick%d" % (group, k)}
        if task3:
            fields.update({"RealsePerSonScreen": HUD + "/ReleaseScreen", "Janta": "Tasks/%s/Janta" % group,
                           "PausedScreen": HUD + "/FestivalScreen"})
        cps.append({"prefab": "world/checkpoint", "name": "CP%d" % k, "position": [x, y, z], "rotation": [0, yaw, 0],
                    "active": k == 0, "overrides": {"": {"components": {"CheckPointController": fields}}}})
    handler = obj(chain, comps=[{"type": "CheckPointHander", "CheckPoints": ["%s/CP%d" % (base, k) for k in range(len(points))],
                                 "CheckPointTarget": HUD + "/CheckPointTarget/Counter",
                                 "TargetText": HUD + "/CheckPointTarget/Counter/Value"}], children=cps)
    ticks = obj("Ticks", children=[tick("Tick%d" % k) for k in range(len(points))])
    return handler, ticks


def to_local(world, origin, yaw):
    """A world point in the frame of an object at `origin` turned `yaw` degrees about Y."""
    dx, dy, dz = (world[i] - origin[i] for i in range(3))
    a = math.radians(-yaw)
    return r3([dx * math.cos(a) + dz * math.sin(a), dy, -dx * math.sin(a) + dz * math.cos(a)])


def start(pos, yaw):
    return obj("Start", pos, [0, yaw, 0])



def photo_spot(group, k, pos, cam_pos, last):
    base = "Tasks/%s/PhotoSpots" % group
    spot = "%s/Spot%d" % (base, k)
    nxt = None if last else "%s/Spot%d" % (base, k + 1)
    flash = obj("Flash", active=False, comps=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 1, 1, 0.28], "raycastTarget": False}], children=[
        obj("Frame", comps=[{"type": "RectTransform", "anchorMin": [0.6, 0.52], "anchorMax": [0.99, 0.97], "sizeDelta": [24, 24]},
                            {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}]),
        obj("Label", comps=[{"type": "RectTransform", "anchorMin": [0.6, 0.44], "anchorMax": [0.99, 0.52], "sizeDelta": [0, 0]},
                            {"type": "Text", "text": "SNAP!", "fontSize": 34, "alignment": "MiddleCenter", "color": [0.1, 0.1, 0.15, 1],
                             "raycastTarget": False}]),
    ])
    cam = obj("PhotoCamera", [cam_pos[i] - pos[i] for i in range(3)], comps=[
        {"type": "Camera", "depth": 2, "rect": [0.61, 0.535, 0.37, 0.42], "fieldOfView": 40, "farClipPlane": 400,
         "clearFlags": "sky", "cullingMask": -257},
        {"type": "photoCameraHandle", "flash": spot + "/FlashCanvas/Flash", "gameplay": CTRL}])
    return obj("Spot%d" % k, pos, active=k == 0, comps=[
        mr("cylinder", [9, 0.3, 9], [0.25, 0.6, 1, 0.45], shadows=False, segments=20, material="Materials/PhotoGlow"),
        box([10, 4, 10], [0, 2, 0], trigger=True),
        {"type": "PhotoController", "PCH": {"path": spot + "/PhotoCamera", "type": "photoCameraHandle"},
         "camera": spot + "/PhotoCamera", "MainCamera": "Cameras/MainCamera", "NextPhoto": nxt, "isFinal": last,
         "PH": base, "gameplay": CTRL}, map_point()], children=[
        map_icon(ICON_PHOTO),
        shape("CameraSign", "box", [0, 4.5, 0], [1.6, 1.0, 0.6], [0.15, 0.2, 0.3, 1], shadows=False),
        shape("Lens", "cylinder", [0, 4.5, -0.35], [0.6, 0.2, 0.6], [0.25, 0.6, 1, 1], rot=[90, 0, 0], segments=10, shadows=False),
        cam,
        obj("FlashCanvas", comps=[{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}], children=[flash]),
    ])


def parcel_chain(task, pts):
    """The parcels of an object task, one after another, their handler and their ticks."""
    base = "Tasks/%s/Parcels" % task
    parcels = []
    for k, p in enumerate(pts):
        last = k + 1 == len(pts)
        parcels.append({"prefab": "world/parcel", "name": "Parcel%d" % k, "position": list(p), "active": k == 0,
                        "overrides": {"": {"components": {"ObjectController": {
                            "NextObject": None if last else "%s/Parcel%d" % (base, k + 1), "TruckGamePlayHandler": CTRL,
                            "isFinalObj": last, "objHandler": base, "Tick": "Tasks/%s/Ticks/Tick%d" % (task, k)}}}}})
    handler = obj("Parcels", comps=[{"type": "ObjectsHander", "Objects": ["%s/Parcel%d" % (base, k) for k in range(len(pts))],
                                     "ObjectTimer": HUD + "/ObjectTarget/Timer", "ObjectTarget": HUD + "/ObjectTarget/Counter",
                                     "TargetText": HUD + "/ObjectTarget/Counter/Value"}], children=parcels)
    return handler, obj("Ticks", children=[tick("Tick%d" % k) for k in range(len(pts))])


def parked_car(name, pos, yaw, color):
    """A parked car in the way: solid, so it has to be driven round."""
    return obj(name, pos, [0, yaw, 0], comps=[box([2, 1.6, 4.2], [0, 0.8, 0])], children=[
        shape("Body", "box", [0, 0.55, 0], [2, 0.8, 4.2], color),
        shape("Top", "box", [0, 1.25, -0.2], [1.7, 0.6, 2.2], [0.55, 0.8, 0.98, 1], shadows=False),
    ])


def cone(name, pos):
    return obj(name, pos, comps=[box([0.6, 0.9, 0.6], [0, 0.45, 0])], children=[
        shape("Cone", "cone", [0, 0.45, 0], [0.6, 0.9, 0.6], [1, 0.45, 0.1, 1], segments=8)])


def finish_camera(pos, look_at):
    return obj("FinishCamera", pos, look_rotation(pos, look_at), active=False, comps=[
        {"type": "Camera", "depth": 1, "fieldOfView": 50, "farClipPlane": 500, "clearFlags": "sky", "cullingMask": -257}])


def finish_point(group, pos, size, yaw=0, cam_from=None):
    """A finish trigger under a banner; crossing it plays the finishing sequence and opens the
    completion panel."""
    w, h, d = size
    trigger = obj("Finish", pos, [0, yaw, 0], comps=[
        box([w, h, d], [0, h / 2, 0], trigger=True),
        {"type": "FinishPoint", "leftbutton": HUD + "/Controls/Arrows/Left", "breakbutton": HUD + "/Controls/Brake",
         "finishcamera": "Tasks/%s/FinishCamera" % group, "levelcompletedialog": HUD + "/GameComplete"}, map_point()], children=[
        map_icon(ICON_FINISH, 20),
        shape("PostL", "box", [-w / 2 - 0.5, 3, 0], [0.8, 6, 0.8], [0.95, 0.95, 0.95, 1]),
        shape("PostR", "box", [w / 2 + 0.5, 3, 0], [0.8, 6, 0.8], [0.95, 0.95, 0.95, 1]),
        shape("Banner", "box", [0, 6.2, 0], [w + 1.8, 1.2, 0.2], [0.1, 0.1, 0.1, 1]),
        shape("Chequer", "box", [0, 6.2, -0.12], [w, 0.6, 0.05], WHITE, shadows=False),
    ])
    cam = cam_from or [pos[0] + 12, pos[1] + 6, pos[2] + 12]
    return trigger, finish_camera(cam, [pos[0], pos[1] + 1, pos[2]])


def stunt_task(t, track, hazards=()):
    """A stunt track (tasks 15 to 19): its own gems beside the park's own line, its own red fail
    pads and blocks, and a finish further round the park as the tracks get harder.
    `track`: "gems" [(x, z)], "pads" [(x, z, width, depth)], "blocks" [(x, z)], "finish" (pos, yaw);
    `hazards`: the objects under Tasks/TaskNN/Hazards (fans, drums, hurdles, gates)."""
    group = "Task%02d" % t
    y = STUNT_Y
    # each gem faces along its deck (west decks run towards -X, north decks towards +Z), so a
    # vehicle put on one sits along the track beside the park's own gem line
    gems = [{"prefab": "world/gem", "name": "Gem%d" % k, "position": [x, y + 1.2, z],
             "rotation": [0, 0 if abs(x - NX) < 12 else -90, 0]} for k, (x, z) in enumerate(track["gems"])]
    pads = []
    for k, (x, z, w, d) in enumerate(track["pads"]):
        pads.append(obj("Pad%d" % k, [x, y, z], comps=[box([w, 2.5, d], [0, 1.25, 0], trigger=True),
                                                        {"type": "LevelFail", "Gpc": CTRL}], children=[
            shape("Plate", "box", [0, 0.03, 0], [w, 0.06, d], [0.95, 0.15, 0.1, 1], shadows=False)]))
    blocks = [obj("Block%d" % k, [x, y, z], comps=[box([2.5, 1.5, 2.5], [0, 0.75, 0])], children=[
        shape("Box", "box", [0, 0.75, 0], [2.5, 1.5, 2.5], [0.95, 0.8, 0.1, 1])]) for k, (x, z) in enumerate(track["blocks"])]
    fpos, fyaw = track["finish"]
    w = 18 if fyaw == -90 else 16
    cam_from = [fpos[0] - 14, fpos[1] + 7, fpos[2] + 10] if fyaw == -90 else [fpos[0] + 12, fpos[1] + 7, fpos[2] + 12]
    finish, cam = finish_point(group, fpos, [w, 6, 3], yaw=fyaw, cam_from=cam_from)
    return obj(group, active=False, children=[start([-313, y + 0.3, 0], -90), obj("Gems", children=gems),
                                              obj("FailPads", children=pads), obj("Blocks", children=blocks), finish, cam,
                                              obj("Hazards", children=list(hazards))])



POLICE_WHITE = [0.95, 0.96, 0.98, 1]
POLICE_BLUE = [0.1, 0.2, 0.6, 1]


def light_bar(y=1.62, z=-0.2):
    """The roof light bar: red and blue lamps taking turns (a looping animator), and the siren."""
    return obj("LightBar", [0, y, z], comps=[
        {"type": "PoliceLightScript"}, {"type": "Animator", "clip": "animations/police_lights.json", "loop": True},
        sound("sounds/siren_loop.wav", play=True, loop=True, volume=0.3)], children=[
        shape("Base", "box", [0, 0, 0], [1.3, 0.12, 0.35], [0.15, 0.15, 0.18, 1], shadows=False),
        shape("Red", "box", [-0.35, 0.12, 0], [0.5, 0.16, 0.3], [1, 0.1, 0.1, 1], shadows=False),
        shape("Blue", "box", [0.35, 0.12, 0], [0.5, 0.16, 0.3], [0.15, 0.35, 1, 1], shadows=False)])


def police_shell(children=()):
    """A police car's look (white with a blue stripe, light bar on the roof), no colliders."""
    return [shape("Body", "box", [0, 0.6, 0], [2, 0.8, 4.4], POLICE_WHITE),
            shape("Stripe", "box", [0, 0.62, 0], [2.04, 0.2, 4.2], POLICE_BLUE, shadows=False),
            shape("Top", "box", [0, 1.25, -0.2], [1.75, 0.6, 2.2], [0.55, 0.75, 0.95, 1], shadows=False),
            shape("WheelsF", "cylinder", [0, 0.35, 1.4], [0.7, 2.1, 0.7], [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10),
            shape("WheelsR", "cylinder", [0, 0.35, -1.4], [0.7, 2.1, 0.7], [0.1, 0.1, 0.1, 1], rot=[0, 0, 90], segments=10),
            light_bar()] + list(children)


def figure(name, pos, yaw, shirt, comps=None, tag=None, children=(), arms=(-1, 1)):
    """A standing figure (legs, body, head, arms) built from shapes, so animators can reach its parts."""
    return obj(name, pos, [0, yaw, 0], tag=tag, comps=comps,
               children=person_parts(shirt, SKIN[0], arms=arms, trousers=[0.2, 0.2, 0.28, 1]) + list(children))
