// Reachability, opening links and store links. No browser is started: the opener is replaced by
// one that records what the game would have opened.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"

namespace rr::test {
namespace {

// The link opener belongs to Net and outlives each test, so the fixture keeps the previous one and
// puts it back. The lambda captures this: left installed, it would point at a destroyed fixture.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        previous_ = Net::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerAnswer;
        });
    }
    void TearDown() override { Net::SetLinkOpener(previous_); }

    // URLs that reached the opener, in call order, including those it then answered false for.
    std::vector<std::string> opened;
    // Read through this at each call, so a test can change the answer midway without installing
    // the opener again.
    bool openerAnswer = true;

private:
    Net::LinkOpener previous_;
};

TEST_F(NetTest, ReachabilityFollowsTheForcedAnswerAtEachCall) {
    // With nothing forced, the answer depends on the machine running the test, so it is recorded
    // here and compared at the end, not assumed to be true.
    Net::ForceReachable(std::nullopt);
    const bool detected = Net::IsReachable();

    Net::ForceReachable(true);
    EXPECT_TRUE(Net::IsReachable());
    Net::ForceReachable(false);
    EXPECT_FALSE(Net::IsReachable());
    Net::ForceReachable(true);
    EXPECT_TRUE(Net::IsReachable()) << "asked again at each call, not cached";
    Net::ForceReachable(std::nullopt);
    EXPECT_EQ(Net::IsReachable(), detected) << "nothing forced: the interfaces decide";
}

TEST_F(NetTest, OpensOnlyWebAndStoreLinks) {
    // The mixed-case entries check that the scheme is matched without regard to case. The
    // comparison with opened below also requires each link to be passed on exactly as written.
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.example.game",
        "http://example.com",
        "market://details?id=com.example.game",
        "HTTPS://EXAMPLE.COM/Path",
        "MaRkEt://details?id=a",
    };
    // In the entry with an "@", the text before it is user information and the real host follows
    // it. The last entry is 3020 characters long, otherwise well formed, and is refused for its
    // length.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "/usr/bin/xterm",
        "content/scenes/menu.json",
        "",
        "ftp://example.com/game.apk",
        "intent://details#Intent;end",
        " https://example.com",       // leading space
        "https://example.com/\n",     // control character
        "https://exa mple.com",
        "https://example.com\t",
        "https:example.com",          // no "//"
        "market:details?id=x",
        "https://",                   // no host
        "https:///etc/passwd",
        "https://play.google.com@evil.example/",
        "https:\\\\evil.example",
        "1https://example.com",
        "https://example.com/caf\xc3\xa9",
        "https://example.com/" + std::string(3000, 'a'),
    };
    for (const auto& url : accepted) EXPECT_TRUE(Net::OpenLink(url)) << url;
    for (const auto& url : refused) {
        // Cleared for each link, so a message logged for an earlier one cannot satisfy the check.
        Log::Clear();
        EXPECT_FALSE(Net::OpenLink(url)) << url;
        EXPECT_TRUE(Log::Contains("not opening link")) << url;
    }
    EXPECT_EQ(opened, accepted) << "refused links never reach the opener";

    openerAnswer = false;  // the system had nothing to open it with
    EXPECT_FALSE(Net::OpenLink("https://example.com"));
}

TEST_F(NetTest, AppIdAndStoreLinks) {
    // The identifier outlasts this test, so the old value is restored below. EXPECT failures do
    // not return early, so the restore is still reached.
    const std::string before = Net::AppId();
    Net::SetAppId("com.example.game");
    EXPECT_EQ(Net::AppId(), "com.example.game");
    EXPECT_EQ(Net::StoreLink(Net::AppId()), "market://details?id=com.example.game");
    EXPECT_EQ(Net::StoreWebLink(Net::AppId()), "https://play.google.com/store/apps/details?id=com.example.game");
    Net::SetAppId("");
    EXPECT_EQ(Net::AppId(), "") << "set to empty: the app has no identifier";
    Net::SetAppId(before);

    // An identifier cannot smuggle parameters or a second address into the link.
    EXPECT_EQ(Net::StoreLink("a&b=c d#e"), "market://details?id=a%26b%3Dc%20d%23e");
    // The line feed becomes %0A, so the link passes the check that refuses raw control characters.
    EXPECT_TRUE(Net::OpenLink(Net::StoreLink("x\ny")));
    EXPECT_EQ(opened.back(), "market://details?id=x%0Ay");
}

TEST(UrlTest, LogFormHidesCredentialsAndQueries) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://user:pw@example.com/feed.txt?token=abc#x", "https://example.com/feed.txt?..."},
        {"http://example.com/a/b.png", "http://example.com/a/b.png"},
        {"http://a@b@example.com/p", "http://example.com/p"},
        {"http://example.com/\x01\x7f", "http://example.com/\\x01\\x7f"},
        {"no scheme at all", "no scheme at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
    EXPECT_EQ(UrlScheme("HtTp+X.y-z://h"), "http+x.y-z");
    // A colon after a slash does not end a scheme, so the result is empty.
    EXPECT_EQ(UrlScheme("/abs:path"), "");
}

}  // namespace
}  // namespace rr::test
