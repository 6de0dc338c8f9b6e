"""Task 11, Sightseeing tour."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Snap the Clock Tower, pass the rings, then snap the Temple.",
              "Sightseeing tour: 3 checkpoints and 2 photos",
              photos=True, checkpoints=True, time=2400, cargo=1)


def build():
    # in the order the objective says: the Clock Tower photo opens the rings, and the last of the
    # three rings, whose time covers the drive there, opens the Temple spot
    chain, ticks = checkpoint_chain("Task11", "CheckPoints", [(0, 0, -60), (0, 0, 0), (60, 0, 0)], [1800, 1800, 3600],
                                    final_last=False, next_after="Tasks/Task11/PhotoSpots/Spot1")
    chain["active"] = False
    spots = [((30, 0, 0), (30, 9, 22)), ((-60, 0, 96), (-72, 6, 104))]
    kids = [photo_spot("Task11", k, p, c, k == len(spots) - 1) for k, (p, c) in enumerate(spots)]
    photo = [c for c in kids[0]["components"] if c["type"] == "PhotoController"][0]
    photo["NextPhoto"] = "Tasks/Task11/CheckPoints"
    handler = obj("PhotoSpots", comps=[{"type": "PhotosHander", "Photos": ["Tasks/Task11/PhotoSpots/Spot%d" % k for k in range(2)],
                                        "PhotoTarget": HUD + "/PhotoTarget/Counter",
                                        "TargetText": HUD + "/PhotoTarget/Counter/Value"}], children=kids)
    return obj("Task11", active=False, children=[start([0, 0.3, -112], 0), chain, ticks, handler])
