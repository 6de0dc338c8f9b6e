"""Task 5, Criminal chase."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("The thief has a head start: catch his car before he reaches the end of the highway.",
              "Criminal chase: catch the thief before he gets away",
              time=0)

T = "Tasks/Task05"
THIEF = T + "/Thief"
ARREST = THIEF + "/Arrest"
# km/h the thief drives: slower than the rickshaw flat out, so a driver who keeps the pedal down
# and the road under the wheels catches him well before the end of the highway
THIEF_PACE = 44


def arrest_scene():
    """Shown round the thief's car when he is caught: a police car pulls up on his right, its
    door swings open, the thief walks to it and gets in, an officer waves the traffic on, and the
    arrest camera watches. The thief reaching the car's door is the drop that wins the task."""
    door = obj("Door", [-1.02, 0.55, 0.9], children=[
        shape("Leaf", "box", [0, 0.2, -0.55], [0.08, 0.75, 1.1], POLICE_WHITE, shadows=False)])
    # the car is its own (held) body, so its door trigger reports to its own drop script
    # the drop script holds and then plays the animator it finds on leftDoor: the swing sits on
    # the door itself
    door["components"] = [{"type": "Animator", "clip": "animations/police_door.json"}]
    police = obj("PoliceCar", [4.6, 0, 0.5], comps=[
        {"type": "Rigidbody", "isKinematic": True}, box([1.2, 2, 2.2], [-1.4, 1, 0.4], trigger=True),
        {"type": "WappointCollisionScript", "GameplayControler": CTRL, "leftDoor": ARREST + "/PoliceCar/Door"}],
        children=police_shell([door]))
    crook = figure("Crook", [1.6, 0, 0.4], 90, [0.12, 0.12, 0.14, 1], tag="Human", comps=[
        {"type": "Rigidbody", "isKinematic": True}, box([0.5, 1.8, 0.5], [0, 0.9, 0]),
        {"type": "Animator", "clip": "animations/arrest_walk.json"}])
    officer = figure("Officer", [4.2, 0, 3.4], 200, POLICE_BLUE, arms=(-1,), children=[
        obj("Arm", [0.32, 1.45, 0], comps=[{"type": "Animator", "clip": "animations/officer_wave.json", "loop": True}],
            children=[shape("Sleeve", "box", [0, 0.3, 0], [0.14, 0.6, 0.14], POLICE_BLUE, shadows=False)])])
    camera = obj("ArrestCamera", [-6, 5.5, -9], look_rotation([-6, 5.5, -9], [2.8, 0.8, 1]), comps=[
        {"type": "Camera", "depth": 1, "fieldOfView": 50, "farClipPlane": 500, "clearFlags": "sky", "cullingMask": -257},
        {"type": "AudioListener"}])
    return obj("Arrest", active=False, comps=[{"type": "CrimeScene"}], children=[police, crook, officer, camera])


def build():
    # the thief's getaway runs east along the highway; his last point lies past the route end,
    # so he drives through it rather than pulling up short
    route = obj("ThiefRoute", children=[obj("P%d" % k, [x, 0, 3]) for k, x in enumerate([240, 330, 430, 530, 690])])
    thief = {"prefab": "vehicles/vehicle3", "name": "Thief", "position": [178, 0.3, 3], "rotation": [0, 90, 0],
             "tag": "Enemy", "components": [
                 box([2.9, 2.4, 7.4], [0, 1.2, 0.1], trigger=True),  # reaches past the bumpers: a touch is a catch
                 {"type": "CarAI", "route": T + "/ThiefRoute", "loop": False, "driving": True,
                  "maximumSpeed": THIEF_PACE, "waypointRadius": 8},
                 {"type": "EnemyScript", "BustedController": HUD + "/Busted", "PausedController": HUD + "/Paused",
                  "GamePlayController": CTRL, "CriminalAnim": ARREST, "wayPoints": T + "/ThiefRoute"},
                 {"type": "RealFromCriminal"}],
             "children": [arrest_scene()]}
    end = obj("RouteEnd", [650, 0, 0], comps=[
        box([3, 6, 16], [0, 3, 0], trigger=True),
        {"type": "WayPointControler", "TimesUp": HUD + "/ThiefEscaped"}])
    return obj("Task05", active=False, children=[start([140, 0.3, 3], 90), route, thief, end])
