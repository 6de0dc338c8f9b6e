"""Task 13, Highway sprint."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Full speed along the highway: the rings come fast.",
              "Highway sprint: pass 5 checkpoints before the clock runs out",
              checkpoints=True, time=900, cargo=3)


def build():
    pts = [(640, 0, 0), (540, 0, 0), (420, 0, 0), (300, 0, 0), (180, 0, 0)]
    chain, ticks = checkpoint_chain("Task13", "CheckPoints", pts, [700, 700, 700, 700, 600])
    # both carriageways run: westbound with the player (slower, to be overtaken), eastbound
    # oncoming in the far lanes
    lanes = [(lane_shuttle(690, 0, 160, 0, 4.5), 14, 0), (lane_shuttle(600, 0, 160, 0, 4.5), 12, 0),
             (lane_shuttle(690, 0, 160, 0, 4.5), 16, 2), (lane_shuttle(690, 0, 160, 0, 4.5), 13, 3)]
    return obj("Task13", active=False, children=[start([705, 0.3, 3], -90), chain, ticks, traffic_lanes("Task13", lanes)])
