#include "engine/geometry/Mesh.h"

#include <algorithm>
#include <array>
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
        FitBounds(m_);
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

// Triangles over shared vertices, each vertex with the normal it is given: what smooth shapes
// are made of. Winding is the caller's; triangles with no area (at an axis) are dropped.
class SmoothBuilder {
public:
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(m_.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 &pa = m_.vertices[a].position, &pb = m_.vertices[b].position, &pc = m_.vertices[c].position;
        // No area for its size: two corners on one point (an axis) or three on a line. Measured
        // against its sides, since the cross of two equal sides comes out as rounding noise, not
        // zero, where a * b - c * d is worked with a fused multiply-add (arm64).
        const glm::vec3 u = pb - pa, w = pc - pa;
        if (glm::length(glm::cross(u, w)) <= 1e-6f * glm::length(u) * glm::length(w)) return;
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    MeshData Finish() {
        FitBounds(m_);
        return std::move(m_);
    }

private:
    MeshData m_;
};

// Drops repeated points (a capsule's two equators meet in one for a sphere).
Outline WithoutRepeats(const Outline& in) {
    Outline out;
    for (const glm::vec2& p : in)
        if (out.empty() || glm::length(p - out.back()) > 1e-6f) out.push_back(p);
    return out;
}

// The normals at both ends of each edge of a polyline (edge e runs from point e to e + 1). The
// outward side is to the right of the direction of travel. Where two edges meet at less than the
// crease angle they share the mean of their normals, so the seam does not show; `closed` when
// the last point is the first again, so that corner is judged too.
struct EdgeNormals {
    glm::vec2 start, end;
};
std::vector<EdgeNormals> CreasedNormals(const Outline& pts, bool closed, float creaseDegrees) {
    const size_t edges = pts.size() - 1;
    std::vector<glm::vec2> face(edges);
    for (size_t e = 0; e < edges; ++e) {
        const glm::vec2 d = pts[e + 1] - pts[e];
        face[e] = glm::normalize(glm::vec2(d.y, -d.x));
    }
    std::vector<EdgeNormals> out(edges);
    for (size_t e = 0; e < edges; ++e) out[e] = {face[e], face[e]};
    const float cosCrease = std::cos(creaseDegrees * kPi / 180.0f);
    for (size_t e = 0; e < edges; ++e) {
        if (e == 0 && !closed) continue;
        const size_t before = e == 0 ? edges - 1 : e - 1;
        if (glm::dot(face[before], face[e]) > cosCrease) {
            const glm::vec2 mean = glm::normalize(face[before] + face[e]);
            out[before].end = out[e].start = mean;
        }
    }
    return out;
}

bool IsClosed(const Outline& pts) { return pts.size() > 2 && glm::length(pts.front() - pts.back()) < 1e-6f; }

// 2D cross of (b - a) and (c - b): positive where a, b, c turn left.
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a, v = c - b;
    return u.x * v.y - u.y * v.x;
}

// Triangles covering a simple counter-clockwise polygon, convex or not, by clipping ears.
std::vector<std::array<int, 3>> Triangulate(const Outline& poly) {
    std::vector<int> left(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) left[i] = int(i);
    std::vector<std::array<int, 3>> tris;
    // On the edge counts as inside: an ear whose cut runs through a dent's corner is no ear.
    auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return Turn(a, b, p) >= -1e-9f && Turn(b, c, p) >= -1e-9f && Turn(c, a, p) >= -1e-9f;
    };
    while (left.size() > 3) {
        const size_t m = left.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
            if (Turn(poly[a], poly[b], poly[c]) <= 1e-9f) continue;  // a dent, not an ear
            bool empty = true;
            for (int k : left)
                if (k != a && k != b && k != c && inside(poly[k], poly[a], poly[b], poly[c])) empty = false;
            if (!empty) continue;
            tris.push_back({a, b, c});
            left.erase(left.begin() + long(i));
            clipped = true;
        }
        if (!clipped) return tris;  // not a simple polygon: leave the rest open
    }
    if (left.size() == 3) tris.push_back({left[0], left[1], left[2]});
    return tris;
}

// A loop of `steps` + 1 points on the ellipse about `centre`, from angle `from` to `to` (radians).
void Arc(Outline& out, glm::vec2 centre, glm::vec2 radii, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float t = from + (to - from) * float(k) / float(steps);
        out.push_back(centre + radii * glm::vec2(std::cos(t), std::sin(t)));
    }
}

// A sphere of diameter 1 whose two halves are pulled apart by `height - 1`: a capsule, or with
// height 1 a plain sphere.
MeshData Capsule(int segments, float height) {
    const int perHalf = std::max(2, segments / 4);
    const float c = std::max(0.0f, (height - 1) / 2);
    Outline profile;
    Arc(profile, {0, -c}, {0.5f, 0.5f}, -kPi / 2, 0, perHalf);  // bottom half, pole to equator
    Arc(profile, {0, c}, {0.5f, 0.5f}, 0, kPi / 2, perHalf);    // top half, equator to pole
    profile.front().x = profile.back().x = 0;
    return Lathe(profile, segments);
}

// A box with every edge and corner rounded by `r` (of the unit side): each face a grid whose
// outer rows bend round onto the neighbouring faces, normals pointing away from the inner box.
MeshData RoundBox(float r, int steps) {
    SmoothBuilder b;
    const float h = 0.5f - r;
    std::vector<float> at;  // grid lines across a face, spaced evenly in angle round the edge
    for (int k = steps; k >= 0; --k) at.push_back(-h - r * std::tan(kPi / 4 * float(k) / float(steps)));
    for (int k = 0; k <= steps; ++k) at.push_back(h + r * std::tan(kPi / 4 * float(k) / float(steps)));
    const int n = int(at.size());
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            std::vector<uint32_t> ids;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    glm::vec3 p(0);
                    p[a] = s * 0.5f;
                    p[u] = at[i];
                    p[v] = at[j];
                    const glm::vec3 inner = glm::clamp(p, glm::vec3(-h), glm::vec3(h));
                    const glm::vec3 out = glm::normalize(p - inner);
                    ids.push_back(b.Vertex(inner + r * out, out, {float(i) / float(n - 1), float(j) / float(n - 1)}));
                }
            for (int j = 0; j + 1 < n; ++j)
                for (int i = 0; i + 1 < n; ++i) {
                    const uint32_t p00 = ids[j * n + i], p10 = ids[j * n + i + 1], p11 = ids[(j + 1) * n + i + 1],
                                   p01 = ids[(j + 1) * n + i];
                    // u then v turns about +a: counter-clockwise seen from the + side
                    if (s > 0) b.Quad(p00, p10, p11, p01);
                    else b.Quad(p00, p01, p11, p10);
                }
        }
    return b.Finish();
}

// A ring whose tube is an ellipse: 0.1 across radially, as high as the unit box.
MeshData Ring(int segments) {
    Outline loop;
    Arc(loop, {0.4f, 0}, {0.1f, 0.5f}, 0, 2 * kPi, std::max(6, segments / 2));
    loop.back() = loop.front();
    return Lathe(loop, segments);
}

MeshData Tyre(int segments) {
    constexpr float kShoulder = 0.14f, kHole = 0.3f;
    Outline loop;
    Arc(loop, {0.5f - kShoulder, 0.5f - kShoulder}, {kShoulder, kShoulder}, 0, kPi / 2, 3);  // top shoulder
    loop.push_back({kHole, 0.5f});
    loop.push_back({kHole, -0.5f});
    Arc(loop, {0.5f - kShoulder, -0.5f + kShoulder}, {kShoulder, kShoulder}, -kPi / 2, 0, 3);  // bottom shoulder
    loop.push_back(loop.front());
    return Lathe(loop, segments);
}

MeshData ArchShell(int segments) {
    constexpr float kSide = 0.06f, kTop = 0.1f;  // the shell's thickness at the feet and the crown
    const int steps = std::max(4, segments / 2);
    Outline band;
    Arc(band, {0, -0.5f}, {0.5f, 1.0f}, 0, kPi, steps);                   // outside, right foot to left
    Arc(band, {0, -0.5f}, {0.5f - kSide, 1.0f - kTop}, kPi, 0, steps);    // inside, back again
    return Extrude(band, 1);
}

enum class Kind { None, Box, Plane, Quad, Cylinder, Cone, Sphere, Capsule, Wedge, RoundBox, Ring, Tyre, Arch };

Kind KindOf(std::string_view k) {
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"box", Kind::Box},       {"plane", Kind::Plane},     {"quad", Kind::Quad},         {"cylinder", Kind::Cylinder},
        {"cone", Kind::Cone},     {"sphere", Kind::Sphere},   {"capsule", Kind::Capsule},   {"wedge", Kind::Wedge},
        {"roundbox", Kind::RoundBox}, {"ring", Kind::Ring}, {"tyre", Kind::Tyre},
        {"arch", Kind::Arch},
    };
    for (const auto& [name, kind] : kinds)
        if (name == k) return kind;
    return Kind::None;
}

bool IsRound(Kind k) {
    return k == Kind::Cylinder || k == Kind::Cone || k == Kind::Sphere || k == Kind::Capsule || k == Kind::Ring ||
           k == Kind::Tyre || k == Kind::Arch;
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
        case Kind::Cylinder: return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
        case Kind::Cone: return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
        case Kind::Sphere: return Capsule(segments, 1.0f);
        case Kind::Capsule: return Capsule(segments, capsuleRatio);
        case Kind::Wedge: return Wedge();
        case Kind::RoundBox: return RoundBox(0.2f, 2);
        case Kind::Ring: return Ring(segments);
        case Kind::Tyre: return Tyre(segments);
        case Kind::Arch: return ArchShell(segments);
        case Kind::None: break;
    }
    return {};
}

}  // namespace

void FitBounds(MeshData& m) {
    m.radius = 0;
    m.boundsMin = m.boundsMax = m.vertices.empty() ? glm::vec3(0) : m.vertices[0].position;
    for (const auto& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
        m.radius = std::max(m.radius, glm::length(v.position));
    }
}

MeshData Lathe(const Outline& profileIn, int segments, float creaseDegrees) {
    const Outline profile = WithoutRepeats(profileIn);
    if (profile.size() < 2) return {};
    segments = std::clamp(segments, 3, 64);
    const bool closed = IsClosed(profile);
    const std::vector<EdgeNormals> normals = CreasedNormals(profile, closed, creaseDegrees);
    float total = 0;
    for (size_t e = 0; e + 1 < profile.size(); ++e) total += glm::length(profile[e + 1] - profile[e]);
    SmoothBuilder b;
    float along = 0;
    for (size_t e = 0; e + 1 < profile.size(); ++e) {
        const glm::vec2 p0 = profile[e], p1 = profile[e + 1];
        const float v0 = along / total;
        along += glm::length(p1 - p0);
        const float v1 = along / total;
        // Both rings of the band, one vertex more than sides so the texture wraps without a jump.
        auto ring = [&](glm::vec2 p, glm::vec2 n, float v) {
            std::vector<uint32_t> ids;
            for (int j = 0; j <= segments; ++j) {
                const float a = 2 * kPi * float(j) / float(segments);
                const glm::vec3 out(n.x * std::sin(a), n.y, n.x * std::cos(a));
                ids.push_back(b.Vertex(Around(j, segments, p.x, p.y), out, {float(j) / float(segments), v}));
            }
            return ids;
        };
        const std::vector<uint32_t> lo = ring(p0, normals[e].start, v0), hi = ring(p1, normals[e].end, v1);
        for (int j = 0; j < segments; ++j) b.Quad(lo[j], lo[j + 1], hi[j + 1], hi[j]);
    }
    return b.Finish();
}

MeshData Extrude(const Outline& outlineIn, float depth, float creaseDegrees) {
    Outline outline = WithoutRepeats(outlineIn);
    if (IsClosed(outline)) outline.pop_back();
    if (outline.size() < 3) return {};
    Outline loop = outline;
    loop.push_back(outline.front());
    const std::vector<EdgeNormals> normals = CreasedNormals(loop, true, creaseDegrees);
    const float h = depth / 2;
    SmoothBuilder b;
    for (size_t e = 0; e < outline.size(); ++e) {
        const glm::vec2 p0 = loop[e], p1 = loop[e + 1];
        const glm::vec3 n0(normals[e].start, 0), n1(normals[e].end, 0);
        const float u0 = float(e) / float(outline.size()), u1 = float(e + 1) / float(outline.size());
        b.Quad(b.Vertex({p0, -h}, n0, {u0, 0}), b.Vertex({p1, -h}, n1, {u1, 0}), b.Vertex({p1, h}, n1, {u1, 1}),
               b.Vertex({p0, h}, n0, {u0, 1}));
    }
    const auto tris = Triangulate(outline);
    for (float s : {-1.0f, 1.0f}) {
        std::vector<uint32_t> ids;
        for (const glm::vec2& p : outline) ids.push_back(b.Vertex({p, s * h}, {0, 0, s}, p + glm::vec2(0.5f)));
        for (const auto& t : tris) {
            if (s > 0) b.Tri(ids[t[0]], ids[t[1]], ids[t[2]]);
            else b.Tri(ids[t[0]], ids[t[2]], ids[t[1]]);
        }
    }
    return b.Finish();
}

bool IsMeshKind(std::string_view kind) { return KindOf(kind) != Kind::None; }

uint32_t NewSharedMeshId() {
    static uint32_t last = 0;
    return ++last;
}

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
        slot->id = NewSharedMeshId();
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
    FitBounds(m);
    return m;
}

}  // namespace rr
