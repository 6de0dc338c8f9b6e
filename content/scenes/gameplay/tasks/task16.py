"""Task 16, Stunt track 2."""
from drivekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Take the jump: keep GAS down over the ramp.",
              "Stunt track 2: jump the gap and reach the finish")

TRACK = {"gems": [(-340, 4), (-372, -4), (-400, 4), (-455, 4)], "pads": [], "blocks": [],
         "finish": ([NX, STUNT_Y, 28], 0)}


def build():
    return stunt_task(16, TRACK)
