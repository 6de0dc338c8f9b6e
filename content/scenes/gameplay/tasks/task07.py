"""Task 7, Cargo run."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Load the crates, then take them through the rings to the end of the highway.",
              "Cargo run: deliver the crates through 5 checkpoints",
              checkpoints=True, time=2400)


START = (120, 0, -110)
POINTS = [(120, 0, -30), (120, 0, 0), (220, 0, 0), (360, 0, 0), (500, 0, 0)]
# a limited tank: enough for the route and a little more
FUEL = fuel_range(START, POINTS)


def build():
    chain, ticks = checkpoint_chain("Task07", "CheckPoints", POINTS, [1800, 1200, 1800, 1800, 1800])
    return obj("Task07", active=False, children=[start([START[0], 0.3, START[2]], 0), chain, ticks])
