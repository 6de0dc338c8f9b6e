"""Task 1, City snapshots."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Drive into the blue circles: the camera does the rest.",
              "City snapshots: photograph the Temple, the Clock Tower and the Highway Gate",
              photos=True, cargo=1)


def build():
    spots = [((-60, 0, 96), (-72, 6, 104)), ((30, 0, 0), (30, 9, 22)), ((288, 0, 0), (294, 8, 15))]
    kids = [photo_spot("Task01", k, p, c, k == len(spots) - 1) for k, (p, c) in enumerate(spots)]
    handler = obj("PhotoSpots", comps=[{"type": "PhotosHander", "Photos": ["Tasks/Task01/PhotoSpots/Spot%d" % k for k in range(3)],
                                        "PhotoTarget": HUD + "/PhotoTarget/Counter",
                                        "TargetText": HUD + "/PhotoTarget/Counter/Value"}], children=kids)
    return obj("Task01", active=False, children=[start([-60, 0.3, -112], 0), handler])
