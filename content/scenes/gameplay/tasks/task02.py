"""Task 2, Parcel run."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Drive through a parcel to pick it up. The green beacon shows the next one.",
              "Parcel run: collect the 5 parcels around town",
              objects=True)


def build():
    pts = [(60, 0, -30), (120, 0, 30), (30, 0, 120), (-60, 0, 60), (-120, 0, -60)]
    handler, ticks = parcel_chain("Task02", pts)
    # light traffic on streets away from the parcels
    lanes = [(lane_shuttle(0, -110, 0, 100, 2.5), 8, 0), (block_loop(-120, -120, -60, -60), 7, 1)]
    return obj("Task02", active=False, children=[start([60, 0.3, -112], 0), handler, ticks, traffic_lanes("Task02", lanes)])
