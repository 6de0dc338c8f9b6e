"""Task 0, First drive."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Follow the yellow rings through town. Hold GAS to go, steer with the arrows.",
              "First drive: pass all 8 checkpoints before the clock runs out",
              checkpoints=True, time=3600)


def build():
    pts = [(0, 0, -60), (0, 0, 0), (60, 0, 0), (60, 0, 60), (120, 0, 60), (120, 0, 120), (0, 0, 120), (-60, 0, 120)]
    chain, ticks = checkpoint_chain("Task00", "CheckPoints", pts, [1800, 1800, 1800, 1800, 1800, 2400, 1800, 1800])
    return obj("Task00", active=False, children=[start([0, 0.3, -112], 0), chain, ticks])
