"""Task 16, Stunt track 2."""
from drivekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Take the jump: keep GAS down over the ramp.",
              "Stunt track 2: jump the gap and reach the finish")

TRACK = {"gems": [(-340, 4), (-372, -4), (-400, 4), (-455, 4)], "pads": [], "blocks": [],
         "finish": ([NX, STUNT_Y, 28], 0)}


def build():
    # two fans on alternate sides, and drums laid across the landing's south half every 5 s
    return stunt_task(16, TRACK, [fan("Fan0", [-356, STUNT_Y + 0.9, -4.5], 2), fan("Fan1", [-388, STUNT_Y + 0.9, 4.5], 2),
                                  drum_spawner_side("Task16", [-445, STUNT_Y + 0.6, -5])])
