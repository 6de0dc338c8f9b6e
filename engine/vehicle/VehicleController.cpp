/*
 * Drives a four-wheeled vehicle on Bullet's btRaycastVehicle, from the driver's inputs to wheel
 * models and sound. Start builds the Bullet vehicle around the object's Rigidbody; without one,
 * vehicle_ stays null and the per-step and per-frame work returns early. FixedUpdate then gathers
 * inputs, runs the nitro, refreshes the wheel settings and has Drive set each wheel's engine
 * force, brake and steering. Those settings take effect in Step, a physics hook that advances the
 * Bullet vehicle and adds anti-roll, drag, downforce and launch forces. LateUpdate only reads the
 * result, to place the wheel models and tune the engine sound.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleRay.h"

namespace rr {
namespace {

constexpr float kGravity = 9.81f;
// Turns revolutions per minute into radians per second: 6000 rpm is about 628 rad/s.
constexpr float kRadPerRpm = 2.0f * 3.14159265f / 60.0f;
constexpr float kDrivetrainEfficiency = 0.85f;
constexpr float kBoostHeld = 2.5f;  // boostInput while nitro is held; the boost acts above 1.5

// Lands exactly on the target once it is within one step, so the value cannot swing past it and
// back.
float MoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + std::copysign(step, to - from);
}

// The torque curve read at a share of the rev range, straight lines between its points.
float CurveAt(const std::vector<float>& curve, float t) {
    // With no curve the engine gives its full torque at any revs.
    if (curve.empty()) return 1;
    if (curve.size() == 1) return curve[0];
    // With five points, t = 0.6 gives x = 2.4, which is point 2 plus 0.4 of the way to point 3. At
    // t = 1, x is 4 but i is held at 3, so i + 1 stays inside the curve and the result is the last
    // point.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), curve.size() - 2);
    return curve[i] + (curve[i + 1] - curve[i]) * (x - static_cast<float>(i));
}

// Keyboard, gamepad and the on-screen controls, together: pedals take the firmest press,
// steering adds up (and is clamped), buttons count if any device holds them.
struct DriverState {
    float gas = 0, brake = 0, steer = 0, handbrake = 0;
    bool boost = false;
};

// Builds the state afresh on each call, so a control that was let go leaves nothing behind.
DriverState ReadDriver() {
    DriverState d;
    auto key = [](SDL_Scancode a, SDL_Scancode b) { return Input::GetKey(a) || Input::GetKey(b); };
    if (key(SDL_SCANCODE_UP, SDL_SCANCODE_W)) d.gas = 1;
    if (key(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)) d.brake = 1;
    // Steering adds rather than assigns, so left and right held together cancel out.
    if (key(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) d.steer += 1;
    if (key(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) d.steer -= 1;
    if (Input::GetKey(SDL_SCANCODE_SPACE)) d.handbrake = 1;
    if (key(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_N)) d.boost = true;

    if (Input::gamepadConnected()) {
        d.gas = std::max(d.gas, Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        d.brake = std::max(d.brake, Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        d.steer += Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX);
        if (Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_A)) d.handbrake = 1;
        if (Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_X) || Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER))
            d.boost = true;
    }

    if (const MobileControls* m = MobileControls::Current()) {
        d.gas = std::max(d.gas, m->gasInput());
        d.brake = std::max(d.brake, m->brakeInput());
        d.steer += m->steerInput();
        if (m->handbrakeInput()) d.handbrake = 1;
        if (m->nitroInput()) d.boost = true;
    }
    // Clamped only after every device has added its share: a right key (1) and a stick at -0.4
    // give 0.6, while a key and a full stick the same way give 1 and not 2.
    d.steer = std::clamp(d.steer, -1.0f, 1.0f);
    return d;
}

}  // namespace

VehicleController::VehicleController() = default;

// The step hook holds a bare pointer to this object, so it has to be gone before the object is.
VehicleController::~VehicleController() { Unhook(); }

// Falls back to a component search because body_ is empty until Build has run.
Rigidbody* VehicleController::rigidbody() const { return body_ ? body_.get() : GetComponent<Rigidbody>(); }

// ---- building --------------------------------------------------------------------------------

void VehicleController::Start() {
    // Build leaves vehicle_ null when there is no Rigidbody, and then neither sounds nor hook are
    // wanted.
    Build();
    if (!vehicle_) return;
    // A source already assigned is kept; one is made only for an empty slot.
    if (!engineSound) engineSound = MakeSource("EngineSound", engineClip);
    if (useNOS && !NOSSound) NOSSound = MakeSource("NOSSound", nitroClip);
    Hook();
}

// Sets the centre of mass before the wheels, since SyncTuning measures the wheel mounts from it. A
// COM marker wins over centerOfMassOffset, and with neither the Rigidbody keeps the centre it has.
void VehicleController::Build() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) {
        Log::Warning("VehicleController on " + gameObject()->path() + ": no Rigidbody on the object; it cannot drive");
        return;
    }
    body_ = rb;
    const Transform& t = transform();
    const glm::vec3 pos = t.position();
    const glm::quat invRot = glm::inverse(t.rotation());
    if (GameObject* marker = COM.get())
        rb->SetCenterOfMass(invRot * (marker->transform().position() - pos));
    else if (centerOfMassOffset != glm::vec3(0))
        rb->SetCenterOfMass(centerOfMassOffset);

    // Wheel centres from where the models stand; a missing model gets a plain car's corner.
    const GameObject* models[4] = {FrontLeftWheelTransform.get(), FrontRightWheelTransform.get(),
                                   RearLeftWheelTransform.get(), RearRightWheelTransform.get()};
    // In the vehicle's own axes, x to the right and z forwards, in the wheel order used
    // throughout: front left, front right, rear left, rear right.
    const glm::vec3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        if (models[i]) {
            wheelPoint_[i] = invRot * (models[i]->transform().position() - pos);
        } else {
            // Raised by the radius, so the bottom of the wheel is level with the vehicle's origin.
            wheelPoint_[i] = corners[i] + glm::vec3(0, wheelRadius, 0);
            Log::Debug("VehicleController on " + gameObject()->path() + ": wheel " + std::to_string(i) +
                       " has no model; using a default position");
        }
    }

    layer_ = gameObject()->layer();
    // Takes the address of layer_, which Step refreshes before each update. The Bullet vehicle
    // keeps a plain pointer to this raycaster, so the raycaster must live as long as the vehicle
    // does.
    raycaster_ = std::make_unique<WheelRaycaster>(rb->bulletBody(), &layer_);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, rb->bulletBody(), raycaster_.get());
    // Right, up and forward are axes 0, 1 and 2; Step reads up and forward from the same columns
    // of the chassis basis.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // The zero mounting point is only a placeholder that SyncTuning fills in. The wheels point
    // down their suspension along -y, and the first two are the front ones.
    for (int i = 0; i < 4; ++i)
        vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionDistance, wheelRadius,
                           tuning, i < 2);
    SyncTuning();
    // Starts each suspension at its rest length, so it must follow SyncTuning, which sets that
    // length. Until the first step the models are then drawn exactly at wheelPoint_.
    vehicle_->resetSuspension();
    // A parked vehicle must still feel its wheels when something bumps it.
    rb->bulletBody()->forceActivationState(DISABLE_DEACTIVATION);
}

// Copies the tunable fields into Bullet's wheels, so changes made while driving take effect on the
// next physics step. It also puts every tyre back to full tyreGrip, which is why it has to run
// before Drive lowers the rear grip for the handbrake.
void VehicleController::SyncTuning() {
    Rigidbody* rb = body_.get();
    const float mass = std::max(rb->mass(), 1.0f);
    const glm::vec3 com = rb->centerOfMass();
    const float rest = std::max(suspensionDistance, 0.01f);
    const float radius = std::max(wheelRadius, 0.05f);
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        // Bullet's springs are per kilogram of vehicle: scale ours so a heavier load sinks more.
        w.m_suspensionStiffness = suspensionSpring / mass;
        w.m_wheelsDampingCompression = suspensionDamper / mass;
        w.m_wheelsDampingRelaxation = suspensionDamper / mass;
        // Bullet wants centimetres here. Travel equal to the rest length lets the spring close
        // completely.
        w.m_maxSuspensionTravelCm = rest * 100;
        // Each spring may push with up to ten times the vehicle's weight: about 147,000 N for 1500
        // kg.
        w.m_maxSuspensionForce = mass * kGravity * 10;
        w.m_frictionSlip = tyreGrip;
        w.m_rollInfluence = rollInfluence;
        w.m_suspensionRestLength1 = rest;
        w.m_wheelsRadius = radius;
        // The mount sits one rest length above the wheel centre, and Bullet measures it from the
        // centre of mass. With a wheel at y 0.35, a rest length of 0.3 and a centre of mass at y
        // 0.2, it is at 0.45; a fully extended wheel hangs back down to its wheelPoint_.
        w.m_chassisConnectionPointCS = bt::ToBt(wheelPoint_[i] + glm::vec3(0, rest, 0) - com);
    }
    // Remembered so that Step can tell when the mass or its centre has changed since.
    appliedCom_ = com;
    appliedMass_ = mass;
}

// Looks for a child of that name first, so a source set up in the scene keeps its own settings;
// the defaults below go only to a source created here.
AudioSource* VehicleController::MakeSource(const char* name, const Asset<AudioClip>& clip) {
    GameObject* holder = gameObject()->FindChild(name);
    if (!holder) holder = GameObject::Create(name, gameObject());
    auto* s = holder->GetComponent<AudioSource>();
    if (!s) {
        s = holder->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1;
        s->minDistance = 15;  // the chase camera's distance: the player's own engine at full volume
    }
    return s;
}

void VehicleController::Hook() {
    // A hook_ of 0 means not registered. Start and OnEnable both call this, and the check keeps
    // Step from running twice per physics step. Before Build there is no vehicle_, so an early
    // OnEnable does nothing and Start's call does the registering.
    if (hook_ != 0 || !vehicle_) return;
    hook_ = PhysicsWorld::Get().AddStepHook([this](float dt) { Step(dt); });
}

void VehicleController::Unhook() {
    if (hook_ == 0) return;
    PhysicsWorld::Get().RemoveStepHook(hook_);
    hook_ = 0;
}

void VehicleController::OnEnable() { Hook(); }

void VehicleController::OnDisable() {
    Unhook();
    if (AudioSource* s = NOSSound.get()) s->Stop();
}

// ---- the driver ------------------------------------------------------------------------------

void VehicleController::SetInputs(float gas, float brake, float steer, float handbrake, bool boost) {
    // From here on the devices and canControl are both ignored, and these values are used again on
    // every physics step until ClearInputs or the next call.
    external_ = true;
    externalRaw_ = {std::clamp(gas, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f), std::clamp(steer, -1.0f, 1.0f),
                    std::clamp(handbrake, 0.0f, 1.0f), boost};
}

void VehicleController::ClearInputs() {
    external_ = false;
    externalRaw_ = {};
}

void VehicleController::nosbuttonset() {
    // Forgets the held object and searches at once, without the one-second wait in NitroStep. With
    // no tagged object the gauge becomes null, and then nitro cannot fire.
    gaugeLookup_.Reset();
    GameObject* o = gaugeLookup_.Get(nosGaugeTag);
    nosGauge = o ? o->GetComponent<Image>() : nullptr;
}

VehicleCamera* VehicleController::VehicleCam() const {
    // The assigned camera wins; otherwise any live chase camera whose target is this object will
    // do. The result may be null, which callers check.
    if (VehicleCamera* c = vehicleCamera.get()) return c;
    for (VehicleCamera* c : VehicleCamera::All())
        if (c->target.get() == gameObject()) return c;
    return nullptr;
}

void VehicleController::FixedUpdate() {
    Rigidbody* rb = body_.get();
    if (!vehicle_ || !rb) return;
    const float dt = Time::Get().fixedDeltaTime;

    // Three cases: inputs set by code, devices while canControl is true, or all zero. The zero
    // case lets the vehicle coast to a stop rather than hold its last pedals.
    Raw raw = externalRaw_;
    if (!external_) {
        raw = {};
        if (canControl) {
            const DriverState d = ReadDriver();
            raw = {d.gas, d.brake, d.steer, d.handbrake, d.boost};
        }
    }
    // The length of the whole velocity, so sliding and falling count too; 10 m/s reads as 36 km/h.
    speed = glm::length(rb->velocity()) * 3.6f;
    gasInput = raw.gas;
    brakeInput = raw.brake;
    handbrakeInput = raw.handbrake;
    boostInput = raw.boost ? kBoostHeld : 1.0f;
    // Steering moves at a limited rate, so a key press does not snap the wheels over. With
    // steeringSpeed 5 and a 0.02 s step it moves 0.1 per step, ten steps from straight to full
    // lock.
    steerInput = MoveTowards(steerInput, raw.steer, steeringSpeed * dt);
    // Dividing fades the launch smoothly towards zero without crossing it, whatever the step
    // length.
    launched /= 1 + launchFade * dt;

    // Cleared on every step and set again by NitroStep only while the boost really fires; Drive
    // reads it to raise the speed cap.
    boosting_ = false;
    if (useNOS) NitroStep(dt, raw);
    SyncTuning();
    Drive(dt);
}

// The nitro boost, one physics step. The gauge is the on-screen image; the reserve `NoS` drains
// and refills on its own clock. The gauge itself never refills here: only pickups raise it.
void VehicleController::NitroStep(float dt, const Raw& raw) {
    // The gauge is the image on the object tagged `nosGaugeTag` as the scene stands, looked up
    // from a second after the boost first ran; the lookup holds it and walks the scene again only
    // once the held one is gone, inactive or retagged and the scene has changed.
    const double now = Time::Get().time;
    // Negative means the clock has not been started. Until the second is up, a gauge assigned
    // beforehand stays in use.
    if (gaugeFrom_ < 0) gaugeFrom_ = now + 1.0;
    if (now >= gaugeFrom_) {
        GameObject* o = gaugeLookup_.Get(nosGaugeTag);
        Image* found = o ? o->GetComponent<Image>() : nullptr;
        if (found != nosGauge.get()) nosGauge = found;
    }
    Image* gauge = nosGauge.get();
    rr::Camera* cam = rr::Camera::main();
    VehicleCamera* chase = VehicleCam();
    AudioSource* hiss = NOSSound.get();
    // Only the gauge decides whether the boost fires; NoS drains alongside it, and reaching zero
    // there does not end the boost.
    if (boostInput > 1.5f && gauge && gauge->fillAmount > 0) {
        boosting_ = true;
        NoS = std::max(NoS - NoSConsumption * dt, 0.0f);
        NoSRegenerateTime = 0;
        // Makes the chase camera leave the field of view alone; otherwise its LateUpdate would
        // pull against the widening below.
        if (chase) chase->useNOSEffect = true;
        // A fixed amount per physics step, not per second: a full gauge lasts about 334 steps, or
        // some 6.7 s at 0.02 s a step.
        gauge->fillAmount = std::max(gauge->fillAmount - 0.003f, 0.0f);
        if (cam) cam->fieldOfView = cam->fieldOfView < 130 ? cam->fieldOfView + 1.2f : 130.0f;
        // Raises only the reported figure. FixedUpdate works speed out afresh from the velocity,
        // so the 10 does not pile up, and Drive does not use it.
        speed += 10;
        // Full gas becomes 1.7, which Drive turns into 1.7 times the engine force. With the pedal
        // up it is still 0.7, so nitro alone moves the vehicle.
        gasInput = raw.gas + 0.7f;
        // Gains 0.1 a step against the fade in FixedUpdate. With launchFade 1 and a 0.02 s step it
        // levels off at 5.1, since 5.1 / 1.02 + 0.1 is 5.1 again.
        launched += 0.1f;
        if (hiss && !hiss->isPlaying()) hiss->Play();
        return;
    }
    // After a boost the view narrows by 0.5 degrees a step, so 130 takes 120 steps to reach 70.
    // Only then does the chase camera get the field of view back.
    if (cam && cam->fieldOfView > 70)
        cam->fieldOfView -= 0.5f;
    else if (chase)
        chase->useNOSEffect = false;
    // Refilling waits until more than 3 s after the last boost and runs at two thirds of the drain
    // rate: a NoSConsumption of 15 empties 15 a second and returns 10.
    if (NoS < 100 && NoSRegenerateTime > 3) NoS = std::min(NoS + NoSConsumption / 1.5f * dt, 100.0f);
    NoSRegenerateTime += dt;
    if (hiss && hiss->isPlaying()) {
        hiss->Stop();
        if (!blowOffClips.empty())
            hiss->PlayOneShot(blowOffClips[static_cast<size_t>(Random::Range(0, static_cast<int>(blowOffClips.size())))]);
    }
}

float VehicleController::forwardSpeed() const {
    const Rigidbody* rb = body_.get();
    if (!rb) return 0;
    // Signed: negative when rolling backwards, and close to zero in a pure sideways slide.
    return glm::dot(rb->velocity(), rb->rotation() * glm::vec3(0, 0, 1));
}

// Blends from steerAngle at rest to highspeedsteerAngle at maxspeed and beyond: with 35 and 5
// degrees, half of maxspeed gives 20. It uses the body's velocity because the speed field carries
// the nitro's extra 10.
float VehicleController::steerLock() const {
    const Rigidbody* rb = body_.get();
    const float kmh = rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
    return steerAngle + (highspeedsteerAngle - steerAngle) * std::clamp(kmh / std::max(maxspeed, 1.0f), 0.0f, 1.0f);
}

// Engine, gearbox, brakes and steering for this step, handed to the Bullet vehicle.
void VehicleController::Drive(float dt) {
    Rigidbody* rb = body_.get();
    const float mass = std::max(rb->mass(), 1.0f);
    const float fwd = forwardSpeed();
    const float r = std::max(wheelRadius, 0.05f);

    // Brake at a standstill to back up; gas again to go forwards.
    if (!reversing_ && brakeInput > 0.1f && gasInput < 0.1f && fwd < 0.5f)
        reversing_ = true;
    else if (reversing_ && gasInput > 0.1f && fwd > -0.5f)
        reversing_ = false;
    // In reverse the pedals swap: the brake pedal drives and the gas slows the vehicle until it is
    // nearly stopped, when the test above returns to forward. Gas is capped at 1 as a brake
    // because nitro can take it to 1.7.
    float throttle = reversing_ ? brakeInput : gasInput;
    const float brake = reversing_ ? std::min(gasInput, 1.0f) : brakeInput;
    // Braking wins when both pedals are pressed.
    if (brake > 0.05f) throttle = 0;

    // Automatic gearbox. The final drive is chosen so that top gear meets max rpm at top speed.
    const std::vector<float> fallback{1.0f};
    const std::vector<float>& ratios = gearRatios.empty() ? fallback : gearRatios;
    const int gears = static_cast<int>(ratios.size());
    const float vmax = std::max(maxspeed, 1.0f) / 3.6f;
    // At 180 km/h (50 m/s) a 0.35 m wheel turns at about 143 rad/s. With 7000 rpm (733 rad/s) and
    // a top ratio of 0.8 the final drive is about 6.41, and 143 x 0.8 x 6.41 comes back to 733.
    const float finalDrive = maxEngineRPM * kRadPerRpm * r / (vmax * std::max(ratios.back(), 0.01f));
    const auto rpmIn = [&](int g) { return std::fabs(fwd) / r * ratios[g] * finalDrive / kRadPerRpm; };
    // gearRatios can be changed while driving, so the gear may lie past the end of a shorter list.
    gear_ = std::clamp(gear_, 0, gears - 1);
    if (reversing_) {
        gear_ = 0;
        shiftTimer_ = 0;
    } else if (shiftTimer_ > 0) {
        shiftTimer_ -= dt;
    } else if (gear_ < gears - 1 && rpmIn(gear_) > gearShiftUpRPM) {
        // Only upshifts start the timer, which cuts the drive and blocks further shifts until it
        // runs out. Going from ratio 3 to 2 at 6000 rpm lands at 4000, so gearShiftDownRPM must be
        // below that or the box would hunt between the two.
        ++gear_;
        shiftTimer_ = gearShiftTime;
    } else if (gear_ > 0 && rpmIn(gear_) < gearShiftDownRPM) {
        --gear_;
    }
    const float span = std::max(maxEngineRPM - minEngineRPM, 1.0f);
    // Held at minEngineRPM or above, so a standing vehicle still has torque to pull away with.
    const float rpm = std::clamp(rpmIn(gear_), minEngineRPM, maxEngineRPM);
    // What the engine sounds like: it revs freely while the clutch slips at a standstill.
    const float heard = std::max(rpm, minEngineRPM + span * 0.35f * std::min(throttle, 1.0f));
    // Smoothed for the sound alone; the force below uses the unsmoothed rpm. At a 0.02 s step it
    // closes 16% of the gap each time.
    rpm_ += (heard - rpm_) * std::min(dt * 8.0f, 1.0f);

    // Engine torque times the gearing, divided by the wheel radius, gives newtons at the road: 400
    // N m with ratio 3, final drive 6 and radius 0.34 m gives 18,000 N after the 0.85 efficiency.
    float drive = engineTorque * CurveAt(torqueCurve, (rpm - minEngineRPM) / span) * ratios[gear_] * finalDrive *
                  kDrivetrainEfficiency / r * std::min(throttle, 2.0f);
    const float cap = reversing_ ? maxReverseSpeed : maxspeed + (boosting_ ? NoSTopSpeedBonus : 0.0f);
    // At the cap the engine only stops pushing; nothing brakes the vehicle, so a slope can carry
    // it past.
    if (std::fabs(fwd) * 3.6f >= cap || shiftTimer_ > 0) drive = 0;
    if (reversing_) drive = -drive;

    // A wheelDrive of 0 drives the rear axle, 1 the front and 2 both.
    const bool driven[4] = {wheelDrive != 0, wheelDrive != 0, wheelDrive != 1, wheelDrive != 1};
    const int drivenCount = wheelDrive == 2 ? 4 : 2;
    const float hb = std::clamp(handbrakeInput, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const bool rear = i >= 2;
        // Bullet's brake is an impulse limit per step.
        float brakeImpulse = brakeTorque / r * brake * dt;
        float force = driven[i] ? drive / static_cast<float>(drivenCount) : 0.0f;
        // Coasting: engineBraking is a share of the vehicle's weight, divided among the driven
        // wheels. At 0.05 it slows the vehicle by about 0.49 m/s each second at any mass.
        if (driven[i] && throttle < 0.01f && brake < 0.01f)
            brakeImpulse = engineBraking * mass * kGravity / static_cast<float>(drivenCount) * dt;
        if (rear && hb > 0.01f) {
            brakeImpulse = std::max(brakeImpulse, handbrakeTorque / r * hb * dt);
            force = 0;
            // Less rear grip lets the tail slide. With handbrakeGrip 0.5, a full pull halves the
            // grip and a half pull leaves 0.75 of it; SyncTuning restores it on the next
            // FixedUpdate.
            vehicle_->getWheelInfo(i).m_frictionSlip = tyreGrip * (1 + (handbrakeGrip - 1) * hb);
        }
        // Bullet ignores a wheel's brake while it has engine force: a braked wheel gets none.
        if (brakeImpulse > 0) force = 0;
        vehicle_->applyEngineForce(force, i);
        vehicle_->setBrake(brakeImpulse, i);
    }

    // A positive angle about the up axis turns forward (+z) towards +x, which is a right turn,
    // matching the sign of steerInput.
    const float steer = glm::radians(steerLock() * std::clamp(steerInput, -1.0f, 1.0f));
    vehicle_->setSteeringValue(steer, kFrontLeft);
    vehicle_->setSteeringValue(steer, kFrontRight);
}

// ---- the physics step hook -------------------------------------------------------------------

void VehicleController::Step(float dt) {
    Rigidbody* rb = body_.get();
    if (!vehicle_ || !rb || rb->isKinematic() || !rb->isActiveAndEnabled()) return;
    layer_ = gameObject()->layer();
    // Catches a load or centre of mass changed since the last FixedUpdate, before Bullet uses the
    // old wheel mounts.
    if (rb->mass() != appliedMass_ || rb->centerOfMass() != appliedCom_) SyncTuning();
    // Casts the wheel rays and applies the suspension and tyre impulses, so the contacts read
    // below belong to this step.
    vehicle_->updateVehicle(dt);

    btRigidBody* b = rb->bulletBody();
    const btTransform& chassis = b->getCenterOfMassTransform();
    const btVector3 up = chassis.getBasis().getColumn(1);
    const btVector3 forward = chassis.getBasis().getColumn(2);
    const btVector3 com = b->getCenterOfMassPosition();
    const float mass = std::max(rb->mass(), 1.0f);

    // Anti-roll bars: the more compressed side of an axle lifts, the other is pulled down.
    for (int axle = 0; axle < 2; ++axle) {
        const btWheelInfo& l = vehicle_->getWheelInfo(axle * 2);
        const btWheelInfo& rgt = vehicle_->getWheelInfo(axle * 2 + 1);
        // A wheel in the air counts as uncompressed and gets no push itself, though its partner on
        // the ground still does.
        const float cl = l.m_raycastInfo.m_isInContact ? l.getSuspensionRestLength() - l.m_raycastInfo.m_suspensionLength : 0;
        const float cr = rgt.m_raycastInfo.m_isInContact ? rgt.getSuspensionRestLength() - rgt.m_raycastInfo.m_suspensionLength : 0;
        // An impulse, hence the dt: compressions of 0.10 and 0.04 m with antiRoll 10000 and a 0.02
        // s step give 12 N s, up on the left and down on the right.
        const float f = (cl - cr) * antiRoll * dt;
        if (l.m_raycastInfo.m_isInContact) b->applyImpulse(up * f, l.m_raycastInfo.m_hardPointWS - com);
        if (rgt.m_raycastInfo.m_isInContact) b->applyImpulse(up * -f, rgt.m_raycastInfo.m_hardPointWS - com);
    }

    // Air drag and rolling resistance against the motion, downforce and the boost's push.
    const int grounded = WheelsGrounded();
    const btVector3 v = b->getLinearVelocity();
    const float spd = v.length();
    // Keeps the division by spd below away from zero.
    if (spd > 1e-3f) {
        float resist = airDrag * spd * spd;
        // Fades out below 0.5 m/s; at full strength it could push a nearly stopped vehicle back
        // the other way.
        if (grounded > 0) resist += rollingResistance * mass * kGravity * std::min(spd / 0.5f, 1.0f);
        b->applyCentralForce(-v / spd * resist);
    }
    if (grounded > 0) {
        if (downforce > 0) b->applyCentralForce(-up * downforce * spd * spd);
        // Includes the nitro bonus even after the boost has ended, because launched takes a while
        // to fade.
        const float cap = (maxspeed + NoSTopSpeedBonus) / 3.6f;
        // Scaled by mass, so the push is the same acceleration under any load: launched 5 with
        // launchAcceleration 2 gives 10 m/s².
        if (launched > 1e-3f && forward.dot(v) < cap) b->applyCentralForce(forward * launched * launchAcceleration * mass);
    }
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_rotation = std::fmod(w.m_rotation, 2.0f * 3.14159265f);  // keep the spin angle precise
    }
}

int VehicleController::WheelsGrounded() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

bool VehicleController::IsWheelGrounded(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel > 3) return false;
    return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float VehicleController::WheelCompression(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel > 3) return 0;
    const btWheelInfo& w = vehicle_->getWheelInfo(wheel);
    if (!w.m_raycastInfo.m_isInContact) return 0;
    const float rest = w.getSuspensionRestLength();
    // 0 is fully extended and 1 fully closed: a 0.3 m spring now 0.21 m long gives 0.3.
    return rest > 0 ? std::clamp((rest - w.m_raycastInfo.m_suspensionLength) / rest, 0.0f, 1.0f) : 0.0f;
}

// ---- every frame -----------------------------------------------------------------------------

void VehicleController::LateUpdate() {
    if (!vehicle_) return;
    groundedWheels = WheelsGrounded();
    UpdateWheelModels();
    UpdateSound();
}

void VehicleController::UpdateWheelModels() {
    const Transform& t = transform();
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    GameObject* models[4] = {FrontLeftWheelTransform.get(), FrontRightWheelTransform.get(), RearLeftWheelTransform.get(),
                             RearRightWheelTransform.get()};
    for (int i = 0; i < 4; ++i) {
        GameObject* m = models[i];
        if (!m) {
            // Forgetting the model makes one assigned later record its own turn afresh.
            modelSeen_[i] = {};
            continue;
        }
        // A model seen for the first time keeps its own turn (a mirrored hub, say) under ours.
        if (!(m->handle() == modelSeen_[i])) {
            // The model's turn relative to the vehicle, taken before this code has turned it, so
            // later spin and steering are not counted in.
            modelBase_[i] = glm::normalize(glm::inverse(rot) * m->transform().rotation());
            modelSeen_[i] = m->handle();
        }
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        // Compression lifts the wheel towards the body: a 0.3 m spring at 0.22 m puts it 0.08 m
        // above wheelPoint_.
        const glm::vec3 centre = wheelPoint_[i] + glm::vec3(0, w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength, 0);
        // Read from right to left: the model's own turn, then the roll about the axle, then the
        // steering. Swapping the last two would leave the axle pointing straight while the wheel
        // steers.
        const glm::quat turn = glm::angleAxis(w.m_steering, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(w.m_rotation, glm::vec3(1, 0, 0)) * modelBase_[i];
        m->transform().SetPositionAndRotation(pos + rot * centre, glm::normalize(rot * turn));
    }
}

void VehicleController::UpdateSound() {
    AudioSource* s = engineSound.get();
    if (!s || !s->isActiveAndEnabled()) return;
    const float t = std::clamp((rpm_ - minEngineRPM) / std::max(maxEngineRPM - minEngineRPM, 1.0f), 0.0f, 1.0f);
    // Follows the smoothed revs, so a gear change slides the pitch instead of jumping it.
    s->pitch = minEnginePitch + (maxEnginePitch - minEnginePitch) * t;
    // Half volume off the gas and full volume at full gas; the clamp stops nitro's 1.7 from going
    // beyond that.
    s->volume = 0.5f + 0.5f * std::clamp(gasInput, 0.0f, 1.0f);
    // Starts the loop, and starts it again if something has stopped it.
    if (!s->isPlaying() && s->clip) s->Play();
}

void VehicleController::Describe(Reflect<VehicleController>& r) {
    // The names are separate strings, so renaming a member does not rename its field. Some listed
    // values, such as speed and groundedWheels, are results that get overwritten while the vehicle
    // runs.
    r.field("FrontLeftWheelTransform", &VehicleController::FrontLeftWheelTransform)
        .field("FrontRightWheelTransform", &VehicleController::FrontRightWheelTransform)
        .field("RearLeftWheelTransform", &VehicleController::RearLeftWheelTransform)
        .field("RearRightWheelTransform", &VehicleController::RearRightWheelTransform)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionDistance", &VehicleController::suspensionDistance)
        .field("suspensionSpring", &VehicleController::suspensionSpring)
        .field("suspensionDamper", &VehicleController::suspensionDamper)
        .field("tyreGrip", &VehicleController::tyreGrip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("antiRoll", &VehicleController::antiRoll)
        .field("COM", &VehicleController::COM)
        .field("centerOfMassOffset", &VehicleController::centerOfMassOffset)
        .field("downforce", &VehicleController::downforce)
        .field("maxspeed", &VehicleController::maxspeed)
        .field("engineTorque", &VehicleController::engineTorque)
        .field("torqueCurve", &VehicleController::torqueCurve)
        .field("minEngineRPM", &VehicleController::minEngineRPM)
        .field("maxEngineRPM", &VehicleController::maxEngineRPM)
        .field("gearRatios", &VehicleController::gearRatios)
        .field("gearShiftUpRPM", &VehicleController::gearShiftUpRPM)
        .field("gearShiftDownRPM", &VehicleController::gearShiftDownRPM)
        .field("gearShiftTime", &VehicleController::gearShiftTime)
        .field("wheelDrive", &VehicleController::wheelDrive)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("brakeTorque", &VehicleController::brakeTorque)
        .field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .field("handbrakeGrip", &VehicleController::handbrakeGrip)
        .field("engineBraking", &VehicleController::engineBraking)
        .field("airDrag", &VehicleController::airDrag)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("steerAngle", &VehicleController::steerAngle)
        .field("highspeedsteerAngle", &VehicleController::highspeedsteerAngle)
        .field("steeringSpeed", &VehicleController::steeringSpeed)
        .field("canControl", &VehicleController::canControl)
        .field("gasInput", &VehicleController::gasInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("boostInput", &VehicleController::boostInput)
        .field("speed", &VehicleController::speed)
        .field("groundedWheels", &VehicleController::groundedWheels)
        .field("launched", &VehicleController::launched)
        .field("launchAcceleration", &VehicleController::launchAcceleration)
        .field("launchFade", &VehicleController::launchFade)
        .field("useNOS", &VehicleController::useNOS)
        .field("NoS", &VehicleController::NoS)
        .field("NoSConsumption", &VehicleController::NoSConsumption)
        .field("NoSRegenerateTime", &VehicleController::NoSRegenerateTime)
        .field("NoSTopSpeedBonus", &VehicleController::NoSTopSpeedBonus)
        .field("NOSSound", &VehicleController::NOSSound)
        .field("nitroClip", &VehicleController::nitroClip)
        .field("blowOffClips", &VehicleController::blowOffClips)
        .field("nosGauge", &VehicleController::nosGauge)
        .field("nosGaugeTag", &VehicleController::nosGaugeTag)
        .field("vehicleCamera", &VehicleController::vehicleCamera)
        .field("engineSound", &VehicleController::engineSound)
        .field("engineClip", &VehicleController::engineClip)
        .field("minEnginePitch", &VehicleController::minEnginePitch)
        .field("maxEnginePitch", &VehicleController::maxEnginePitch)
        .method("nosbuttonset", &VehicleController::nosbuttonset);
}
RR_REGISTER(VehicleController)

}  // namespace rr
