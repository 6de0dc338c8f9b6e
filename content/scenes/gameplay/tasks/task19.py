"""Task 19, Stunt track 5."""
from drivekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The whole park, every gem, every hazard.",
              "Stunt track 5: the master run")

TRACK = {"gems": [(-336, -4), (-352, 4), (-380, -4), (-400, 4), (NX + 4, 50), (NX - 4, 75), (NX + 4, 105),
                  (NX - 4, 185), (NX + 4, 210), (NX - 4, 240)],
         "pads": [(-345, -4.5, 6, 4), (-372, 4.5, 6, 4), (NX + 4.5, 65, 4, 8), (NX - 4.5, 95, 4, 8), (NX + 4.5, 225, 4, 8)],
         "blocks": [(-360, -4), (NX + 4, 85), (NX - 4, 205), (NX + 4, 250)], "finish": ([NX, STUNT_Y, 295], 0)}


def build():
    # everything at once: fans, side drums, the drop chute, grip loss, the hurdle and the swap gate
    return stunt_task(19, TRACK, [fan("Fan0", [-390, STUNT_Y + 0.9, -4.5], 2), fan("Fan1", [NX + 4.5, STUNT_Y + 0.9, 42], 2),
                                  fan("Fan2", [NX - 4.5, STUNT_Y + 0.9, 120], 2), fan("Fan3", [NX + 4.5, STUNT_Y + 0.9, 195], 2),
                                  drum_spawner_side("Task19", [-445, STUNT_Y + 0.6, -5]), drop_chute("Task19"),
                                  grip_loss("GripLoss", [NX, STUNT_Y, 160], [20, 3, 8]),
                                  hurdle("Task19", "Hurdle", [NX, STUNT_Y, 268], -60),
                                  swap_gate("Task19", "SwapGate", [NX, STUNT_Y, 176], [NX + 14, STUNT_Y, 180])])
