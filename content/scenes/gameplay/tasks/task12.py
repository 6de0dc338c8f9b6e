"""Task 12, Market parcels."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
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
    return obj("Task12", active=False, children=[start([60, 0.3, -128], 0), handler, ticks, obj("Obstacles", children=junk)])
