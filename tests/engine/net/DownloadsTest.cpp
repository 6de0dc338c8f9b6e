// Downloads against a real HTTP server on loopback: bodies, size caps, redirects, timeouts,
// refused addresses, and a routine waiting for a download inside the running world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Downloads.h"
#include "engine/net/Picture.h"
#include "tests/engine/net/TestPictures.h"

// Debian's cpp-httplib is a compiled library whose header must be read with the library's own
// flags (they change its classes); those flags come only with linking it. Without them the tests
// that need a live server are left out and one skipped test says why.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#define RR_HAVE_TEST_SERVER 1
#include "tests/engine/net/LoopbackServer.h"
#endif

namespace rr::test {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP socket on loopback that listens but never accepts: connecting works (the kernel takes
// the connection), and then nothing ever answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 8) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { Close(); }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feed.txt"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A TCP server on loopback that answers one request per connection with fixed bytes, whatever
// was asked: for replies no HTTP server library would send.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char request[4096];
            [[maybe_unused]] ssize_t got = recv(c, request, sizeof request, 0);
            [[maybe_unused]] ssize_t sent = send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            close(c);
        });
    }
    ~RawReplyServer() {
        shutdown(fd_, SHUT_RDWR);  // wakes an accept that never got a client
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feed.txt"; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

int WarningCount() {
    int n = 0;
    for (const auto& l : Log::Lines()) n += l.rfind("warning:", 0) == 0;
    return n;
}

bool AnyLogLineHas(const std::string& text) { return Log::Contains(text); }

class DownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1,localhost", 1);  // a developer's proxy must not see loopback
        Log::SetPrintLevel(LogLevel::Error);
        saved_ = Downloads::Get().settings();
        Downloads::Get().settings().connectTimeout = 2.0f;
        Downloads::Get().settings().totalTimeout = 5.0f;
    }
    void TearDown() override { Downloads::Get().settings() = saved_; }

    /// Polls the way the main loop does, until the download ends or `limit` seconds have passed.
    static bool PollUntilDone(const Download& d, double limit = 8.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        while (!d.done() && Clock::now() < end) {
            Downloads::Get().BeginFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return d.done();
    }
    static std::shared_ptr<Download> FetchAndWait(const std::string& url, DownloadKind kind = DownloadKind::Text) {
        auto d = Downloads::Get().Fetch(url, kind);
        EXPECT_TRUE(PollUntilDone(*d)) << url << " never ended";
        return d;
    }
    /// A failure as every caller sees it: ended, not ok, nothing in the body, one log line why.
    static void ExpectFailed(const Download& d, const std::string& reason, const std::string& what) {
        EXPECT_TRUE(d.done()) << what;
        EXPECT_FALSE(d.ok()) << what;
        EXPECT_TRUE(d.body().empty()) << what;
        EXPECT_NE(d.error().find(reason), std::string::npos) << what << ": error was '" << d.error() << "'";
        EXPECT_EQ(WarningCount(), 1) << what;
        EXPECT_TRUE(AnyLogLineHas(reason)) << what;
    }

private:
    DownloadSettings saved_;
};

TEST_F(DownloadsTest, AddressesOffTheWebFailAtOnceWithoutSecretsInTheLog) {
    const char* addresses[] = {
        "", "file:///etc/passwd", "ftp://user:hunter2@127.0.0.1/x?key=topsecret", "gopher://127.0.0.1/",
        "javascript:alert(1)", "127.0.0.1/feed.txt", "http://127.0.0.1/a b", "http://127.0.0.1/\r\nHost: x",
    };
    for (const char* url : addresses) {
        Log::Clear();
        auto d = Downloads::Get().Fetch(url, DownloadKind::Text);
        EXPECT_TRUE(d->done()) << url << ": refused before any frame";
        EXPECT_FALSE(d->ok()) << url;
        EXPECT_TRUE(d->body().empty()) << url;
        EXPECT_EQ(WarningCount(), 1) << url;
        EXPECT_EQ(Downloads::Get().inFlight(), 0u) << url;
        EXPECT_FALSE(AnyLogLineHas("hunter2") || AnyLogLineHas("topsecret")) << url;
    }
}

TEST_F(DownloadsTest, ServerThatNeverAnswersHitsTheTotalTimeout) {
    SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    Downloads::Get().settings().totalTimeout = 0.3f;
    auto d = FetchAndWait(silent.Url());
    ExpectFailed(*d, "timed out", "silent server");
    EXPECT_EQ(d->status(), 0);
}

TEST_F(DownloadsTest, ClosedPortFailsWithoutWaitingForATimeout) {
    SilentPort closed;
    const std::string url = closed.Url();
    closed.Close();
    Downloads::Get().settings() = DownloadSettings{};  // the game's own 5 s / 15 s limits
    auto d = Downloads::Get().Fetch(url, DownloadKind::Text);
    ASSERT_TRUE(PollUntilDone(*d, 3.0)) << "a refused connection ends at once, not at a timeout";
    ExpectFailed(*d, "onnect", "closed port");
}

// A reply without an HTTP status line is the server's fault and is called what it is; only a
// real redirect to another scheme is reported as a refused redirect.
TEST_F(DownloadsTest, ARawReplyIsNamedForWhatItIs) {
    struct Case {
        const char* what;
        std::string reply;
        const char* reason;
    } cases[] = {
        {"garbage", "hello there\r\n\r\n", "not HTTP (garbage or HTTP/0.9"},
        {"an HTTP/0.9 body", "<html>old server</html>", "not HTTP (garbage or HTTP/0.9"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not HTTP (garbage or HTTP/0.9"},
        {"a redirect to file:", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n",
         "refused a redirect to a scheme other than http"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        RawReplyServer server(c.reply);
        auto d = FetchAndWait(server.Url());
        ExpectFailed(*d, c.reason, c.what);
        if (std::string(c.what) != "a redirect to file:") {
            EXPECT_FALSE(AnyLogLineHas("redirect"));
        }
    }
}

TEST_F(DownloadsTest, DownloadNobodyWaitsForIsStopped) {
    SilentPort silent;
    auto d = Downloads::Get().Fetch(silent.Url(), DownloadKind::Text);
    Downloads::Get().BeginFrame();
    EXPECT_EQ(Downloads::Get().inFlight(), 1u);
    d.reset();
    Downloads::Get().BeginFrame();
    EXPECT_EQ(Downloads::Get().inFlight(), 0u);
    EXPECT_EQ(WarningCount(), 0) << "not a failure anyone needs to hear about";
}

#if RR_HAVE_TEST_SERVER

class LoopbackDownloadsTest : public DownloadsTest {
protected:
    void SetUp() override {
        DownloadsTest::SetUp();
        Routes();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        server.Stop();
        DownloadsTest::TearDown();
    }
    void Routes() {
        auto& s = server.routes();
        s.set_keep_alive_max_count(1);  // one request per connection, so Stop never waits on an idle client
        s.Get("/links.txt", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("com.example.one\nmarket://details?id=a\r\nmarket://details?id=b", "text/plain");
        });
        // /blob?n=BYTES[&chunked=1]: that many 'Z's, with a Content-Length or streamed without one.
        s.Get("/blob", [](const httplib::Request& q, httplib::Response& r) {
            const size_t n = std::stoul(q.get_param_value("n"));
            if (q.has_param("chunked")) {
                r.set_chunked_content_provider("application/octet-stream", [n](size_t offset, httplib::DataSink& sink) {
                    if (offset >= n) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<size_t>(16 * 1024, n - offset), 'Z');
                    return sink.write(piece.data(), piece.size());
                });
            } else {
                r.set_content(std::string(n, 'Z'), "application/octet-stream");
            }
        });
        // /flaky answers with whatever status the test last set (200 with a body, or an error).
        s.Get("/flaky", [this](const httplib::Request&, httplib::Response& r) {
            r.status = flakyStatus.load();
            r.set_content("up", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("secret-error-page", "text/plain");
        });
        // /hop/N redirects N times before the body.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            const int n = std::stoi(q.matches[1]);
            if (n == 0) r.set_content("arrived", "text/plain");
            else r.set_redirect("/hop/" + std::to_string(n - 1));
        });
        s.Get("/to", [this](const httplib::Request& q, httplib::Response& r) {
            std::string where = q.get_param_value("where");
            if (where == "self") where = server.Url("/hop/0");
            r.set_redirect(where);
        });
        s.Get("/icon.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(EncodePng(8, 4), "image/png"); });
        // /padded.png?n=BYTES: a small picture with zeros after its end, that many bytes in all.
        s.Get("/padded.png", [](const httplib::Request& q, httplib::Response& r) {
            std::string png = EncodePng(8, 4);
            png.resize(std::stoul(q.get_param_value("n")), '\0');
            r.set_content(png, "image/png");
        });
        // /bomb/N.png: a few KiB that unpack to a 4096 x 4096 picture, 64 MiB of pixels.
        static const std::string bomb = EncodeBombPng(4096);
        s.Get(R"(/bomb/\d+\.png)", [](const httplib::Request&, httplib::Response& r) { r.set_content(bomb, "image/png"); });
        // /square/SIDE.png: a one-colour SIDE x SIDE picture.
        s.Get(R"(/square/(\d+)\.png)", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(EncodeBombPng(std::stoi(q.matches[1])), "image/png");
        });
    }

    LoopbackServer server;
    std::atomic<int> flakyStatus{200};
};

// The promo feed retries a dead address every few seconds for as long as the game runs: each
// address says how it fails once, and again only after it worked or failed another way.
TEST_F(LoopbackDownloadsTest, AnAddressThatKeepsFailingIsLoggedOncePerFailure) {
    const std::string url = server.Url("/flaky");
    struct Step {
        int status;
        int warningsAfter;
    } steps[] = {{404, 1}, {404, 1}, {404, 1}, {500, 2}, {500, 2}, {200, 2}, {500, 3}, {500, 3}};
    Log::Clear();
    for (const Step& step : steps) {
        flakyStatus = step.status;
        auto d = FetchAndWait(url);
        EXPECT_EQ(d->ok(), step.status == 200) << step.status;
        EXPECT_EQ(WarningCount(), step.warningsAfter) << "after a " << step.status;
    }
    // a second address is its own story
    auto other = FetchAndWait(server.Url("/missing"));
    EXPECT_EQ(WarningCount(), 4);
}

TEST_F(LoopbackDownloadsTest, TextBodyArrivesWholeAndUntouched) {
    auto d = FetchAndWait(server.Url("/links.txt"));
    EXPECT_TRUE(d->ok()) << d->error();
    EXPECT_EQ(d->status(), 200);
    EXPECT_EQ(d->body(), "com.example.one\nmarket://details?id=a\r\nmarket://details?id=b");
    EXPECT_TRUE(d->error().empty());
    EXPECT_EQ(WarningCount(), 0);
    EXPECT_EQ(Downloads::Get().inFlight(), 0u);
}

TEST_F(LoopbackDownloadsTest, SizeCapsHoldWithAndWithoutContentLength) {
    const size_t text = Downloads::Get().settings().textCap, picture = Downloads::Get().settings().pictureCap;
    struct Case {
        DownloadKind kind;
        size_t bytes;
        bool chunked;
        bool ok;
    } cases[] = {
        {DownloadKind::Text, text, false, true},
        {DownloadKind::Text, text, true, true},
        {DownloadKind::Text, text + 1, false, false},
        {DownloadKind::Text, text + 1, true, false},
        {DownloadKind::Picture, text + 1, true, true},  // the larger picture cap
        {DownloadKind::Picture, picture, false, true},
        {DownloadKind::Picture, picture + 1, false, false},
        {DownloadKind::Picture, picture + 1, true, false},
    };
    for (const auto& c : cases) {
        Log::Clear();
        const std::string what = std::string(c.kind == DownloadKind::Text ? "text " : "picture ") +
                                 std::to_string(c.bytes) + (c.chunked ? " chunked" : " with length");
        // A picture must decode to count as arrived, so the pictures are real ones, padded out.
        const std::string path = c.kind == DownloadKind::Text ? "/blob?n=" : "/padded.png?n=";
        auto d = FetchAndWait(server.Url(path + std::to_string(c.bytes) + (c.chunked ? "&chunked=1" : "")), c.kind);
        if (c.ok) {
            EXPECT_TRUE(d->ok()) << what << ": " << d->error();
            EXPECT_EQ(d->body().size(), c.bytes) << what;
        } else {
            ExpectFailed(*d, "cap", what);
        }
        EXPECT_FALSE(AnyLogLineHas("ZZZZ")) << what << ": the body never goes to the log";
    }
}

TEST_F(LoopbackDownloadsTest, RedirectsStayOnTheWebAndAreBounded) {
    struct Case {
        std::string path;
        const char* body;    // nullptr: must fail
        const char* reason;
    } cases[] = {
        {"/to?where=file:///etc/passwd", nullptr, "scheme other than http"},
        {"/to?where=FILE:///etc/passwd", nullptr, "scheme other than http"},
        {"/to?where=ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", nullptr, "scheme other than http"},
        {"/to?where=self", "arrived", nullptr},
        {"/hop/5", "arrived", nullptr},
        {"/hop/6", nullptr, "redirect"},
        {"/missing", nullptr, "HTTP status 404"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        auto d = FetchAndWait(server.Url(c.path));
        if (c.body) {
            EXPECT_TRUE(d->ok()) << c.path << ": " << d->error();
            EXPECT_EQ(d->body(), c.body) << c.path;
        } else {
            ExpectFailed(*d, c.reason, c.path);
            EXPECT_FALSE(AnyLogLineHas("root:")) << c.path;
            EXPECT_FALSE(AnyLogLineHas("secret-error-page")) << c.path;
        }
    }
}

TEST_F(LoopbackDownloadsTest, PictureArrivesDecoded) {
    auto d = FetchAndWait(server.Url("/icon.png"), DownloadKind::Picture);
    ASSERT_TRUE(d->ok()) << d->error();
    ASSERT_NE(d->texture(), nullptr);
    EXPECT_EQ(d->texture()->width, 8);
    EXPECT_EQ(d->texture()->height, 4);
    EXPECT_EQ(d->body(), EncodePng(8, 4));
    EXPECT_EQ(Downloads::Get().inFlight(), 0u);
}

// Six pictures that each unpack to 64 MiB: refused from their headers when larger than the
// place they are shown at, and by the cap on pixels held when they are not; nothing of them is
// ever held. Pictures that fit arrive, up to the cap, and leave room again when let go.
TEST_F(LoopbackDownloadsTest, PictureBombsAreRefusedAndThePixelsHeldAreCapped) {
    struct Case {
        int largestSide;
        const char* reason;
    } cases[] = {
        {1024, "4096x4096 is larger than 1024x1024"},
        {kMaxPictureSide, "past their 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largestSide);
        std::vector<std::shared_ptr<Download>> bombs;
        for (int i = 0; i < 6; ++i)
            bombs.push_back(Downloads::Get().Fetch(server.Url("/bomb/" + std::to_string(i) + ".png"), DownloadKind::Picture, c.largestSide));
        for (auto& d : bombs) {
            ASSERT_TRUE(PollUntilDone(*d));
            EXPECT_FALSE(d->ok());
            EXPECT_EQ(d->texture(), nullptr);
            EXPECT_TRUE(d->body().empty());
            EXPECT_THAT(d->error(), ::testing::HasSubstr(c.reason));
            EXPECT_EQ(PictureBytesHeld(), 0u);
        }
    }

    // 16 MiB hold four 1024 x 1024 pictures (4 MiB each), not a fifth.
    std::vector<std::shared_ptr<Download>> fits;
    for (int i = 0; i < 5; ++i) {
        fits.push_back(FetchAndWait(server.Url("/square/1024.png"), DownloadKind::Picture));
        EXPECT_EQ(fits.back()->ok(), i < 4) << i << ": " << fits.back()->error();
    }
    EXPECT_EQ(PictureBytesHeld(), 4u * 1024 * 1024 * 4);
    fits.clear();
    EXPECT_EQ(PictureBytesHeld(), 0u);
    EXPECT_TRUE(FetchAndWait(server.Url("/square/1024.png"), DownloadKind::Picture)->ok());
}

// A component that reads a links file in a routine, the way the promo components will.
class FeedReader : public Component {
    RR_TYPE(FeedReader)
public:
    std::string url;
    std::string body = "<waiting>";
    long frameResumed = -1;
    bool finished = false;

    Routine Read() {
        auto d = Downloads::Get().Fetch(url, DownloadKind::Text);
        co_await WaitForDownload(d);
        body = d->body();
        frameResumed = Time::Get().frameCount;
        finished = true;
    }
    void Start() override { StartCoroutine("Read"); }
};

void FeedReader::Describe(Reflect<FeedReader>& r) { r.method("Read", &FeedReader::Read); }
RR_REGISTER(FeedReader)

TEST_F(LoopbackDownloadsTest, RoutineResumesInTheFrameItsDownloadEnds) {
    auto* go = new GameObject("Promo");
    auto* ok = go->AddComponent<FeedReader>();
    ok->url = server.Url("/links.txt");
    auto* bad = go->AddComponent<FeedReader>();
    bad->url = server.Url("/missing");
    World::Get().AddRoot(go);

    const auto end = Clock::now() + std::chrono::seconds(8);
    while ((!ok->finished || !bad->finished) && Clock::now() < end) {
        World::Get().Frame(1.0f / 60.0f);  // the world's frame polls the Downloads service
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ok->finished && bad->finished);
    EXPECT_EQ(ok->body, "com.example.one\nmarket://details?id=a\r\nmarket://details?id=b");
    EXPECT_EQ(bad->body, "") << "a failed download reads as an empty body";
    EXPECT_GT(ok->frameResumed, 1) << "the download took at least one frame";
}

#else

TEST(LoopbackDownloadsTest, NeedsTheTestServerLibrary) {
    GTEST_SKIP() << "engine_tests is not linked with cpp-httplib (pkg-config cpp-httplib): the downloads "
                    "against a live loopback server did not run";
}

#endif  // RR_HAVE_TEST_SERVER

}  // namespace
}  // namespace rr::test
