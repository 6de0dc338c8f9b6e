"""Task 17, Stunt track 3."""
from drivekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Red pads drop you off the track: steer round them.",
              "Stunt track 3: two jumps, mind the red pads")

TRACK = {"gems": [(-345, -4), (-385, 4), (NX + 4, 60), (NX - 4, 100), (NX + 4, 170)],
         "pads": [(-358, -4.5, 5, 4), (NX + 4.5, 80, 4, 6)], "blocks": [], "finish": ([NX, STUNT_Y, 190], 0)}


def build():
    # fans, the grip-loss stretch on the north deck, and the drop chute's drums
    return stunt_task(17, TRACK, [fan("Fan0", [-372, STUNT_Y + 0.9, 4.5], 2), fan("Fan1", [NX - 4.5, STUNT_Y + 0.9, 45], 2),
                                  grip_loss("GripLoss", [NX, STUNT_Y, 100], [16, 3, 8]), drop_chute("Task17")])
