#include "engine/geometry/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include <glm/geometric.hpp>

namespace rr {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects triangles of a convex solid (or a one-sided sheet) and turns each outwards: away from
// a point inside the shape. Every shape here is convex, so writing the generators does not have
// to get each winding right by hand.
class FlatBuilder {
public:
    explicit FlatBuilder(glm::vec3 inside) : inside_(inside) {}

    /// A ring is not convex: each of its faces turns away from its own stretch of the tube's core.
    void SetInside(glm::vec3 inside) { inside_ = inside; }

    void Tri(glm::vec3 a, glm::vec2 ua, glm::vec3 b, glm::vec2 ub, glm::vec3 c, glm::vec2 uc) {
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-7f) return;  // the pole of a sphere: nothing to draw
        n /= len;
        if (glm::dot(n, (a + b + c) / 3.0f - inside_) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        const auto base = static_cast<uint32_t>(m_.vertices.size());
        m_.vertices.push_back({a, n, ua});
        m_.vertices.push_back({b, n, ub});
        m_.vertices.push_back({c, n, uc});
        m_.indices.insert(m_.indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order around the quad.
    void Quad(glm::vec3 a, glm::vec2 ua, glm::vec3 b, glm::vec2 ub, glm::vec3 c, glm::vec2 uc, glm::vec3 d,
              glm::vec2 ud) {
        Tri(a, ua, b, ub, c, uc);
        Tri(a, ua, c, uc, d, ud);
    }
    MeshData Finish() {
        if (!m_.vertices.empty()) {
            m_.boundsMin = m_.boundsMax = m_.vertices[0].position;
            for (const auto& v : m_.vertices) {
                m_.boundsMin = glm::min(m_.boundsMin, v.position);
                m_.boundsMax = glm::max(m_.boundsMax, v.position);
                m_.radius = std::max(m_.radius, glm::length(v.position));
            }
        }
        return std::move(m_);
    }

private:
    glm::vec3 inside_;
    MeshData m_;
};

MeshData Box() {
    FlatBuilder b({0, 0, 0});
    // Each face: the axis it faces along and two axes spanning it.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {-0.5f, 0.5f}) {
            glm::vec3 n = axes[a] * s, u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            b.Quad(n - u - v, {0, 0}, n + u - v, {1, 0}, n + u + v, {1, 1}, n - u + v, {0, 1});
        }
    return b.Finish();
}

MeshData Plane() {
    FlatBuilder b({0, -1, 0});
    b.Quad({-0.5f, 0, -0.5f}, {0, 1}, {0.5f, 0, -0.5f}, {1, 1}, {0.5f, 0, 0.5f}, {1, 0}, {-0.5f, 0, 0.5f}, {0, 0});
    return b.Finish();
}

MeshData QuadShape() {
    FlatBuilder b({0, 0, 1});
    b.Quad({-0.5f, -0.5f, 0}, {0, 1}, {0.5f, -0.5f, 0}, {1, 1}, {0.5f, 0.5f, 0}, {1, 0}, {-0.5f, 0.5f, 0}, {0, 0});
    return b.Finish();
}

MeshData Wedge() {
    // The slope is the plane y = z inside the unit box; the point below is inside the solid.
    FlatBuilder b({0, -1.0f / 6.0f, 1.0f / 6.0f});
    const glm::vec3 fl{-0.5f, -0.5f, -0.5f}, fr{0.5f, -0.5f, -0.5f};  // front bottom edge
    const glm::vec3 bl{-0.5f, -0.5f, 0.5f}, br{0.5f, -0.5f, 0.5f};    // back bottom edge
    const glm::vec3 tl{-0.5f, 0.5f, 0.5f}, tr{0.5f, 0.5f, 0.5f};      // back top edge
    b.Quad(fl, {0, 0}, fr, {1, 0}, br, {1, 1}, bl, {0, 1});  // bottom
    b.Quad(bl, {0, 0}, br, {1, 0}, tr, {1, 1}, tl, {0, 1});  // back
    b.Quad(fl, {0, 0}, fr, {1, 0}, tr, {1, 1}, tl, {0, 1});  // slope
    b.Tri(fl, {0, 0}, bl, {1, 0}, tl, {1, 1});               // left side
    b.Tri(fr, {0, 0}, br, {1, 0}, tr, {1, 1});               // right side
    return b.Finish();
}

glm::vec3 Around(int j, int segments, float radius, float y) {
    const float a = 2 * kPi * float(j) / float(segments);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// Cylinder (topRadius 0.5) and cone (topRadius 0).
MeshData Tube(int segments, float topRadius) {
    FlatBuilder b({0, 0, 0});
    for (int j = 0; j < segments; ++j) {
        const float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
        glm::vec3 b0 = Around(j, segments, 0.5f, -0.5f), b1 = Around(j + 1, segments, 0.5f, -0.5f);
        glm::vec3 t0 = Around(j, segments, topRadius, 0.5f), t1 = Around(j + 1, segments, topRadius, 0.5f);
        if (topRadius > 0)
            b.Quad(b0, {u0, 1}, b1, {u1, 1}, t1, {u1, 0}, t0, {u0, 0});
        else
            b.Tri(b0, {u0, 1}, b1, {u1, 1}, t0, {(u0 + u1) / 2, 0});
        auto cap = [](glm::vec3 p) { return glm::vec2(p.x + 0.5f, p.z + 0.5f); };
        b.Tri({0, -0.5f, 0}, {0.5f, 0.5f}, b0, cap(b0), b1, cap(b1));
        if (topRadius > 0) b.Tri({0, 0.5f, 0}, {0.5f, 0.5f}, t0, cap(t0), t1, cap(t1));
    }
    return b.Finish();
}

// A sphere of diameter 1 whose two halves are pulled apart by `height - 1`: a capsule, or with
// height 1 a plain sphere.
MeshData Capsule(int segments, float height) {
    FlatBuilder b({0, 0, 0});
    const int perHalf = std::max(2, segments / 4);
    const float c = std::max(0.0f, (height - 1) / 2);
    struct Ring {
        float y, r, v;
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= perHalf; ++i) {  // top half, pole to equator
        const float lat = kPi / 2 * (1 - float(i) / float(perHalf));
        rings.push_back({c + 0.5f * std::sin(lat), 0.5f * std::cos(lat), 0});
    }
    for (int i = 0; i <= perHalf; ++i) {  // bottom half, equator to pole
        const float lat = -kPi / 2 * float(i) / float(perHalf);
        rings.push_back({-c + 0.5f * std::sin(lat), 0.5f * std::cos(lat), 0});
    }
    const float total = rings.front().y - rings.back().y;
    for (auto& r : rings) r.v = (rings.front().y - r.y) / total;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const Ring &a = rings[i], &d = rings[i + 1];
        for (int j = 0; j < segments; ++j) {
            const float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
            b.Quad(Around(j, segments, a.r, a.y), {u0, a.v}, Around(j + 1, segments, a.r, a.y), {u1, a.v},
                   Around(j + 1, segments, d.r, d.y), {u1, d.v}, Around(j, segments, d.r, d.y), {u0, d.v});
        }
    }
    return b.Finish();
}

// A steering wheel's rim, a tyre: the tube's core runs round at radius 0.4 with the tube 0.2 wide
// across and the full unit high, so size.y is its thickness and size.x its outer diameter.
MeshData Ring(int segments) {
    constexpr int kAcross = 6;
    constexpr float kCore = 0.4f, kHalfWidth = 0.1f, kHalfHeight = 0.5f;
    FlatBuilder b({0, 0, 0});
    auto at = [&](int i, int j) {
        const float a = 2 * kPi * float(i) / float(segments), t = 2 * kPi * float(j) / float(kAcross);
        const glm::vec3 out{std::sin(a), 0, std::cos(a)};
        return out * (kCore + kHalfWidth * std::cos(t)) + glm::vec3(0, kHalfHeight * std::sin(t), 0);
    };
    for (int i = 0; i < segments; ++i) {
        b.SetInside((Around(i, segments, kCore, 0) + Around(i + 1, segments, kCore, 0)) * 0.5f);
        const float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        for (int j = 0; j < kAcross; ++j) {
            const float v0 = float(j) / kAcross, v1 = float(j + 1) / kAcross;
            b.Quad(at(i, j), {u0, v0}, at(i + 1, j), {u1, v0}, at(i + 1, j + 1), {u1, v1}, at(i, j + 1), {u0, v1});
        }
    }
    return b.Finish();
}

enum class Kind { None, Box, Plane, Quad, Cylinder, Cone, Sphere, Capsule, Wedge, Ring };

Kind KindOf(std::string_view k) {
    if (k == "box") return Kind::Box;
    if (k == "plane") return Kind::Plane;
    if (k == "quad") return Kind::Quad;
    if (k == "cylinder") return Kind::Cylinder;
    if (k == "cone") return Kind::Cone;
    if (k == "sphere") return Kind::Sphere;
    if (k == "capsule") return Kind::Capsule;
    if (k == "wedge") return Kind::Wedge;
    if (k == "ring") return Kind::Ring;
    return Kind::None;
}

bool IsRound(Kind k) {
    return k == Kind::Cylinder || k == Kind::Cone || k == Kind::Sphere || k == Kind::Capsule || k == Kind::Ring;
}

// Height over diameter of a capsule, rounded so that nearly equal capsules share a mesh.
float CapsuleRatio(const glm::vec3& size) {
    const float d = std::max(size.x, 1e-4f);
    return std::max(1.0f, std::round(size.y / d * 50.0f) / 50.0f);
}

MeshData Unit(Kind k, int segments, float capsuleRatio) {
    switch (k) {
        case Kind::Box: return Box();
        case Kind::Plane: return Plane();
        case Kind::Quad: return QuadShape();
        case Kind::Cylinder: return Tube(segments, 0.5f);
        case Kind::Cone: return Tube(segments, 0.0f);
        case Kind::Sphere: return Capsule(segments, 1.0f);
        case Kind::Capsule: return Capsule(segments, capsuleRatio);
        case Kind::Wedge: return Wedge();
        case Kind::Ring: return Ring(segments);
        case Kind::None: break;
    }
    return {};
}

}  // namespace

bool IsMeshKind(std::string_view kind) { return KindOf(kind) != Kind::None; }

SharedMesh SharedUnitMesh(std::string_view kindName, const glm::vec3& size, int segments) {
    const Kind k = KindOf(kindName);
    if (k == Kind::None) return {};
    segments = IsRound(k) ? std::clamp(segments, 3, 64) : 0;
    const float ratio = k == Kind::Capsule ? CapsuleRatio(size) : 0.0f;
    // Built once per shape and kept for the whole run, never freed: content uses a handful of
    // them, and a renderer shutting down late (after static destruction began) still finds them.
    static auto* cache = new std::map<std::tuple<Kind, int, float>, std::unique_ptr<MeshData>>();
    auto& slot = (*cache)[{k, segments, ratio}];
    if (!slot) {
        slot = std::make_unique<MeshData>(Unit(k, segments, ratio));
        slot->id = static_cast<uint32_t>(cache->size());
    }
    return {slot.get(), k == Kind::Capsule ? glm::vec3(size.x) : size};
}

MeshData BuildMesh(std::string_view kind, const glm::vec3& size, int segments) {
    SharedMesh s = SharedUnitMesh(kind, size, segments);
    if (!s.mesh) return {};
    MeshData m = *s.mesh;
    m.gpuHandle = 0;
    m.id = 0;
    for (auto& v : m.vertices) {
        v.position *= s.scale;
        // Normals under a non-uniform scale go by the inverse scale.
        v.normal = glm::normalize(v.normal / glm::max(glm::abs(s.scale), glm::vec3(1e-6f)) * glm::sign(s.scale));
    }
    m.radius = 0;
    m.boundsMin = m.boundsMax = m.vertices.empty() ? glm::vec3(0) : m.vertices[0].position;
    for (const auto& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
        m.radius = std::max(m.radius, glm::length(v.position));
    }
    return m;
}

}  // namespace rr
