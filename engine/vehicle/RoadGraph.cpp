#include "engine/vehicle/RoadGraph.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"

namespace rr {

namespace {

std::vector<Handle>& Live() {
    static std::vector<Handle> live;
    return live;
}

// Distance on the ground plane; height is ignored, so a vehicle's origin above the road does not
// count.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The point of the stretch from a to b nearest p, measured on the ground plan.
glm::vec3 OnStretch(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 ab(b.x - a.x, b.z - a.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(glm::vec2(p.x - a.x, p.z - a.z), ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + (b - a) * t;
}

}  // namespace

RoadGraph* RoadGraph::Nearest(const glm::vec3& p) {
    RoadGraph* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    auto& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        auto* g = static_cast<RoadGraph*>(Object::Lookup(*it));
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->built_) g->Build();
        // Height counts here: a deck above the town is not the street under it.
        for (const glm::vec3& n : g->nodes_)
            if (const float d = glm::distance(n, p); d < bestD) {
                bestD = d;
                best = g;
            }
        if (!best) best = g;  // a graph with no lanes yet still counts when it is the only one
    }
    return best;
}

void RoadGraph::OnEnable() { Live().push_back(handle()); }

void RoadGraph::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), handle()), live.end());
}

void RoadGraph::Build() {
    built_ = true;
    nodes_.clear();
    links_.clear();
    auto node = [&](const glm::vec3& p) {
        // The first node within reach wins and keeps its position. With a radius of 1.5, points at
        // 0, 1 and 2 along a line give nodes at 0 and 2.
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (glm::distance(nodes_[i], p) < joinRadius) return static_cast<int>(i);
        nodes_.push_back(p);
        links_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    };
    auto join = [&](int a, int b) {
        // Successive points merged into one node would otherwise link it to itself.
        if (a == b) return;
        if (std::find(links_[a].begin(), links_[a].end(), b) == links_[a].end()) links_[a].push_back(b);
        if (std::find(links_[b].begin(), links_[b].end(), a) == links_[b].end()) links_[b].push_back(a);
    };
    const GameObject* root = gameObject();
    for (int c = 0; c < root->childCount(); ++c) {
        const GameObject* lane = root->GetChild(c);
        int prev = -1;
        for (int k = 0; k < lane->childCount(); ++k) {
            const int n = node(lane->GetChild(k)->transform().position());
            if (prev >= 0) join(prev, n);
            prev = n;
        }
    }
}

int RoadGraph::NearestStretch(const glm::vec3& p, int& other) const {
    int best = -1;
    other = -1;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < nodes_.size(); ++i)
        for (int j : links_[i])
            if (j < static_cast<int>(i)) {
                continue;  // each stretch once, from its lower end, as it is first met
            } else if (const float d = Flat(OnStretch(p, nodes_[i], nodes_[j]), p); d < bestD - 1e-4f) {
                bestD = d;
                best = static_cast<int>(i);
                other = j;
            }
    return best;
}

std::vector<glm::vec3> RoadGraph::Way(const glm::vec3& from, const glm::vec3& to, const glm::vec3& heading,
                                      float turnBack) {
    if (!built_) Build();
    // It joins the roads where the stretch it is on passes nearest it and leaves them where the
    // stretch nearest the goal does, going either way along each: so it drives on along its
    // street rather than back to the junction behind it, and to the goal from the junction
    // before it, not the one past it.
    int a2, b2;
    const int a1 = NearestStretch(from, a2), b1 = NearestStretch(to, b2);
    if (a1 < 0) return {};
    // A goal on its own stretch, or nearer than either end of it: straight there.
    const bool sameStretch = (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
    if (sameStretch || Flat(from, to) <= std::min(Flat(from, nodes_[a1]), Flat(from, nodes_[a2]))) return {};
    const glm::vec3 on = OnStretch(from, nodes_[a1], nodes_[a2]);
    const glm::vec3 off = OnStretch(to, nodes_[b1], nodes_[b2]);

    // Shortest way along the lanes (a few hundred points at most) from where it joins them to
    // where it leaves them.
    const size_t n = nodes_.size();
    constexpr float kFar = std::numeric_limits<float>::max();
    std::vector<float> dist(n, kFar);
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // Metres along the stretch to or from the point where it joins or leaves count a hair more
    // than the same metres through that stretch's end, so that a way that passes an end anyway
    // takes it in.
    constexpr float kJoining = 1.001f;
    // Its first stretch of road, from where it joins (or from the point it stands at), costs
    // `turnBack` more the way it is not heading.
    const glm::vec2 ahead = glm::length(glm::vec2(heading.x, heading.z)) > 1e-3f ? glm::normalize(glm::vec2(heading.x, heading.z))
                                                                               : glm::vec2(0);
    const auto firstLeg = [&](const glm::vec3& a, const glm::vec3& b) {
        const glm::vec2 d(b.x - a.x, b.z - a.z);
        return glm::length(d) > joinRadius && glm::dot(d, ahead) < -0.5f * glm::length(d) ? turnBack : 0.0f;
    };
    int standing = -1;  // the point it stands at, if it does
    for (const int s : {a1, a2}) {
        dist[s] = kJoining * glm::distance(on, nodes_[s]) + firstLeg(on, nodes_[s]);
        open.push({dist[s], s});
        if (Flat(on, nodes_[s]) <= joinRadius) standing = s;
    }
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        if (d > dist[i]) continue;
        for (int j : links_[i]) {
            // Back along the stretch it joins is back past where it joined: that end is a start
            // of its own, the turn back counted.
            if (standing < 0 && ((i == a1 && j == a2) || (i == a2 && j == a1))) continue;
            if (const float nd = d + glm::distance(nodes_[i], nodes_[j]) + (i == standing ? firstLeg(nodes_[i], nodes_[j]) : 0.0f);
                nd < dist[j]) {
                dist[j] = nd;
                prev[j] = i;
                open.push({nd, j});
            }
        }
    }
    int b = -1;
    float best = kFar;
    for (const int e : {b1, b2})
        if (dist[e] < kFar && dist[e] + kJoining * glm::distance(nodes_[e], off) < best) {
            best = dist[e] + kJoining * glm::distance(nodes_[e], off);
            b = e;
        }
    if (b < 0) return {};  // not joined: straight there
    std::vector<glm::vec3> way;
    for (int i = b; i >= 0; i = prev[i]) way.push_back(nodes_[i]);
    std::reverse(way.begin(), way.end());
    return way;
}

bool RoadGraph::Along(const glm::vec3& p, glm::vec3& onRoad, glm::vec3& along) {
    if (!built_) Build();
    int b;
    const int a = NearestStretch(p, b);
    if (a < 0) return false;
    onRoad = OnStretch(p, nodes_[a], nodes_[b]);
    along = glm::normalize(glm::vec3(nodes_[b].x - nodes_[a].x, 0, nodes_[b].z - nodes_[a].z));
    return true;
}

void RoadGraph::Describe(Reflect<RoadGraph>& r) {
    r.field("joinRadius", &RoadGraph::joinRadius).field("keepRight", &RoadGraph::keepRight);
}
RR_REGISTER(RoadGraph)

}  // namespace rr
