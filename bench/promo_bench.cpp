// The main menu against a promo server that sends picture bombs: every picture the menu asks for
// (five strip icons and the popup's picture) is a 4096 x 4096 PNG of one colour, some 200 KiB that
// unpack to 64 MiB each. The feed's links files are the sample feed's own.
//   BM_MenuAgainstPictureBombs  the menu loaded and run headless, frame by frame at 1/60 s of
//                               game time, until every picture was served and every download has
//                               ended, then one more game second. Reports the worst frame, the
//                               pictures served, the pixels still held, and the process's peak
//                               memory (VmHWM) beside its memory before the menu loaded.
//                               Targets: worst frame under 50 ms, peak under 100 MB.
// RR_BENCH_BOMB_SIDE=N serves N x N bombs instead (at most 4096: larger ones the decoder's own
// header check refuses outright).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/HeadlessGame.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/net/Downloads.h"
#include "engine/net/Net.h"
#include "engine/net/Picture.h"
#include "game/promo/PromoFeed.h"
#include "game/state/GameKeys.h"
#include "tests/engine/net/TestPictures.h"

namespace rr {
namespace {

using Clock = std::chrono::steady_clock;

/// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double StatusMb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

std::string ContentFile(const std::string& name) {
    std::ifstream in(std::string(RR_SOURCE_DIR) + "/content/promo/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The hostile feed on loopback, on its own thread.
class BombServer {
public:
    explicit BombServer(int side) : bomb_(test::EncodeBombPng(side)) {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/.*)", [this](const httplib::Request& q, httplib::Response& r) {
            if (q.path.ends_with(".png")) {
                ++served_;
                r.set_content(bomb_, "image/png");
            } else {
                r.set_content(ContentFile(q.path.substr(q.path.rfind('/') + 1)), "text/plain");
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BombServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int served() const { return served_; }
    size_t bombBytes() const { return bomb_.size(); }

private:
    std::string bomb_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> served_{0};
};

void BM_MenuAgainstPictureBombs(benchmark::State& state) {
    const char* sideText = std::getenv("RR_BENCH_BOMB_SIDE");
    BombServer server(sideText ? std::atoi(sideText) : 4096);
    if (!server.ok()) return state.SkipWithError("the loopback server did not start");
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    Net::ForceReachable(true);
    Net::SetAppId("com.rickshawroad.game");
    game::SetPromoBase(server.base());
    bench::HeadlessGame& game = bench::HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    game.Choose(0, 0);

    const double before = StatusMb("VmRSS");
    double worst = 0, frames = 0;
    for (auto _ : state) {
        game.Fresh();
        if (!SceneManager::Get().LoadNow(std::string(game::scenes::MainMenu)))
            return state.SkipWithError("the menu scene did not load");
        const auto end = Clock::now() + std::chrono::seconds(30);
        int after = -1;  // frames still to run once everything has ended
        while (after != 0 && Clock::now() < end) {
            const auto t0 = Clock::now();
            World::Get().Frame(1.0f / 60.0f);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            ++frames;
            if (after > 0) --after;
            else if (server.served() >= 6 && Downloads::Get().inFlight() == 0) after = 60;
            // The menu's frames take a fraction of a millisecond headless; a breath lets the server
            // and the decoder run as they would beside a real frame's drawing.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = frames;
    state.counters["pictures_served"] = server.served();
    state.counters["bomb_bytes"] = static_cast<double>(server.bombBytes());
    state.counters["pixels_held_MB"] = static_cast<double>(PictureBytesHeld()) / (1 << 20);
    state.counters["rss_before_menu_MB"] = before;
    state.counters["peak_MB"] = StatusMb("VmHWM");
    game.Fresh();
}
BENCHMARK(BM_MenuAgainstPictureBombs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
