// The main menu's icon strip against a real feed server on loopback: the rotation and its
// timing, the retry against a picture server that cannot be reached, offline behaviour, the
// JSON record and the links it cannot use.
#include "game/promo/jsonParsing.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/net/Picture.h"
#include "game/promo/PromoFeed.h"
#include "game/state/GameKeys.h"
#include "tests/game/promo/PromoFixture.h"

namespace rr::test {
namespace {

using game::jsonParsing;

#if RR_HAVE_TEST_SERVER

/// A strip link per icon, with line feeds only so every link can be opened.
std::string FiveLinks() {
    std::string s;
    for (const char* id : {"cargo", "hills", "city", "farm", "stunts"})
        s += std::string("market://details?id=com.rickshawroad.") + id + "\n";
    return s;
}

/// A loopback address where nothing listens: connecting is refused at once.
std::string UnreachableBase() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

/// Which icon is showing, as the rotation leaves them: one active, the rest not.
struct Shown {
    double time;
    int icon;
    std::string link;
    friend bool operator==(const Shown&, const Shown&) = default;
};

class StripTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        ASSERT_TRUE(server.started());
        server.Put("/strip_links.txt", FiveLinks());
        for (int i = 1; i <= 5; ++i) server.Put("/icon" + std::to_string(i) + ".png", PromoFile("icon" + std::to_string(i) + ".png"));
    }
    FeedServer server;

    /// The strip as the menu scene wires it: the strip object (hidden) and five icons on it.
    jsonParsing* MakeStrip(const std::string& linksUrl, const std::string& pictureBase) {
        auto* menu = GameObject::Create("MainMenu");
        strip = GameObject::Create("IconObject", menu);
        strip->SetActive(false);
        auto* s = menu->AddComponent<jsonParsing>();
        s->ServerUrlForLinks = linksUrl;
        s->IconObject = strip;
        icons.clear();
        for (int i = 0; i < 5; ++i) {
            icons.push_back(GameObject::Create("Icon" + std::to_string(i), strip));
            icons.back()->SetActive(false);
            s->GameImageArray.push_back(icons.back()->AddComponent<RawImage>());
            s->GameImagesURLs.push_back(pictureBase + "/icon" + std::to_string(i + 1) + ".png");
        }
        return s;
    }
    /// The one active icon, -1 for none and -2 for several.
    int ShownIcon() const {
        int shown = -1;
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    /// Every change of the icon shown over `gameSeconds`, with the time it happened.
    std::vector<Shown> Timeline(jsonParsing* s, double gameSeconds) {
        std::vector<Shown> out{{Time::Get().time, ShownIcon(), s->GenaricURL}};
        const double end = Time::Get().time + gameSeconds;
        while (Time::Get().time < end) {
            Frame();
            if (ShownIcon() != out.back().icon || s->GenaricURL != out.back().link)
                out.push_back({Time::Get().time, ShownIcon(), s->GenaricURL});
        }
        return out;
    }
    /// Fetches the pictures through the scene's binding (which, unlike showIcons, leaves no retry
    /// behind) and waits for the strip to show.
    bool LoadPictures(jsonParsing* s) {
        s->DownloadImagesHandler();
        return FramesUntil([&] { return strip->activeSelf(); });
    }
    static bool AnyChangePending(const jsonParsing* s) {
        for (auto n : {game::calls::ChangeGame1, game::calls::ChangeGame2, game::calls::ChangeGame3,
                       game::calls::ChangeGame4, game::calls::ChangeGame5})
            if (s->IsInvoking(Name(n))) return true;
        return false;
    }
    /// Expects the changes at `start` + 4 s * k, to within a frame, showing `order` in turn.
    static void ExpectRotation(const std::vector<Shown>& got, double start, const std::vector<int>& order,
                               const std::vector<std::string>& links) {
        ASSERT_EQ(got.size(), order.size()) << ::testing::PrintToString(got.size());
        for (size_t k = 0; k < order.size(); ++k) {
            EXPECT_EQ(got[k].icon, order[k]) << "change " << k;
            EXPECT_EQ(got[k].link, links[order[k]]) << "change " << k;
            if (k == 0) continue;
            EXPECT_GE(got[k].time, start + 4.0 * k - 1e-4) << "change " << k;
            EXPECT_LE(got[k].time, start + 4.0 * k + 1.0 / 60.0 + 1e-4) << "change " << k;
        }
    }

    GameObject* strip = nullptr;
    std::vector<GameObject*> icons;
};

std::vector<std::string> Links() { return game::SplitLinks(FiveLinks()); }

TEST_F(StripTest, FiveIconsRotateZeroOneTwoEveryFourSeconds) {
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    Frame();
    EXPECT_TRUE(s->showIconInMain);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s->LinksArray, Links());

    ASSERT_TRUE(LoadPictures(s));
    const double start = Time::Get().time;
    EXPECT_EQ(s->imagesCont, 5);
    std::string why;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->GameImageArray[i]->texture()->rgba, DecodePicture(PromoFile("icon" + std::to_string(i + 1) + ".png"), why)->rgba);

    const auto got = Timeline(s, 25.0);
    ExpectRotation(got, start, {0, 1, 2, 0, 1, 2, 0}, Links());

    // A tap opens the game on show.
    s->ShowGame();
    EXPECT_EQ(opened, std::vector<std::string>{Links()[0]});
    EXPECT_EQ(server.Hits("/icon1.png"), 1);
}

TEST_F(StripTest, ShowIconsStartsAnotherRotationWhileTheFirstGoesOn) {
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    Frame();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(LoadPictures(s));
    const double start = Time::Get().time;
    RunFor(6.0);  // icon 1 shows from start + 4
    ASSERT_EQ(ShownIcon(), 1);
    s->showIcons();  // the vehicle panel closes: back to icon 0 at once
    EXPECT_EQ(ShownIcon(), 0);
    // The first rotation still moves on at start + 8 (to icon 2), the second at start + 10.
    RunFor(8.0 - (Time::Get().time - start) + 0.05);
    EXPECT_EQ(ShownIcon(), 2);
    RunFor(2.0);
    EXPECT_EQ(ShownIcon(), 1);
}

TEST_F(StripTest, StepsFourAndFiveRunOnlyWhenCalledFromOutside) {
    jsonParsing* s = MakeStrip("", "");
    s->LinksArray = Links();
    Frame();
    s->ChangeGame4();
    const double start = Time::Get().time;
    ExpectRotation(Timeline(s, 17.0), start, {3, 4, 0, 1, 2}, Links());
}

TEST_F(StripTest, RotationStopsAtAnIconWithoutLink) {
    jsonParsing* s = MakeStrip("", "");
    s->LinksArray = {"market://details?id=a", "market://details?id=b"};
    Frame();
    s->ChangeGame1();
    const double start = Time::Get().time;
    ExpectRotation(Timeline(s, 13.0), start, {0, 1}, s->LinksArray);
    EXPECT_FALSE(AnyChangePending(s));
    EXPECT_TRUE(Log::Contains("no link for icon 2"));
}

TEST_F(StripTest, UnreachablePictureServerGetsOnePassAndOneRetryEveryTenSeconds) {
    const std::string unreachable = UnreachableBase();
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), unreachable);
    Frame();
    ASSERT_TRUE(Settle());
    const double start = Time::Get().time;
    // The menu asks three times in one frame (activation, first frame, a panel closing).
    s->showIcons();
    s->showIcons();
    s->showIcons();
    EXPECT_TRUE(s->fetching());

    std::vector<double> passes;  // game time of each failed first picture
    const std::string first = unreachable + "/icon1.png";
    int seen = 0;
    while (Time::Get().time < start + 35.0) {
        Frame();
        const int now = LogLinesWith(first, "failed");
        for (; seen < now; ++seen) passes.push_back(Time::Get().time - start);
        EXPECT_TRUE(s->IsInvoking(Name(game::calls::showIcons)) || s->fetching());
        // The strip's retry is the only call this world has waiting: it never stacks.
        ASSERT_LE(World::Get().scheduler().pending(), 1u) << "at " << Time::Get().time - start;
    }
    ASSERT_EQ(passes.size(), 4u) << ::testing::PrintToString(passes);
    for (size_t k = 0; k < passes.size(); ++k) {
        EXPECT_GE(passes[k], 10.0 * k) << k;
        EXPECT_LT(passes[k], 10.0 * k + 0.5) << k;
    }
    EXPECT_EQ(LogLinesWith(unreachable + "/icon5.png", "failed"), 4) << "each pass asks for every picture";
    EXPECT_EQ(server.Hits("/strip_links.txt"), 1 + 4) << "the links file once, the record once a pass";
    EXPECT_EQ(s->imagesCont, 0);
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(StripTest, RecordFillsTheOfflineLinksOnlyWhenItIsJson) {
    const struct {
        const char* what;
        std::string body;
        std::string g1, g2, g3;
    } cases[] = {
        {"links file", FiveLinks(), "keep", "keep", "keep"},
        {"record", PromoFile("credentials.json"), "market://details?id=com.rickshawroad.cargo",
         "market://details?id=com.rickshawroad.hills", "market://details?id=com.rickshawroad.city"},
        {"record without Gameurl2", R"({"Gameurl1":"a","Gameurl3":"c"})", "a", "", "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        server.Put("/feed", c.body);
        jsonParsing* s = MakeStrip(server.Url("/feed"), server.Url(""));
        s->Game1UrlWithoutInternet = s->Game2UrlWithoutInternet = s->Game3UrlWithoutInternet = "keep";
        Frame();
        s->DownloadImagesHandler();  // the scene's binding
        ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
        EXPECT_EQ(s->Game1UrlWithoutInternet, c.g1);
        EXPECT_EQ(s->Game2UrlWithoutInternet, c.g2);
        EXPECT_EQ(s->Game3UrlWithoutInternet, c.g3);
        EXPECT_EQ(s->imagesCont, 5);
        EXPECT_TRUE(strip->activeSelf()) << "the end of a pass with pictures shows the strip";
    }
}

TEST_F(StripTest, OfflineTheStripKeepsWhatItHas) {
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    SetOnline(false);
    Frame();
    EXPECT_EQ(Downloads::Get().inFlight(), 0u) << "offline, the links routine waits a frame";
    Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s->LinksArray, Links()) << "and then tries anyway";

    // Offline without pictures: nothing is fetched and no retry waits.
    s->showIcons();
    EXPECT_FALSE(s->fetching());
    EXPECT_FALSE(s->IsInvoking(Name(game::calls::showIcons)));

    SetOnline(true);
    s->showIcons();
    ASSERT_TRUE(FramesUntil([&] { return strip->activeSelf(); }));
    s->HideIcons();
    EXPECT_FALSE(strip->activeSelf());

    SetOnline(false);
    s->showIcons();
    EXPECT_TRUE(strip->activeSelf()) << "pictures already here show offline";
    s->HideIcons();
    EXPECT_TRUE(strip->activeSelf()) << "offline, HideIcons leaves the strip alone";
    EXPECT_EQ(ShownIcon(), 0);
}

TEST_F(StripTest, ClearedShowFlagSuppressesShowingButNotFetching) {
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    Frame();
    s->showIconInMain = false;  // a panel covers the main-menu page
    s->showIcons();
    EXPECT_FALSE(s->fetching());
    EXPECT_FALSE(s->IsInvoking(Name(game::calls::showIcons)));

    s->DownloadImagesHandler();
    ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
    EXPECT_EQ(s->imagesCont, 5);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_FALSE(AnyChangePending(s));

    s->showIconInMain = true;
    s->showIcons();
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(ShownIcon(), 0);
}

TEST_F(StripTest, TheSampleCrlfFileOpensItsLinks) {
    server.Put("/crlf.txt", PromoFile("strip_links_crlf.txt"));
    jsonParsing* s = MakeStrip(server.Url("/crlf.txt"), server.Url(""));
    Frame();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(s->LinksArray.size(), 6u);
    s->showIcons();
    ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
    ASSERT_EQ(ShownIcon(), 0);
    s->ShowGame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], s->LinksArray[0]);
    EXPECT_EQ(opened[0].find_first_of("\r\n "), std::string::npos);
}

TEST_F(StripTest, LinksItCannotUse) {
    // A control character inside a link is refused, whatever the line ends.
    server.Put("/control.txt", "market://details?id=a\x7f\r\nmarket://details?id=b\r\n");
    server.Put("/file.txt", "file:///etc/passwd\n");
    server.Put("/huge.txt", std::string(70 * 1024, 'x') + "\n");
    const struct {
        const char* path;
        size_t lines;
    } cases[] = {{"/control.txt", 3}, {"/file.txt", 2}, {"/huge.txt", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        World::Get().Clear();
        Log::Clear();
        jsonParsing* s = MakeStrip(server.Url(c.path), server.Url(""));
        Frame();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(s->LinksArray.size(), c.lines);
        s->showIcons();
        ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
        if (c.lines == 0) {
            EXPECT_EQ(ShownIcon(), -1) << "no link for icon 0: the rotation does not start";
            continue;
        }
        EXPECT_EQ(ShownIcon(), 0);
        s->ShowGame();
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(Log::Contains("not opening link"));
    }
}

// With RICKSHAW_PROMO_BASE the pictures come from another server than the scene names: the log
// says which address was fetched (and what the scene set), so the failure can be found. An icon
// larger than an icon is shown at is refused; the others arrive.
TEST_F(StripTest, PictureLinesNameTheAddressFetched) {
    server.Put("/icon2.png", "<html>no picture here</html>");
    server.Put("/icon3.png", PromoFile("popup1.png"));  // 640 x 360, wider than an icon
    game::SetPromoBase(server.Url(""));
    jsonParsing* s = MakeStrip("https://promo.example/strip_links.txt", "https://promo.example/art");
    Frame();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(LoadPictures(s));
    game::SetPromoBase("");
    EXPECT_EQ(s->imagesCont, 3);
    EXPECT_TRUE(Log::Contains("download of picture " + server.Url("/icon2.png") + " failed: picture refused: not a PNG"));
    EXPECT_TRUE(Log::Contains("download of picture " + server.Url("/icon3.png") + " failed: picture refused: 640x360 is larger than 256x256"));
    EXPECT_TRUE(Log::Contains("fetching " + server.Url("/icon2.png") + " for the scene's https://promo.example/art/icon2.png"));
    EXPECT_FALSE(Log::Contains("picture https://promo.example")) << "a failure names the address fetched";
}

TEST_F(StripTest, EmptyPictureListAndMissingReferences) {
    jsonParsing* s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    s->GameImagesURLs.clear();
    Frame();
    ASSERT_TRUE(Settle());
    s->showIcons();
    ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
    EXPECT_TRUE(s->IsInvoking(Name(game::calls::showIcons)));
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_EQ(server.Hits("/icon1.png"), 0);

    // No strip object in the scene: the pictures arrive, the strip part stops quietly.
    World::Get().Clear();
    s = MakeStrip(server.Url("/strip_links.txt"), server.Url(""));
    s->IconObject = nullptr;
    s->GameImageArray[4] = nullptr;
    Frame();
    s->DownloadImagesHandler();
    ASSERT_TRUE(FramesUntil([&] { return !s->fetching(); }));
    EXPECT_EQ(s->imagesCont, 5) << "icon 5's picture arrived with nowhere to go";
    s->showIcons();
    s->HideIcons();
    EXPECT_FALSE(AnyChangePending(s));
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_TRUE(Log::Contains("IconObject is not set"));
    EXPECT_TRUE(Log::Contains("GameImageArray has no icon 4"));
}

#else
TEST(StripTest, NeedsTheLoopbackServer) { GTEST_SKIP() << "game_tests is built without cpp-httplib's flags"; }
#endif

}  // namespace
}  // namespace rr::test
