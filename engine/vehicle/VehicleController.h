#pragma once
// A drivable vehicle: the player's, or an AI car's. It turns the Rigidbody on its object into a
// Bullet ray-cast vehicle: one suspension ray under each wheel holds the body up, the driven
// wheels push through an automatic gearbox and a torque curve, the front wheels steer less the
// faster it goes, and anti-roll bars and a low centre of mass keep a loaded truck on its wheels.
// It also runs the nitro boost, pitches the engine sound by rpm, and turns and steers the four
// wheel models every frame, whichever objects they point at just then.
//
// Units: metres, kilograms, newtons, seconds; speeds the driver sees in km/h; angles in degrees.
// The body drives along its +Z, with +X on its right and +Y up.
//
// Each physics step: FixedUpdate reads the driver (keyboard, gamepad, the on-screen controls, or
// SetInputs from an AI), runs the nitro boost, and sets wheel forces, brakes and steering; the
// physics world's step hook then casts the wheel rays and applies suspension, tyre, anti-roll,
// drag and downforce forces just before Bullet steps.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

class btRaycastVehicle;

namespace rr {

class AudioSource;
class Image;
class Rigidbody;
class VehicleCamera;
class WheelRaycaster;

class VehicleController : public Component {
    RR_TYPE(VehicleController)
public:
    /// Wheel order everywhere in the controller.
    enum Wheel : int { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

    /// Field defaults only; the Bullet vehicle is built on the first frame.
    VehicleController();
    /// Leaves the physics step.
    ~VehicleController() override;

    // ---- wheels and suspension ---------------------------------------------------------------
    /// The wheel models. Where they sit when the vehicle starts gives the wheel positions; from
    /// then on each frame moves, spins and steers whatever they point at.
    Ref<GameObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform;
    float wheelRadius = 0.35f;         ///< metres
    float suspensionDistance = 0.25f;  ///< metres of spring travel; the wheel models mark it fully out
    float suspensionSpring = 35000;    ///< N per metre of compression, per wheel
    float suspensionDamper = 3000;     ///< N per m/s of spring speed, per wheel
    float tyreGrip = 1.6f;             ///< tyre friction: the share of the wheel's load it can push with
    float rollInfluence = 0.15f;       ///< 0..1: how much cornering grip leans the body (1 real, 0 none)
    float antiRoll = 6000;             ///< N per metre of left-right compression difference, per axle
    /// Centre of mass marker; when empty, `centerOfMassOffset` (from the object, metres) is used
    /// if not zero, else the Rigidbody's own setting.
    Ref<GameObject> COM;
    glm::vec3 centerOfMassOffset{0};   ///< metres from the object's origin, in its own axes
    float downforce = 0;               ///< N per (m/s) squared, pressing the body down when grounded

    // ---- engine, gearbox, brakes, steering ---------------------------------------------------
    float maxspeed = 90;               ///< km/h: top speed (the engine is cut above it)
    float engineTorque = 200;          ///< N m at the peak of the torque curve
    std::vector<float> torqueCurve{0.6f, 0.85f, 1.0f, 0.95f, 0.8f};  ///< share of torque, min..max rpm
    float minEngineRPM = 900;          ///< idle
    float maxEngineRPM = 6000;         ///< the limiter
    std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.9f};  ///< first .. top; top reaches maxspeed at max rpm
    float gearShiftUpRPM = 5500;       ///< the automatic gearbox changes up above this
    float gearShiftDownRPM = 2600;     ///< and down below this
    float gearShiftTime = 0.15f;       ///< seconds without drive while a gear changes
    int wheelDrive = 0;                ///< 0 rear wheels, 1 front wheels, 2 all four
    float maxReverseSpeed = 20;        ///< km/h
    float brakeTorque = 1500;          ///< N m per wheel at full brake
    float handbrakeTorque = 3000;      ///< N m per rear wheel
    float handbrakeGrip = 0.55f;       ///< share of rear tyre grip left while the handbrake is on
    float engineBraking = 0.04f;       ///< off the gas: braking force as a share of the vehicle's weight
    float airDrag = 0.45f;             ///< N per (m/s) squared
    float rollingResistance = 0.012f;  ///< share of the weight, against the motion
    float steerAngle = 35;             ///< degrees of front-wheel lock at a standstill
    float highspeedsteerAngle = 8;     ///< degrees of lock at top speed
    float steeringSpeed = 4;           ///< how fast the steering follows the driver, full locks per second

    // ---- the driver --------------------------------------------------------------------------
    bool canControl = true;            ///< false: keys, gamepad and on-screen controls are ignored
    float gasInput = 0;                ///< 0..1 (above 1 while nitro boosts)
    float brakeInput = 0;              ///< 0..1
    float steerInput = 0;              ///< -1 left .. 1 right, after steering smoothing
    float handbrakeInput = 0;          ///< 0..1
    float boostInput = 1;              ///< 2.5 while nitro is held, 1 otherwise
    float speed = 0;                   ///< km/h, never negative (other scripts read it; the boost adds to it)
    int groundedWheels = 0;            ///< read-only: WheelsGrounded() as of this frame, for scenes and scenarios
    float launched = 0;                ///< extra forward push the boost builds up; fades by itself
    float launchAcceleration = 1.2f;   ///< m/s squared of push per unit of `launched`
    float launchFade = 2;              ///< per second

    // ---- nitro -------------------------------------------------------------------------------
    bool useNOS = false;               ///< runs the nitro boost every physics step
    float NoS = 100;                   ///< reserve, 0..100
    float NoSConsumption = 25;         ///< reserve used per second of boost
    float NoSRegenerateTime = 0;       ///< seconds since the last boost (refills after 3)
    float NoSTopSpeedBonus = 30;       ///< km/h above `maxspeed` the engine may push while boosting
    Ref<AudioSource> NOSSound;         ///< the nitro hiss (made on a child when empty)
    Asset<AudioClip> nitroClip{"sounds/nitro_loop.wav"};  ///< for a hiss source made here
    /// One is drawn at random when the hiss stops.
    std::vector<Asset<AudioClip>> blowOffClips{Asset<AudioClip>("sounds/blowoff.wav")};
    Ref<Image> nosGauge;               ///< the on-screen gauge (empty: the image tagged `nosGaugeTag`)
    std::string nosGaugeTag = "nosred";  ///< the tag of the gauge's object, searched while none is held
    Ref<VehicleCamera> vehicleCamera;  ///< whose nitro flag the boost sets (empty: the one following this vehicle)

    // ---- engine sound ------------------------------------------------------------------------
    Ref<AudioSource> engineSound;      ///< pitched by rpm (made on a child when empty)
    Asset<AudioClip> engineClip{"sounds/engine_loop.wav"};  ///< for an engine source made here
    float minEnginePitch = 0.55f;      ///< at idle
    float maxEnginePitch = 1.9f;       ///< at max rpm

    /// Looks up the object tagged `nosGaugeTag` and takes its image as the nitro gauge.
    void nosbuttonset();

    /// Drives from code (a car AI): these replace the player's devices until ClearInputs.
    void SetInputs(float gas, float brake, float steer, float handbrake = 0, bool boost = false);
    /// Back to the player's devices.
    void ClearInputs();
    /// True while SetInputs drives.
    bool externallyDriven() const { return external_; }

    /// How many wheels touch something solid, 0..4.
    int WheelsGrounded() const;
    /// Whether one wheel (Wheel order) touches something solid.
    bool IsWheelGrounded(int wheel) const;
    /// Spring compression of one wheel, 0 (fully out) .. 1.
    float WheelCompression(int wheel) const;
    /// Metres per second along the body's forward axis (negative when reversing).
    float forwardSpeed() const;
    /// Degrees of front-wheel lock at full steer at the speed it goes now.
    float steerLock() const;
    /// Metres from the front axle to the rear, once built (0 before).
    float wheelbase() const { return vehicle_ ? wheelPoint_[kFrontLeft].z - wheelPoint_[kRearLeft].z : 0.0f; }
    /// 1-based gear; -1 in reverse.
    int currentGear() const { return reversing_ ? -1 : gear_ + 1; }
    /// Revs as the engine sound hears them.
    float engineRPM() const { return rpm_; }
    /// True once the vehicle has been built on its Rigidbody.
    bool ready() const { return vehicle_ != nullptr; }
    /// The body it drives (the Rigidbody on its object).
    Rigidbody* rigidbody() const;

    /// Builds the Bullet vehicle on the Rigidbody, from where the wheel models stand.
    void Start() override;
    /// Joins the physics step.
    void OnEnable() override;
    /// Leaves it and silences the nitro hiss.
    void OnDisable() override;
    /// Reads the driver, runs the nitro boost, sets engine, brakes and steering.
    void FixedUpdate() override;
    /// Moves the wheel models and pitches the engine sound.
    void LateUpdate() override;

private:
    struct Raw {
        float gas = 0, brake = 0, steer = 0, handbrake = 0;
        bool boost = false;
    };
    void Build();
    void Hook();
    void Unhook();
    void Step(float dt);             // the physics world's step hook
    void SyncTuning();
    void NitroStep(float dt, const Raw& raw);
    void Drive(float dt);
    void UpdateWheelModels();
    void UpdateSound();
    AudioSource* MakeSource(const char* name, const Asset<AudioClip>& clip);
    VehicleCamera* VehicleCam() const;

    Ref<Rigidbody> body_;
    TagLookup gaugeLookup_;
    double gaugeFrom_ = -1;  // game time the gauge is first looked up (-1: the boost has not run)
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    int hook_ = 0;
    int layer_ = 0;
    std::array<glm::vec3, 4> wheelPoint_{};  // wheel centres with springs fully out, object frame
    std::array<Handle, 4> modelSeen_{};       // which model each wheel last turned
    std::array<glm::quat, 4> modelBase_{};    // that model's own turn relative to the body
    glm::vec3 appliedCom_{0};
    float appliedMass_ = -1;
    Raw externalRaw_;
    bool external_ = false;
    int gear_ = 0;
    bool reversing_ = false;
    float shiftTimer_ = 0;
    float rpm_ = 0;
    bool boosting_ = false;
};

}  // namespace rr
