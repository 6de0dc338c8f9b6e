#!/usr/bin/env python3
"""Writes the drive scene "GamePlay Waypoint 1" and its prefabs.

The town grid, the highway, the mountain climb, the snowy pass and the stunt park are laid out
from a handful of numbers here, so moving a street or a checkpoint is a one-line change; the
JSON files next to this script are its output and are committed with it. Run it from anywhere:

    python3 content/scenes/gameplay/make_scene.py

Axes: metres, Y up, forward +Z, right +X; rotations are Euler degrees.
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scenekit import *  # noqa: E402,F401,F403  (the shared builders)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCENES = os.path.join(CONTENT, "scenes")
PREFABS = os.path.join(CONTENT, "prefabs")

TASKS = 20
CTRL = "GamePlayController"
HUD = "HUD"

# ---------------------------------------------------------------------------------------------
# small builders


def bind(method, component="TruckGamePlay", target=CTRL, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


# colours: low-poly and bright
GRASS = [0.47, 0.74, 0.33, 1]
ASPHALT = [0.29, 0.3, 0.34, 1]
HIGHWAY = [0.24, 0.25, 0.29, 1]
PAVEMENT = [0.78, 0.76, 0.7, 1]
YELLOW = [1, 0.84, 0.22, 1]
WHITE = [0.96, 0.96, 0.96, 1]
CONCRETE = [0.68, 0.68, 0.66, 1]
ROCK = [0.55, 0.46, 0.38, 1]
SNOW = [0.95, 0.97, 1.0, 1]
WOOD = [0.5, 0.32, 0.17, 1]
WALLS = [[0.98, 0.9, 0.7, 1], [0.7, 0.88, 0.98, 1], [0.98, 0.78, 0.85, 1], [0.8, 0.95, 0.72, 1],
         [1, 0.85, 0.55, 1], [0.85, 0.8, 0.98, 1]]
ROOFS = [[0.88, 0.3, 0.22, 1], [0.25, 0.45, 0.8, 1], [0.3, 0.6, 0.3, 1], [0.6, 0.35, 0.6, 1]]
SKIN = [[0.87, 0.68, 0.5, 1], [0.72, 0.52, 0.36, 1], [0.55, 0.38, 0.25, 1]]
CLOTH = [[0.9, 0.2, 0.3, 1], [0.2, 0.5, 0.9, 1], [1, 0.7, 0.1, 1], [0.3, 0.75, 0.4, 1], [0.65, 0.3, 0.8, 1],
         [1, 0.45, 0.1, 1]]

# ---------------------------------------------------------------------------------------------
# prefabs: world pieces


def world_prefabs():
    write(os.path.join(PREFABS, "world", "house.json"), obj("House", comps=[box([9, 5, 7], [0, 2.5, 0])], children=[
        shape("Walls", "box", [0, 2.5, 0], [9, 5, 7], WALLS[0]),
        shape("RoofFront", "wedge", [0, 5.9, -1.85], [9.6, 1.8, 3.7], ROOFS[0]),
        shape("RoofBack", "wedge", [0, 5.9, 1.85], [9.6, 1.8, 3.7], ROOFS[0], rot=[0, 180, 0]),
        shape("Door", "box", [0, 1.1, -3.52], [1.3, 2.2, 0.06], WOOD, shadows=False),
        shape("Windows", "box", [0, 3.3, -3.52], [7, 1.0, 0.05], [0.55, 0.8, 0.98, 1], shadows=False),
    ]))
    write(os.path.join(PREFABS, "world", "shop.json"), obj("Shop", comps=[box([10, 6, 8], [0, 3, 0])], children=[
        shape("Walls", "box", [0, 3, 0], [10, 6, 8], WALLS[1]),
        shape("Roof", "box", [0, 6.15, 0], [10.4, 0.3, 8.4], CONCRETE),
        shape("Awning", "wedge", [0, 3.2, -4.6], [9, 0.6, 1.4], [1, 0.45, 0.2, 1], rot=[0, 180, 0]),
        shape("Shopfront", "box", [0, 1.6, -4.02], [8, 2.4, 0.05], [0.55, 0.8, 0.98, 1], shadows=False),
    ]))
    write(os.path.join(PREFABS, "world", "tree.json"), obj("Tree", comps=[box([0.6, 3, 0.6], [0, 1.5, 0])], children=[
        shape("Trunk", "cylinder", [0, 1.2, 0], [0.5, 2.4, 0.5], WOOD, segments=6),
        shape("Crown", "sphere", [0, 3.4, 0], [3.2, 3.0, 3.2], [0.25, 0.62, 0.25, 1], segments=8),
    ]))
    write(os.path.join(PREFABS, "world", "pine.json"), obj("Pine", comps=[box([0.6, 4, 0.6], [0, 2, 0])], children=[
        shape("Trunk", "cylinder", [0, 0.8, 0], [0.5, 1.6, 0.5], WOOD, segments=6),
        shape("Needles", "cone", [0, 3.6, 0], [3.2, 5.0, 3.2], [0.13, 0.45, 0.28, 1], segments=7),
    ]))
    write(os.path.join(PREFABS, "world", "snowpine.json"), obj("SnowPine", comps=[box([0.6, 4, 0.6], [0, 2, 0])], children=[
        shape("Trunk", "cylinder", [0, 0.8, 0], [0.5, 1.6, 0.5], WOOD, segments=6),
        shape("Needles", "cone", [0, 3.4, 0], [3.2, 4.6, 3.2], [0.16, 0.4, 0.3, 1], segments=7),
        shape("SnowCap", "cone", [0, 5.0, 0], [1.8, 1.8, 1.8], SNOW, segments=7),
    ]))
    write(os.path.join(PREFABS, "world", "streetlight.json"), obj("StreetLight", comps=[box([0.3, 6, 0.3], [0, 3, 0])], children=[
        shape("Pole", "cylinder", [0, 3, 0], [0.22, 6, 0.22], [0.35, 0.37, 0.4, 1], segments=6),
        shape("Lamp", "box", [0, 6.1, 0.6], [0.5, 0.25, 1.4], [1, 0.95, 0.7, 1], shadows=False),
    ]))
    write(os.path.join(PREFABS, "world", "person.json"), obj("Person", children=[
        shape("Legs", "box", [0, 0.45, 0], [0.4, 0.9, 0.25], [0.25, 0.25, 0.35, 1], shadows=False),
        shape("Body", "box", [0, 1.2, 0], [0.55, 0.7, 0.3], CLOTH[0], shadows=False),
        shape("Head", "sphere", [0, 1.75, 0], [0.36, 0.36, 0.36], SKIN[0], segments=8, shadows=False),
    ]))
    # A checkpoint: a see-through ring of light across the road. The ring is the checkpoint's own
    # renderer, so it disappears the moment the vehicle passes.
    write(os.path.join(PREFABS, "world", "checkpoint.json"), obj("CheckPoint", comps=[
        mr("cylinder", [10, 4.5, 10], [1, 0.85, 0.15, 0.45], shadows=False, segments=20, material="Materials/CheckpointGlow"),
        box([16, 5, 3], [0, 2.5, 0], trigger=True),
        {"type": "CheckPointController"},
    ], children=[
        shape("Arrow", "cone", [0, 6.2, 0], [1.4, 1.6, 1.4], [1, 0.62, 0.1, 1], rot=[180, 0, 0], shadows=False, segments=6),
    ]))
    write(os.path.join(PREFABS, "world", "parcel.json"), obj("Parcel", comps=[
        box([3, 3, 3], [0, 1.5, 0], trigger=True), {"type": "ObjectController"},
    ], children=[
        shape("Box", "box", [0, 0.6, 0], [1.2, 1.2, 1.2], [0.76, 0.55, 0.3, 1]),
        shape("Tape", "box", [0, 0.6, 0], [1.22, 1.22, 0.2], [0.95, 0.85, 0.6, 1], shadows=False),
        shape("Beacon", "cylinder", [0, 5, 0], [1.6, 10, 1.6], [0.2, 1, 0.5, 0.35], shadows=False, segments=10,
              material="Materials/BeaconGlow"),
    ]))
    write(os.path.join(PREFABS, "world", "gem.json"), obj("Gem", tag="gem", comps=[
        box([1.6, 1.6, 1.6], trigger=True), mr("sphere", [0.9, 1.2, 0.9], [0.2, 0.95, 1, 1], segments=5),
    ]))
    write(os.path.join(PREFABS, "world", "nitro.json"), obj("NitroPickup", comps=[
        box([2.5, 2.5, 2.5], [0, 1.2, 0], trigger=True), {"type": "pickupnos", "nosfpx": "./Canister", "rotationDirection": [0, 90, 0]},
    ], children=[obj("Canister", children=[
        shape("Tank", "cylinder", [0, 1.2, 0], [0.8, 1.4, 0.8], [0.15, 0.45, 1, 1], segments=10),
        shape("Cap", "cone", [0, 2.1, 0], [0.8, 0.4, 0.8], [1, 0.3, 0.2, 1], segments=10),
    ])]))
    # A jump ramp: the slope climbs towards +Z.
    write(os.path.join(PREFABS, "world", "ramp.json"), obj("Ramp", comps=[
        mr("wedge", [10, 2.2, 10], [1, 0.5, 0.15, 1]),
        {"type": "MeshCollider", "mesh": "wedge", "size": [10, 2.2, 10], "convex": True},
    ], children=[
        shape("StripeL", "box", [-4.2, 0.04, 0], [0.6, 0.02, 10.2], WHITE, rot=[-12.4, 0, 0], shadows=False),
        shape("StripeR", "box", [4.2, 0.04, 0], [0.6, 0.02, 10.2], WHITE, rot=[-12.4, 0, 0], shadows=False),
    ]))


# ---------------------------------------------------------------------------------------------
# the world

NO_SHOP = {(-90, -90)}              # the passenger task's home stands where the shop would be
GRID = [-120, -60, 0, 60, 120]     # town streets, both directions
STREET_HALF = 130                  # streets run from -130 to 130
ROAD_W = 10
HW_Z = 0                           # the highway runs east along z = 0
HW_X0, HW_X1 = 130, 720
HW_W = 16
MTN_X = 730                        # the mountain road climbs north along x = 730
MTN_Z0, MTN_Z1 = 10, 410
MTN_TOP = 30
STUNT_Y = 20                       # the stunt park's deck height
NX = -481                          # the stunt park's north line


def slope_piece(name, p0, p1, width, thick, color, collide=True, tag=None):
    """A straight road piece from p0 to p1 (its top surface centre line), as a tilted box."""
    d = [p1[i] - p0[i] for i in range(3)]
    horiz = math.hypot(d[0], d[2])
    length = math.hypot(horiz, d[1])
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], horiz))
    up = [math.sin(math.radians(-pitch)) * 0, math.cos(math.radians(pitch)), 0]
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
        roads.append(shape("NS%d" % i, "box", [c, 0.02, 0], [ROAD_W, 0.04, 2 * STREET_HALF], ASPHALT, shadows=False))
        roads.append(shape("NSLine%d" % i, "box", [c, 0.045, 0], [0.25, 0.01, 2 * STREET_HALF], YELLOW, shadows=False))
        roads.append(shape("EW%d" % i, "box", [0, 0.022, c], [2 * STREET_HALF, 0.04, ROAD_W], ASPHALT, shadows=False))
        roads.append(shape("EWLine%d" % i, "box", [0, 0.046, c], [2 * STREET_HALF, 0.01, 0.25], YELLOW, shadows=False))
    ch.append(obj("Streets", children=roads))

    blocks = []
    specials = {(30, 30): "Plaza", (-90, 90): "TempleBlock", (90, -90): "Bazaar", (-30, 30): "Park"}
    house_i = 0
    for bx in [-90, -30, 30, 90]:
        for bz in [-90, -30, 30, 90]:
            # a pavement frame round the block; the ground inside stays green
            kids = [shape("WalkS", "box", [0, 0.06, -23.5], [50, 0.12, 3], PAVEMENT, shadows=False),
                    shape("WalkN", "box", [0, 0.06, 23.5], [50, 0.12, 3], PAVEMENT, shadows=False),
                    shape("WalkW", "box", [-23.5, 0.06, 0], [3, 0.12, 44], PAVEMENT, shadows=False),
                    shape("WalkE", "box", [23.5, 0.06, 0], [3, 0.12, 44], PAVEMENT, shadows=False)]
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
                # houses round the edge facing the streets, a shop on one side, trees in the yard
                spots = []
                for k, off in enumerate((-13, 0, 13)):
                    spots.append(([off, 0, -15], 0))        # facing south
                    spots.append(([-off, 0, 15], 180))      # facing north
                spots += [([-15, 0, -4], 90), ([-15, 0, 5], 90)]   # facing west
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
                    kids.append({"prefab": "world/shop", "name": "Shop", "position": [15, 0, 0], "rotation": [0, -90, 0],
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
            shape("Table", "box", [0, 0.9, 0], [4, 0.2, 2.4], WOOD),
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

    # the first drive's start gate, kept only in task 0
    ch.append(obj("FirstDriveGate", [0, 0, -104], comps=[box([10, 6, 2], [0, 3, 0], trigger=True)], children=[
        shape("PostL", "box", [-5.6, 3, 0], [0.6, 6, 0.6], [1, 0.62, 0.16, 1]),
        shape("PostR", "box", [5.6, 3, 0], [0.6, 6, 0.6], [1, 0.62, 0.16, 1]),
        shape("Banner", "box", [0, 5.6, 0], [11.8, 1.2, 0.2], [0.95, 0.2, 0.3, 1]),
    ]))
    return obj("Town", children=ch)


def highway():
    ch = []
    length = HW_X1 - HW_X0
    cx = (HW_X0 + HW_X1) / 2
    ch.append(shape("Asphalt", "box", [cx, 0.02, HW_Z], [length, 0.04, HW_W], HIGHWAY, shadows=False))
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
        shape("Bench", "box", [0, 0.5, -0.5], [4, 0.1, 0.6], WOOD),
        shape("Sign", "box", [2.8, 2.2, 0], [0.1, 0.8, 0.8], YELLOW),
    ]))
    # the turn at the end, where the mountain road begins
    ch.append(shape("EndPad", "box", [MTN_X, 0.02, HW_Z + 5], [24, 0.04, 30], HIGHWAY, shadows=False))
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
        pieces.append(slope_piece("Road%d" % k, [MTN_X, y0, z0], [MTN_X, y1, z1], 12, 1.0, ASPHALT))
        for side, dx in (("W", -6.3), ("E", 6.3)):
            rails.append(slope_piece("Rail%s%d" % (side, k), [MTN_X + dx, y0 + 0.9, z0], [MTN_X + dx, y1 + 0.9, z1], 0.5, 1.2,
                                     [0.9, 0.9, 0.92, 1]))
        # the embankment under the road: a block up to the lower end and a wedge up to the upper
        if y0 > 0:
            sides.append(shape("Bank%d" % k, "box", [MTN_X, y0 / 2 - 0.5, (z0 + z1) / 2], [16, y0, step], ROCK, shadows=False))
        sides.append(shape("BankTop%d" % k, "wedge", [MTN_X, y0 - 0.5 + (y1 - y0) / 2, (z0 + z1) / 2], [16, y1 - y0, step],
                           ROCK, shadows=False))
    ch.append(obj("Road", children=pieces))
    ch.append(obj("Rails", children=rails))
    ch.append(obj("Embankment", children=sides))
    peaks = []
    for k, (x, z, s) in enumerate([(660, 120, 70), (830, 200, 90), (650, 300, 80), (820, 340, 60), (690, 800, 120),
                                   (850, 760, 100), (560, 620, 90), (900, 520, 110)]):
        peaks.append(obj("Peak%d" % k, [x, 0, z], children=[
            shape("Rock", "cone", [0, s * 0.45, 0], [s * 1.4, s * 0.9, s * 1.4], ROCK, segments=6, shadows=False),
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


STUNT_PIECES = []   # (name, centre, size) of every deck piece, for the track triggers and gems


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
        STUNT_PIECES.append((name, c, size))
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
    return obj("StuntPark", children=ch)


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
    ])
    ground = obj("Ground", [0, 0, 200], comps=[mr("plane", [2400, 1, 2400], GRASS, shadows=False),
                                                box([2400, 1, 2400], [0, -0.5, 0])])
    pickups = obj("NitroPickups", children=[
        {"prefab": "world/nitro", "name": "NitroHighway1", "position": [250, 0, 4]},
        {"prefab": "world/nitro", "name": "NitroHighway2", "position": [450, 0, -4]},
        {"prefab": "world/nitro", "name": "NitroTown", "position": [-120, 0, 30]},
        {"prefab": "world/nitro", "name": "NitroMountain", "position": [MTN_X, 16.6, 230]},
    ])
    world = obj("World", children=[env, ground, town(), highway(), mountain(), snow_pass(), stunt_park(), pickups])
    return {"objects": [world, skies, materials]}


# ---------------------------------------------------------------------------------------------
# vehicles: the vehicle package's tunings, laid out the way the drive's controller reaches them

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


def vehicle_prefab(index):
    src = json.load(open(os.path.join(PREFABS, "vehicles", "vehicle%d.json" % index), encoding="utf-8"))
    root = copy.deepcopy(src)
    root["name"] = "RickShaw%d" % index
    own = root["children"]
    by_name = {c["name"]: c for c in own}
    comps = root["components"]
    # stunt-track aids and the root sound source the airborne timeout plays its failure on
    comps += [
        {"type": "AudioSource", "clip": "sounds/failure.wav", "playOnAwake": False, "spatialBlend": 0},
        {"type": "downforce", "body": ".", "liftCoefficient": -1.2, "SecondLifeCoefficient": -2.0},
        {"type": "tirecollision1", "vehicle_wheels": ["./WheelFL", "./WheelFR", "./WheelRL", "./WheelRR"],
         "levelfailsound": "sounds/failure.wav"},
        {"type": "carcollisions", "gemscollectedsound": "sounds/gem_pickup.wav", "source": "."},
        {"type": "setcom"},
        {"type": "checkrotation"},
    ]
    if index == 0:
        body = by_name["Body"]
        front, back, y, hw = 1.16, -1.26, 0.75, 0.5
        first = [passenger(0, True), passenger(1, False), passenger(2, False)]
        lights_at = 12
    else:
        bed = by_name["Bed"]
        bed_mr = [c for c in bed["components"] if c["type"] == "MeshRenderer"][0]
        cab = by_name["Cab"]
        cab_mr = [c for c in cab["components"] if c["type"] == "MeshRenderer"][0]
        front = cab["position"][2] + cab_mr["size"][2] / 2 + 0.02
        back = bed["position"][2] - bed_mr["size"][2] / 2 - 0.06
        y = bed["position"][1] + 0.1
        hw = cab_mr["size"][0] / 2 - 0.25
        first = [cargo_holder((bed["position"], bed_mr["size"]))]
        lights_at = 11
    children = first + own
    children.insert(lights_at, lights_holder(front, back, y, hw))
    if index == 0:
        children[lights_at]["children"][3]["position"] = [0, 2.0, -0.15]
    else:
        cab = by_name["Cab"]
        cab_mr = [c for c in cab["components"] if c["type"] == "MeshRenderer"][0]
        children[lights_at]["children"][3]["position"] = [0, cab["position"][1] + cab_mr["size"][1] / 2 + 0.1, cab["position"][2]]
    root["children"] = children
    root["tag"] = "Player"
    write(os.path.join(PREFABS, "gameplay", "rickshaw%d.json" % index), root)
    return lights_at


def vehicles_file():
    objs = []
    for i in range(5):
        vehicle_prefab(i)
        objs.append({"prefab": "gameplay/rickshaw%d" % i, "name": "RickShaw%d" % i, "active": False,
                     "position": [0, 0.3, -110], "overrides": {"": {"components": {
                         "downforce": {"lastpostion": "RespawnMarkers/Marker%d" % i},
                         "tirecollision1": {"retry": HUD + "/GameOver"},
                         "carcollisions": {"g": "GameControls", "gemsParticle": "GemBurst",
                                           "gemsvaluetext": HUD + "/GemCounter/Value"},
                     }}}})
    objs.append(obj("RespawnMarkers", children=[obj("Marker%d" % i, [-313, STUNT_Y + 5, 0]) for i in range(5)]))
    # the burst copied where a gem was taken; the template waits out of sight
    objs.append(obj("GemBurst", [0, -60, 0], children=[
        shape("Spark%d" % k, "sphere", [math.cos(k * 1.256) * 0.8, 0.6 + (k % 2) * 0.5, math.sin(k * 1.256) * 0.8],
              [0.3, 0.3, 0.3], [0.3, 1, 1, 1], segments=4, shadows=False) for k in range(5)]))
    return {"objects": objs}


# ---------------------------------------------------------------------------------------------
# tasks: level records, start poses and content groups

def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


TASK_INFO = [
    # help text, objective text, flags (objects, photos, checkpoints), LTime, cargo set
    ("Follow the yellow rings through town. Hold GAS to go, steer with the arrows.",
     "First drive: pass all 8 checkpoints before the clock runs out", (False, False, True), 3600, 0),
    ("Drive into the blue circles: the camera does the rest.",
     "City snapshots: photograph the Temple, the Clock Tower and the Highway Gate", (False, True, False), 0, 1),
    ("Drive through a parcel to pick it up. The green beacon shows the next one.",
     "Parcel run: collect the 5 parcels around town", (True, False, False), 0, 0),
    ("Bring the festival band down the mountain road and into town.",
     "Band to the bazaar: reach the bazaar before the time runs out", (False, False, True), 14400, 3),
    ("Stop at the bus stop on the highway, then take her to the green door.",
     "Passenger pick-up: collect the passenger and drop her at home", (False, False, True), 3600, 2),
    ("The thief has a head start: stay on his tail through every ring along the highway.",
     "Criminal chase: follow the thief through 5 checkpoints", (False, False, True), 1500, 0),
    ("Beat the red truck to the chequered banner at the end of the highway.",
     "Highway race: reach the finish before your rival", (False, False, False), 0, 1),
    ("Load the crates, then take them through the rings to the end of the highway.",
     "Cargo run: deliver the crates through 5 checkpoints", (False, False, True), 2400, 0),
    ("The snow is slippery up here: ease off the GAS in the bends.",
     "Snowy summit: climb the mountain through 5 checkpoints", (False, False, True), 2400, 3),
    ("Get out of town before they close the road: the exit is at the far end of the highway.",
     "Escape: reach the highway exit", (False, False, False), 0, 1),
    ("The streets are jammed: weave between the parked cars.",
     "Rush hour: pass all 6 checkpoints in town", (False, False, True), 1800, 2),
    ("Snap the Clock Tower, pass the rings, then snap the Temple.",
     "Sightseeing tour: 3 checkpoints and 2 photos", (False, True, True), 2400, 1),
    ("The market is full of crates and cones: pick up the parcels without crashing.",
     "Market parcels: collect the 4 parcels at the bazaar", (True, False, False), 0, 0),
    ("Full speed along the highway: the rings come fast.",
     "Highway sprint: pass 5 checkpoints before the clock runs out", (False, False, True), 900, 3),
    ("A full load of barrels: brake early on the way down the mountain.",
     "Heavy haul: bring the barrels down the mountain through 5 checkpoints", (False, False, True), 3000, 2),
    ("Collect the gems on the deck and roll through the arch.",
     "Stunt track 1: collect the gems and reach the finish", (False, False, False), 0, 0),
    ("Take the jump: keep GAS down over the ramp.",
     "Stunt track 2: jump the gap and reach the finish", (False, False, False), 0, 0),
    ("Red pads drop you off the track: steer round them.",
     "Stunt track 3: two jumps, mind the red pads", (False, False, False), 0, 0),
    ("Blocks on the deck and red pads beside them: pick your line.",
     "Stunt track 4: the long track with blocks and red pads", (False, False, False), 0, 0),
    ("The whole park, every gem, every hazard.",
     "Stunt track 5: the master run", (False, False, False), 0, 0),
]
def level_records():
    recs = []
    for t in range(TASKS):
        help_text, objective, (objs, photos, cps), ltime, cargo = TASK_INFO[t]
        recs.append(obj("Level%02d" % t, comps=[{
            "type": "LevelInfoRickShaw", "RickShawPosition": "Tasks/Task%02d/Start" % t, "selectedAssetsIndex": cargo,
            "selectedPassengerIndex": 0, "LTime": ltime, "TampoIndex": 0, "isObjectCollection": objs,
            "isPhotoCaptured": photos, "isCheckpoint": cps, "LevelHelpText": help_text, "ObjectiveText": objective}]))
    return obj("Levels", children=recs)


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


def task00():
    pts = [(0, 0, -60), (0, 0, 0), (60, 0, 0), (60, 0, 60), (120, 0, 60), (120, 0, 120), (0, 0, 120), (-60, 0, 120)]
    chain, ticks = checkpoint_chain("Task00", "CheckPoints", pts, [1800, 1800, 1800, 1800, 1800, 2400, 1800, 1800])
    return obj("Task00", active=False, children=[start([0, 0.3, -112], 0), chain, ticks])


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
         "PH": base, "gameplay": CTRL}], children=[
        shape("CameraSign", "box", [0, 4.5, 0], [1.6, 1.0, 0.6], [0.15, 0.2, 0.3, 1], shadows=False),
        shape("Lens", "cylinder", [0, 4.5, -0.35], [0.6, 0.2, 0.6], [0.25, 0.6, 1, 1], rot=[90, 0, 0], segments=10, shadows=False),
        cam,
        obj("FlashCanvas", comps=[{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}], children=[flash]),
    ])


def task01():
    spots = [((-60, 0, 96), (-72, 6, 104)), ((30, 0, 0), (30, 9, 22)), ((288, 0, 0), (294, 8, 15))]
    kids = [photo_spot("Task01", k, p, c, k == len(spots) - 1) for k, (p, c) in enumerate(spots)]
    handler = obj("PhotoSpots", comps=[{"type": "PhotosHander", "Photos": ["Tasks/Task01/PhotoSpots/Spot%d" % k for k in range(3)],
                                        "PhotoTarget": HUD + "/PhotoTarget/Counter",
                                        "TargetText": HUD + "/PhotoTarget/Counter/Value"}], children=kids)
    return obj("Task01", active=False, children=[start([-60, 0.3, -112], 0), handler])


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


def task02():
    pts = [(60, 0, -30), (120, 0, 30), (30, 0, 120), (-60, 0, 60), (-120, 0, -60)]
    handler, ticks = parcel_chain("Task02", pts)
    return obj("Task02", active=False, children=[start([60, 0.3, -112], 0), handler, ticks])


def task03():
    chain, ticks = checkpoint_chain("Task03", "CheckPoints", [(60, 0, -90)], [1800], task3=True)
    crowd = []
    k = 0
    for ring, n in ((7, 8), (11, 12)):
        for j in range(n):
            a = 2 * math.pi * j / n + ring
            x, z = 90 + math.cos(a) * ring, -90 + math.sin(a) * ring
            crowd.append({"prefab": "world/person", "name": "Fan%d" % k, "position": [round(x, 2), 0.05, round(z, 2)],
                          "rotation": [0, round(yaw_of(90 - x, -90 - z), 1), 0],
                          "overrides": {"Body": {"components": {"MeshRenderer": {"color": CLOTH[k % len(CLOTH)]}}},
                                        "Head": {"components": {"MeshRenderer": {"color": SKIN[k % len(SKIN)]}}}}})
            k += 1
    stage = obj("Stage", [90, 0, -90], children=[
        shape("Platform", "cylinder", [0, 0.4, 0], [6, 0.8, 6], [0.95, 0.3, 0.5, 1], segments=12),
        shape("Drum", "cylinder", [0, 1.2, 0], [1, 0.8, 1], [1, 0.8, 0.2, 1], segments=10),
    ])
    janta = obj("Janta", active=False, children=[stage] + crowd)
    return obj("Task03", active=False, children=[start([MTN_X, MTN_TOP + 0.3, 660], 180), chain, ticks, janta])


def task04():
    walker_path = obj("WalkPath", children=[obj("P0", [-64.5, 0, -89]), obj("P1", [-68, 0, -89.6]), obj("P2", [-71.3, 0, -90])])
    chain, ticks = checkpoint_chain("Task04", "CheckPoints", [(200, 0, 0), (-60, 0, -90)], [3600, 1800], final_last=False,
                                    next_after="Tasks/Task04/Passenger")
    # the rider waiting at the bus stop boards with the first checkpoint (she goes with it)
    cp0 = chain["children"][0]
    local = to_local([199, 0.05, -11.2], cp0["position"], cp0["rotation"][1])
    waiting = {"prefab": "world/person", "name": "Waiting", "position": local, "rotation": [0, 180 - cp0["rotation"][1], 0],
               "overrides": {"Body": {"components": {"MeshRenderer": {"color": CLOTH[4]}}}}}
    chain["children"][0]["children"] = [waiting]
    # at home she walks from the kerb to her green door
    person = {"prefab": "world/person", "name": "Figure", "overrides": {
        "Body": {"components": {"MeshRenderer": {"color": CLOTH[4]}}}}}
    walker = obj("Passenger", [-64.5, 0.05, -89], [0, -90, 0], tag="Human", active=False, comps=[
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "PathFollower", "route": "Tasks/Task04/WalkPath", "speed": 1.4, "turnSpeed": 360}], children=[person])
    house = {"prefab": "world/house", "name": "Home", "position": [-75, 0, -90], "rotation": [0, -90, 0],
             "overrides": {"Door": {"components": {"MeshRenderer": {"color": [0.2, 0.8, 0.3, 1]}}},
                           "Walls": {"components": {"MeshRenderer": {"color": WALLS[4]}}}}}
    drop = obj("DropPoint", [-70.4, 1, -90], comps=[
        box([2.2, 2, 3], trigger=True),
        {"type": "WappointCollisionScript", "GameplayControler": CTRL, "leftDoor": "Tasks/Task04/Home/Door"}], children=[
        shape("Mat", "box", [1.2, -0.97, 0], [2, 0.04, 2.4], [0.3, 1, 0.4, 1], shadows=False)])
    return obj("Task04", active=False, children=[start([520, 0.3, -4], -90), chain, ticks, walker_path, walker, house, drop])


def road_y(z):
    """Height of the mountain road's surface at `z` (it climbs evenly to the pass)."""
    if z <= MTN_Z0:
        return 0
    if z >= MTN_Z1:
        return MTN_TOP
    return round(MTN_TOP * (z - MTN_Z0) / (MTN_Z1 - MTN_Z0), 3)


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
         "finishcamera": "Tasks/%s/FinishCamera" % group, "levelcompletedialog": HUD + "/GameComplete"}], children=[
        shape("PostL", "box", [-w / 2 - 0.5, 3, 0], [0.8, 6, 0.8], [0.95, 0.95, 0.95, 1]),
        shape("PostR", "box", [w / 2 + 0.5, 3, 0], [0.8, 6, 0.8], [0.95, 0.95, 0.95, 1]),
        shape("Banner", "box", [0, 6.2, 0], [w + 1.8, 1.2, 0.2], [0.1, 0.1, 0.1, 1]),
        shape("Chequer", "box", [0, 6.2, -0.12], [w, 0.6, 0.05], WHITE, shadows=False),
    ])
    cam = cam_from or [pos[0] + 12, pos[1] + 6, pos[2] + 12]
    return trigger, finish_camera(cam, [pos[0], pos[1] + 1, pos[2]])


def task05():
    # the thief's getaway runs east along the highway; the clock only allows a close chase
    pts = [(200, 0, 0), (290, 0, 0), (400, 0, 0), (520, 0, 0), (640, 0, 0)]
    chain, ticks = checkpoint_chain("Task05", "CheckPoints", pts, [900, 1000, 1000, 1000, 900])
    thief = obj("Thief", [210, 0, 3], [0, 90, 0], children=[
        shape("Body", "box", [0, 0.6, 0], [1.9, 0.9, 4.3], [0.12, 0.12, 0.14, 1]),
        shape("Top", "box", [0, 1.35, -0.3], [1.6, 0.6, 2.0], [0.3, 0.32, 0.38, 1], shadows=False)])
    return obj("Task05", active=False, children=[start([140, 0.3, -3], 90), chain, ticks, thief])


def task06():
    # the rival starts beside the player and drives the highway to the banner
    route = obj("RivalRoute", children=[obj("P%d" % k, [x, 0, -4]) for k, x in enumerate([175, 260, 380, 500, 610])])
    rival = {"prefab": "vehicles/vehicle1", "name": "Rival", "position": [150, 0.3, -4], "rotation": [0, 90, 0],
             "tag": "RacerCollider", "components": [
                 {"type": "CarAI", "route": "Tasks/Task06/RivalRoute", "loop": False, "driving": True, "maximumSpeed": 70,
                  "waypointRadius": 8}]}
    finish = obj("Finish", [600, 0, 0], comps=[box([3, 6, 16], [0, 3, 0], trigger=True), {"type": "LevControllerT"}], children=[
        shape("PostN", "box", [0, 3.5, 8.6], [0.8, 7, 0.8], WHITE),
        shape("PostS", "box", [0, 3.5, -8.6], [0.8, 7, 0.8], WHITE),
        shape("Banner", "box", [0, 7.2, 0], [0.2, 1.2, 18], [0.1, 0.1, 0.1, 1]),
        shape("Chequer", "box", [-0.12, 7.2, 0], [0.05, 0.6, 16], WHITE, shadows=False),
    ])
    return obj("Task06", active=False, children=[start([150, 0.3, 4], 90), route, rival, finish])


# Tasks that hand the driver a limited tank: metres of driving it holds, set by the task builders
# from the route (so moving a checkpoint keeps the tank fair).
FUEL_RANGE = {}


def fuel_for(t, start_pos, pts):
    route, here = 0.0, start_pos
    for p in pts:
        route += abs(p[0] - here[0]) + abs(p[2] - here[2]) + abs(p[1] - here[1])
        here = p
    FUEL_RANGE[t] = int(round(route * 1.5 + 150))


def task07():
    pts = [(120, 0, -30), (120, 0, 0), (220, 0, 0), (360, 0, 0), (500, 0, 0)]
    fuel_for(7, (120, 0, -110), pts)
    chain, ticks = checkpoint_chain("Task07", "CheckPoints", pts, [1800, 1200, 1800, 1800, 1800])
    return obj("Task07", active=False, children=[start([120, 0.3, -110], 0), chain, ticks])


def task08():
    pts = [(MTN_X, road_y(z), z) for z in (120, 290)] + [(MTN_X, MTN_TOP, z) for z in (460, 570, 670)]
    chain, ticks = checkpoint_chain("Task08", "CheckPoints", pts, [2400, 2400, 1800, 1800, 1800])
    return obj("Task08", active=False, children=[start([MTN_X, 0.3, 0], 0), chain, ticks])


def task09():
    # the exit waits at the end of the highway; parked cars narrow the road on the way
    finish, cam = finish_point("Task09", [690, 0, 0], [3, 6, 16], yaw=90, cam_from=[672, 7, 14])
    block = obj("Roadblock", children=[
        parked_car("CarA", [330, 0, 4.5], 80, [0.85, 0.85, 0.85, 1]), parked_car("CarB", [430, 0, -4], 100, [0.2, 0.3, 0.7, 1]),
        parked_car("CarC", [560, 0, 3], 85, [0.8, 0.2, 0.2, 1])])
    return obj("Task09", active=False, children=[start([60, 0.3, 0], 90), finish, cam, block])


def task10():
    pts = [(-60, 0, -60), (-60, 0, 0), (0, 0, 0), (60, 0, 60), (0, 0, 120), (-120, 0, 120)]
    chain, ticks = checkpoint_chain("Task10", "CheckPoints", pts, [1200, 1200, 1200, 1500, 1500, 1800])
    # parked along the kerbs, away from the rings
    cars = [((-57, 0, -90), 0), ((-63, 0, -30), 180), ((30, 0, 3), 90), ((57, 0, 20), 0), ((57, 0, 95), 0),
            ((30, 0, 117), -90), ((-30, 0, 123), 90), ((-90, 0, 117), -90)]
    traffic = obj("Traffic", children=[parked_car("Car%d" % k, p, y, CLOTH[k % len(CLOTH)]) for k, (p, y) in enumerate(cars)])
    return obj("Task10", active=False, children=[start([-60, 0.3, -112], 0), chain, ticks, traffic])


def task11():
    # the Clock Tower photo any time; the Temple spot opens with the last of three rings, whose
    # time covers the drive there
    chain, ticks = checkpoint_chain("Task11", "CheckPoints", [(0, 0, -60), (0, 0, 0), (60, 0, 0)], [1800, 1800, 3600],
                                    final_last=False, next_after="Tasks/Task11/PhotoSpots/Spot1")
    spots = [((30, 0, 0), (30, 9, 22)), ((-60, 0, 96), (-72, 6, 104))]
    kids = [photo_spot("Task11", k, p, c, k == len(spots) - 1) for k, (p, c) in enumerate(spots)]
    # the first spot is open from the start; the last ring, not the first photo, opens the second
    photo = [c for c in kids[0]["components"] if c["type"] == "PhotoController"][0]
    photo["NextPhoto"] = None
    handler = obj("PhotoSpots", comps=[{"type": "PhotosHander", "Photos": ["Tasks/Task11/PhotoSpots/Spot%d" % k for k in range(2)],
                                        "PhotoTarget": HUD + "/PhotoTarget/Counter",
                                        "TargetText": HUD + "/PhotoTarget/Counter/Value"}], children=kids)
    return obj("Task11", active=False, children=[start([0, 0.3, -112], 0), chain, ticks, handler])


def task12():
    # the parcels sit in and round the bazaar, among crates and cones
    pts = [(60, 0, -120), (120, 0, -90), (90, 0, -60), (60, 0, -90)]
    handler, ticks = parcel_chain("Task12", pts)
    junk = []
    for k, (x, z) in enumerate([(60, -105), (63, -75), (105, -93), (120, -75), (75, -60), (120, -105)]):
        junk.append(obj("Crate%d" % k, [x, 0, z], comps=[box([1.4, 1.4, 1.4], [0, 0.7, 0])],
                        children=[shape("Box", "box", [0, 0.7, 0], [1.4, 1.4, 1.4], WOOD)]))
    for k, (x, z) in enumerate([(58, -112), (62, -112), (112, -88), (112, -92), (86, -62), (94, -58), (57, -98), (63, -82)]):
        junk.append(cone("Cone%d" % k, [x, 0, z]))
    return obj("Task12", active=False, children=[start([60, 0.3, -128], 0), handler, ticks, obj("Obstacles", children=junk)])


def task13():
    pts = [(640, 0, 0), (540, 0, 0), (420, 0, 0), (300, 0, 0), (180, 0, 0)]
    chain, ticks = checkpoint_chain("Task13", "CheckPoints", pts, [700, 700, 700, 700, 600])
    return obj("Task13", active=False, children=[start([705, 0.3, 3], -90), chain, ticks])


def task14():
    pts = [(MTN_X, MTN_TOP, 560), (MTN_X, MTN_TOP, 430)] + [(MTN_X, road_y(z), z) for z in (290, 120)] + [(640, 0, 0)]
    fuel_for(14, (MTN_X, MTN_TOP, 660), pts)
    chain, ticks = checkpoint_chain("Task14", "CheckPoints", pts, [3000, 2400, 2400, 2400, 2400])
    return obj("Task14", active=False, children=[start([MTN_X, MTN_TOP + 0.3, 660], 180), chain, ticks])


# the stunt tracks: each its own gems (beside the park's own line), its own red fail pads and
# blocks, and a finish further round the park as the tracks get harder
STUNT_TRACKS = {
    15: {"gems": [(-335, 4), (-350, -4), (-365, 4), (-380, -4)], "pads": [], "blocks": [],
         "finish": ([-451, STUNT_Y, 0], -90)},
    16: {"gems": [(-340, 4), (-372, -4), (-400, 4), (-455, 4)], "pads": [], "blocks": [],
         "finish": ([NX, STUNT_Y, 28], 0)},
    17: {"gems": [(-345, -4), (-385, 4), (NX + 4, 60), (NX - 4, 100), (NX + 4, 170)],
         "pads": [(-358, -4.5, 5, 4), (NX + 4.5, 80, 4, 6)], "blocks": [], "finish": ([NX, STUNT_Y, 190], 0)},
    18: {"gems": [(-340, 4), (-390, -4), (NX - 4, 55), (NX + 4, 95), (NX - 4, 180), (NX + 4, 215)],
         "pads": [(-365, 4.5, 6, 4), (NX - 4.5, 70, 4, 8), (NX + 4.5, 200, 4, 8)],
         "blocks": [(-350, -4), (NX + 4, 110), (NX - 4, 230)], "finish": ([NX, STUNT_Y, 280], 0)},
    19: {"gems": [(-336, -4), (-352, 4), (-380, -4), (-400, 4), (NX + 4, 50), (NX - 4, 75), (NX + 4, 105),
                  (NX - 4, 185), (NX + 4, 210), (NX - 4, 240)],
         "pads": [(-345, -4.5, 6, 4), (-372, 4.5, 6, 4), (NX + 4.5, 65, 4, 8), (NX - 4.5, 95, 4, 8), (NX + 4.5, 225, 4, 8)],
         "blocks": [(-360, 0), (NX, 89), (NX - 4, 205), (NX + 4, 250)], "finish": ([NX, STUNT_Y, 295], 0)},
}


def stunt_task(t):
    group = "Task%02d" % t
    track = STUNT_TRACKS[t]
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
                                              obj("FailPads", children=pads), obj("Blocks", children=blocks), finish, cam])


def task_files():
    builders = [task00, task01, task02, task03, task04, task05, task06, task07, task08, task09, task10, task11, task12,
                task13, task14] + [lambda t=t: stunt_task(t) for t in range(15, 20)]
    for t in range(TASKS):
        group = builders[t]()
        write(os.path.join(HERE, "tasks", "task%02d.json" % t), {"objects": [group]})


# ---------------------------------------------------------------------------------------------
# the controller, sounds and cameras

def controller_file():
    tgp = {
        "type": "TruckGamePlay",
        "startanim": [HUD + "/Intro/Title", HUD + "/Intro/GetReady"],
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
        "targetController": None,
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
    ])])
    loader = {"type": "StartLoader", "delay": 0.5}
    fuel = {"type": "FuelGauge", "taskFuel": [FUEL_RANGE.get(t, 0) for t in range(TASKS)], "gasBurn": 1.0,
            "fill": HUD + "/Fuel/Bar/Fill", "gauge": HUD + "/Fuel"}
    return {"objects": [obj(CTRL, tag="Gameplay", comps=[tgp, loader, fuel]), controls, audio, cameras, level_records(),
                        obj("FreePositions", children=free)]}


# ---------------------------------------------------------------------------------------------
# the HUD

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


def hud_file():
    top = ui("TopBar", at(0, 1, (16, -16), (300, 76), (0, 1)), children=[
        button("Pause", at(0, 0.5, (0, 0), (76, 76), (0, 0.5)), "II", [0.95, 0.95, 0.95, 1], [bind("PausedClick")], size=34),
        button("Sound", at(0, 0.5, (88, 0), (76, 76), (0, 0.5)), "♪", [0.95, 0.95, 0.95, 1], [bind("sounds")], size=38),
        button("Lights", at(0, 0.5, (176, 0), (76, 76), (0, 0.5)), "☼", [0.95, 0.95, 0.95, 1], [bind("ShowLights")], size=40),
    ])
    objective = ui("Objective", at(0.5, 1, (0, -14), (640, 112), (0.5, 1)), [image(PANEL)], [
        label("Main", "", at(0.5, 1, (0, -6), (620, 58), (0.5, 1)), size=21, color=[1, 0.85, 0.35, 1]),
        label("Help", "", at(0.5, 0, (0, 6), (620, 44), (0.5, 0)), size=16),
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
        icons.append(ui(n, at(0, 0.5, (0, 0), (48, 48), (0, 0.5)), [image(icon_colors[k])],
                        [label("Letter", n[0], size=26, color=INK)], active=False))
    # the cargo is loaded by the controller's StartLoader half a second into the drive
    cargo = ui("Cargo", at(0, 1, (16, -108), (180, 64), (0, 1)), [image(PANEL)], [
        ui("Icons", at(0, 0.5, (10, 0), (48, 48), (0, 0.5)), children=icons),
        label("Count", "0 / 0", at(0, 0.5, (68, 0), (100, 50), (0, 0.5)), size=30, align="MiddleLeft"),
    ])
    # shown by the controller's FuelGauge on the tasks with a limited tank
    fuel = ui("Fuel", at(0, 1, (16, -180), (280, 44), (0, 1)), [image(PANEL)], [
        label("Caption", "FUEL", at(0, 0.5, (10, 0), (70, 40), (0, 0.5)), size=20, align="MiddleLeft", color=[0.8, 0.85, 1, 1]),
        ui("Bar", at(0, 0.5, (84, 0), (184, 24), (0, 0.5)), [image([0.1, 0.1, 0.15, 0.85], raycast=False)], [
            ui("Fill", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-4, -4)), [
                image(ORANGE, raycast=False, fillMethod="Horizontal", fillAmount=1.0, **{"field:type": "Filled"})]),
        ]),
    ], active=False)
    gems = ui("GemCounter", at(1, 1, (-16, -160), (150, 48), (1, 1)), [image(PANEL)], [
        label("Icon", "◆", at(0, 0.5, (10, 0), (40, 44), (0, 0.5)), size=30, color=[0.3, 0.95, 1, 1]),
        label("Value", "0", at(1, 0.5, (-12, 0), (90, 44), (1, 0.5)), size=28, align="MiddleRight"),
    ])

    # the driving controls
    pedal = lambda name, pos, wh, caption, color, **kw: button(name, at(1, 0, pos, wh, (1, 0)), caption, color, [], **kw)
    controls = ui("Controls", FULL, [{"type": "MobileControls", "controlMode": 0,
                                      "gas": HUD + "/Controls/Gas", "brake": HUD + "/Controls/Brake",
                                      "left": HUD + "/Controls/Arrows/Left", "right": HUD + "/Controls/Arrows/Right",
                                      "handbrake": HUD + "/Controls/Handbrake", "nitro": HUD + "/Controls/Nitro",
                                      "steeringWheel": HUD + "/Controls/Wheel/Rim"}], [
        ui("Arrows", at(0, 0, (24, 24), (330, 160), (0, 0)), children=[
            button("Left", at(0, 0, (0, 0), (150, 150), (0, 0)), "◀", [1, 1, 1, 0.85], [], size=64),
            button("Right", at(1, 0, (0, 0), (150, 150), (1, 0)), "▶", [1, 1, 1, 0.85], [], size=64),
        ]),
        ui("Wheel", at(0, 0, (30, 24), (230, 230), (0, 0)), children=[
            ui("Rim", FULL, [image([0.15, 0.15, 0.18, 0.85]), {"type": "MobileSteeringWheel", "maximumSteeringAngle": 180}],
               [ui("Spoke", at(0.5, 0.5, (0, 0), (200, 26), (0.5, 0.5)), [image([0.85, 0.85, 0.85, 1], raycast=False)]),
                ui("Top", at(0.5, 1, (0, -6), (26, 40), (0.5, 1)), [image(ORANGE, raycast=False)])]),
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
        button("SteeringIcon", at(0, 0, (24, 200), (84, 60), (0, 0)), "WHEEL", [0.95, 0.95, 0.95, 1],
               [bind("ControllSwitch"), bind("SetControlMode", "MobileControls", HUD + "/Controls", 2)], size=18),
        button("ArrowIcon", at(0, 0, (24, 270), (84, 60), (0, 0)), "ARROWS", [0.95, 0.95, 0.95, 1],
               [bind("ControllSwitch"), bind("SetControlMode", "MobileControls", HUD + "/Controls", 0)], size=18),
        button("Camera", at(1, 0.5, (-24, 40), (90, 70), (1, 0.5)), "VIEW", [0.95, 0.95, 0.95, 1],
               [bind("OncamChangeClick", "gamecontroller", "GameControls"), bind("CameraSwitch")], size=22),
    ])
    controls["children"][-3]["active"] = True   # SteeringIcon: the drive starts with the arrows
    controls["children"][-2]["active"] = False  # ArrowIcon
    # the unit has its own label, so the figure goes in bare
    speedo = ui("Speedometer", at(0.5, 0, (0, 20), (200, 60), (0.5, 0)), [image(PANEL)], [
        label("Value", "0", at(0, 0.5, (8, 0), (104, 56), (0, 0.5)), size=40, align="MiddleRight"),
        label("Unit", "km/h", at(1, 0.5, (-8, 0), (72, 56), (1, 0.5)), size=20, align="MiddleLeft", color=[0.8, 0.85, 1, 1]),
    ])
    speedo["children"][0]["components"].append({"type": "Speedometer", "suffix": ""})

    hidden_panels = [
        ui("TimerPanel", at(0.5, 1, (0, -130), (200, 50), (0.5, 1)), [image(PANEL)], [label("Label", "00:00", size=26)]),
        ui("ParkingPanel", at(0.5, 1, (0, -190), (300, 50), (0.5, 1)), [image(PANEL)], [label("Label", "Park in the box", size=22)]),
    ]
    flash = ui("Flash", dict(FULL, ignoreSafeArea=True), [image([1, 1, 1, 0.9], raycast=False)], active=False)
    help_overlay = ui("HelpOverlay", at(0.5, 0.5, (0, 40), (640, 250), (0.5, 0.5)), [image([0.05, 0.08, 0.14, 0.88])], [
        label("Title", "How to drive", at(0.5, 1, (0, -14), (600, 50), (0.5, 1)), size=32, color=[1, 0.85, 0.35, 1]),
        label("Body", "GAS and BRAKE on the right, steer with the arrows or the wheel on the left. "
                      "NITRO fires once you have picked up a blue canister. Tap VIEW to change the camera "
                      "(that also closes this help).", at(0.5, 0, (0, 16), (590, 160), (0.5, 0)), size=21),
    ], active=False)
    intro = ui("Intro", FULL, children=[
        ui("Title", at(0.5, 0.5, (0, 120), (720, 110), (0.5, 0.5)), [image([0.98, 0.76, 0.12, 0.95])],
           [label("Label", "RICKSHAW ROAD", size=62, color=INK)], active=False),
        ui("GetReady", at(0.5, 0.5, (0, 20), (520, 70), (0.5, 0.5)), [image(PANEL)],
           [label("Label", "Get ready... GO!", size=34)], active=False),
    ])
    release = panel("ReleaseScreen", [
        label("Title", "Let the band out!", at(0.5, 1, (0, -40), (540, 70), (0.5, 1)), size=44, color=[1, 0.85, 0.35, 1]),
        label("Body", "The musicians hop off with their drums.", at(0.5, 0.5, (0, -20), (520, 120)), size=26),
    ], active=False, backdrop=False, card_size=(600, 240))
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
    paused = panel("Paused", [
        label("Title", "Paused", at(0.5, 1, (0, -40), (560, 70), (0.5, 1)), size=52),
        button("Resume", at(0.5, 0.5, (0, 30), (260, 76)), "RESUME", GREEN, [bind("ResumedClick")], size=30),
        button("Restart", at(0.5, 0, (-100, 40), (180, 66), (0.5, 0)), "Restart", ORANGE, [bind("RestartClick")]),
        button("Home", at(0.5, 0, (100, 40), (180, 66), (0.5, 0)), "Home", [0.85, 0.85, 0.85, 1], [bind("HomeClick")]),
    ], active=False, card_size=(560, 380))
    times_up = end_panel("TimesUp", "Time's up!", [1, 0.5, 0.3, 1], LEAVE, "The clock ran out before you got there.")
    out_of_fuel = end_panel("OutOfFuel", "Out of fuel", [1, 0.5, 0.3, 1], LEAVE, "The tank is dry. Try again?")
    game_over = end_panel("GameOver", "Game over", RED, LEAVE, "That ride is over. Have another go.")
    for p in (times_up, out_of_fuel, game_over):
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
                                                  "matchWidthOrHeight": 0.5}], [
        controls, top, cargo, fuel, gems, speedo, objective, checkpoint_target, photo_target, object_target] + hidden_panels + [
        help_overlay, intro, flash, release, festival, life, not_enough, paused, times_up, out_of_fuel, game_over, complete,
        rate, loading])
    return {"objects": [obj("EventSystem", comps=[{"type": "EventSystem"}]), canvas]}


# ---------------------------------------------------------------------------------------------

def main():
    world_prefabs()
    task_files()
    write(os.path.join(HERE, "world.json"), world_file())
    write(os.path.join(HERE, "vehicles.json"), vehicles_file())
    write(os.path.join(HERE, "controller.json"), controller_file())
    write(os.path.join(HERE, "hud.json"), hud_file())
    write(os.path.join(HERE, "gameplay.json"), {"scene": "GamePlay Waypoint 1", "objects": [
        {"include": "gameplay/world.json"},
        {"include": "gameplay/vehicles.json"},
        {"include": "gameplay/controller.json"},
        {"include": "gameplay/hud.json"},
        obj("Tasks", children=[{"include": "gameplay/tasks/task%02d.json" % t} for t in range(TASKS)]),
    ]})


if __name__ == "__main__":
    main()
