"""The drive's twenty tasks, one module each (taskNN.py), their shared blocks in taskkit.py.

A task module holds everything about its task: LEVEL (its level record: help line, objective,
targets, time limit, cargo set), FUEL when it hands the driver a limited tank, and build(), which
returns the task's group under Tasks/ (written to tasks/taskNN.json).
"""
import importlib

from drivekit import TASKS

ALL = [importlib.import_module("tasks.task%02d" % t) for t in range(TASKS)]
