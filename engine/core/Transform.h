#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values derived.
// Units and axes, once for the whole game: metres, seconds, Y up, forward +Z, right +X;
// angles in degrees wherever the game speaks of angles.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace rr {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    /// Local rotation as Euler degrees (x pitch, y yaw, z roll).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    /// Sets world position and rotation together (one dirty walk).
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Moves by `delta` in world space.
    void Translate(const glm::vec3& delta);
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees);
    /// Turns the forward axis towards a world point.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

private:
    friend class GameObject;
    void MarkDirty();
    GameObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
};

}  // namespace rr
