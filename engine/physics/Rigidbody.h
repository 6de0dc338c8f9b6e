#pragma once
// A body moved by the physics world: dynamic (forces, gravity, contacts move it) or kinematic
// (the game moves it, by its transform or MovePosition, and it pushes dynamic bodies out of the
// way). Its shape is every collider on its object and below that has no nearer body of its own.
//
// Units: kilograms, metres, seconds, newtons; angular velocity in radians per second.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace rr {

class Collider;
class PhysicsWorld;

/// How AddForce and its kin treat their argument.
enum class ForceMode {
    Force,           ///< newtons, spread over the next step
    Acceleration,    ///< metres per second squared over the next step, whatever the mass
    Impulse,         ///< newton seconds, at once
    VelocityChange,  ///< metres per second, at once, whatever the mass
};

/// Bits of Rigidbody::constraints: axes the body may not move along or turn about (world axes).
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
    RR_TYPE(Rigidbody)
public:
    /// Field defaults and the Bullet body; it joins the physics world when enabled.
    Rigidbody();
    /// Leaves the physics world if still in it.
    ~Rigidbody() override;

    /// Kilograms; changeable at any time (clamped to at least 1e-7).
    float mass() const { return mass_; }
    /// Changes the mass at once (inertia follows).
    void SetMass(float kg);
    /// Linear drag, 1/s: the speed shrinks by about drag x speed per second.
    float drag() const { return drag_; }
    /// Changes the linear drag.
    void SetDrag(float d);
    /// Angular drag, 1/s.
    float angularDrag() const { return angularDrag_; }
    /// Changes the angular drag.
    void SetAngularDrag(float d);
    /// Whether Physics::gravity pulls this body.
    bool useGravity() const { return useGravity_; }
    /// Turns gravity on or off for this body.
    void SetUseGravity(bool on);
    /// A kinematic body is moved by the game and is not affected by forces or contacts.
    bool isKinematic() const { return isKinematic_; }
    /// Switches between kinematic and dynamic from the next step.
    void SetKinematic(bool on);
    /// RigidbodyConstraints bits.
    int constraints() const { return constraints_; }
    /// Freezes axes; velocity along a frozen axis stops at once.
    void SetConstraints(int bits);
    /// When on, the transform shows the pose interpolated between the last two physics steps,
    /// so a body looks smooth at frame rates above the step rate; off shows the last step's pose.
    bool interpolate() const { return interpolation_ != 0; }
    /// Turns render interpolation on or off.
    void SetInterpolate(bool on);
    /// Centre of mass in the object's local frame, metres (scale is not applied).
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    /// Moves the centre of mass; the object stays where it is.
    void SetCenterOfMass(const glm::vec3& local);
    /// The centre of mass in the world, metres.
    glm::vec3 worldCenterOfMass() const;

    /// Metres per second, world frame.
    glm::vec3 velocity() const;
    /// Sets the velocity (ignored while kinematic) and wakes the body.
    void SetVelocity(const glm::vec3& v);
    /// Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    /// Sets the spin (ignored while kinematic) and wakes the body.
    void SetAngularVelocity(const glm::vec3& w);
    /// Velocity of a world point moving with the body.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// The box its colliders fill, in its object's own frame, into lo and hi; false while none
    /// of them is in the physics world.
    bool LocalBounds(glm::vec3& lo, glm::vec3& hi) const;

    /// The object's pose as of the last physics step (what the transform shows without
    /// interpolation).
    glm::vec3 position() const;
    /// The rotation as of the last physics step.
    glm::quat rotation() const;

    /// Kinematic bodies: moves to a world position during the next step, pushing what is in the
    /// way. A dynamic body is placed there at once.
    void MovePosition(const glm::vec3& world);
    /// Kinematic bodies: turns to a world rotation during the next step.
    void MoveRotation(const glm::quat& world);

    /// A force through the centre of mass, world frame.
    void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    /// A force in the body's own frame.
    void AddRelativeForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    /// A force at a world point (it also turns the body).
    void AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    /// A torque about world axes, N m.
    void AddTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
    /// A torque about the body's own axes.
    void AddRelativeTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep until something touches it or a force wakes it.
    void Sleep();
    /// Wakes the body now.
    void WakeUp();
    /// True while Bullet has the body asleep.
    bool IsSleeping() const;

    /// Joins the physics world, taking over the colliders below it.
    void OnEnable() override;
    /// Leaves it; its colliders fall to a parent body or become static.
    void OnDisable() override;

    // ---- engine-internal -------------------------------------------------------------------
    /// The Bullet body, for the vehicle package. It lives as long as this component; the physics
    /// world adds and removes it, and may replace its collision shape between steps.
    btRigidBody* bulletBody() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    friend class Collider;

    struct Applied {  // settings as last given to Bullet
        float mass = -1, drag = -1, angularDrag = -1;
        int constraints = -1;
        bool useGravity = false, kinematic = false;
        glm::vec3 gravity{0};
    };

    bool dynamic() const { return !isKinematic_; }
    void ApplyMass();
    void ApplySettings(float fixedDt, const glm::vec3& gravity);
    glm::vec3 ObjectToBodyOffset() const { return centerOfMass_; }
    void SetBulletPose(const glm::vec3& pos, const glm::quat& rot, bool teleport);

    // Fields scene files set.
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int interpolation_ = 0;
    int constraints_ = 0;
    glm::vec3 centerOfMass_{0};

    // Physics world bookkeeping.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> colliders_;  // compound children, in order
    std::vector<Collider*> triggers_;   // attached triggers (own objects)
    Applied applied_;
    glm::vec3 localInertia_{0};
    TransformSeen seen_;  // object matrix as last written or read
    glm::vec3 prevPos_{0}, curPos_{0};
    glm::quat prevRot_{1, 0, 0, 0}, curRot_{1, 0, 0, 0};
    glm::vec3 movePos_{0};
    glm::quat moveRot_{1, 0, 0, 0};
    bool hasMovePos_ = false, hasMoveRot_ = false;
    bool movedByCall_ = false;  // this step's kinematic motion came from MovePosition/Rotation
    glm::vec3 preVel_{0}, preAngVel_{0}, preCom_{0};  // before the step, for impact speeds
    int layer_ = -1;
    int listIndex_ = -1;
    bool registered_ = false;
    bool inBullet_ = false;
    bool placed_ = false;        // Bullet holds a pose worth keeping across a re-add
    bool compoundDirty_ = true;
    bool lastMovedByCall_ = false;
};

}  // namespace rr
