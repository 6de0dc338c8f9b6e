"""Task 6, Highway race."""
from drivekit import *  # noqa: F401,F403
from scenekit import *  # noqa: F401,F403
from tasks.taskkit import *  # noqa: F401,F403

LEVEL = level("Beat the red truck to the chequered banner at the end of the highway.",
              "Highway race: reach the finish before your rival",
              cargo=1)


# km/h the rival drives, by the player's vehicle 0..4: a few seconds slower over the highway than
# each vehicle flat out (measured by driving each one, see the race scenario)
RIVAL_PACE = [56, 62, 66, 71, 75]


def build():
    # the rival starts beside the player, on GO as the player does (RivalPace lets it go), and
    # drives the highway to the banner, at a pace set by
    # the vehicle the player drives (RIVAL_PACE); its engine is the lorry's, so that it can keep
    # up with the fastest of them
    route = obj("RivalRoute", children=[obj("P%d" % k, [x, 0, -4]) for k, x in enumerate([175, 260, 380, 500, 610])])
    rival = {"prefab": "vehicles/vehicle1", "name": "Rival", "position": [150, 0.3, -4], "rotation": [0, 90, 0],
             "tag": "RacerCollider", "components": [
                 {"type": "CarAI", "route": "Tasks/Task06/RivalRoute", "loop": False, "driving": False, "maximumSpeed": 70,
                  "waypointRadius": 8},
                 {"type": "RivalPace", "topSpeeds": RIVAL_PACE}],
             "overrides": {"": {"components": {"VehicleController": {"maxspeed": 120, "engineTorque": 120}}}}}
    finish = obj("Finish", [600, 0, 0], comps=[box([3, 6, 16], [0, 3, 0], trigger=True), {"type": "LevControllerT"}, map_point()],
                 children=[
        map_icon(ICON_FINISH, 20),
        shape("PostN", "box", [0, 3.5, 8.6], [0.8, 7, 0.8], WHITE),
        shape("PostS", "box", [0, 3.5, -8.6], [0.8, 7, 0.8], WHITE),
        shape("Banner", "box", [0, 7.2, 0], [0.2, 1.2, 18], [0.1, 0.1, 0.1, 1]),
        shape("Chequer", "box", [-0.12, 7.2, 0], [0.05, 0.6, 16], WHITE, shadows=False),
    ])
    return obj("Task06", active=False, children=[start([150, 0.3, 4], 90), route, rival, finish])
