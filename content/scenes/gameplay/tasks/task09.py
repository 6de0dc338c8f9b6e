"""Task 9, Escape."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Get out of town before the police catch you: the exit is at the far end of the highway.",
              "Escape: outrun the police to the highway exit",
              cargo=1)

T = "Tasks/Task09"
VEHICLES = 5
# metres per second the homing car closes in at: well under every vehicle's top speed, so a
# driver who keeps going pulls away once up to speed
HOMER_SPEED = 12
# km/h the AI police car drives at
CRUISER_PACE = 50


def homer():
    """A police car that homes straight in on the player. It is moved by its script, so it is a
    held body with a trigger reaching past its bumpers (it holds 4 m short of the player's
    anchor, and a touch is a catch). The drive keeps only the vehicle the player chose, so it
    carries one chaser per vehicle: the chasers of the other vehicles find theirs gone."""
    chasers = [{"type": "PoliceCarNavMesh", "jeep": "RickShaw%d" % i, "Agent": T + "/PoliceHomer", "speed": HOMER_SPEED}
               for i in range(VEHICLES)]
    return obj("PoliceHomer", [10, 0, 4], [0, 90, 0], comps=[
        {"type": "Rigidbody", "isKinematic": True}, box([2.6, 2.2, 7.4], [0, 1.1, 0], trigger=True),
        {"type": "NavAgent", "speed": HOMER_SPEED}] + chasers, children=police_shell())


def cruiser():
    """A police car driven by the car AI (the player's vehicles carry the script that sends it
    after them while the reset point is on the map); ramming the player ends the run."""
    white = {"components": {"MeshRenderer": {"color": POLICE_WHITE}}}
    return {"prefab": "vehicles/vehicle2", "name": "PoliceCruiser", "position": [20, 0.3, -4], "rotation": [0, 90, 0],
            "components": [
                {"type": "CarAI", "loop": False, "driving": False, "maximumSpeed": CRUISER_PACE,
                 "stopDistance": 0, "slowDistance": 0, "waypointRadius": 4},
                {"type": "PoliceSuccess"}],
            "overrides": {"Cab": white, "Bed": white},
            "children": [light_bar(2.1, 1.45), searchlight()]}


def searchlight():
    """On the cruiser's cab roof: a spot lamp that keeps its beam on the player."""
    return obj("Searchlight", [0.55, 2.15, 1.2], comps=[
        {"type": "lookatscript"},
        {"type": "Light", "kind": "spot", "color": [1, 0.98, 0.9, 1], "intensity": 3.0, "range": 45, "spotAngle": 18,
         "shadows": False},
    ], children=[shape("Lamp", "cylinder", [0, 0, 0], [0.3, 0.3, 0.3], [0.85, 0.85, 0.9, 1], rot=[90, 0, 0], segments=8,
                       shadows=False)])


def roadblock():
    """A police barrier across the southern lanes with its car parked behind: hitting either
    ends the run; the northern lanes stay open."""
    return obj("PoliceBlock", [500, 0, -5.4], comps=[box([1.2, 1.6, 5.6], [0, 0.8, 0]), {"type": "PoliceSuccess"}], children=[
        shape("Bar", "box", [0, 1.0, 0], [0.3, 0.3, 5.6], POLICE_WHITE),
        shape("StripeA", "box", [-0.16, 1.0, -1.4], [0.02, 0.3, 1.2], [0.9, 0.1, 0.1, 1], shadows=False),
        shape("StripeB", "box", [-0.16, 1.0, 1.4], [0.02, 0.3, 1.2], [0.9, 0.1, 0.1, 1], shadows=False),
        shape("LegA", "box", [0, 0.45, -2.5], [0.3, 0.9, 0.3], POLICE_WHITE),
        shape("LegB", "box", [0, 0.45, 2.5], [0.3, 0.9, 0.3], POLICE_WHITE),
        obj("Car", [4, 0, -0.5], [0, 15, 0], children=police_shell()),
    ])


def build():
    # the exit waits at the end of the highway; parked cars narrow the road on the way, the
    # police come after the player from behind, and a roadblock closes half the road
    finish, cam = finish_point("Task09", [690, 0, 0], [3, 6, 16], yaw=90, cam_from=[672, 7, 14])
    block = obj("Roadblock", children=[
        parked_car("CarA", [330, 0, 4.5], 80, [0.85, 0.85, 0.85, 1]), parked_car("CarB", [430, 0, -4], 100, [0.2, 0.3, 0.7, 1]),
        parked_car("CarC", [560, 0, 3], 85, [0.8, 0.2, 0.2, 1])])
    reset = obj("PoliceResetPoint", [0, 0.3, -4], tag="PoliceResetPoint")
    return obj("Task09", active=False, children=[start([60, 0.3, 0], 90), finish, cam, block, homer(), cruiser(),
                                                 roadblock(), reset])
