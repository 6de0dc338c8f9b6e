"""Task 18, Stunt track 4."""
from drivekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Blocks on the deck and red pads beside them: pick your line.",
              "Stunt track 4: the long track with blocks and red pads")

TRACK = {"gems": [(-340, 4), (-390, -4), (NX - 4, 55), (NX + 4, 95), (NX - 4, 180), (NX + 4, 215)],
         "pads": [(-365, 4.5, 6, 4), (NX - 4.5, 70, 4, 8), (NX + 4.5, 200, 4, 8)],
         "blocks": [(-350, -4), (NX + 4, 110), (NX - 4, 230)], "finish": ([NX, STUNT_Y, 280], 0)}


def build():
    # fans, side drums, the grip-loss stretch and the sliding hurdle before the finish
    return stunt_task(18, TRACK, [fan("Fan0", [-378, STUNT_Y + 0.9, 4.5], 2), fan("Fan1", [NX + 4.5, STUNT_Y + 0.9, 40], 2),
                                  fan("Fan2", [NX - 4.5, STUNT_Y + 0.9, 190], 2), drum_spawner_side("Task18", [-445, STUNT_Y + 0.6, -5]),
                                  grip_loss("GripLoss", [NX, STUNT_Y, 160], [20, 3, 8]), hurdle("Task18", "Hurdle", [NX, STUNT_Y, 262], -60)])
