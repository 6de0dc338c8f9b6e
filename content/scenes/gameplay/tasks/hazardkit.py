"""What makes a task dangerous: traffic that loops along the lanes, breakable crates and stalls
that fly apart into chunks, a prop a tap breaks, bursting drums, and the stunt tracks' fans, drum
spawners, grip-loss zone, moving hurdle and model-swap gate."""
import math

from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403

TRAFFIC_COLORS = [[0.95, 0.85, 0.1, 1], [0.2, 0.35, 0.85, 1], [0.85, 0.85, 0.88, 1], [0.15, 0.6, 0.35, 1],
                  [0.85, 0.25, 0.2, 1]]


def traffic_car(group, name, route, speed, color, start_at=0):
    """A car tagged "TrafficCar" that drives a closed route of (x, z) points for ever, a solid
    body the player must keep clear of. It starts at point `start_at`, heading for the next."""
    base = "Tasks/%s/Lanes/%s" % (group, name)
    pts = [obj("P%d" % k, [x, 0, z]) for k, (x, z) in enumerate(route)]
    x0, z0 = route[start_at]
    x1, z1 = route[(start_at + 1) % len(route)]
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    car = obj(name, [x0, 0, z0], [0, yaw, 0], tag="TrafficCar", comps=[
        {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
        box([2, 1.6, 4.2], [0, 0.8, 0]),
        {"type": "PathFollower", "route": base + "Route", "speed": speed, "loop": True, "turnSpeed": 120,
         "currentPoint": (start_at + 1) % len(route)}], children=[
        shape("Body", "box", [0, 0.55, 0], [2, 0.8, 4.2], color),
        shape("Top", "box", [0, 1.25, -0.2], [1.7, 0.6, 2.2], [0.55, 0.8, 0.98, 1], shadows=False),
        shape("LampL", "box", [-0.6, 0.6, 2.11], [0.4, 0.2, 0.05], [1, 1, 0.8, 1], shadows=False),
        shape("LampR", "box", [0.6, 0.6, 2.11], [0.4, 0.2, 0.05], [1, 1, 0.8, 1], shadows=False),
    ])
    return [car, obj(name + "Route", children=pts)]


def traffic_lanes(group, cars):
    """Tasks/<group>/Lanes, the moving traffic: `cars` is [(route, speed, start_at)]."""
    ch = []
    for k, (route, speed, start_at) in enumerate(cars):
        ch += traffic_car(group, "Car%d" % k, route, speed, TRAFFIC_COLORS[k % len(TRAFFIC_COLORS)], start_at)
    return obj("Lanes", children=ch)


def block_loop(x0, z0, x1, z1):
    """The lane round a town block, driven anticlockwise seen from above, 2.5 m inside the
    street centre lines so it keeps to the block's side of the road."""
    i = 2.5
    return [(x0 + i, z0 + i), (x1 - i, z0 + i), (x1 - i, z1 - i), (x0 + i, z1 - i)]


def lane_shuttle(x0, z0, x1, z1, side):
    """Up one lane of a straight street and back down the other, `side` metres off the centre."""
    dx, dz = x1 - x0, z1 - z0
    n = math.hypot(dx, dz)
    ox, oz = dz / n * side, -dx / n * side
    return [(x0 + ox, z0 + oz), (x1 + ox, z1 + oz), (x1 - ox, z1 - oz), (x0 - ox, z0 - oz)]


def breakable(group, name, pos, size, color, chunks=(2, 2, 2), health=100, blackout=None, stall=False, yaw=0):
    """A crate (or a market stall with its awning) that flies apart into chunks when something
    hits it hard enough; Health 1 marks the fatal kind a player's touch ends the run on."""
    base = "Tasks/%s/Hazards/%s" % (group, name)
    w, h, d = size
    nx, ny, nz = chunks
    pieces = []
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                c = [(i + 0.5) * w / nx - w / 2, (j + 0.5) * h / ny, (k + 0.5) * d / nz - d / 2]
                piece = [w / nx * 0.9, h / ny * 0.9, d / nz * 0.9]
                # each chunk faces out from the centre, so its push (along its back) throws it
                # up and away from where the crate stood
                yaw_out = math.degrees(math.atan2(-c[0], -c[2]))
                pieces.append(obj("Chunk%d" % len(pieces), c, [25, yaw_out, 0], active=False, comps=[
                    mr("box", piece, color), box(piece), {"type": "Rigidbody", "mass": 1, "angularDrag": 0.3}]))
    dressing = []
    if stall:
        dressing.append(shape("Awning", "box", [0, h + 0.9, 0], [w + 0.6, 0.12, d + 0.6], [0.95, 0.35, 0.3, 1]))
        dressing.append(shape("PoleL", "box", [-w / 2, h / 2 + 0.45, 0], [0.12, h + 0.9, 0.12], WOOD))
        dressing.append(shape("PoleR", "box", [w / 2, h / 2 + 0.45, 0], [0.12, h + 0.9, 0.12], WOOD))
    fields = {"type": "destruction", "Chunks": ["%s/Chunk%d" % (base, k) for k in range(len(pieces))],
              "HidingObjs": ["%s/%s" % (base, o["name"]) for o in dressing], "Health": health,
              "FX": base + "/Dust", "time": 15.0}
    if blackout:
        fields["blackout"] = blackout
    fx = obj("Dust", [0, h / 2, 0], active=False, children=[
        shape("Puff%d" % k, "sphere", [math.cos(k * 2.1) * w * 0.4, 0.2 * k, math.sin(k * 2.1) * d * 0.4],
              [0.9, 0.9, 0.9], [0.8, 0.75, 0.65, 0.8], segments=6, shadows=False) for k in range(3)])
    return obj(name, pos, [0, yaw, 0], comps=[
        mr("box", [w, h, d], color), box([w, h, d], [0, h / 2, 0]),
        # a loose body, so a traffic car (moved by the game) can knock it apart
        {"type": "Rigidbody", "mass": 150},
        {"type": "AudioSource", "clip": "sounds/crash.wav", "playOnAwake": False}, fields],
        children=pieces + dressing + [fx])


def tap_prop(group, name, pos):
    """A clay pot on a stand that a tap knocks to pieces: the broken version takes its place."""
    broken = obj(name + "Pieces", [0, -40, 0], active=False, children=[
        shape("Shard%d" % k, "box", [math.cos(k * 1.3) * 0.5, 0.1, math.sin(k * 1.3) * 0.5], [0.35, 0.15, 0.3],
              [0.75, 0.4, 0.25, 1], rot=[0, k * 40, 0]) for k in range(6)])
    prop = obj(name, pos, comps=[box([1.2, 1.6, 1.2], [0, 0.8, 0]),
                                 {"type": "Broken", "Destruction_Thing": "Tasks/%s/Hazards/%s" % (group, name + "Pieces")}],
               children=[shape("Stand", "box", [0, 0.4, 0], [1.2, 0.8, 1.2], WOOD),
                         shape("Pot", "sphere", [0, 1.15, 0], [1, 0.9, 1], [0.8, 0.45, 0.25, 1], segments=10)])
    return [prop, broken]


def drum(name, path, pos, rot=None, tag=None, falls=False):
    """A drum that bursts when a player drives into it: its burst (first child) shows, the drum
    goes out of sight, and the drum itself (`path`) is cleared away 2 s later. One that `falls`
    is a loose body, for the drop chute."""
    comps = [mr("cylinder", [1, 1.3, 1], [0.2, 0.45, 0.85, 1], segments=12),
             box([1.2, 1.4, 1.2], [0, 0.65, 0], trigger=True), {"type": "Drum", "DestroyThings": path}]
    shell = []
    if falls:
        comps.append({"type": "Rigidbody", "mass": 30, "angularDrag": 0.3})
        shell = [obj("Shell", comps=[box([0.95, 1.25, 0.95], [0, 0.65, 0])])]
    return obj(name, pos, rot, tag=tag, comps=comps, children=[
        obj("Burst", [0, 0.7, 0], active=False, children=[
            shape("Flame%d" % k, "sphere", [math.cos(k * 1.57) * 0.6, 0.3, math.sin(k * 1.57) * 0.6], [0.8, 0.8, 0.8],
                  [1, 0.55 + 0.1 * k, 0.1, 1], segments=6, shadows=False) for k in range(4)])] + shell)


def fan(name, pos, radius=3.5):
    """A fan turning over the deck; its blades are a trigger that ends the run."""
    blades = [shape("Blade%d" % k, "box", [0, 0, 0], [radius * 2, 0.3, 0.7], [0.75, 0.78, 0.82, 1], rot=[0, k * 60, 0])
              for k in range(3)]
    return obj(name, pos, comps=[box([radius * 2, 1.6, radius * 2], [0, 0, 0], trigger=True),
                                 {"type": "Fan", "TruckGamePlay": CTRL}], children=[
        shape("Hub", "cylinder", [0, 0.3, 0], [0.9, 0.6, 0.9], [0.2, 0.2, 0.22, 1], segments=10)] + blades)
