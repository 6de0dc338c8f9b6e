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


def drum_spawner_side(group, marker_pos):
    """A spawner that lays a copy of the "Pickup" drum on its side at a marker on the deck every
    5 s, for the player to burst or steer round. The drum it copies waits on the ground below the
    park, out of the way (active, so that it can be found by its tag)."""
    base = "Tasks/%s/Hazards/SideDrums" % group
    return obj("SideDrums", comps=[{"type": "Drum2", "drum": base + "/Marker"}],
               children=[obj("Marker", marker_pos), drum("Template", base + "/Template", [-445, 0, -60], tag="Pickup")])


CHUTE = (-17.59, 23.73, -64.91)  # where the chute spawner's drums appear, fixed in the world


def drop_chute(group):
    """The drop chute at the fixed place the chute spawner drops its drums: a tower with its tube
    and a bin at its foot, and the spawner with its template (a loose drum, the first in the bin)."""
    x, y, z = CHUTE
    base = "Tasks/%s/Hazards/DropChute" % group
    walls = []
    for k, (dx, dz, sx, sz) in enumerate([(0, 4, 8.4, 0.4), (0, -4, 8.4, 0.4), (4, 0, 0.4, 8.4), (-4, 0, 0.4, 8.4)]):
        walls.append(shape("BinWall%d" % k, "box", [dx, 1, dz], [sx, 2, sz], CONCRETE, collide=True))
    tube = []
    for k, (dx, dz, sx, sz) in enumerate([(0, 0.9, 2.2, 0.2), (0, -0.9, 2.2, 0.2), (0.9, 0, 0.2, 2.2), (-0.9, 0, 0.2, 2.2)]):
        tube.append(shape("Tube%d" % k, "box", [dx, y - 6, dz], [sx, 8, sz], [0.85, 0.5, 0.15, 1], collide=True))
    legs = [shape("Leg%d" % k, "box", [dx, (y - 10) / 2, dz], [0.4, y - 10, 0.4], CONCRETE)
            for k, (dx, dz) in enumerate([(1.2, 1.2), (1.2, -1.2), (-1.2, 1.2), (-1.2, -1.2)])]
    template = drum("Drum", base + "/Drum", [2, 0.25, 2], falls=True)
    return obj("DropChute", [x, 0, z], comps=[{"type": "Drum1", "drum": base + "/Drum"}],
               children=[shape("BinFloor", "box", [0, 0.1, 0], [8.4, 0.2, 8.4], CONCRETE, collide=True)] + walls + tube + legs +
               [template])


def grip_loss(name, pos, size):
    """A stretch of deck where the vehicle's down-force gives out for 5 s, the first time only."""
    return obj(name, pos, comps=[box(size, [0, size[1] / 2, 0], trigger=True), {"type": "DownForcedDestoryed"}], children=[
        shape("Slick", "box", [0, 0.03, 0], [size[0], 0.05, size[2]], [0.3, 0.75, 0.95, 0.6], shadows=False)])


# the bar slides 4 m either side of the deck's middle and back every 10 s
HURDLE_CLIP = "animations/hurdle_slide.json"


def hurdle(group, name, pos, start_z):
    """A bar that starts sliding across the deck once the player reaches its start trigger,
    `start_z` metres before it; it blocks, it does not end the run."""
    bar = obj("Bar", [-4, 0, 0], comps=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Animator", "enabled": False, "clip": HURDLE_CLIP, "loop": True}], children=[
        shape("Beam", "box", [0, 0.8, 0], [6, 0.8, 0.6], [0.95, 0.2, 0.2, 1], collide=True),
        shape("StripeA", "box", [-1.5, 0.8, 0.31], [1, 0.8, 0.02], WHITE, shadows=False),
        shape("StripeB", "box", [1.5, 0.8, 0.31], [1, 0.8, 0.02], WHITE, shadows=False)])
    trigger = obj("HurdleStart", [0, 0, start_z], comps=[
        box([16, 3, 2], [0, 1.5, 0], trigger=True),
        {"type": "CollidersTouch", "Hardle": "Tasks/%s/Hazards/%s/Bar" % (group, name)}])
    return obj(name, pos, children=[bar, trigger])


def swap_gate(group, name, pos, car_pos):
    """A gate over the deck that swaps the show car beside it through three models, one more at
    each pass (the third stays)."""
    base = "Tasks/%s/Hazards/%s" % (group, name)
    colors = [[0.95, 0.8, 0.1, 1], [0.2, 0.75, 0.9, 1], [0.85, 0.2, 0.6, 1]]
    parts = []
    for k in range(3):
        length = 3.6 + 0.6 * k
        parts.append(obj("Car%d" % (k + 1), active=k == 0, children=[
            shape("Body", "box", [0, 0.6, 0], [1.9, 0.8 + 0.2 * k, length], colors[k]),
            shape("Top", "box", [0, 1.2 + 0.1 * k, -0.2], [1.6, 0.5, length * 0.5], [0.55, 0.8, 0.98, 1], shadows=False)]))
        parts.append(obj("Car%dTyres" % (k + 1), active=k == 0, children=[
            shape("Tyre%d" % w, "cylinder", [sx * 1.0, 0.35, sz * (length / 2 - 0.6)], [0.7, 0.3, 0.7], [0.1, 0.1, 0.1, 1],
                  rot=[0, 0, 90], segments=10) for w, (sx, sz) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)])]))
    fields = {"type": "ColliderEnter"}
    for k in range(3):
        fields["Car%d" % (k + 1)] = "%s/ShowCar/Car%d" % (base, k + 1)
        fields["Car%dTyres" % (k + 1)] = "%s/ShowCar/Car%dTyres" % (base, k + 1)
    stand = shape("Stand", "box", [0, -0.25, 0], [3.4, 0.5, 6], CONCRETE, collide=True)
    return obj(name, pos, comps=[box([16, 4, 1.5], [0, 2, 0], trigger=True), fields], children=[
        shape("PostL", "box", [-8.5, 3, 0], [0.8, 6, 0.8], [0.3, 0.9, 0.5, 1]),
        shape("PostR", "box", [8.5, 3, 0], [0.8, 6, 0.8], [0.3, 0.9, 0.5, 1]),
        shape("Lintel", "box", [0, 6.2, 0], [17.8, 0.8, 0.8], [0.3, 0.9, 0.5, 1]),
        obj("ShowCar", [car_pos[i] - pos[i] for i in range(3)], [0, 30, 0], children=[stand] + parts)])
