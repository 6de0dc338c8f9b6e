#pragma once
// A driver that takes the wheel of the player's vehicle and works only what a player has: gas,
// brake (reverse once stopped), steer and handbrake, put on the vehicle the way the on-screen
// controls' scenario thumb puts them. It drives no force into the body and changes no tuning.
//
// Where to: its `target`, or, when that is empty, the route the guide names (the game tells it
// what comes next; the engine knows nothing of why). Where the scene has a road graph it goes
// along the roads of the nearest, on the side of the road that graph keeps to (the right-hand
// side, as the traffic does, in town), planned afresh each time the first target changes, setting
// off the way it is heading unless turning back saves more than `turnBack` metres. It heads for
// the next point, slows for the bend it has to make to get there and in time for each corner
// further along, and stops at its target. Driven into a wall or circling a point it cannot turn
// onto, it backs up with the wheel the other way and plans again.
//
// It watches the road ahead by ray casts along its way, as wide as the vehicle: for anything
// solid there (traffic, a police car, a parked car, a crate), or a trigger the game names as
// ending the run (a fail pad, a fan), it slows to what it can still stop for, or to the speed of
// what it follows, and moves over to pass it where the rays find the side clear and road under
// it, keeping beside its line until what it passes is behind it. A load loose on its own bed is
// not in its way. What crosses its way (a sliding hurdle, a car at a junction) it follows until
// it is gone by: it moves over behind it, comes up to it no faster than it can still stop for,
// foresees where it will be (turning back where it has been seen to, or a little on where it has
// not) and holds short until it will be out of the way for as long as going by it takes.
//
// It drives as a careful driver of a loaded vehicle: it keeps the wheel to what the grip it
// allows itself holds at the speed it goes, slows for the lock it needs, and takes less of that
// grip the longer the vehicle.
//
// While the vehicle is not under the player's control (the countdown before GO) it keeps its
// hands off and waits; in the air over a jump it holds the wheel straight.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class VehicleController;

class Autopilot : public Component {
    RR_TYPE(Autopilot)
public:
    /// The points to drive through, first the one to reach now; empty when nothing is left.
    using Guide = std::function<std::vector<GameObject*>()>;
    /// Whether a trigger is one the run ends in (a fail pad, a fan's blades): its rays see it as solid.
    using KeepOff = std::function<bool(const GameObject&)>;

    Ref<GameObject> target;       ///< drives to this object and stops there (empty: the guide's route)
    float maximumSpeed = 200;     ///< km/h (the vehicle's own top speed still counts)
    float minimumSpeed = 12;      ///< km/h it keeps even in the tightest turn
    float arriveRadius = 3;       ///< metres: the target counts as reached this close
    float lateralGrip = 0.45f;    ///< g of sideways pull it allows itself in a turn (less in a long vehicle)
    float brakingGrip = 0.3f;     ///< g of braking it plans with
    float cornerCut = 7;          ///< metres before a corner where its turn begins
    float stuckSeconds = 1.5f;    ///< seconds of no headway with the gas down before it backs up
    float reverseSeconds = 1.4f;  ///< seconds of backing up
    float lookAhead = 40;         ///< metres ahead it watches for things in the way
    float clearance = 6;          ///< metres from its middle to what is ahead where it must have stopped
    float sideStep = 3.5f;        ///< metres it moves over to pass what is in its way
    float turnBack = 60;          ///< metres more road it would rather drive than turn back on it

    /// Names the route for every autopilot without a target (null: none).
    static void SetGuide(Guide guide);
    /// Names the triggers every autopilot keeps off (null: it drives through every trigger).
    static void SetKeepOff(KeepOff keepOff);
    /// The route it is driving now, first the point to reach.
    std::vector<GameObject*> Route() const;
    /// True once its target is reached, or the guide names nothing more.
    bool arrived() const { return arrived_; }
    /// Times it has planned a route to a new first point.
    int plans() const { return plans_; }
    /// Metres to the nearest thing in its way as of the last step (lookAhead when none).
    float obstacleDistance() const { return obstacle_; }

    /// Lets go of the vehicle: the player's controls count again.
    void OnDisable() override;
    /// Works the pedals and wheel for this physics step.
    void FixedUpdate() override;

private:
    VehicleController* Vehicle();
    void Plan(GameObject* first);
    void Headway(const glm::vec3& goal);
    // Coming up to a mover: the metres it has to stop in short of it (-1: gone by, or too late
    // to stop), and whether the mover will be in the band it drives (as wide as it is, from its
    // middle to `lateral` metres right of it) while it goes by it.
    struct MoverGap {
        float room = -1;
        bool inTheWay = false;
    };
    MoverGap WaitFor(GameObject& mover, const glm::vec3& here, const glm::vec3& along, float lateral) const;
    // True for a world point inside the box its own body fills (not on its skin).
    bool OnBoard(const glm::vec3& world) const;
    float Corridor(const glm::vec3& from, const glm::vec3& along, float range, GameObject** hitObject);
    // straightOn: metres the way runs on past `goal` without turning (0: it turns there).
    glm::vec3 Avoid(const glm::vec3& goal, float straightOn, float& wantedKmh);
    Ref<VehicleController> vehicle_;
    glm::vec3 boxLo_{0}, boxHi_{0};  // the box its body fills, its own frame, as of this step
    bool haveBox_ = false;
    Handle planned_{};
    std::vector<glm::vec3> way_;  // road points still to pass on the way to the first target
    glm::vec3 passed_{0};         // the road point passed last (where the route began, at first)
    float keepRight_ = 0;         // metres right of the road's middle, as its graph says
    bool firstAhead_ = false;     // the first target was ahead of it on the last step
    bool drivenThrough_ = false;  // it has driven through the first target (it may not count yet)
    float goingOn_ = 0;           // seconds it goes on past it yet, before turning back for it
    bool arrived_ = false;
    int plans_ = 0;
    float blocked_ = 0;        // seconds with the gas down and no speed
    float reversing_ = 0;      // seconds of backing up left
    float reverseSteer_ = 0;
    float bestDistance_ = 0;   // closest it has come to the first point since the last headway
    float sinceHeadway_ = 0;   // seconds since it last came a metre closer
    float obstacle_ = 0;       // metres to what is in the way, as last seen
    Handle ahead_{};           // what was in the way on the last step, and where it was then
    glm::vec3 aheadAt_{0};
    bool aheadMoving_ = false; // what is in the way has been seen to move lately
    float movingFor_ = 0;      // seconds it counts as moving yet
    Ref<GameObject> mover_;    // what was seen crossing its way, until it is gone by or stops
    glm::vec3 moverAt_{0};     // where it was on the last step
    float moverSpeed_ = 0;     // m/s it crosses at, to the right
    float moverFor_ = 0;       // seconds it counts as a mover yet without crossing
    int moverSign_ = 0;        // the way it crossed last: 1 to the right, -1 to the left
    glm::vec3 farthest_{0};    // the farthest it has got the way it crosses now
    glm::vec3 turnedAt_[2]{};  // where it was seen to turn back after crossing left, and right
    bool turned_[2]{};
    bool waiting_ = false;     // it holds short of a mover on this step
    float passSide_ = 0;       // lateral metres it is keeping to while passing (0: its own line)
    float passing_ = 0;        // seconds it keeps that side yet
    glm::vec3 passLine_{0};    // a point of its own line, where the pass began
    glm::vec3 passAlong_{0};   // and the way that line ran
};

}  // namespace rr
