"""Task 18, Stunt track 4."""
from drivekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Blocks on the deck and red pads beside them: pick your line.",
              "Stunt track 4: the long track with blocks and red pads")

TRACK = {"gems": [(-340, 4), (-390, -4), (NX - 4, 55), (NX + 4, 95), (NX - 4, 180), (NX + 4, 215)],
         "pads": [(-365, 4.5, 6, 4), (NX - 4.5, 70, 4, 8), (NX + 4.5, 200, 4, 8)],
         "blocks": [(-350, -4), (NX + 4, 110), (NX - 4, 230)], "finish": ([NX, STUNT_Y, 280], 0)}


def build():
    return stunt_task(18, TRACK)
