"""Task 15, Stunt track 1."""
from drivekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403
import events

LEVEL = level("Collect the gems on the deck and roll through the arch.",
              "Stunt track 1: collect the gems and reach the finish")

TRACK = {"gems": [(-335, 4), (-350, -4), (-365, 4), (-380, -4)], "pads": [], "blocks": [],
         "finish": ([-451, STUNT_Y, 0], -90)}


def build():
    # one fan, on the south half of the first deck: keep to the north side
    # and the body-changing gates: a stunt cage after the first, a rocket kit after the third
    return stunt_task(15, TRACK, [fan("Fan0", [-342, STUNT_Y + 0.9, -4.5], 2), events.body_gates([-326, -356, -374, -392])])
