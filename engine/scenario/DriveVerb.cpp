// The scenario verb that drives the player's vehicle, `drive gas G brake B steer S`, and what
// settles a physics body when a scenario teleports its object.
//
// A drive line holds its pedals and steering on the vehicle from then on, frame after frame,
// until the next drive line, the way a thumb resting on the gas would. The handbrake and nitro
// buttons still count while it holds (a nitro pickup pressing the nitro button boosts a vehicle
// the scenario is driving), and a vehicle that is not under the player's control is not driven.
// `drive gas 0 brake 0 steer 0` lets go: the vehicle reads the player's devices again.
//
// `autodrive` hands the wheel to the autopilot instead (a held drive lets go first: one driver
// at a time) and runs frames until it is there; then the vehicle is the player's again.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioValue.h"
#include "engine/scenario/ScenarioVerbs.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {
namespace {

/// Puts the held inputs on the vehicle at the start of every frame, before its physics steps.
class DriveHold : public System {
public:
    void Hold(VehicleController* v, float gas, float brake, float steer) {
        vehicle_ = v;
        gas_ = gas;
        brake_ = brake;
        steer_ = steer;
        holding_ = true;
        Apply(v);
        // Joins the frame once, last, so it reads the buttons as this frame's fingers left them.
        World::Get().RemoveSystem(this);
        World::Get().AddSystem(this);
    }
    void LetGo(VehicleController* v) {
        holding_ = false;
        vehicle_ = nullptr;
        World::Get().RemoveSystem(this);
        if (v) v->ClearInputs();
    }
    void BeginFrame() override {
        if (!holding_) return;
        VehicleController* v = vehicle_.get();
        if (!v) {
            holding_ = false;  // its scene is gone; a new scene's vehicle starts free
            return;
        }
        Apply(v);
    }

private:
    void Apply(VehicleController* v) const {
        if (!v->canControl) {
            v->SetInputs(0, 0, 0);
            return;
        }
        const MobileControls* m = MobileControls::Current();
        const bool handbrake = m && m->handbrakeInput();
        const bool nitro = m && m->nitroInput();
        v->SetInputs(gas_, brake_, steer_, handbrake ? 1.0f : 0.0f, nitro);
    }
    Ref<VehicleController> vehicle_;
    float gas_ = 0, brake_ = 0, steer_ = 0;
    bool holding_ = false;
};

DriveHold& Holder() {
    static DriveHold hold;
    return hold;
}

float Number(const ScenarioToken& t) { return static_cast<float>(ScenarioValue::FromToken(t).number); }

}  // namespace

ScenarioOutcome DriveVerb(ScenarioRunner&, const ScenarioLine& line) {
    VehicleController* v = PlayerVehicle();
    if (!v) return ScenarioOutcome::Error(std::string("no active object tagged \"") + kPlayerTag +
                                          "\" with a VehicleController");
    const float gas = Number(line.args[1]), brake = Number(line.args[3]), steer = Number(line.args[5]);
    if (gas == 0 && brake == 0 && steer == 0) Holder().LetGo(v);
    else Holder().Hold(v, gas, brake, steer);
    return ScenarioOutcome::Pass();
}

ScenarioOutcome AutodriveVerb(ScenarioRunner& run, const ScenarioLine& line) {
    VehicleController* v = PlayerVehicle();
    if (!v) return ScenarioOutcome::Error(std::string("no active object tagged \"") + kPlayerTag +
                                          "\" with a VehicleController");
    GameObject* target = nullptr;
    double seconds = ScenarioRunner::kGiveUpRealSeconds;
    bool timed = false;
    const auto& a = line.args;
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
        if (a[i].text == "to") {
            PathLookup l = run.Find(a[i + 1]);
            if (!l.object) return ScenarioOutcome::Error(l.why);
            target = l.object;
        } else {
            seconds = ScenarioValue::FromToken(a[i + 1]).number;
            timed = true;
        }
    }
    Holder().LetGo(v);
    Autopilot* ap = v->GetComponent<Autopilot>();
    if (!ap) ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = target;
    if (!target && ap->Route().empty()) return ScenarioOutcome::Error("nothing names a target to drive to; give one with \"to PATH\"");
    ap->SetEnabled(true);
    const long frames = std::lround(seconds / ScenarioRunner::kFrameSeconds);
    long n = 0;
    // Its scene may go while it drives (a task's end loads the next): then the drive is over.
    Ref<Autopilot> alive(ap);
    for (; n < frames && alive && !alive->arrived(); ++n) run.Frame();
    if (!alive) return ScenarioOutcome::Pass();
    const bool arrived = alive->arrived();
    const std::string where = target ? target->path() : std::string("the last target");
    const glm::vec3 left = target ? target->transform().position() - v->transform().position() : glm::vec3(0);
    alive->target = nullptr;
    alive->SetEnabled(false);
    if (arrived || timed) return ScenarioOutcome::Pass();
    return ScenarioOutcome::Error("did not reach " + where + " in " + std::to_string(std::lround(seconds)) + " s" +
                                  (target ? ": " + std::to_string(std::lround(glm::length(glm::vec2(left.x, left.z)))) + " m short" : std::string()));
}

void SettleTeleported(GameObject* o) {
    // A body teleported by a scenario arrives at rest, and a chase camera on it snaps behind it
    // instead of swinging across the map.
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && !rb->isKinematic()) {
        rb->SetVelocity(glm::vec3(0));
        rb->SetAngularVelocity(glm::vec3(0));
        // The physics world takes the new pose now, so the body is there for the very next
        // query and step rather than at the old spot.
        PhysicsWorld::Get().Sync();
    }
    for (VehicleCamera* cam : VehicleCamera::All())
        if (cam->target.get() == o) cam->ResetView();
}

}  // namespace rr
