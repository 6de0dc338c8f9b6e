#!/usr/bin/env python3
"""Writes the drive scene "GamePlay Waypoint 1" and its prefabs.

The builders live beside this script, one module per part: world.py (the town grid, the highway,
the mountain climb, the snowy pass, the stunt park and the world's prefab pieces), vehicles.py
(the drive's five vehicles), controller.py, hud.py, and tasks/taskNN.py, one per task (their
shared blocks in tasks/taskkit.py). drivekit.py holds the names, colours and layout numbers they
share; ../scenekit.py the builders every scene script shares. The JSON files next to them are
their output and are committed with them: edit a builder, then run this from anywhere:

    python3 content/scenes/gameplay/make_scene.py

Axes: metres, Y up, forward +Z, right +X; rotations are Euler degrees.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing but scenes written into the content folder
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
import controller  # noqa: E402
import events  # noqa: E402
import hud  # noqa: E402
import tasks  # noqa: E402
import vehicles  # noqa: E402
import world  # noqa: E402
from scenekit import obj, run  # noqa: E402


def files():
    docs = {}
    for part in (world, vehicles, controller, hud):
        docs.update(part.files())
    docs.update(events.files(docs))
    for t, task in enumerate(tasks.ALL):
        docs["scenes/gameplay/tasks/task%02d.json" % t] = {"objects": [task.build()]}
    docs["scenes/gameplay/gameplay.json"] = {"scene": "GamePlay Waypoint 1", "objects": [
        {"include": "gameplay/world.json"},
        {"include": "gameplay/vehicles.json"},
        {"include": "gameplay/controller.json"},
        {"include": "gameplay/hud.json"},
        {"include": "gameplay/events.json"},
        obj("Tasks", children=[{"include": "gameplay/tasks/task%02d.json" % t} for t in range(len(tasks.ALL))]),
    ]}
    return docs


if __name__ == "__main__":
    run(files, __file__, __doc__)
