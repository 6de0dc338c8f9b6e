#pragma once
// The promo feed on a real HTTP server on loopback, and a clean menu world stepped the way the
// main loop does: 1/60 s frames on this thread while the server answers on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Downloads.h"
#include "engine/net/Net.h"

// Debian's cpp-httplib must be read with its library's own flags, which come with linking it.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#define RR_HAVE_TEST_SERVER 1
#include "game/promo/PromoFeed.h"
#include "tests/engine/net/LoopbackServer.h"
#endif

namespace rr::test {

/// A file of the sample feed in content/promo, as bytes.
inline std::string PromoFile(const std::string& name) {
    std::ifstream in(std::string(RR_SOURCE_DIR) + "/content/promo/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

#if RR_HAVE_TEST_SERVER
/// Serves whatever the test puts at a path (404 elsewhere) and counts the requests per path.
class FeedServer {
public:
    FeedServer() {
        server_.routes().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, req.path.ends_with(".png") ? "image/png" : "text/plain");
        });
        // One request per connection: a kept-alive connection would hold the server's stop (and
        // each test's end) for its whole keep-alive timeout.
        server_.routes().set_keep_alive_max_count(1);
        started_ = server_.Start();
    }
    bool started() const { return started_; }
    void Put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const { return server_.Url(path); }

private:
    LoopbackServer server_;
    bool started_ = false;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
};
#endif

class PromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1,localhost", 1);  // a developer's proxy must not see loopback
        Net::ForceReachable(true);
        Net::SetAppId("com.example.thisgame");
        game::SetPromoBase("");
        Log::SetPrintLevel(LogLevel::Error);
        savedSettings_ = Downloads::Get().settings();
        Downloads::Get().settings().connectTimeout = 2.0f;
        Downloads::Get().settings().totalTimeout = 5.0f;
        savedOpener_ = Net::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        World::Get().Clear();
        Net::SetLinkOpener(savedOpener_);
        Downloads::Get().settings() = savedSettings_;
        Net::ForceReachable(std::nullopt);
        Net::SetAppId("");
    }

    static void SetOnline(bool on) { Net::ForceReachable(on); }

    /// One frame of 1/60 s, with a breath of real time so loopback answers can arrive.
    static void Frame() {
        World::Get().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    /// Frames until `done` holds, for at most `realSeconds` of real time.
    template <class F>
    static bool FramesUntil(F done, double realSeconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
        }
        return true;
    }
    /// Frames until no download is in flight (every fetch so far has ended).
    static bool Settle(double realSeconds = 5.0) {
        return FramesUntil([] { return Downloads::Get().inFlight() == 0; }, realSeconds);
    }
    /// Frames covering `gameSeconds` of game time.
    static void RunFor(double gameSeconds) {
        const double end = Time::Get().time + gameSeconds;
        while (Time::Get().time < end - 1e-6) Frame();
    }
    static int LogLinesWith(const std::string& a, const std::string& b) {
        int n = 0;
        for (const auto& l : Log::Lines()) n += l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        return n;
    }

    std::vector<std::string> opened;  ///< links handed to the system's opener, in order

private:
    DownloadSettings savedSettings_;
    Net::LinkOpener savedOpener_;
};

}  // namespace rr::test
