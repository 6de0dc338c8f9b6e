"""Task 14, Heavy haul."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("A full load of barrels: brake early on the way down the mountain.",
              "Heavy haul: bring the barrels down the mountain through 5 checkpoints",
              checkpoints=True, time=3000, cargo=2)


START = (MTN_X, MTN_TOP, 660)
POINTS = [(MTN_X, MTN_TOP, 560), (MTN_X, MTN_TOP, 430)] + [(MTN_X, road_y(z), z) for z in (290, 120)] + [(640, 0, 0)]
# a limited tank: enough for the route and a little more
FUEL = fuel_range(START, POINTS)


def build():
    chain, ticks = checkpoint_chain("Task14", "CheckPoints", POINTS, [3000, 2400, 2400, 2400, 2400])
    return obj("Task14", active=False, children=[start([START[0], START[1] + 0.3, START[2]], 180), chain, ticks])
