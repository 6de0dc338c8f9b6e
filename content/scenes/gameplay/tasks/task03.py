"""Task 3, Band to the bazaar."""
import math

from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Bring the festival band down the mountain road and into town.",
              "Band to the bazaar: reach the bazaar before the time runs out",
              checkpoints=True, time=14400, cargo=3)


def build():
    chain, ticks = checkpoint_chain("Task03", "CheckPoints", [(60, 0, -90)], [1800], task3=True)
    crowd = []
    k = 0
    for ring, n in ((7, 8), (11, 12)):
        for j in range(n):
            a = 2 * math.pi * j / n + ring
            x, z = 90 + math.cos(a) * ring, -90 + math.sin(a) * ring
            crowd.append({"prefab": "world/person", "name": "Fan%d" % k, "position": [round(x, 2), 0.05, round(z, 2)],
                          "rotation": [0, round(yaw_of(90 - x, -90 - z), 1), 0],
                          "overrides": {"Body": {"components": {"MeshRenderer": {"color": CLOTH[k % len(CLOTH)]}}},
                                        "Head": {"components": {"MeshRenderer": {"color": SKIN[k % len(SKIN)]}}}}})
            k += 1
    stage = obj("Stage", [90, 0, -90], children=[
        shape("Platform", "cylinder", [0, 0.4, 0], [6, 0.8, 6], [0.95, 0.3, 0.5, 1], segments=12),
        shape("Drum", "cylinder", [0, 1.2, 0], [1, 0.8, 1], [1, 0.8, 0.2, 1], segments=10),
    ])
    janta = obj("Janta", active=False, children=[stage] + crowd)
    return obj("Task03", active=False, children=[start([MTN_X, MTN_TOP + 0.3, 660], 180), chain, ticks, janta])
