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

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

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
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (glm::distance(nodes_[i], p) < joinRadius) return static_cast<int>(i);
        nodes_.push_back(p);
        links_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    };
    auto join = [&](int a, int b) {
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

int RoadGraph::NearestNode(const glm::vec3& p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (const float d = Flat(nodes_[i], p); d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    return best;
}

std::vector<glm::vec3> RoadGraph::Way(const glm::vec3& from, const glm::vec3& to) {
    if (!built_) Build();
    const int a = NearestNode(from), b = NearestNode(to);
    // A goal nearer than any road, or both ends at one junction: straight there.
    if (a < 0 || a == b || Flat(from, to) <= Flat(from, nodes_[a])) return {};

    // Shortest way along the lanes (a few hundred points at most).
    const size_t n = nodes_.size();
    std::vector<float> dist(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[a] = 0;
    open.push({0, a});
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        if (d > dist[i] || i == b) continue;
        for (int j : links_[i])
            if (const float nd = d + glm::distance(nodes_[i], nodes_[j]); nd < dist[j]) {
                dist[j] = nd;
                prev[j] = i;
                open.push({nd, j});
            }
    }
    if (prev[b] < 0) return {};  // not joined: straight there
    std::vector<glm::vec3> way;
    for (int i = b; i >= 0; i = prev[i]) way.push_back(nodes_[i]);
    std::reverse(way.begin(), way.end());
    // Already past the first point, on the lane to the second: straight on to the second. And
    // the goal before the last point, on the lane to it: no need to go on to the point.
    if (way.size() >= 2 && Flat(from, way[1]) < Flat(way[0], way[1])) way.erase(way.begin());
    if (!way.empty()) {
        const glm::vec3& before = way.size() >= 2 ? way[way.size() - 2] : from;
        if (Flat(before, to) < Flat(before, way.back())) way.pop_back();
    }
    return way;
}

bool RoadGraph::Along(const glm::vec3& p, glm::vec3& onRoad, glm::vec3& along) {
    if (!built_) Build();
    float bestD = std::numeric_limits<float>::max();
    bool found = false;
    for (size_t i = 0; i < nodes_.size(); ++i)
        for (int j : links_[i]) {
            if (j < static_cast<int>(i)) continue;  // each link once
            const glm::vec3 a = nodes_[i], b = nodes_[j];
            const glm::vec2 ab(b.x - a.x, b.z - a.z);
            const float len2 = glm::dot(ab, ab);
            if (len2 < 1e-6f) continue;
            const float t = std::clamp(glm::dot(glm::vec2(p.x - a.x, p.z - a.z), ab) / len2, 0.0f, 1.0f);
            const glm::vec3 q = a + (b - a) * t;
            if (const float d = Flat(q, p); d < bestD) {
                bestD = d;
                onRoad = q;
                along = glm::vec3(ab.x, 0, ab.y) / std::sqrt(len2);
                found = true;
            }
        }
    return found;
}

void RoadGraph::Describe(Reflect<RoadGraph>& r) {
    r.field("joinRadius", &RoadGraph::joinRadius).field("keepRight", &RoadGraph::keepRight);
}
RR_REGISTER(RoadGraph)

}  // namespace rr
