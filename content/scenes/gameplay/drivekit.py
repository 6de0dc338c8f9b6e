"""Names, colours and layout numbers every builder of the drive scene shares, and the people
they all place.

Axes: metres, Y up, forward +Z, right +X; rotations are Euler degrees.
"""
from scenekit import obj, shape

TASKS = 20
CTRL = "GamePlayController"
HUD = "HUD"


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
TROUSERS = [0.22, 0.22, 0.3, 1]
HAIR = [0.12, 0.09, 0.07, 1]


# Close-up detail (people, the vehicles' rounded parts, awnings) lives on this layer: every camera
# draws it but the minimap's, where it would be a pixel and cost a draw of its own.
DETAIL_LAYER = 9


def detail(o):
    """`o` and everything under it on the detail layer; returns `o`."""
    o["layer"] = DETAIL_LAYER
    for c in o.get("children", []):
        detail(c)
    return o


def person_parts(cloth, skin, seated=False, arms=(-1, 1), shadows=False, trousers=TROUSERS):
    """A person of rounded pieces, feet at 0 (seated: on the seat at 0). The first parts are
    "Legs", "Body" and "Head" (seated: "Body" and "Head"), which scenes recolour and animators
    reach by name; an arm hangs at each side in `arms` (-1 left, 1 right)."""
    if seated:
        parts = [shape("Body", "roundbox", [0, 0.27, 0], [0.36, 0.56, 0.26], cloth, shadows=shadows),
                 shape("Head", "sphere", [0, 0.7, 0], [0.26, 0.3, 0.27], skin, segments=8, shadows=shadows),
                 shape("Hair", "roundbox", [0, 0.82, -0.02], [0.27, 0.1, 0.27], HAIR, shadows=False),
                 shape("Legs", "roundbox", [0, 0.02, 0.2], [0.34, 0.14, 0.42], trousers, shadows=shadows)]
        return [detail(p) for p in parts + [
            shape("Arm%s" % ("L" if side < 0 else "R"), "roundbox", [side * 0.22, 0.3, 0.06], [0.11, 0.46, 0.13], skin,
                  rot=[-25, 0, 0], shadows=shadows) for side in arms]]
    legs = obj("Legs", [0, 0.45, 0], children=[
        shape("LegL", "roundbox", [-0.1, 0, 0], [0.17, 0.9, 0.22], trousers, shadows=shadows),
        shape("LegR", "roundbox", [0.1, 0, 0], [0.17, 0.9, 0.22], trousers, shadows=shadows)])
    parts = [legs,
             shape("Body", "roundbox", [0, 1.22, 0], [0.52, 0.7, 0.3], cloth, shadows=shadows),
             shape("Head", "sphere", [0, 1.77, 0], [0.3, 0.34, 0.3], skin, segments=8, shadows=shadows),
             shape("Hair", "roundbox", [0, 1.91, -0.02], [0.31, 0.1, 0.31], HAIR, shadows=False)]
    return [detail(p) for p in parts + [
        shape("Arm%s" % ("L" if side < 0 else "R"), "roundbox", [side * 0.34, 1.2, 0], [0.13, 0.64, 0.15], skin,
              shadows=shadows) for side in arms]]


# where the parts of the world lie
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


def road_y(z):
    """Height of the mountain road's surface at `z` (it climbs evenly to the pass)."""
    if z <= MTN_Z0:
        return 0
    if z >= MTN_Z1:
        return MTN_TOP
    return round(MTN_TOP * (z - MTN_Z0) / (MTN_Z1 - MTN_Z0), 3)


# The minimap: a camera looking straight down on the vehicle, drawing the world and the map layer
# (which only it sees) into a picture the HUD shows. A target's route pointer sits MAP_POINTER m
# from the vehicle, inside the picture's edge (MAP_VIEW m from its centre to a side).
MAP_LAYER = 8
MAP_VIEW = 90
MAP_POINTER = 80
MAP_CAMERA = "Cameras/MinimapCamera"
MAP_POINTER_TEMPLATE = "MapPointer"
# icon colours by what is to be reached
ICON_CHECKPOINT = [1, 0.85, 0.1, 1]
ICON_PARCEL = [0.2, 1, 0.45, 1]
ICON_PHOTO = [0.3, 0.65, 1, 1]
ICON_FINISH = [1, 1, 1, 1]
ICON_PASSENGER = [1, 0.45, 0.1, 1]
ICON_POINTER = [1, 0.2, 0.25, 1]


def map_icon(color, size=16):
    """The flat icon of something to be reached, face up on the map layer above it."""
    return {"name": "MapIcon", "layer": MAP_LAYER, "position": [0, 2, 0], "rotation": [90, 0, 0],
            "components": [{"type": "SpriteRenderer", "size": [size, size], "color": color}]}


def map_point():
    """The component that gives a target its route pointer."""
    return {"type": "MapPoint", "MapPointMidPoint": MAP_POINTER_TEMPLATE}
