"""Task 8, Snowy summit."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The snow is slippery up here: ease off the GAS in the bends.",
              "Snowy summit: climb the mountain through 5 checkpoints",
              checkpoints=True, time=2400, cargo=3)


def build():
    pts = [(MTN_X, road_y(z), z) for z in (120, 290)] + [(MTN_X, MTN_TOP, z) for z in (460, 570, 670)]
    chain, ticks = checkpoint_chain("Task08", "CheckPoints", pts, [2400, 2400, 1800, 1800, 1800])
    return obj("Task08", active=False, children=[start([MTN_X, 0.3, 0], 0), chain, ticks])
