#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"

namespace rr {

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants (a clean world value was computed through
    // clean parents), so the walk stops at the first one already dirty.
    if (dirty_) return;
    dirty_ = true;
    // Counts only the turn from clean to dirty: two sets with no world read between them add one.
    // An observer must therefore read localToWorld before it notes the count.
    ++changes_;
    for (GameObject* c : owner_.children()) c->transform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    // Kept at unit length, which the matrix conversion and the products along the parent chain
    // rely on.
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

// Through EulerDegrees, which settles the gimbal lock at a yaw of +-90: glm::eulerAngles there
// takes its roll from the sign of a rounding residue (0 on x86-64, 180 on arm64 for a plain
// yaw of 90, where fused multiply-adds leave a different residue), a rotation that is not the one held.
glm::vec3 Transform::localEulerAngles() const { return EulerDegrees(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: unrotated, with scale 2 and
        // position x 5, the local point x 1 lands at x 7.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        GameObject* p = owner_.parent();
        world_ = p ? p->transform().localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    GameObject* p = owner_.parent();
    return p ? p->transform().rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return EulerDegrees(rotation()); }

void Transform::SetPosition(const glm::vec3& world) {
    GameObject* p = owner_.parent();
    SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    GameObject* p = owner_.parent();
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // yawed 90 degrees, a world yaw of 120 is stored as 30.
    SetLocalRotation(p ? glm::inverse(p->transform().rotation()) * world : world);
}

void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
    GameObject* p = owner_.parent();
    if (p) {
        localPosition_ = p->transform().InverseTransformPoint(world);
        localRotation_ = glm::normalize(glm::inverse(p->transform().rotation()) * rot);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(rot);
    }
    MarkDirty();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& l) const { return glm::vec3(localToWorld() * glm::vec4(l, 1)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& w) const {
    return glm::vec3(worldToLocal() * glm::vec4(w, 1));
}

// Turns without scaling or moving, so the vector keeps its length, unlike in TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& l) const { return rotation() * l; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& w) const { return glm::inverse(rotation()) * w; }

void Transform::Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * glm::quat(glm::radians(degrees))); }

void Transform::MoveTowards(const glm::vec3& target, float maxStep) {
    const glm::vec3 from = position();
    const glm::vec3 gap = target - from;
    const float d = glm::length(gap);
    // The second test keeps a zero gap out of the division below when maxStep is negative.
    if (d <= maxStep || d < 1e-6f) {
        SetPosition(target);
        return;
    }
    SetPosition(from + gap / d * maxStep);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // Within a micrometre of the target there is no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // glm::quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace rr
