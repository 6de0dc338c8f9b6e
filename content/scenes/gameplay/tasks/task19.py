"""Task 19, Stunt track 5."""
from drivekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The whole park, every gem, every hazard.",
              "Stunt track 5: the master run")

TRACK = {"gems": [(-336, -4), (-352, 4), (-380, -4), (-400, 4), (NX + 4, 50), (NX - 4, 75), (NX + 4, 105),
                  (NX - 4, 185), (NX + 4, 210), (NX - 4, 240)],
         "pads": [(-345, -4.5, 6, 4), (-372, 4.5, 6, 4), (NX + 4.5, 65, 4, 8), (NX - 4.5, 95, 4, 8), (NX + 4.5, 225, 4, 8)],
         "blocks": [(-360, 0), (NX, 89), (NX - 4, 205), (NX + 4, 250)], "finish": ([NX, STUNT_Y, 295], 0)}


def build():
    return stunt_task(19, TRACK)
