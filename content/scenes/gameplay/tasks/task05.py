"""Task 5, Criminal chase."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The thief has a head start: stay on his tail through every ring along the highway.",
              "Criminal chase: follow the thief through 5 checkpoints",
              checkpoints=True, time=1500)


def build():
    # the thief's getaway runs east along the highway; the clock only allows a close chase
    pts = [(200, 0, 0), (290, 0, 0), (400, 0, 0), (520, 0, 0), (640, 0, 0)]
    chain, ticks = checkpoint_chain("Task05", "CheckPoints", pts, [900, 1000, 1000, 1000, 900])
    thief = obj("Thief", [210, 0, 3], [0, 90, 0], children=[
        shape("Body", "box", [0, 0.6, 0], [1.9, 0.9, 4.3], [0.12, 0.12, 0.14, 1]),
        shape("Top", "box", [0, 1.35, -0.3], [1.6, 0.6, 2.0], [0.3, 0.32, 0.38, 1], shadows=False)])
    return obj("Task05", active=False, children=[start([140, 0.3, -3], 90), chain, ticks, thief])
