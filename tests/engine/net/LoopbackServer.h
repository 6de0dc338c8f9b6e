#pragma once
// A real HTTP server on 127.0.0.1 for download tests. It runs on its own thread (cpp-httplib's
// listen loop); the game side stays on the test's thread and polls the Downloads service.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace rr::test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }

    httplib::Server& routes() { return server_; }

    /// Binds a free port on loopback and starts serving. Returns false if it could not bind.
    bool Start() {
        server_.set_tcp_nodelay(true);  // otherwise each small response waits out a delayed ACK (~25 ms)
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_.is_running();
    }
    void Stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace rr::test
