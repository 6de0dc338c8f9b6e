#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Fingerprint.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace rr {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann).
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // Dividing by the normal's length makes a plane's dot product a distance in world units, which
    // Sees can compare with a radius directly.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
}

// A sphere is rejected only when it lies wholly behind one plane. Near a corner of the frustum it
// may pass while out of view, which costs a draw but loses no visible object.
bool Frustum::Sees(const glm::vec3& c, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

namespace {

// The first three columns are the transformed axes, so the longest is the largest stretch: scales
// 1, 2 and 3 give 3. A sphere's radius times this still covers an unevenly scaled object.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

const MeshData* UnitQuad() {
    static const MeshData* q = SharedUnitMesh("quad", glm::vec3(1)).mesh;
    return q;
}

// Build clears and fills this list, and BuildPass reads it for each camera, so the lights must be
// collected before the first pass is built. The list is shared by every FrameBuilder.
std::vector<LightData>& FrameLamps() {
    static std::vector<LightData> lamps;
    return lamps;
}

}  // namespace

void FrameBuilder::Gather() {
    items_.clear();
    Renderer::live().ForEach([&](Renderer* r, uint64_t order) {
        // Read every frame, so a renderer's transform is clean after this and any move counts.
        const uint64_t changes = r->transform().changes();
        if (r->seenChanges_ != changes) {
            r->moved_ = r->moved_ || r->seenChanges_ != ~uint64_t(0);
            r->seenChanges_ = changes;
        }
        Item it{};
        it.order = order;
        it.still = !r->moved_;
        const Material* mat = r->material.get();
        // A plain white material draws exactly as none, so it batches with the unmaterialled
        // (the green look dresses whole groups of world pieces in one).
        if (mat && mat->color == glm::vec4(1) && !mat->texture.get() && mat->lit && !mat->transparent &&
            glm::vec3(mat->emission) == glm::vec3(0))
            mat = nullptr;
        it.material = mat;
        it.tint = r->color;
        it.layer = static_cast<uint32_t>(r->layer());
        it.castShadows = r->castShadows;
        it.receiveShadows = r->receiveShadows;
        const glm::mat4& world = r->transform().localToWorld();
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            const SharedMesh& s = mr->shape();
            if (!s.mesh) return;
            it.mesh = s.mesh;
            it.renderer = r;
            it.shapeScale = s.scale;
            it.model = world * glm::scale(glm::mat4(1), s.scale);
            it.texture = mat ? mat->texture.get() : nullptr;
            it.transparent = mat && mat->transparent;
            it.radius = s.mesh->radius * MaxScale(it.model);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            it.mesh = UnitQuad();
            it.sprite = true;
            it.billboard = sr->billboard;
            it.spriteSize = sr->size;
            it.model = world * glm::scale(glm::mat4(1), glm::vec3(sr->size, 1));
            it.texture = sr->sprite.get();
            if (!it.texture && mat) it.texture = mat->texture.get();
            it.transparent = true;
            it.castShadows = false;
            it.worldScale = MaxScale(world);
            it.radius = 0.71f * std::max(sr->size.x, sr->size.y) * it.worldScale;
        } else {
            return;
        }
        it.center = glm::vec3(it.model[3]);
        items_.push_back(it);
    });
    MergeParts();
}

void FrameBuilder::Build(FrameData& out, glm::ivec2 screenSize) {
    out.instances.clear();
    out.passes.clear();
    out.shadow.enabled = false;
    out.shadow.batches.clear();
    out.shadow.casters = 0;
    out.backdropsMade = 0;
    ++frame_;
    frameMeshes_.clear();
    dying_.clear();  // their GPU copies went after the last Build

    Gather();
    out.retired.clear();
    for (auto& m : retiring_) {
        out.retired.push_back(m.get());
        dying_.push_back(std::move(m));
    }
    retiring_.clear();

    // The sun is the brightest directional light; lamps are the rest.
    const Light* sun = nullptr;
    auto& lamps = FrameLamps();
    lamps.clear();
    Light::live().ForEach([&](Light* l, uint64_t) {
        if (l->lightKind() == Light::Kind::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
            return;
        }
        LightData d;
        d.position = l->transform().position();
        d.range = std::max(l->range, 1e-3f);
        d.color = glm::vec3(l->color) * l->intensity;
        if (l->lightKind() == Light::Kind::Spot) {
            d.spot = true;
            d.direction = l->transform().forward();
            const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) / 2);
            d.cosOuter = std::cos(half);
            d.cosInner = std::cos(half * 0.8f);
        }
        lamps.push_back(d);
    });
    out.hasSun = sun != nullptr;
    out.sunDirection = sun ? glm::normalize(sun->transform().forward()) : glm::vec3(0, -1, 0);
    out.sunColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0);

    const RenderSettings* rs = RenderSettings::current();
    out.ambient = rs ? glm::vec3(rs->ambientColor) : glm::vec3(RenderSettings::defaultSky().horizonColor) * 0.5f;
    const Sky* sky = RenderSettings::activeSky();
    out.sky = sky ? sky : &RenderSettings::defaultSky();

    const QualityLevel& q = QualitySettings::current();
    std::vector<Camera*> cams = Camera::allCameras();
    // Render targets first so that a picture shown in the HUD (the minimap) is this frame's.
    std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture.get() != nullptr; });
    for (Camera* cam : cams) {
        CameraPass pass;
        pass.camera = cam;
        if (RenderTarget* rt = cam->targetTexture.get()) pass.target = rt->texture().get();
        pass.rect = glm::clamp(cam->rect, glm::vec4(0), glm::vec4(1));
        glm::vec2 size = pass.target ? glm::vec2(pass.target->width, pass.target->height) : glm::vec2(screenSize);
        const float w = pass.rect.z * size.x, h = pass.rect.w * size.y;
        if (w < 1 || h < 1) continue;
        const float farPlane = std::min(cam->farClipPlane, q.drawDistance);
        pass.view = cam->viewMatrix();
        pass.proj = cam->projectionMatrix(farPlane);
        pass.viewProj = pass.proj * pass.view;
        pass.eye = cam->transform().position();
        pass.clear = cam->clear();
        pass.clearColor = cam->backgroundColor;
        // Fog ends at the draw distance at the latest, so a short draw distance fades into the
        // haze instead of cutting the world off.
        const bool fog = rs && rs->fog;
        pass.fogEnd = fog ? std::min(rs->fogEnd, farPlane) : farPlane;
        pass.fogStart = std::min(fog ? rs->fogStart : pass.fogEnd * 0.75f, pass.fogEnd * 0.99f);
        pass.fogColor = fog ? glm::vec3(rs->fogColor) : glm::vec3(out.sky->horizonColor);
        if (auto* mb = cam->GetComponent<MotionBlur>(); mb && mb->isActiveAndEnabled() && !pass.target)
            pass.motionBlur = std::clamp(mb->amount, 0.0f, 0.98f);
        DrawBatch backdrop;
        if (MapBackdrop(out, pass, farPlane, backdrop)) {
            // The picture was lit without fog; the haze at 60 m is next to nothing anyway.
            pass.shadows = false;
            pass.fogStart = 1e9f, pass.fogEnd = 2e9f;
            BuildPass(out, pass, uint32_t(cam->stillLayers));
            pass.batches.insert(pass.batches.begin(), backdrop);
            pass.opaqueBatches++;
        } else {
            BuildPass(out, pass);
        }
        out.passes.push_back(std::move(pass));
    }
    std::erase_if(backdrops_, [](const Backdrop& b) { return !b.camera.get(); });

    const CameraPass* reference = nullptr;
    Camera* mainCam = Camera::main();
    for (const auto& p : out.passes)
        if (!p.target && (!reference || p.camera == mainCam)) reference = &p;
    if (sun && sun->shadows && q.shadowMapSize > 0 && reference) BuildShadow(out, reference);
}

void FrameBuilder::BuildPass(FrameData& out, CameraPass& pass, uint32_t skip, bool onlyStill) {
    const Frustum frustum(pass.viewProj);
    visible_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!pass.camera->Sees(int(it.layer)) || !frustum.Sees(it.center, it.radius)) continue;
        const bool skipped = (skip >> it.layer) & 1;
        if (onlyStill ? !(skipped && it.still) : skipped) continue;
        Visible v{};
        v.item = i;
        if (it.transparent) {
            v.key = uint64_t(1) << 63;
            v.distance = glm::length(it.center - pass.eye);
        } else {
            const uint64_t mat = it.material ? it.material->id() & 0xFFFFFF : 0;
            v.key = (uint64_t(it.receiveShadows) << 62) | (mat << 32) | (it.mesh->id & 0xFFFF);
        }
        visible_.push_back(v);
    }
    pass.visible = int(visible_.size());
    auto split = std::partition(visible_.begin(), visible_.end(), [](const Visible& v) { return !(v.key >> 63); });
    std::sort(visible_.begin(), split, [](const Visible& a, const Visible& b) { return a.key < b.key; });
    std::sort(split, visible_.end(), [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
    const size_t gathered = items_.size();
    const size_t firstTransparent = size_t(split - visible_.begin());
    MergeBlended(pass, firstTransparent);

    const glm::mat4 camRot = glm::mat4_cast(pass.camera->transform().rotation());
    auto sameState = [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.material == b.material && a.texture == b.texture &&
               a.receiveShadows == b.receiveShadows && a.sprite == b.sprite;
    };
    const Item* prev = nullptr;
    for (size_t k = 0; k < visible_.size(); ++k) {
        const Item& it = items_[visible_[k].item];
        if (k == firstTransparent) {
            pass.opaqueBatches = pass.batches.size();
            prev = nullptr;
        }
        if (!prev || !sameState(*prev, it)) {
            DrawBatch b;
            b.mesh = it.mesh;
            b.texture = it.texture;
            b.color = it.material ? it.material->color : glm::vec4(1);
            b.emission = it.material ? glm::vec3(it.material->emission) : glm::vec3(0);
            b.lit = it.sprite ? false : (!it.material || it.material->lit);
            b.transparent = it.transparent;
            b.receiveShadows = it.receiveShadows;
            b.first = uint32_t(out.instances.size());
            pass.batches.push_back(b);
        }
        prev = &it;
        InstanceData inst{it.model, it.tint};
        if (it.billboard) {
            inst.model = glm::translate(glm::mat4(1), it.center) * camRot *
                         glm::scale(glm::mat4(1), glm::vec3(it.spriteSize * it.worldScale, 1));
        }
        out.instances.push_back(inst);
        pass.batches.back().count++;
    }
    if (firstTransparent == visible_.size()) pass.opaqueBatches = pass.batches.size();

    // The solid batches nearest first, so that what stands behind them fails the depth test
    // before it is shaded; a batch counts by its nearest copy's far side, so the ground and the
    // big pieces of the world (wide, or far) come last.
    std::vector<std::pair<float, size_t>> order(pass.opaqueBatches);
    for (size_t b = 0, k = 0; b < pass.opaqueBatches; ++b) {
        float nearest = 1e30f;
        for (uint32_t n = 0; n < pass.batches[b].count; ++n, ++k) {
            const Item& it = items_[visible_[k].item];
            nearest = std::min(nearest, glm::length(it.center - pass.eye) + it.radius);
        }
        order[b] = {nearest, b};
    }
    std::stable_sort(order.begin(), order.end());
    std::vector<DrawBatch> sorted;
    sorted.reserve(pass.batches.size());
    for (const auto& o : order) sorted.push_back(pass.batches[o.second]);
    sorted.insert(sorted.end(), pass.batches.begin() + long(pass.opaqueBatches), pass.batches.end());
    pass.batches = std::move(sorted);

    items_.resize(gathered);  // what MergeBlended made was this pass's own

    // The nearest lamps whose light can reach what this camera sees.
    auto& lamps = FrameLamps();
    std::vector<std::pair<float, const LightData*>> near;
    for (const auto& l : lamps) near.emplace_back(glm::length(l.position - pass.eye) - l.range, &l);
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < near.size() && i < size_t(kMaxLampsPerCamera); ++i) pass.lamps.push_back(*near[i].second);
}

void FrameBuilder::BuildShadow(FrameData& out, const CameraPass* ref) {
    const QualityLevel& q = QualitySettings::current();
    ShadowPass& sp = out.shadow;
    sp.enabled = true;
    sp.size = q.shadowMapSize;
    const glm::vec3 fwd = glm::normalize(ref->camera->transform().forward());
    const float radius = q.shadowDistance * 0.5f * 1.2f;
    const glm::vec3 center = ref->eye + fwd * (q.shadowDistance * 0.5f);
    const glm::vec3 d = out.sunDirection;
    const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float back = radius * 3;  // room for tall casters between the sun and the box
    const glm::mat4 view = glm::lookAt(center - d * back, center, up);
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius * 2);
    // Snap the box to whole shadow texels so that shadow edges do not crawl as the camera moves.
    glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
    const float half = float(sp.size) / 2;
    glm::vec2 o = glm::vec2(origin) * half;
    glm::vec2 snap = (glm::round(o) - o) / half;
    proj[3][0] += snap.x;
    proj[3][1] += snap.y;
    sp.viewProj = proj * view;
    sp.texelDepth = (2 * radius / float(sp.size)) / (back + radius * 2);

    const Frustum frustum(sp.viewProj);
    visible_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.castShadows || it.transparent || it.sprite || !frustum.Sees(it.center, it.radius)) continue;
        visible_.push_back({it.mesh->id, 0, i});
    }
    sp.casters = int(visible_.size());
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) { return a.key < b.key; });
    const MeshData* prev = nullptr;
    for (const auto& v : visible_) {
        const Item& it = items_[v.item];
        if (it.mesh != prev) {
            DrawBatch b;
            b.mesh = it.mesh;
            b.indexCount = it.shadowIndices;
            b.first = uint32_t(out.instances.size());
            sp.batches.push_back(b);
            prev = it.mesh;
        }
        out.instances.push_back({it.model, it.tint});
        sp.batches.back().count++;
    }
}

namespace {

// The picture covers four map views across at twice the map's own pixels to the metre (sharp
// after the map turns it; less past the largest side), and is drawn again around the camera once the view nears its edge:
// every few hundred metres of driving.
constexpr float kBackdropViews = 4;
constexpr float kBackdropDetail = 2;
constexpr int kMaxBackdropSide = 2048;

}  // namespace

bool FrameBuilder::MapBackdrop(FrameData& out, const CameraPass& pass, float farPlane, DrawBatch& shown) {
    Camera* cam = pass.camera;
    const uint32_t layers = uint32_t(cam->stillLayers) & uint32_t(cam->cullingMask);
    // Only a view straight down without perspective sees the level the same from everywhere.
    if (!layers || !pass.target || !cam->orthographic || cam->transform().forward().y > -0.999f) return false;

    const float view = std::max(cam->orthographicSize, 0.5f);  // half the map's height, metres
    const int side = std::min(int(std::ceil(kBackdropViews * kBackdropDetail * float(pass.target->height))), kMaxBackdropSide);
    const float half = kBackdropViews * view;
    const float perMetre = float(side) / (2 * half);
    // How far from the camera the turning view reaches: its corner. A map too wide for a picture
    // (one that would have to be drawn again every frame) draws the world itself.
    const float reach = view * std::max(cam->aspect(), 1.0f) * 1.4143f;
    if (half < reach * 1.5f) return false;

    auto b = std::find_if(backdrops_.begin(), backdrops_.end(), [&](const Backdrop& d) { return d.camera.get() == cam; });
    if (b == backdrops_.end()) {
        backdrops_.push_back({cam, std::make_shared<Texture>()});
        b = backdrops_.end() - 1;
        b->picture->renderTarget = true;
        b->picture->mipmaps = false;
    }
    Backdrop& d = *b;
    const glm::vec2 eye(pass.eye.x, pass.eye.z);
    // A picture not on the GPU (never drawn, or lost with its context) is drawn again too.
    bool remake = d.picture->width != side || d.half != half || !d.picture->gpuHandle;
    if (remake || glm::any(glm::greaterThan(glm::abs(eye - d.center), glm::vec2(half - reach))))
        // On whole texels of a grid fixed in the world, so a picture made again shows the town
        // the same texel for texel.
        d.center = glm::round(eye * perMetre) / perMetre, remake = true;

    // what the picture shows, so that a change to any still thing on it (moved, gone, new,
    // recoloured) draws it again
    uint64_t from = kFingerprintStart;
    MixFloats(from, &cam->backgroundColor[0], 4);
    float lowest = 1e30f, highest = -1e30f;
    const glm::vec2 lo = d.center - half, hi = d.center + half;
    for (const Item& it : items_) {
        if (!((layers >> it.layer) & 1) || !it.still) continue;
        // The box the mesh fills in the world (a sphere round a wide ground plane would reach far
        // below the map camera's far plane).
        const glm::vec3 mid = (it.mesh->boundsMin + it.mesh->boundsMax) * 0.5f;
        const glm::vec3 ext = (it.mesh->boundsMax - it.mesh->boundsMin) * 0.5f;
        const glm::vec3 at = glm::vec3(it.model * glm::vec4(mid, 1));
        glm::vec3 size(0);
        for (int k = 0; k < 3; ++k) size += glm::abs(glm::vec3(it.model[k])) * ext[k];
        if (at.x + size.x < lo.x || at.x - size.x > hi.x || at.z + size.z < lo.y || at.z - size.z > hi.y) continue;
        lowest = std::min(lowest, at.y - size.y);
        highest = std::max(highest, at.y + size.y);
        Mix(from, it.order);
        Mix(from, reinterpret_cast<uintptr_t>(it.mesh));
        Mix(from, reinterpret_cast<uintptr_t>(it.texture));
        Mix(from, reinterpret_cast<uintptr_t>(it.material));
        MixFloats(from, &it.model[0][0], 16);
        MixFloats(from, &it.tint[0], 4);
        if (it.material) {
            MixFloats(from, &it.material->color[0], 4);
            MixFloats(from, &it.material->emission[0], 3);
        }
    }
    if (lowest > highest) lowest = highest = 0;
    if (remake || d.madeFrom != from) {
        if (d.picture->width != side) {
            d.picture->width = d.picture->height = side;
            d.picture->version++;
        }
        d.madeFrom = from;
        d.half = half;
        d.low = lowest - 1;
        d.high = highest + 1;
        CameraPass bake;
        bake.camera = cam;
        bake.target = d.picture.get();
        bake.clear = Camera::Clear::Color;
        bake.clearColor = cam->backgroundColor;
        bake.shadows = false;
        const float cy = (d.low + d.high) * 0.5f, hy = (d.high - d.low) * 0.5f;
        // Straight down with north (+z) up the picture and east (+x) to the right, as the map
        // camera sees it; the highest point nearest.
        glm::mat4 m(0);
        m[0][0] = 1 / half;
        m[3][0] = -d.center.x / half;
        m[2][1] = 1 / half;
        m[3][1] = -d.center.y / half;
        m[1][2] = -1 / hy;
        m[3][2] = cy / hy;
        m[3][3] = 1;
        bake.viewProj = bake.proj = m;
        bake.eye = glm::vec3(d.center.x, d.high + 1, d.center.y);
        bake.fogStart = 1e9f, bake.fogEnd = 2e9f;
        BuildPass(out, bake, layers, /*onlyStill=*/true);
        bake.lamps.clear();
        out.passes.push_back(std::move(bake));
        out.backdropsMade++;
    }
    static const MeshData* plane = SharedUnitMesh("plane", glm::vec3(1)).mesh;
    shown = DrawBatch{};
    shown.mesh = plane;
    shown.texture = d.picture.get();
    shown.lit = false;
    shown.receiveShadows = false;
    shown.first = uint32_t(out.instances.size());
    shown.count = 1;
    // Under everything the map still draws, yet inside its far plane.
    const float y = std::max(d.low, pass.eye.y - farPlane + 0.5f);
    out.instances.push_back({glm::translate(glm::mat4(1), glm::vec3(d.center.x, y, d.center.y)) *
                                 glm::scale(glm::mat4(1), glm::vec3(2 * d.half, 1, 2 * d.half)),
                             glm::vec4(1)});
    return true;
}

}  // namespace rr
