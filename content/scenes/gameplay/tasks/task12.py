"""Task 12, Market parcels."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The market is full of crates and cones: pick up the parcels without crashing.",
              "Market parcels: collect the 4 parcels at the bazaar",
              objects=True)


def build():
    # the parcels sit in and round the bazaar, among crates and cones
    pts = [(60, 0, -120), (120, 0, -90), (90, 0, -60), (60, 0, -90)]
    handler, ticks = parcel_chain("Task12", pts)
    junk = []
    for k, (x, z) in enumerate([(60, -105), (63, -75), (105, -93), (120, -75), (75, -60), (120, -105)]):
        junk.append(obj("Crate%d" % k, [x, 0, z], comps=[box([1.4, 1.4, 1.4], [0, 0.7, 0])],
                        children=[shape("Box", "box", [0, 0.7, 0], [1.4, 1.4, 1.4], WOOD)]))
    for k, (x, z) in enumerate([(58, -112), (62, -112), (112, -88), (112, -92), (86, -62), (94, -58), (57, -98), (63, -82)]):
        junk.append(cone("Cone%d" % k, [x, 0, z]))
    # what breaks: stalls and crates that fly apart when something hits them hard (the player's
    # touch only shoves them), the gas stall whose touch ends the run, a pot a tap knocks over,
    # and drums that burst
    hz = [breakable("Task12", "Stall0", [53.5, 0, -100], [2.4, 1.2, 1.6], [0.75, 0.55, 0.3, 1], stall=True, yaw=90),
          breakable("Task12", "Stall1", [126.5, 0, -84], [2.4, 1.2, 1.6], [0.55, 0.7, 0.35, 1], stall=True, yaw=-90),
          breakable("Task12", "Crate0", [96, 0, -53.5], [1.4, 1.4, 1.4], WOOD),
          # on the lane of the street traffic: the first car through knocks it apart
          breakable("Task12", "LaneCrate", [2.5, 0, -80], [1.4, 1.4, 1.4], WOOD),
          breakable("Task12", "GasStall", [100, 0, -112.5], [2.6, 1.4, 1.6], [0.9, 0.15, 0.1, 1], chunks=(3, 2, 2),
                    health=1, blackout="Tasks/Task12/BlackoutCanvas/Blackout", stall=True),
          drum("Drum0", "Tasks/Task12/Hazards/Drum0", [100, 0, -124]),
          drum("Drum1", "Tasks/Task12/Hazards/Drum1", [124, 0, -112])]
    hz += tap_prop("Task12", "Pot", [70, 0, -114])
    blackout = obj("BlackoutCanvas", comps=[{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 6}], children=[
        obj("Blackout", active=False, comps=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                             {"type": "Image", "color": [0, 0, 0, 0.8], "raycastTarget": False}])])
    # light traffic on the street west of the bazaar
    lanes = traffic_lanes("Task12", [(lane_shuttle(0, -110, 0, -20, 2.5), 8, 0)])
    return obj("Task12", active=False, children=[start([60, 0.3, -128], 0), handler, ticks, obj("Obstacles", children=junk),
                                                 obj("Hazards", children=hz), blackout, lanes])
