"""Task 4, Passenger pick-up."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Stop at the bus stop on the highway, then take her to the green door.",
              "Passenger pick-up: collect the passenger and drop her at home",
              checkpoints=True, time=3600, cargo=2)


def build():
    walker_path = obj("WalkPath", children=[obj("P0", [-64.5, 0, -89]), obj("P1", [-68, 0, -89.6]), obj("P2", [-71.3, 0, -90])])
    chain, ticks = checkpoint_chain("Task04", "CheckPoints", [(200, 0, 0), (-60, 0, -90)], [3600, 1800], final_last=False,
                                    next_after="Tasks/Task04/Passenger")
    # the rider waiting at the bus stop boards with the first checkpoint (she goes with it)
    cp0 = chain["children"][0]
    local = to_local([199, 0.05, -11.2], cp0["position"], cp0["rotation"][1])
    waiting = {"prefab": "world/person", "name": "Waiting", "position": local, "rotation": [0, 180 - cp0["rotation"][1], 0],
               "overrides": {"Body": {"components": {"MeshRenderer": {"color": CLOTH[4]}}}}}
    chain["children"][0]["children"] = [waiting]
    # on the minimap the passenger waits in her clothes' colour and home shows as her green door
    for cp, color in zip(chain["children"], (ICON_PASSENGER, ICON_PARCEL)):
        cp["overrides"]["MapIcon"] = {"components": {"SpriteRenderer": {"color": color}}}
    # at home she walks from the kerb to her green door
    person = {"prefab": "world/person", "name": "Figure", "overrides": {
        "Body": {"components": {"MeshRenderer": {"color": CLOTH[4]}}}}}
    walker = obj("Passenger", [-64.5, 0.05, -89], [0, -90, 0], tag="Human", active=False, comps=[
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "PathFollower", "route": "Tasks/Task04/WalkPath", "speed": 1.4, "turnSpeed": 360}], children=[person])
    house = {"prefab": "world/house", "name": "Home", "position": [-75, 0, -90], "rotation": [0, -90, 0],
             "overrides": {"Door": {"components": {"MeshRenderer": {"color": [0.2, 0.8, 0.3, 1]}}},
                           "Walls": {"components": {"MeshRenderer": {"color": WALLS[4]}}}}}
    drop = obj("DropPoint", [-70.4, 1, -90], comps=[
        box([2.2, 2, 3], trigger=True),
        {"type": "WappointCollisionScript", "GameplayControler": CTRL, "leftDoor": "Tasks/Task04/Home/Door"}], children=[
        shape("Mat", "box", [1.2, -0.97, 0], [2, 0.04, 2.4], [0.3, 1, 0.4, 1], shadows=False)])
    return obj("Task04", active=False, children=[start([520, 0.3, -4], -90), chain, ticks, walker_path, walker, house, drop])
