/*
 * Carries mass, drag, constraints, forces and poses between the game and one Bullet rigid body.
 * Setters such as SetMass store a field and call ApplySettings, which compares the fields with the
 * applied_ copy and passes on just what differs. A switch to or from kinematic is held back while
 * inBullet_ is set. Bullet places a body by its centre of mass and the game by the object's
 * origin, so SetBulletPose and position convert between the two. While the body is out of Bullet,
 * its pose is read from the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

namespace {

constexpr float kMinMass = 1e-7f;

// Our drag slows a body by drag x speed per second, step by step (v /= 1 + drag dt); Bullet's
// damping is a per-second fraction lost. Match the two for the fixed step.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt each step, so this solves (1 - damping)^dt = 1 /
    // (1 + drag dt). With drag 1 and dt 0.02, damping is 1 - 1.02^-50, about 0.63, and each step
    // then divides the speed by 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// True means frozen and gives 0, because Bullet multiplies motion on each axis by this factor.
btVector3 Axes(bool x, bool y, bool z) { return btVector3(x ? 0.f : 1.f, y ? 0.f : 1.f, z ? 0.f : 1.f); }

}  // namespace

Rigidbody::Rigidbody() {
    compound_ = std::make_unique<btCompoundShape>();
    // The mass and inertia here are placeholders: applied_.mass starts at -1, so the first
    // ApplySettings computes the real ones.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(0.1f, 0.1f, 0.1f));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(1);  // a body, not a collider's own object
    // Bullet's default sleep speeds (0.8 m/s) would freeze a slowly rolling car.
    body_->setSleepingThresholds(0.1f, 0.1f);
    // Without this flag, adding the body to a Bullet world would overwrite its own gravity with
    // the world's.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
}

Rigidbody::~Rigidbody() {
    // A body that never joined, or has already left, must not reach for the world here.
    if (registered_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

// ---- settings --------------------------------------------------------------------------------

void Rigidbody::ApplyMass() {
    const int keep = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then derives its velocity from each move.
        body_->setCollisionFlags(keep | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float m = std::max(mass_, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(m, inertia);
        else
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a half-metre ball's worth
        // localInertia_ keeps this same diagonal, in the body's own axes, for AddTorque.
        body_->setMassProps(m, inertia);
        body_->setCollisionFlags(keep);
        localInertia_ = bt::ToGlm(inertia);
    }
    // setMassProps changes only the local inertia; the world-space tensor must be worked out again
    // from it and the current rotation.
    body_->updateInertiaTensor();
    // The raw field is stored, not the clamped mass, so a mass of 0 from a scene file still
    // compares equal next time and is not applied again on every call.
    applied_.mass = mass_;
    applied_.kinematic = isKinematic_;
}

void Rigidbody::ApplySettings(float dt, const glm::vec3& gravity) {
    // A switch between kinematic and dynamic waits for the world, which must take the body out
    // of Bullet for it.
    const bool flip = applied_.kinematic != isKinematic_;
    // While a flip waits, a mass change waits with it; applied_ stays as it was, so a later call
    // finds both differences again.
    if ((applied_.mass != mass_ || flip) && !(flip && inBullet_)) {
        ApplyMass();
        body_->activate();
    }
    if (applied_.drag != drag_ || applied_.angularDrag != angularDrag_) {
        body_->setDamping(DampingFor(drag_, dt), DampingFor(angularDrag_, dt));
        applied_.drag = drag_;
        applied_.angularDrag = angularDrag_;
    }
    if (applied_.constraints != constraints_) {
        const int c = constraints_;
        body_->setLinearFactor(Axes(c & kFreezePositionX, c & kFreezePositionY, c & kFreezePositionZ));
        body_->setAngularFactor(Axes(c & kFreezeRotationX, c & kFreezeRotationY, c & kFreezeRotationZ));
        applied_.constraints = c;
        // Frozen axes stop at once, not only against later forces.
        body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
        body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
    }
    if (applied_.useGravity != useGravity_ || applied_.gravity != gravity) {
        body_->setGravity(useGravity_ ? bt::ToBt(gravity) : btVector3(0, 0, 0));
        applied_.useGravity = useGravity_;
        applied_.gravity = gravity;
        // A sleeping body would hang where it is under the new gravity. Turning gravity off needs
        // no waking.
        if (useGravity_) body_->activate();
    }
}

void Rigidbody::SetMass(float kg) {
    mass_ = std::max(kg, kMinMass);
    ApplySettings(Time::Get().fixedDeltaTime, Physics::gravity);
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    ApplySettings(Time::Get().fixedDeltaTime, Physics::gravity);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    ApplySettings(Time::Get().fixedDeltaTime, Physics::gravity);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    ApplySettings(Time::Get().fixedDeltaTime, Physics::gravity);
}

void Rigidbody::SetKinematic(bool on) { isKinematic_ = on; }  // Bullet needs the body re-added: next sync

void Rigidbody::SetConstraints(int bits) {
    // Bits outside the mask are dropped, so 127 becomes 126.
    constraints_ = bits & kFreezeAll;
    ApplySettings(Time::Get().fixedDeltaTime, Physics::gravity);
}

void Rigidbody::SetInterpolate(bool on) { interpolation_ = on ? 1 : 0; }

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    if (local == centerOfMass_) return;
    // The pose must be read before centerOfMass_ changes, since position() subtracts the centre.
    // For an unrotated object at the origin whose centre goes from 0 to (0, -0.5, 0), the Bullet
    // origin moves to y -0.5 and position() still gives 0; read afterwards, it would give y 0.5.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    centerOfMass_ = local;
    compoundDirty_ = true;
    if (inBullet_) SetBulletPose(pos, rot, false);
}

// ---- state -----------------------------------------------------------------------------------

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (inBullet_) return bt::ToGlm(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

glm::vec3 Rigidbody::velocity() const { return bt::ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (isKinematic_) return;
    body_->setLinearVelocity(bt::ToBt(v) * body_->getLinearFactor());
    // Setting zero leaves a sleeping body asleep.
    if (glm::dot(v, v) > 0) body_->activate();
}

glm::vec3 Rigidbody::angularVelocity() const { return bt::ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (isKinematic_) return;
    body_->setAngularVelocity(bt::ToBt(w) * body_->getAngularFactor());
    if (glm::dot(w, w) > 0) body_->activate();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const {
    // Bullet wants the offset from the centre of mass and adds spin x offset to the linear
    // velocity. A spin of 2 rad/s about y, at a point 1 m along x, adds 2 m/s along -z.
    return bt::ToGlm(body_->getVelocityInLocalPoint(bt::ToBt(p) - body_->getCenterOfMassPosition()));
}

bool Rigidbody::LocalBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!inBullet_ || !compound_ || compound_->getNumChildShapes() == 0) return false;
    btVector3 a, b;
    compound_->getAabb(btTransform::getIdentity(), a, b);  // about the centre of mass
    // The compound's children sit relative to the centre of mass, so adding the centre brings the
    // box back to the object's frame. On false, lo and hi are left untouched.
    lo = bt::ToGlm(a) + centerOfMass_;
    hi = bt::ToGlm(b) + centerOfMass_;
    return true;
}

glm::vec3 Rigidbody::position() const {
    if (!inBullet_) return transform().position();
    const btTransform& t = body_->getWorldTransform();
    // Undoes the offset added in SetBulletPose; the two must stay exact inverses or the object
    // drifts from its body.
    return bt::ToGlm(t.getOrigin()) - bt::ToGlm(t.getRotation()) * centerOfMass_;
}

glm::quat Rigidbody::rotation() const {
    if (!inBullet_) return transform().rotation();
    return bt::ToGlm(body_->getWorldTransform().getRotation());
}

// Bullet derives a kinematic body's velocity from the gap between its interpolation transform and
// its world transform. Without teleport that gap remains, so a 0.1 m move over a 0.02 s step
// pushes at 5 m/s; with teleport both agree and the jump adds no speed.
void Rigidbody::SetBulletPose(const glm::vec3& pos, const glm::quat& rot, bool teleport) {
    const btTransform t = bt::Pose(pos + rot * centerOfMass_, rot);
    body_->setWorldTransform(t);
    if (teleport) {
        body_->setInterpolationWorldTransform(t);
        body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
        body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
    }
}

void Rigidbody::MovePosition(const glm::vec3& world) {
    if (!isKinematic_) {
        transform().SetPosition(world);  // placed at once: the next step takes it as a teleport
        return;
    }
    // Only the target is stored, so the last call before the world reads it wins.
    movePos_ = world;
    hasMovePos_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& world) {
    if (!isKinematic_) {
        transform().SetRotation(world);
        return;
    }
    moveRot_ = glm::normalize(world);
    hasMoveRot_ = true;
}

// ---- forces ----------------------------------------------------------------------------------

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 v = bt::ToBt(f);
    // Scene files set mass_ without going through SetMass, so the clamp is repeated to match what
    // ApplyMass gave Bullet.
    const float m = std::max(mass_, kMinMass);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(v); break;
        // Bullet divides by the mass again, so it cancels: 3 m/s² on 1000 kg is passed as 3000 N.
        case ForceMode::Acceleration: body_->applyCentralForce(v * m); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(v * m); break;
    }
    // A sleeping body is not integrated, so without waking it the push would have no effect.
    body_->activate();
}

void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 v = bt::ToBt(f);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= std::max(mass_, kMinMass);
    // The lever arm runs from the centre of mass, not the object's origin. A 10 N force along y, 2
    // m out along x, gives 20 N m about z; a force through the centre gives no turn.
    const btVector3 rel = bt::ToBt(worldPoint) - body_->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyForce(v, rel);
    else
        body_->applyImpulse(v, rel);
    body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    if (isKinematic_) return;
    glm::vec3 torque = t;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Turn an angular acceleration into a torque through the body's own inertia.
        const glm::quat r = rotation();
        // The inertia is diagonal only in body axes, so the vector is turned into them, scaled and
        // turned back. With inertia (1, 2, 3) and the body turned 90 degrees about z, a world
        // acceleration of 1 about x falls on the body's y axis and needs 2 N m.
        torque = r * (localInertia_ * (glm::inverse(r) * t));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(bt::ToBt(torque));
    else
        body_->applyTorqueImpulse(bt::ToBt(torque));
    body_->activate();
}

void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // The velocities are cleared by hand so that velocity() reads zero at once.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// The forced form also wakes kinematic bodies, which a plain activate() passes over.
void Rigidbody::WakeUp() { body_->activate(true); }

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

// Values set through these pointers skip the setters and their clamps; they reach Bullet when
// ApplySettings next finds them different from applied_.
void Rigidbody::Describe(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("interpolation", &Rigidbody::interpolation_)
        .field("constraints", &Rigidbody::constraints_)
        .field("centerOfMass", &Rigidbody::centerOfMass_)
        .method("Sleep", &Rigidbody::Sleep)
        .method("WakeUp", &Rigidbody::WakeUp);
}
RR_REGISTER(Rigidbody)

}  // namespace rr
