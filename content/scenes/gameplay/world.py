"""The drive's world: its prefab pieces (houses, trees, checkpoints, parcels...) and world.json,
the town grid, the highway, the mountain climb, the snowy pass and the stunt park, laid out from
the numbers in drivekit so moving a street is a one-line change."""
import math

from drivekit import *  # noqa: F401,F403
import looks
from looks import dress
from scenekit import *  # noqa: F401,F403


def files():
    """The world pieces and world.json, by file under content/."""
    docs = {}

    def put(name, root):
        docs["prefabs/world/%s.json" % name] = root

    put("house", obj("House", comps=[box([9, 5, 7], [0, 2.5, 0])], children=[
        shape("Walls", "box", [0, 2.5, 0], [9, 5, 7], WALLS[0]),
        dress("Homes", shape("RoofFront", "wedge", [0, 5.9, -1.85], [9.6, 1.8, 3.7], ROOFS[0])),
        dress("Homes", shape("RoofBack", "wedge", [0, 5.9, 1.85], [9.6, 1.8, 3.7], ROOFS[0], rot=[0, 180, 0])),
        dress("Wood", shape("Door", "box", [0, 1.1, -3.52], [1.3, 2.2, 0.06], WOOD, shadows=False)),
        shape("Windows", "box", [0, 3.3, -3.52], [7, 1.0, 0.05], [0.55, 0.8, 0.98, 1], shadows=False),
    ]))
    put("shop", obj("Shop", comps=[box([10, 6, 8], [0, 3, 0])], children=[
        shape("Walls", "box", [0, 3, 0], [10, 6, 8], WALLS[1]),
        shape("Roof", "box", [0, 6.15, 0], [10.4, 0.3, 8.4], CONCRETE),
        shape("Awning", "wedge", [0, 3.2, -4.6], [9, 0.6, 1.4], [1, 0.45, 0.2, 1], rot=[0, 180, 0]),
        shape("Shopfront", "box", [0, 1.6, -4.02], [8, 2.4, 0.05], [0.55, 0.8, 0.98, 1], shadows=False),
    ]))
    put("tree", obj("Tree", comps=[box([0.6, 3, 0.6], [0, 1.5, 0])], children=[
        dress("Wood", shape("Trunk", "cylinder", [0, 1.2, 0], [0.5, 2.4, 0.5], WOOD, segments=6)),
        dress("Trees", shape("Crown", "sphere", [0, 3.4, 0], [3.2, 3.0, 3.2], [0.25, 0.62, 0.25, 1], segments=8)),
    ]))
    put("pine", obj("Pine", comps=[box([0.6, 4, 0.6], [0, 2, 0])], children=[
        dress("Wood", shape("Trunk", "cylinder", [0, 0.8, 0], [0.5, 1.6, 0.5], WOOD, segments=6)),
        dress("Trees", shape("Needles", "cone", [0, 3.6, 0], [3.2, 5.0, 3.2], [0.13, 0.45, 0.28, 1], segments=7)),
    ]))
    put("snowpine", obj("SnowPine", comps=[box([0.6, 4, 0.6], [0, 2, 0])], children=[
        shape("Trunk", "cylinder", [0, 0.8, 0], [0.5, 1.6, 0.5], WOOD, segments=6),
        shape("Needles", "cone", [0, 3.4, 0], [3.2, 4.6, 3.2], [0.16, 0.4, 0.3, 1], segments=7),
        shape("SnowCap", "cone", [0, 5.0, 0], [1.8, 1.8, 1.8], SNOW, segments=7),
    ]))
    put("streetlight", obj("StreetLight", comps=[box([0.3, 6, 0.3], [0, 3, 0])], children=[
        shape("Pole", "cylinder", [0, 3, 0], [0.22, 6, 0.22], [0.35, 0.37, 0.4, 1], segments=6),
        shape("Lamp", "box", [0, 6.1, 0.6], [0.5, 0.25, 1.4], [1, 0.95, 0.7, 1], shadows=False),
    ]))
    put("person", obj("Person", children=[
        shape("Legs", "box", [0, 0.45, 0], [0.4, 0.9, 0.25], [0.25, 0.25, 0.35, 1], shadows=False),
        shape("Body", "box", [0, 1.2, 0], [0.55, 0.7, 0.3], CLOTH[0], shadows=False),
        shape("Head", "sphere", [0, 1.75, 0], [0.36, 0.36, 0.36], SKIN[0], segments=8, shadows=False),
    ]))
    # A checkpoint: a see-through ring of light across the road. The ring is the checkpoint's own
    # renderer, so it disappears the moment the vehicle passes.
    put("checkpoint", obj("CheckPoint", comps=[
        mr("cylinder", [10, 4.5, 10], [1, 0.85, 0.15, 0.45], shadows=False, segments=20, material="Materials/CheckpointGlow"),
        box([16, 5, 3], [0, 2.5, 0], trigger=True),
        {"type": "CheckPointController"}, map_point(),
    ], children=[
        map_icon(ICON_CHECKPOINT),
        shape("Arrow", "cone", [0, 6.2, 0], [1.4, 1.6, 1.4], [1, 0.62, 0.1, 1], rot=[180, 0, 0], shadows=False, segments=6),
    ]))
    put("parcel", obj("Parcel", comps=[
        box([3, 3, 3], [0, 1.5, 0], trigger=True), {"type": "ObjectController"}, map_point(),
    ], children=[
        map_icon(ICON_PARCEL),
        shape("Box", "box", [0, 0.6, 0], [1.2, 1.2, 1.2], [0.76, 0.55, 0.3, 1]),
        shape("Tape", "box", [0, 0.6, 0], [1.22, 1.22, 0.2], [0.95, 0.85, 0.6, 1], shadows=False),
        shape("Beacon", "cylinder", [0, 5, 0], [1.6, 10, 1.6], [0.2, 1, 0.5, 0.35], shadows=False, segments=10,
              material="Materials/BeaconGlow"),
    ]))
    put("gem", obj("Gem", tag="gem", comps=[
        box([1.6, 1.6, 1.6], trigger=True), mr("sphere", [0.9, 1.2, 0.9], [0.2, 0.95, 1, 1], segments=5),
    ]))
    put("nitro", obj("NitroPickup", comps=[
        box([2.5, 2.5, 2.5], [0, 1.2, 0], trigger=True), {"type": "pickupnos", "nosfpx": "./Canister", "rotationDirection": [0, 90, 0]},
    ], children=[obj("Canister", children=[
        shape("Tank", "cylinder", [0, 1.2, 0], [0.8, 1.4, 0.8], [0.15, 0.45, 1, 1], segments=10),
        shape("Cap", "cone", [0, 2.1, 0], [0.8, 0.4, 0.8], [1, 0.3, 0.2, 1], segments=10),
    ])]))
    # A jump ramp: the slope climbs towards +Z.
    put("ramp", obj("Ramp", comps=[
        mr("wedge", [10, 2.2, 10], [1, 0.5, 0.15, 1]),
        {"type": "MeshCollider", "mesh": "wedge", "size": [10, 2.2, 10], "convex": True},
    ], children=[
        shape("StripeL", "box", [-4.2, 0.04, 0], [0.6, 0.02, 10.2], WHITE, rot=[-12.4, 0, 0], shadows=False),
        shape("StripeR", "box", [4.2, 0.04, 0], [0.6, 0.02, 10.2], WHITE, rot=[-12.4, 0, 0], shadows=False),
    ]))
    docs["scenes/gameplay/world.json"] = world_file()
    return docs


def slope_piece(name, p0, p1, width, thick, color, collide=True, tag=None):
    """A straight road piece from p0 to p1 (its top surface centre line), as a tilted box."""
    d = [p1[i] - p0[i] for i in range(3)]
    horiz = math.hypot(d[0], d[2])
    length = math.hypot(horiz, d[1])
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], horiz))
    c = [(p0[i] + p1[i]) / 2 for i in range(3)]
    c[1] -= thick / 2 * math.cos(math.radians(pitch))
    # the tilt moves the box's top towards the downhill end a little; good enough at these slopes
    comps = [mr("box", [width, thick, length + 0.6], color, shadows=False)]
    if collide:
        comps.append(box([width, thick, length + 0.6]))
    return obj(name, c, [pitch, yaw, 0], comps=comps, tag=tag)


def town():
    ch = []
    roads = []
    for i, c in enumerate(GRID):
        roads.append(dress("Road", shape("NS%d" % i, "box", [c, 0.02, 0], [ROAD_W, 0.04, 2 * STREET_HALF], ASPHALT, shadows=False)))
        roads.append(shape("NSLine%d" % i, "box", [c, 0.045, 0], [0.25, 0.01, 2 * STREET_HALF], YELLOW, shadows=False))
        roads.append(dress("Road", shape("EW%d" % i, "box", [0, 0.022, c], [2 * STREET_HALF, 0.04, ROAD_W], ASPHALT, shadows=False)))
        roads.append(shape("EWLine%d" % i, "box", [0, 0.046, c], [2 * STREET_HALF, 0.01, 0.25], YELLOW, shadows=False))
    ch.append(obj("Streets", children=roads))

    blocks = []
    specials = {(30, 30): "Plaza", (-90, 90): "TempleBlock", (90, -90): "Bazaar", (-30, 30): "Park"}
    house_i = 0
    for bx in [-90, -30, 30, 90]:
        for bz in [-90, -30, 30, 90]:
            # a pavement frame round the block; the ground inside stays green
            kids = [dress("ParkingArea", shape("WalkS", "box", [0, 0.06, -23.5], [50, 0.12, 3], PAVEMENT, shadows=False)),
                    dress("ParkingArea", shape("WalkN", "box", [0, 0.06, 23.5], [50, 0.12, 3], PAVEMENT, shadows=False)),
                    dress("ParkingArea", shape("WalkW", "box", [-23.5, 0.06, 0], [3, 0.12, 44], PAVEMENT, shadows=False)),
                    dress("ParkingArea", shape("WalkE", "box", [23.5, 0.06, 0], [3, 0.12, 44], PAVEMENT, shadows=False))]
            kind = specials.get((bx, bz))
            if kind == "Plaza" or kind == "Bazaar":
                kids.append(shape("Square", "box", [0, 0.05, 0], [44, 0.1, 44], [0.86, 0.8, 0.7, 1], shadows=False))
            if kind == "Park":
                kids.append(shape("Pond", "cylinder", [4, 0.1, -4], [16, 0.06, 12], [0.3, 0.62, 0.95, 0.8], shadows=False,
                                  segments=16, material="Materials/Water"))
                for k, (tx, tz) in enumerate([(-15, -15), (-15, 12), (14, 15), (-4, 16), (16, -14), (-17, 0), (8, 10),
                                              (-8, -12), (15, 2)]):
                    kids.append({"prefab": "world/tree", "name": "Tree%d" % k, "position": [tx, 0, tz]})
            elif kind is None:
                # houses round the edge facing the streets, a shop on one side, trees in the yard;
                # a front garden between each house and the pavement leaves the street room
                spots = []
                for k, off in enumerate((-13, 0, 13)):
                    spots.append(([off, 0, -13], 0))        # facing south
                    spots.append(([-off, 0, 13], 180))      # facing north
                spots += [([-13, 0, -4], 90), ([-13, 0, 5], 90)]   # facing west
                shop = (bx, bz) not in NO_SHOP
                for k, (p, yaw) in enumerate(spots):
                    w = WALLS[(house_i * 5 + k) % len(WALLS)]
                    rf = ROOFS[(house_i * 3 + k) % len(ROOFS)]
                    tall = (house_i + k) % 3 == 0
                    over = {"Walls": {"components": {"MeshRenderer": {"color": w}}},
                            "RoofFront": {"components": {"MeshRenderer": {"color": rf}}},
                            "RoofBack": {"components": {"MeshRenderer": {"color": rf}}}}
                    entry = {"prefab": "world/house", "name": "House%d" % k, "position": p, "rotation": [0, yaw, 0],
                             "overrides": over}
                    if tall:
                        entry["scale"] = [1, 1.5, 1]
                    kids.append(entry)
                if shop:
                    kids.append({"prefab": "world/shop", "name": "Shop", "position": [13, 0, 0], "rotation": [0, -90, 0],
                                 "overrides": {"Walls": {"components": {"MeshRenderer": {"color": WALLS[(house_i + 4) % 6]}}}}})
                kids.append({"prefab": "world/tree", "name": "Tree", "position": [-3, 0, 3]})
                kids.append({"prefab": "world/tree", "name": "Tree2", "position": [4, 0, -4]})
                house_i += 1
            blocks.append(obj("Block_%d_%d" % (bx, bz), [bx, 0, bz], children=kids))
    ch.append(obj("Blocks", children=blocks))

    # landmarks for the photo task
    ch.append(obj("ClockTower", [30, 0, 30], comps=[box([6, 24, 6], [0, 12, 0])], children=[
        shape("Base", "box", [0, 1, 0], [10, 2, 10], CONCRETE),
        shape("Shaft", "box", [0, 11, 0], [6, 20, 6], [0.95, 0.72, 0.45, 1]),
        shape("ClockFace", "cylinder", [0, 18, -3.05], [3.6, 0.1, 3.6], WHITE, rot=[90, 0, 0], segments=16),
        shape("Hands", "box", [0, 18.4, -3.15], [0.2, 1.4, 0.05], [0.1, 0.1, 0.1, 1], shadows=False),
        shape("Roof", "cone", [0, 23.5, 0], [8, 5, 8], [0.2, 0.45, 0.75, 1], segments=4, rot=[0, 45, 0]),
    ]))
    ch.append(obj("Temple", [-90, 0, 90], comps=[box([20, 14, 20], [0, 7, 0])], children=[
        shape("Plinth", "box", [0, 1, 0], [24, 2, 24], [0.9, 0.85, 0.75, 1]),
        shape("Hall", "box", [0, 5, 0], [16, 6, 16], [0.98, 0.6, 0.3, 1]),
        shape("Tier1", "box", [0, 9, 0], [12, 2, 12], [0.98, 0.75, 0.35, 1]),
        shape("Tier2", "box", [0, 11, 0], [8, 2, 8], [0.98, 0.82, 0.4, 1]),
        shape("Spire", "cone", [0, 15, 0], [6, 6, 6], [0.95, 0.35, 0.2, 1], segments=8),
        shape("Flag", "box", [0, 19, 0.6], [0.1, 1, 1.2], [1, 0.5, 0.1, 1], shadows=False),
        shape("Steps", "wedge", [12.8, 1, 0], [8, 2, 3], [0.9, 0.85, 0.75, 1], rot=[0, -90, 0]),
    ]))
    # market stalls of the bazaar (the crowd gathers here in the festival task)
    stalls = []
    for k, (sx, sz) in enumerate([(-14, -14), (-14, 0), (-14, 14), (0, -14), (0, 14), (14, -14), (14, 14)]):
        stalls.append(obj("Stall%d" % k, [sx, 0, sz], comps=[box([4, 3, 3], [0, 1.5, 0])], children=[
            dress("Wood", shape("Table", "box", [0, 0.9, 0], [4, 0.2, 2.4], WOOD)),
            shape("Canopy", "box", [0, 2.8, 0], [4.6, 0.15, 3.0], CLOTH[k % len(CLOTH)]),
            shape("Goods", "box", [0, 1.2, 0], [3.2, 0.4, 1.6], [0.95, 0.6, 0.15, 1], shadows=False),
        ]))
    ch.append(obj("BazaarStalls", [90, 0, -90], children=stalls))

    # trees along the edge of town
    edge = []
    k = 0
    for t in range(-125, 126, 25):
        for (x, z) in [(t, -140), (t, 140), (-140, t), (140, t + 12)]:
            if abs(z) < 12 and x > 0:
                continue  # the highway leaves here
            if abs(z) < 12 and x < 0:
                continue  # the stunt ramp leaves here
            edge.append({"prefab": "world/tree", "name": "EdgeTree%d" % k, "position": [x, 0, z]})
            k += 1
    ch.append(obj("EdgeTrees", children=edge))

    # the first drive's start gate, kept only in task 0; its posts stand beyond the pavement, clear
    # of the road, and are solid, so the car bumps them rather than driving through them
    ch.append(obj("FirstDriveGate", [0, 0, -104], comps=[box([10, 6, 2], [0, 3, 0], trigger=True)], children=[
        shape("PostL", "box", [-8.8, 3, 0], [0.6, 6, 0.6], [1, 0.62, 0.16, 1], collide=True),
        shape("PostR", "box", [8.8, 3, 0], [0.6, 6, 0.6], [1, 0.62, 0.16, 1], collide=True),
        shape("Banner", "box", [0, 5.6, 0], [18.2, 1.2, 0.2], [0.95, 0.2, 0.3, 1]),
    ]))
    return obj("Town", children=ch)


def highway():
    ch = []
    length = HW_X1 - HW_X0
    cx = (HW_X0 + HW_X1) / 2
    ch.append(dress("Road", shape("Asphalt", "box", [cx, 0.02, HW_Z], [length, 0.04, HW_W], HIGHWAY, shadows=False)))
    ch.append(shape("EdgeN", "box", [cx, 0.045, HW_Z + 7.4], [length, 0.01, 0.25], WHITE, shadows=False))
    ch.append(shape("EdgeS", "box", [cx, 0.045, HW_Z - 7.4], [length, 0.01, 0.25], WHITE, shadows=False))
    dashes = []
    for k, x in enumerate(range(HW_X0 + 6, HW_X1 - 6, 12)):
        dashes.append(shape("Dash%d" % k, "box", [x, 0.045, HW_Z], [4, 0.01, 0.25], WHITE, shadows=False))
    ch.append(obj("Dashes", children=dashes))
    bx0 = HW_X0 + 10
    blen = HW_X1 - 10 - bx0
    for side, z in (("N", HW_Z + 9), ("S", HW_Z - 9)):
        ch.append(shape("Barrier" + side, "box", [bx0 + blen / 2, 0.45, z], [blen, 0.9, 0.4], CONCRETE, collide=True))
    lights = []
    for k, x in enumerate(range(HW_X0 + 20, HW_X1 - 10, 45)):
        lights.append({"prefab": "world/streetlight", "name": "LightN%d" % k, "position": [x, 0, HW_Z + 10], "rotation": [0, 180, 0]})
        lights.append({"prefab": "world/streetlight", "name": "LightS%d" % k, "position": [x + 22, 0, HW_Z - 10]})
    ch.append(obj("Lights", children=lights))
    # the gate over the highway, the third landmark of the photo task
    ch.append(obj("HighwayGate", [300, 0, HW_Z], children=[
        shape("PillarN", "box", [0, 6, 11], [3, 12, 3], [0.85, 0.3, 0.35, 1], collide=True),
        shape("PillarS", "box", [0, 6, -11], [3, 12, 3], [0.85, 0.3, 0.35, 1], collide=True),
        shape("Beam", "box", [0, 12.5, 0], [3.4, 2, 26], [0.98, 0.75, 0.2, 1]),
        shape("Dome", "sphere", [0, 14.5, 0], [4, 3, 4], [0.95, 0.35, 0.3, 1], segments=8),
    ]))
    # fields and trees beside the highway
    trees = []
    for k, x in enumerate(range(HW_X0 + 30, HW_X1, 38)):
        trees.append({"prefab": "world/tree", "name": "TreeN%d" % k, "position": [x, 0, HW_Z + 22 + (k % 3) * 7]})
        trees.append({"prefab": "world/tree", "name": "TreeS%d" % k, "position": [x + 15, 0, HW_Z - 20 - (k % 4) * 6]})
    ch.append(obj("Trees", children=trees))
    ch.append(obj("BusStop", [200, 0, HW_Z - 11.5], children=[
        shape("Roof", "box", [0, 2.8, 0], [5, 0.15, 2.2], [0.2, 0.5, 0.9, 1]),
        shape("Back", "box", [0, 1.4, -1], [5, 2.8, 0.1], [0.6, 0.8, 0.95, 0.7], shadows=False),
        dress("Wood", shape("Bench", "box", [0, 0.5, -0.5], [4, 0.1, 0.6], WOOD)),
        shape("Sign", "box", [2.8, 2.2, 0], [0.1, 0.8, 0.8], YELLOW),
    ]))
    # the turn at the end, where the mountain road begins
    ch.append(dress("RoadEnd", shape("EndPad", "box", [MTN_X, 0.02, HW_Z + 5], [24, 0.04, 30], HIGHWAY, shadows=False)))
    ch.append(shape("EndWall", "box", [MTN_X + 13, 0.6, HW_Z + 3], [0.6, 1.2, 34], CONCRETE, collide=True))
    ch.append(shape("EndWallS", "box", [MTN_X, 0.6, HW_Z - 10.5], [26, 1.2, 0.6], CONCRETE, collide=True))
    return obj("Highway", children=ch)


def mountain():
    ch = []
    seg = 4
    step = (MTN_Z1 - MTN_Z0) / seg
    pieces, sides, rails = [], [], []
    for k in range(seg):
        z0, z1 = MTN_Z0 + k * step, MTN_Z0 + (k + 1) * step
        y0, y1 = MTN_TOP * k / seg, MTN_TOP * (k + 1) / seg
        pieces.append(dress("Road", slope_piece("Road%d" % k, [MTN_X, y0, z0], [MTN_X, y1, z1], 12, 1.0, ASPHALT)))
        for side, dx in (("W", -6.3), ("E", 6.3)):
            rails.append(slope_piece("Rail%s%d" % (side, k), [MTN_X + dx, y0 + 0.9, z0], [MTN_X + dx, y1 + 0.9, z1], 0.5, 1.2,
                                     [0.9, 0.9, 0.92, 1]))
        # the embankment under the road: a block up to the lower end and a wedge up to the upper
        if y0 > 0:
            sides.append(dress("Rocks", shape("Bank%d" % k, "box", [MTN_X, y0 / 2 - 0.5, (z0 + z1) / 2], [16, y0, step], ROCK,
                               shadows=False)))
        sides.append(dress("Rocks", shape("BankTop%d" % k, "wedge", [MTN_X, y0 - 0.5 + (y1 - y0) / 2, (z0 + z1) / 2], [16, y1 - y0, step],
                           ROCK, shadows=False)))
    ch.append(obj("Road", children=pieces))
    ch.append(obj("Rails", children=rails))
    ch.append(obj("Embankment", children=sides))
    peaks = []
    for k, (x, z, s) in enumerate([(660, 120, 70), (830, 200, 90), (650, 300, 80), (820, 340, 60), (690, 800, 120),
                                   (850, 760, 100), (560, 620, 90), (900, 520, 110)]):
        peaks.append(obj("Peak%d" % k, [x, 0, z], children=[
            dress("Rocks", shape("Rock", "cone", [0, s * 0.45, 0], [s * 1.4, s * 0.9, s * 1.4], ROCK, segments=6, shadows=False)),
            shape("Snow", "cone", [0, s * 0.8, 0], [s * 0.55, s * 0.3, s * 0.55], SNOW, segments=6, shadows=False),
        ]))
    ch.append(obj("Peaks", children=peaks))
    pines = []
    for k, z in enumerate(range(40, 400, 30)):
        y = MTN_TOP * (z - MTN_Z0) / (MTN_Z1 - MTN_Z0)
        pines.append({"prefab": "world/pine", "name": "PineW%d" % k, "position": [MTN_X - 14 - (k % 3) * 5, 0, z]})
        pines.append({"prefab": "world/pine", "name": "PineE%d" % k, "position": [MTN_X + 16 + (k % 2) * 6, 0, z + 12]})
    ch.append(obj("Pines", children=pines))
    return obj("Mountain", children=ch)


def snow_pass():
    ch = []
    x0, x1, z0, z1 = MTN_X - 100, MTN_X + 100, MTN_Z1 - 0.5, MTN_Z1 + 300
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    ch.append(obj("Plateau", [cx, MTN_TOP - 1, cz], comps=[mr("box", [w, 2, d], SNOW, shadows=False), box([w, 2, d])]))
    ch.append(shape("Mesa", "box", [cx, (MTN_TOP - 2) / 2, cz + 2], [w - 6, MTN_TOP - 2, d - 8], ROCK, shadows=False))
    ch.append(shape("Road", "box", [MTN_X, MTN_TOP + 0.02, cz], [12, 0.04, d - 20], [0.62, 0.64, 0.7, 1], shadows=False))
    ch.append(shape("TurnPad", "cylinder", [MTN_X, MTN_TOP + 0.02, z1 - 40], [50, 0.04, 50], [0.62, 0.64, 0.7, 1],
                    shadows=False, segments=16))
    # snowbanks round the edge keep vehicles on the pass
    for name, p, s in [("BankW", [x0 + 1, MTN_TOP + 0.8, cz], [2, 1.6, d]), ("BankE", [x1 - 1, MTN_TOP + 0.8, cz], [2, 1.6, d]),
                       ("BankN", [cx, MTN_TOP + 0.8, z1 - 1], [w, 1.6, 2]),
                       ("BankSW", [(x0 + MTN_X - 7) / 2, MTN_TOP + 0.8, z0 + 1], [MTN_X - 7 - x0, 1.6, 2]),
                       ("BankSE", [(x1 + MTN_X + 7) / 2, MTN_TOP + 0.8, z0 + 1], [x1 - MTN_X - 7, 1.6, 2])]:
        ch.append(shape(name, "box", p, s, [0.88, 0.92, 0.98, 1], collide=True, shadows=False))
    trees = []
    k = 0
    for z in range(int(z0) + 20, int(z1) - 10, 22):
        for x in (MTN_X - 20 - (k % 3) * 12, MTN_X + 22 + (k % 4) * 10, MTN_X - 70 + (k % 5) * 4, MTN_X + 65 - (k % 3) * 5):
            trees.append({"prefab": "world/snowpine", "name": "SnowPine%d" % k, "position": [x, MTN_TOP, z]})
            k += 1
    ch.append(obj("SnowPines", children=trees))
    men = []
    for k, (x, z) in enumerate([(MTN_X - 12, 470), (MTN_X + 14, 560), (MTN_X - 30, 640)]):
        men.append(obj("Snowman%d" % k, [x, MTN_TOP, z], children=[
            shape("Bottom", "sphere", [0, 0.8, 0], [1.6, 1.6, 1.6], SNOW, segments=8),
            shape("Top", "sphere", [0, 2.0, 0], [1.0, 1.0, 1.0], SNOW, segments=8),
            shape("Nose", "cone", [0, 2.0, -0.55], [0.16, 0.4, 0.16], [1, 0.5, 0.1, 1], rot=[-90, 0, 0], segments=5, shadows=False),
        ]))
    ch.append(obj("Snowmen", children=men))
    return obj("SnowPass", children=ch)


def roads():
    """The lanes a driver plans on: every town street from end junction to end junction, and the
    highway on from the town's middle street to the mountain road and up it to the pass. Lanes
    meet where their points coincide."""
    lanes = []
    for i, c in enumerate(GRID):
        lanes.append(obj("LaneNS%d" % i, children=[obj("P%d" % k, [c, 0, z]) for k, z in enumerate(GRID)]))
        lanes.append(obj("LaneEW%d" % i, children=[obj("P%d" % k, [x, 0, c]) for k, x in enumerate(GRID)]))
    climb = [(GRID[-1], 0, HW_Z), (MTN_X, 0, HW_Z), (MTN_X, 0, MTN_Z0), (MTN_X, MTN_TOP, MTN_Z1), (MTN_X, MTN_TOP, MTN_Z1 + 250)]
    lanes.append(obj("LaneHighway", children=[obj("P%d" % k, list(p)) for k, p in enumerate(climb)]))
    return obj("Roads", comps=[{"type": "RoadGraph"}], children=lanes)


def stunt_park():
    ch = []
    y = STUNT_Y
    deck = [0.45, 0.47, 0.55, 1]
    # the ramp up from the town's west street
    ch.append(slope_piece("AccessRamp", [-132, 0, 0], [-292, y, 0], 12, 1.0, ASPHALT))
    ch.append(slope_piece("AccessRailN", [-140, 0.9, 6.3], [-292, y + 0.9, 6.3], 0.5, 1.2, [1, 0.62, 0.16, 1]))
    ch.append(slope_piece("AccessRailS", [-140, 0.9, -6.3], [-292, y + 0.9, -6.3], 0.5, 1.2, [1, 0.62, 0.16, 1]))
    pieces = [
        ("StartDeck", [-313, y, 0], [42, 14]),
        ("DeckW1", [-358, y, 0], [48, 14]),
        ("DeckW2", [-401, y, 0], [38, 14]),       # ends at -420: the jump ramp sits at its end
        ("LandingW", [-451, y, 0], [34, 18]),     # after a 14 m gap
        ("CornerNW", [NX, y, 10], [26, 38]),
        ("DeckN1", [NX, y, 60], [16, 62]),
        ("DeckN2", [NX, y, 117], [16, 52]),       # ends at 143: second jump
        ("LandingN", [NX, y, 174], [20, 34]),     # after a 14 m gap
        ("DeckN3", [NX, y, 226], [16, 70]),
        ("FinishDeck", [NX, y, 284], [44, 46]),
    ]
    decks = []
    for name, c, (w, d) in pieces:
        size = [w, 1.0, d]
        decks.append(obj(name, [c[0], y - 0.5, c[2]], comps=[mr("box", size, deck, shadows=False), box(size)], children=[
            obj("Track", [0, 2.0, 0], tag="track", comps=[box([size[0], 3.0, size[2]], trigger=True)]),
            shape("StripeA", "box", [0, 0.51, 0], [size[0] - 1.0, 0.01, 0.4] if size[0] > size[2] else [0.4, 0.01, size[2] - 1.0],
                  YELLOW, shadows=False),
        ]))
        # pillars under the deck
        for px in ([-size[0] / 2 + 3, size[0] / 2 - 3]):
            for pz in ([-size[2] / 2 + 3, size[2] / 2 - 3]):
                decks.append(shape("%sPillar%d%d" % (name, px > 0, pz > 0), "box", [c[0] + px, (y - 1) / 2, c[2] + pz],
                                   [1.4, y - 1, 1.4], CONCRETE, shadows=False))
    ch.append(obj("Decks", children=decks))
    # jump ramps, each with a light spot before it and a stunt marker on it
    ch.append({"prefab": "world/ramp", "name": "JumpW", "position": [-415, y + 1.1, 0], "rotation": [0, -90, 0]})
    ch.append({"prefab": "world/ramp", "name": "JumpN", "position": [NX, y + 1.1, 138], "rotation": [0, 0, 0]})
    marks = []
    for k, (p, s) in enumerate([([-412, y + 2, 0], [4, 4, 12]), ([NX, y + 2, 135], [12, 4, 4])]):
        marks.append(obj("StuntMarker%d" % k, p, tag="stuntcube", comps=[box(s, trigger=True)]))
    for k, (p, s) in enumerate([([-400, y + 1.5, 0], [3, 3, 12]), ([NX, y + 1.5, 124], [12, 3, 3])]):
        marks.append(obj("LightSpot%d" % k, p, tag="setcomvalue", comps=[box(s, trigger=True)]))
    ch.append(obj("Markers", children=marks))
    # gems along the decks
    gems = []
    k = 0
    for x in range(-330, -395, -12):
        gems.append({"prefab": "world/gem", "name": "Gem%d" % k, "position": [x, y + 1.2, 0]})
        k += 1
    for z in range(40, 120, 14):
        gems.append({"prefab": "world/gem", "name": "Gem%d" % k, "position": [NX, y + 1.2, z]})
        k += 1
    for z in range(205, 265, 12):
        gems.append({"prefab": "world/gem", "name": "Gem%d" % k, "position": [NX, y + 1.2, z]})
        k += 1
    ch.append(obj("Gems", children=gems))
    ch.append({"prefab": "world/nitro", "name": "NitroStart", "position": [-320, y, 3]})
    # below the decks: the fall zone, which offers the continue for coins
    ch.append(obj("FallZone", [-407.5, 3, 145], comps=[box([215, 6, 370], trigger=True), {"type": "LevelFail", "Gpc": CTRL}]))
    ch.append(shape("Scrub", "box", [-420, 0.03, 150], [190, 0.06, 430], [0.62, 0.52, 0.36, 1], shadows=False))
    ch.append(obj("FinishArch", [NX, y, 296], children=[
        shape("PostL", "box", [-9, 4, 0], [1, 8, 1], [0.95, 0.25, 0.6, 1]),
        shape("PostR", "box", [9, 4, 0], [1, 8, 1], [0.95, 0.25, 0.6, 1]),
        shape("Top", "box", [0, 8.2, 0], [19, 1, 1], [0.3, 0.9, 1, 1]),
    ]))
    # the line a driver plans on along the decks, over both jumps: one way round, no traffic, so
    # it is driven down the middle of the deck
    line = [(-300, 0), (-340, 0), (-380, 0), (-410, 0), (-445, 0), (NX, 2), (NX, 40), (NX, 90), (NX, 130), (NX, 170),
            (NX, 210), (NX, 250), (NX, 290)]
    ch.append(obj("Roads", comps=[{"type": "RoadGraph", "keepRight": 0}], children=[
        obj("LaneDecks", children=[obj("P%d" % k, [x, y, z]) for k, (x, z) in enumerate(line)])]))
    ch.append(stunt_watchers(y))
    return obj("StuntPark", children=ch)


def stunt_watchers(y):
    """What watches a jump: a slow-motion zone where each jump lands, with its own camera beside
    the landing (it follows the vehicle down) and a see-through vehicle over the gap that shows
    where to fly; a TV camera at the start deck and spectators on a stand by the first
    landing, all turning to the player."""
    def zone(name, lip, size, cam_at, ghost_at, ghost_yaw):
        cam = obj("SlomoCamera", cam_at, active=False, comps=[
            {"type": "Camera", "depth": 2, "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 500,
             "clearFlags": "sky", "cullingMask": -257},
            {"type": "lookatscript"}])
        ghost = obj("TransparentCar", ghost_at, [0, ghost_yaw, 0], children=[
            shape("Body", "box", [0, 0, 0], [1.6, 1.2, 3.2], [0.55, 0.85, 1, 0.35], shadows=False,
                  material="Materials/CheckpointGlow"),
        ])
        at = "World/StuntPark/Watchers/" + name
        return obj(name, lip, comps=[box(size, trigger=True), {"type": "CameraON", "CameraOnOff": at + "/SlomoCamera",
                                                               "TransparentCar": at + "/TransparentCar"}],
                   children=[cam, ghost])
    # at the start of each landing, not at the lip: the stunt track's downforce is pushed once a
    # frame, so at half speed a flight would carry twice its weight and fall short of the landing
    w = zone("SlomoZoneW", [-440, y + 4, 0], [4, 8, 18], [-6, 3, -15], [12, 2.5, 0], 90)
    n = zone("SlomoZoneN", [NX, y + 4, 161], [20, 8, 6], [15, 3, 6], [0, 2.5, -10], 0)
    # each zone's camera and see-through vehicle are placed from its lip
    tv = obj("TvCamera", [-300, y, 9], children=[
        shape("Tripod", "cone", [0, 0.8, 0], [0.8, 1.6, 0.8], [0.2, 0.2, 0.22, 1], segments=6),
        obj("Head", [0, 1.9, 0], comps=[{"type": "lookatscript"}], children=[
            shape("Body", "box", [0, 0, 0], [0.5, 0.5, 0.9], [0.15, 0.15, 0.17, 1]),
            shape("Lens", "cylinder", [0, 0, 0.55], [0.3, 0.3, 0.3], [0.3, 0.5, 0.9, 1], rot=[90, 0, 0], segments=8),
            shape("Light", "box", [0, 0.3, 0.2], [0.12, 0.1, 0.12], [1, 0.1, 0.1, 1], shadows=False),
        ]),
    ])
    stand = [shape("Stand", "box", [0, -0.5, 0], [20, 1, 4], CONCRETE, collide=True, shadows=False)]
    for k in range(6):
        fan = {"prefab": "world/person", "name": "Spectator%d" % k, "position": [-8 + k * 3.2, 0, (k % 2) * 1.2 - 0.6],
               "components": [{"type": "lookatscript"}]}
        stand.append(fan)
    spectators = obj("Spectators", [-451, y, -16], children=stand)
    return obj("Watchers", children=[w, n, tv, spectators])


def world_file():
    env = obj("Environment", comps=[
        {"type": "RenderSettings", "sky": "Skies/Day", "fog": True, "fogColor": [0.78, 0.88, 0.98, 1],
         "fogStart": 120, "fogEnd": 520, "ambientColor": [0.46, 0.48, 0.56, 1]},
    ], children=[
        obj("Sun", rot=[50, -35, 0], comps=[{"type": "Light", "kind": "directional", "color": [1, 0.96, 0.86, 1],
                                               "intensity": 1.0, "shadows": True}]),
    ])
    skies = obj("Skies", children=[
        obj("Day", comps=[{"type": "Sky", "topColor": [0.22, 0.5, 0.95, 1], "horizonColor": [0.8, 0.9, 1, 1],
                           "bottomColor": [0.55, 0.7, 0.5, 1]}]),
        obj("Forest", comps=[{"type": "Sky", "topColor": [0.25, 0.6, 0.9, 1], "horizonColor": [0.78, 0.95, 0.85, 1],
                              "bottomColor": [0.4, 0.6, 0.35, 1]}]),
        obj("SunSet", comps=[{"type": "Sky", "topColor": [0.3, 0.25, 0.6, 1], "horizonColor": [1, 0.6, 0.35, 1],
                              "bottomColor": [0.55, 0.35, 0.3, 1]}]),
        obj("Mountain", comps=[{"type": "Sky", "topColor": [0.35, 0.55, 0.85, 1], "horizonColor": [0.9, 0.94, 1, 1],
                                "bottomColor": [0.7, 0.75, 0.8, 1]}]),
    ])
    materials = obj("Materials", children=[
        obj("CheckpointGlow", comps=[{"type": "Material", "color": [1, 0.85, 0.15, 0.45], "transparent": True, "lit": False}]),
        obj("BeaconGlow", comps=[{"type": "Material", "color": [0.2, 1, 0.5, 0.35], "transparent": True, "lit": False}]),
        obj("PhotoGlow", comps=[{"type": "Material", "color": [0.25, 0.6, 1, 0.45], "transparent": True, "lit": False}]),
        obj("DropGlow", comps=[{"type": "Material", "color": [0.3, 1, 0.4, 0.45], "transparent": True, "lit": False}]),
        obj("Water", comps=[{"type": "Material", "color": [0.3, 0.62, 0.95, 0.8], "transparent": True}]),
    ] + looks.materials())
    ground = dress("Ground", obj("Ground", [0, 0, 200], comps=[mr("plane", [2400, 1, 2400], GRASS, shadows=False),
                                                              box([2400, 1, 2400], [0, -0.5, 0])]))
    pickups = obj("NitroPickups", children=[
        {"prefab": "world/nitro", "name": "NitroHighway1", "position": [250, 0, 4]},
        {"prefab": "world/nitro", "name": "NitroHighway2", "position": [450, 0, -4]},
        {"prefab": "world/nitro", "name": "NitroTown", "position": [-120, 0, 30]},
        {"prefab": "world/nitro", "name": "NitroMountain", "position": [MTN_X, 16.6, 230]},
    ])
    world = obj("World", children=[env, ground, town(), highway(), mountain(), snow_pass(), stunt_park(), roads(), pickups])
    return {"objects": [world, skies, materials]}

