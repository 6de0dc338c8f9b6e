"""Task 10, Rush hour."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.hazardkit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The streets are jammed: weave between the parked cars and keep clear of the moving traffic.",
              "Rush hour: pass all 6 checkpoints in town",
              checkpoints=True, time=1800, cargo=2)


def build():
    pts = [(-60, 0, -60), (-60, 0, 0), (0, 0, 0), (60, 0, 60), (0, 0, 120), (-120, 0, 120)]
    chain, ticks = checkpoint_chain("Task10", "CheckPoints", pts, [1200, 1200, 1200, 1500, 1500, 1800])
    # parked along the kerbs, away from the rings
    cars = [((-57, 0, -90), 0), ((-63, 0, -30), 180), ((30, 0, 3), 90), ((57, 0, 20), 0), ((57, 0, 95), 0),
            ((30, 0, 117), -90), ((-30, 0, 123), 90), ((-90, 0, 117), -90)]
    traffic = obj("Traffic", children=[parked_car("Car%d" % k, p, y, CLOTH[k % len(CLOTH)]) for k, (p, y) in enumerate(cars)])
    # the moving traffic keeps off the rings' crossings: it is met on the way between them
    moving = traffic_lanes("Task10", [
        (block_loop(60, -120, 120, -60), 9, 0), (block_loop(60, -120, 120, -60), 9, 2),
        (lane_shuttle(120, -40, 120, 100, 2.5), 10, 0),
        (lane_shuttle(-110, 60, 40, 60, 2.5), 8, 0),
        (lane_shuttle(0, -110, 0, -20, 2.5), 8, 2)])
    return obj("Task10", active=False, children=[start([-60, 0.3, -112], 0), chain, ticks, traffic, moving])
