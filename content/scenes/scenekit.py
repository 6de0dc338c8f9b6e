"""Builders shared by the scripts that write our scene files (content/scenes/*/make_scene.py).

Each returns the JSON shape engine/scene/FORMAT.md describes: objects, components, UI elements.
"""
import argparse
import json
import math
import os

# the content folder these scripts live in, and write into unless told otherwise
CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None, layer=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mr(mesh, size, color, shadows=True, segments=None, material=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "size": r3(size), "color": list(color)}
    if not shadows:
        c["castShadows"] = False
    if segments:
        c["segments"] = segments
    if material:
        c["material"] = material
    return c


def box(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def shape(name, mesh, pos, size, color, rot=None, collide=False, shadows=True, segments=None, material=None):
    comps = [mr(mesh, size, color, shadows, segments, material)]
    if collide:
        comps.append(box(size))
    return obj(name, pos, rot, comps=comps)


def sound(clip, play=False, loop=False, volume=1.0):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": play, "loop": loop, "volume": volume,
            "spatialBlend": 0}


def look_rotation(pos, target):
    """Euler degrees [pitch, yaw, 0] that point an object's forward (+Z) from pos at target."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    return [-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0]


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def run(files, script, description):
    """A scene script's main: writes every file `files()` returns ({path under content/: doc})
    into the content folder, or into the one --out names (the drift check writes a fresh copy
    there and compares it with the committed files). Each file starts with the "generated"
    marker naming `script`, so a reader knows to edit the script rather than the file."""
    parser = argparse.ArgumentParser(description=description.split("\n\n")[0])
    parser.add_argument("--out", metavar="DIR", default=CONTENT,
                        help="the content folder to write into (default: %(default)s)")
    out = parser.parse_args().out
    by = os.path.relpath(os.path.abspath(script), os.path.dirname(CONTENT)).replace(os.sep, "/")
    for rel, doc in files().items():
        write(os.path.join(out, rel), dict({"generated": by}, **doc))


# ---------------------------------------------------------------------------------------------
# UI

PANEL = [0.07, 0.09, 0.15, 0.8]
DIM = [0, 0, 0, 0.55]
ORANGE = [1, 0.62, 0.16, 1]
GREEN = [0.25, 0.75, 0.35, 1]
RED = [0.88, 0.26, 0.22, 1]
BLUE = [0.2, 0.5, 0.9, 1]
INK = [0.1, 0.08, 0.05, 1]


def rect(amin, amax, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(ax, ay, pos, size, pivot=None):
    return rect((ax, ay), (ax, ay), pivot or (ax, ay), pos, size)


FULL = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def ui(name, rt, comps=None, children=None, active=None, tag=None):
    return obj(name, comps=[rt] + (comps or []), children=children, active=active, tag=tag)


def image(color, raycast=True, **extra):
    c = {"type": "Image", "color": list(color)}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(s, size=24, align="MiddleCenter", color=(1, 1, 1, 1), wrap=True):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": list(color), "raycastTarget": False}
    if not wrap:
        c["wrap"] = False
    return c


def label(name, s, rt=None, size=24, align="MiddleCenter", color=(1, 1, 1, 1)):
    return ui(name, rt or FULL, [text(s, size, align, color)])


def button(name, rt, caption, color, bindings, size=26, text_color=INK, tag=None, extra=None):
    comps = [image(color), {"type": "Button", "onClick": bindings}]
    if extra:
        comps[1].update(extra)
    return ui(name, rt, comps, [label("Label", caption, size=size, color=text_color)], tag=tag)


CARD = PANEL[:3] + [1]  # a panel's card is solid: nothing under it shows through


def panel(name, children, active=None, backdrop=True, card_size=(620, 420), card_color=CARD):
    kids = [ui("Card", at(0.5, 0.5, (0, 0), card_size, (0.5, 0.5)), [image(card_color)], children)]
    comps = [image(DIM)] if backdrop else []
    r = dict(FULL)
    r["ignoreSafeArea"] = True
    return ui(name, r, comps, kids, active=active)
