"""Task 9, Escape."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Get out of town before they close the road: the exit is at the far end of the highway.",
              "Escape: reach the highway exit",
              cargo=1)


def build():
    # the exit waits at the end of the highway; parked cars narrow the road on the way
    finish, cam = finish_point("Task09", [690, 0, 0], [3, 6, 16], yaw=90, cam_from=[672, 7, 14])
    block = obj("Roadblock", children=[
        parked_car("CarA", [330, 0, 4.5], 80, [0.85, 0.85, 0.85, 1]), parked_car("CarB", [430, 0, -4], 100, [0.2, 0.3, 0.7, 1]),
        parked_car("CarC", [560, 0, 3], 85, [0.8, 0.2, 0.2, 1])])
    return obj("Task09", active=False, children=[start([60, 0.3, 0], 90), finish, cam, block])
