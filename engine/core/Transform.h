#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values derived.
// Units and axes, once for the whole game: metres, seconds, Y up, forward +Z, right +X;
// angles in degrees wherever the game speaks of angles.
#include <cstdint>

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
    /// Moves the world position straight towards `target` by at most `maxStep` metres (no
    /// overshoot; a negative step moves away).
    void MoveTowards(const glm::vec3& target, float maxStep);
    /// Turns the forward axis towards a world point.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    /// Counts the times the world value went out of date (this or a parent moved): the same
    /// count as before means nothing has moved it since.
    uint64_t changes() const { return changes_; }

private:
    friend class GameObject;
    void MarkDirty();
    GameObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
    uint64_t changes_ = 0;
};

/// What a system last saw of a transform (physics keeping Bullet in step), so that telling
/// whether anything else has moved it since costs a compare of counts, not of matrices.
struct TransformSeen {
    glm::mat4 world{0};                  ///< the world matrix taken
    uint64_t changes = ~uint64_t(0);     ///< the transform's count when taken (none yet: never matches)
    /// Takes the transform as it stands now.
    void Take(const Transform& t) {
        world = t.localToWorld();
        changes = t.changes();  // after the read: the next move counts again
    }
    /// True when the world matrix is still the one taken (a move back to the same place counts
    /// as no move).
    bool Unmoved(const Transform& t) {
        if (t.changes() == changes) return true;
        if (t.localToWorld() != world) return false;
        changes = t.changes();
        return true;
    }
};

}  // namespace rr
