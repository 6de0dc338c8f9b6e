"""The drive's two looks, green and snow. Each group of world pieces (road, ground, trees...) can
be dressed in snow at once (EnviormentSetting swaps the materials). In the green look every
piece wears one shared white material and keeps its own colour as its renderer's tint, so the
world looks as it always did and draws in as few batches as before; each group's snow material
turns the group's colour into its snow colour, and with it every shade of the group."""
from drivekit import *  # noqa: F401,F403

GREEN = "Materials/GreenLook"
TREE_GREEN = [0.25, 0.62, 0.28, 1]
ROOF_TOP = [0.88, 0.6, 0.8, 1]  # the brightest of the roof colours, channel by channel

# group: (the group's colour, its colour under snow, snow glow); the glow lifts dark shades
GROUPS = {
    "Road": (ASPHALT, [0.56, 0.58, 0.64, 1], [0.02, 0.02, 0.03]),
    "Ground": (GRASS, [0.93, 0.95, 0.99, 1], [0.06, 0.06, 0.08]),
    "Trees": (TREE_GREEN, [0.9, 0.94, 0.98, 1], [0.22, 0.23, 0.26]),
    "Wood": (WOOD, [0.62, 0.56, 0.55, 1], [0.12, 0.12, 0.14]),
    "ParkingArea": (PAVEMENT, [0.9, 0.92, 0.96, 1], [0.05, 0.05, 0.07]),
    "RoadEnd": (HIGHWAY, [0.6, 0.62, 0.68, 1], [0.02, 0.02, 0.03]),
    "Rocks": (ROCK, [0.86, 0.88, 0.93, 1], [0.08, 0.08, 0.1]),
    "Homes": (ROOF_TOP, [0.96, 0.97, 1.0, 1], [0.4, 0.4, 0.44]),
}
ORDER = ["Road", "Ground", "Trees", "Wood", "ParkingArea", "RoadEnd", "Rocks", "Homes"]

_GROUP_OF = {}  # id of a piece's object dict: its group


def mat(group, look):
    """The path of a group's material in a look ("Green" is the one shared white material)."""
    return GREEN if look == "Green" else "Materials/%s%s" % (look, group)


def dress(group, o):
    """Puts the piece `o` (an object dict with a MeshRenderer) into a group of the looks."""
    for c in o["components"]:
        if c["type"] == "MeshRenderer":
            c["material"] = GREEN
    _GROUP_OF[id(o)] = group
    return o


def materials():
    """The shared green material and the eight snow materials."""
    out = [{"name": GREEN.split("/")[1], "components": [{"type": "Material", "color": [1, 1, 1, 1]}]}]
    for g in ORDER:
        base, snow, glow = GROUPS[g]
        # x the piece's own shade of the group's colour gives that shade under snow
        color = [round(snow[i] / base[i], 4) for i in range(3)] + [1]
        out.append({"name": "Snow" + g, "components": [{"type": "Material", "color": color, "emission": list(glow) + [1]}]})
    return out


def dressed(doc, prefabs):
    """Paths of every dressed piece in `doc` (a scene file's objects), by group; prefab
    instances are opened with `prefabs` ({"world/tree": root})."""
    found = {g: [] for g in ORDER}

    def walk(o, path):
        if id(o) in _GROUP_OF:
            found[_GROUP_OF[id(o)]].append(path)
        if "prefab" in o:
            inner = prefabs.get(o["prefab"])
            for c in inner.get("children", []) if inner else []:
                walk(c, path + "/" + c["name"])
            return
        for c in o.get("children", []):
            walk(c, path + "/" + c["name"])

    for o in doc["objects"]:
        walk(o, o["name"])
    return found
