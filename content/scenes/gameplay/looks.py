"""The drive's two looks, green and snow. Each group of world pieces (road, ground, trees...) is
drawn in one swappable material: its green material has the group's colour, and each piece keeps
its own shade of it as its renderer's tint, so the green look is the world as it always was and
the snow look whitens every piece of the group at once (EnviormentSetting swaps them)."""
from drivekit import *  # noqa: F401,F403

TREE_GREEN = [0.25, 0.62, 0.28, 1]
ROOF_TOP = [0.88, 0.6, 0.8, 1]  # the brightest of the roof colours, channel by channel

# group: (green colour, snow colour, snow glow); the glow lifts dark tints towards white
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


def mat(group, look="Green"):
    """The path of a group's material in the look."""
    return "Materials/%s%s" % (look, group)


def tint(group, color):
    """A piece's own shade of its group's colour, so green material x tint = `color`."""
    base = GROUPS[group][0]
    return [round(min(1.0, color[i] / base[i]), 4) if base[i] else 1.0 for i in range(3)] + [color[3]]


def materials():
    """The sixteen materials, green and snow for each group."""
    out = []
    for g in ORDER:
        green, snow, glow = GROUPS[g]
        out.append({"name": "Green" + g, "components": [{"type": "Material", "color": list(green)}]})
        out.append({"name": "Snow" + g, "components": [{"type": "Material", "color": list(snow),
                                                        "emission": list(glow) + [1]}]})
    return out


def dressed(doc, prefabs):
    """Paths of every object in `doc` (a scene file's objects) whose renderer wears a green-look
    material, by group; prefab instances are opened with `prefabs` ({"world/tree": root})."""
    found = {g: [] for g in ORDER}

    def walk(o, path):
        if "prefab" in o:
            inner = prefabs.get(o["prefab"])
            if inner:
                for c in inner.get("children", []):
                    walk(c, path + "/" + c["name"])
            return
        for c in o.get("components", []):
            m = c.get("material", "")
            if c.get("type") == "MeshRenderer" and m.startswith("Materials/Green"):
                found[m[len("Materials/Green"):]].append(path)
        for c in o.get("children", []):
            walk(c, path + "/" + c["name"])

    for o in doc["objects"]:
        walk(o, o["name"])
    return found
