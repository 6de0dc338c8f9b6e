// The frame builder's merging of parts that keep together (see FrameBuilder.h): a vehicle's body
// is dozens of shapes of a dozen kinds, and drawn one kind at a time it costs a draw per kind in
// every pass. Merged it costs one.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Fingerprint.h"
#include "engine/render/Renderer.h"

namespace rr {

namespace {

// Fewer parts than this on one moving object are merged with the loose ones.
constexpr size_t kOwnMesh = 10;
constexpr uint64_t kLoose = 1;
// Frames an object must stand still before what rides on it counts as part of its parent's.
constexpr uint64_t kSettleFrames = 120;


uint64_t Packed(Handle h) { return uint64_t(h.generation) << 32 | h.index; }

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

}  // namespace

size_t FrameBuilder::GroupKeyHash::operator()(const GroupKey& k) const {
    uint64_t h = kFingerprintStart;
    Mix(h, k.anchor);
    Mix(h, reinterpret_cast<uintptr_t>(k.material));
    Mix(h, k.seenBy << 2 | uint64_t(k.still) << 1 | uint64_t(k.receive));
    return size_t(h);
}

bool FrameBuilder::Moving(GameObject* o) {
    Motion& m = motion_[o->handle().index];
    const Transform& t = o->transform();
    if (m.generation != o->handle().generation) {
        m = Motion{};
        m.generation = o->handle().generation;
        m.position = t.localPosition(), m.rotation = t.localRotation(), m.scale = t.localScale();
        m.checked = frame_;
        return false;
    }
    if (m.checked != frame_) {
        m.checked = frame_;
        if (m.position != t.localPosition() || m.rotation != t.localRotation() || m.scale != t.localScale()) {
            m.position = t.localPosition(), m.rotation = t.localRotation(), m.scale = t.localScale();
            m.moved = frame_;
            m.ever = true;
        }
    }
    return m.ever && frame_ - m.moved < kSettleFrames;
}

GameObject* FrameBuilder::AnchorOf(GameObject* part) {
    for (GameObject* o = part; o; o = o->parent())
        if (Moving(o)) return o;
    return nullptr;
}

std::shared_ptr<MeshData> FrameBuilder::MergedMesh(const std::vector<uint32_t>& members, GameObject* anchor,
                                                   uint64_t content) {
    if (auto it = merged_.find(content); it != merged_.end())
        if (auto m = it->second.lock()) return m;
    auto* m = new MeshData();
    size_t vertices = 0, indices = 0;
    for (uint32_t i : members) {
        vertices += items_[i].mesh->vertices.size();
        indices += items_[i].mesh->indices.size();
    }
    m->vertices.reserve(vertices);
    m->colors.reserve(vertices);
    m->indices.reserve(indices);
    for (uint32_t i : members) {
        const Item& it = items_[i];
        // Where the part sits on its anchor, from the local values in between (the same product
        // the transforms make, so the parts of a still group meet as they did apart).
        glm::mat4 rel = it.model;
        if (anchor) {
            rel = glm::scale(glm::mat4(1), it.shapeScale);
            for (GameObject* o = it.renderer->gameObject(); o != anchor; o = o->parent())
                rel = LocalMatrix(o->transform()) * rel;
        }
        // Normals go through the cofactor, unnormalised, as the shader takes them.
        const glm::vec3 c0(rel[0]), c1(rel[1]), c2(rel[2]);
        const glm::mat3 cof(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
        const float flip = glm::dot(c0, glm::cross(c1, c2)) < 0 ? -1.0f : 1.0f;
        const auto base = uint32_t(m->vertices.size());
        for (const MeshVertex& v : it.mesh->vertices) {
            m->vertices.push_back({glm::vec3(rel * glm::vec4(v.position, 1)), cof * v.normal * flip, v.uv});
            m->colors.push_back(it.tint);
        }
        for (uint32_t k : it.mesh->indices) m->indices.push_back(base + k);
    }
    FitBounds(*m);
    m->id = NewSharedMeshId();
    std::shared_ptr<MeshData> shared(m, [this](MeshData* gone) { retiring_.emplace_back(gone); });
    merged_[content] = shared;
    return shared;
}

void FrameBuilder::MergeParts() {
    for (auto& [key, g] : groups_) g.members.clear();
    // Layers that every kind of camera draws alike (and keeps alike in a map's picture) merge
    // together. Kinds are remembered, so a camera switched off and on keeps the groups.
    for (Camera* c : Camera::allCameras()) {
        const std::pair<int, int> kind{c->cullingMask, c->stillLayers};
        if (cameraKinds_.size() < 32 && std::find(cameraKinds_.begin(), cameraKinds_.end(), kind) == cameraKinds_.end())
            cameraKinds_.push_back(kind);
    }
    uint64_t seenBy[32] = {};
    for (int layer = 0; layer < 32; ++layer)
        for (size_t c = 0; c < cameraKinds_.size(); ++c) {
            if ((cameraKinds_[c].first >> layer) & 1) seenBy[layer] |= uint64_t(1) << (2 * c);
            if ((cameraKinds_[c].second >> layer) & 1) seenBy[layer] |= uint64_t(2) << (2 * c);
        }
    auto join = [&](const GroupKey& key, uint32_t i) {
        Group& g = groups_[key];
        g.members.push_back(i);
        g.frame = frame_;
    };
    for (uint32_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!it.renderer || it.transparent) continue;
        GameObject* anchor = AnchorOf(it.renderer->gameObject());
        GroupKey key;
        key.anchor = anchor ? Packed(anchor->handle()) : 0;
        key.material = it.material;
        key.seenBy = seenBy[it.layer & 31];
        key.receive = it.receiveShadows;
        key.still = it.still;  // a map's picture holds only what never moved
        join(key, i);
    }
    // Small groups on moving objects go loose.
    for (auto& [key, g] : groups_) {
        if (key.anchor <= kLoose || g.members.size() >= kOwnMesh || g.members.empty()) continue;
        GroupKey loose = key;
        loose.anchor = kLoose;
        for (uint32_t i : g.members) join(loose, i);
        g.members.clear();
    }

    std::vector<bool> merged(items_.size(), false);
    const size_t apart = items_.size();
    for (auto g = groups_.begin(); g != groups_.end();) {
        Group& group = g->second;
        if (group.frame != frame_) {
            g = groups_.erase(g);  // its mesh goes when no other group shares it
            continue;
        }
        // One part alone draws as it is, with every other copy of its shape.
        if (group.members.size() < 2) {
            group.mesh.reset();
            ++g;
            continue;
        }
        // The casting parts first (the shadow map draws only those); small parts before big
        // ones, so that they hide what the big ones (the ground under them) would shade for
        // nothing; then by age, so the parts of two copies line up alike.
        std::sort(group.members.begin(), group.members.end(), [&](uint32_t a, uint32_t b) {
            const Item &x = items_[a], &y = items_[b];
            if (x.castShadows != y.castShadows) return x.castShadows;
            return x.radius != y.radius ? x.radius < y.radius : x.order < y.order;
        });
        const GroupKey& key = g->first;
        GameObject* anchor = nullptr;
        if (key.anchor > kLoose) {
            anchor = items_[group.members[0]].renderer->gameObject();
            while (Packed(anchor->handle()) != key.anchor) anchor = anchor->parent();
        }
        // What the parts are and how they sit: the same parts in the same places make the same
        // mesh. Within a group nothing between a part and its anchor moves, so the parts'
        // matrices change only when the group itself does (a part shown, hidden or recoloured).
        uint64_t parts = kFingerprintStart, content = parts;
        bool still = true;
        uint32_t shadowIndices = 0;
        for (uint32_t i : group.members) {
            const Item& it = items_[i];
            Mix(parts, it.order);
            Mix(content, reinterpret_cast<uintptr_t>(it.mesh) << 1 | uintptr_t(it.castShadows));
            MixFloats(content, &it.shapeScale[0], 3);
            MixFloats(content, &it.tint[0], 4);
            if (!anchor) MixFloats(content, &it.model[0][0], 16);
            if (it.castShadows) shadowIndices += uint32_t(it.mesh->indices.size());
            still = still && it.still;
        }
        if (anchor) {
            for (uint32_t i : group.members)
                for (GameObject* o = items_[i].renderer->gameObject(); o != anchor; o = o->parent()) {
                    const Transform& t = o->transform();
                    MixFloats(content, &t.localPosition()[0], 3);
                    MixFloats(content, &t.localRotation()[0], 4);
                    MixFloats(content, &t.localScale()[0], 3);
                }
        }
        Mix(parts, content);
        if (!group.mesh || group.parts != parts) {
            group.mesh = MergedMesh(group.members, anchor, content);
            group.parts = parts;
        }
        const Item& first = items_[group.members[0]];
        Item it = first;
        it.renderer = nullptr;
        it.mesh = group.mesh.get();
        it.model = anchor ? anchor->transform().localToWorld() : glm::mat4(1);
        it.tint = glm::vec4(1);
        it.shapeScale = glm::vec3(1);
        it.still = still;
        it.order = content;
        it.castShadows = shadowIndices > 0;
        it.shadowIndices = shadowIndices;
        const glm::vec3 mid = (it.mesh->boundsMin + it.mesh->boundsMax) * 0.5f;
        const float scale = anchor ? std::sqrt(std::max({glm::dot(glm::vec3(it.model[0]), glm::vec3(it.model[0])),
                                                         glm::dot(glm::vec3(it.model[1]), glm::vec3(it.model[1])),
                                                         glm::dot(glm::vec3(it.model[2]), glm::vec3(it.model[2]))}))
                                   : 1.0f;
        it.center = glm::vec3(it.model * glm::vec4(mid, 1));
        it.radius = glm::length(it.mesh->boundsMax - mid) * scale;
        for (uint32_t i : group.members) merged[i] = true;
        items_.push_back(it);
        ++g;
    }
    // The merged parts leave; the groups standing for them stay.
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i)
        if (i >= apart || !merged[i]) items_[out++] = items_[i];
    items_.resize(out);
    // Objects gone for a while are forgotten.
    if (frame_ % 600 == 0)
        std::erase_if(motion_, [&](const auto& m) { return frame_ - m.second.checked > 600; });
    std::erase_if(merged_, [](const auto& m) { return m.second.expired(); });
}

void FrameBuilder::MergeBlended(const CameraPass& pass, size_t firstBlended) {
    const bool shadows = pass.shadows;
    auto alike = [&](const Item& a, const Item& b) {
        return a.renderer && b.renderer && !a.sprite && !b.sprite && a.mesh && b.mesh && a.material == b.material &&
               a.texture == b.texture && (!shadows || a.receiveShadows == b.receiveShadows);
    };
    std::vector<Visible> out(visible_.begin(), visible_.begin() + long(firstBlended));
    std::vector<uint32_t> run;
    auto flush = [&] {
        if (run.size() == 1) out.push_back({uint64_t(1) << 63, 0, run[0]});
        if (run.size() > 1) {
            uint64_t content = kFingerprintStart;
            for (uint32_t i : run) {
                Mix(content, reinterpret_cast<uintptr_t>(items_[i].mesh));
                MixFloats(content, &items_[i].model[0][0], 16);
                MixFloats(content, &items_[i].tint[0], 4);
            }
            auto mesh = MergedMesh(run, nullptr, content);
            frameMeshes_.push_back(mesh);
            Item it = items_[run[0]];
            it.renderer = nullptr;
            it.mesh = mesh.get();
            it.model = glm::mat4(1);
            it.tint = glm::vec4(1);
            items_.push_back(it);
            out.push_back({uint64_t(1) << 63, 0, uint32_t(items_.size() - 1)});
        }
        run.clear();
    };
    for (size_t k = firstBlended; k < visible_.size(); ++k) {
        if (!run.empty() && !alike(items_[run.back()], items_[visible_[k].item])) flush();
        run.push_back(visible_[k].item);
    }
    flush();
    visible_ = std::move(out);
}

}  // namespace rr
