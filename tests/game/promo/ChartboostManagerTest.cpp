// The promo popup against a real feed server on loopback: which game it advertises, when it
// shows, what it does offline, and the links files it cannot use.
#include "engine/net/Net.h"
#include "game/promo/ChartboostManager.h"

#include <gtest/gtest.h>

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Picture.h"
#include "game/promo/PromoFeed.h"
#include "tests/game/promo/PromoFixture.h"

namespace rr::test {
namespace {

using game::ChartboostManager;

#if RR_HAVE_TEST_SERVER

// The second and third lines of a links file, whose first line is an app identifier. An app whose
// own identifier matches the first line advertises the third line; any other app gets the second.
const std::string kLine2 = "market://details?id=com.rickshawroad.cargo";
const std::string kLine3 = "market://details?id=com.rickshawroad.hills";

// Each test gets a fresh fixture and so a fresh server, which is why some tests can compare hit
// counts with fixed numbers.
class PopupTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        ASSERT_TRUE(server.started());
        server.Put("/popup_links.txt", PromoFile("popup_links.txt"));
        server.Put("/popup1.png", PromoFile("popup1.png"));
        server.Put("/popup2.png", PromoFile("popup2.png"));
    }

    /// The menu's popup as the scene wires it: the panel (hidden), its picture and the manager.
    ChartboostManager* MakePopup(const std::string& linksPath = "/popup_links.txt") {
        // The manager sits on the menu and the panel is its child, so hiding the panel leaves the
        // manager's own object active.
        auto* menu = GameObject::Create("Menu");
        bg = GameObject::Create("ChartboostBg", menu);
        bg->SetActive(false);
        image = GameObject::Create("Picture", bg)->AddComponent<RawImage>();
        auto* m = menu->AddComponent<ChartboostManager>();
        // The addresses are filled in before any frame runs, because the manager starts its links
        // routine by itself on its first frame.
        m->serverlink = server.Url(linksPath);
        m->ChartboostImageLink = server.Url("/popup1.png");
        m->ChartboostSecondImageLink = server.Url("/popup2.png");
        m->ChartboostImage = image;
        m->ChartboostBg = bg;
        return m;
    }
    /// The picture the popup shows, as the server's file decodes.
    static bool Shows(RawImage* image, const std::string& file) {
        // Decoded pixels are compared, not file bytes. A missing texture or a file that does not
        // decode counts as not shown.
        std::string why;
        auto expected = DecodePicture(PromoFile(file), why);
        return image->texture() && expected && image->texture()->rgba == expected->rgba;
    }

    FeedServer server;
    GameObject* bg = nullptr;
    RawImage* image = nullptr;
};

TEST_F(PopupTest, AppIdentifierPicksTheGameAndThePopupShowsOnceByItself) {
    const struct {
        const char* appId;
        std::string linksFile;
        std::string picture, otherPicture, link;
        bool firstFlag;
    } cases[] = {
        {"com.example.thisgame", PromoFile("popup_links.txt"), "popup1.png", "popup2.png", kLine2, true},
        {"com.rickshawroad.cargo", PromoFile("popup_links.txt"), "popup2.png", "popup1.png", kLine3, false},
        // written with CRLF and a blank before a link: read as the same lines
        {"com.rickshawroad.cargo", "com.rickshawroad.cargo\r\n" + kLine2 + "\r\n " + kLine3 + "\r\n", "popup2.png",
         "popup1.png", kLine3, false},
        {"", "\n" + kLine2 + "\n" + kLine3, "popup2.png", "popup1.png", kLine3, false},  // no identifier
    };
    // Traced for the third case: the first line equals the app identifier, so the third line is
    // taken. Its leading blank and the carriage returns are dropped, GameURL becomes kLine3 and
    // popup2.png is fetched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        World::Get().Clear();
        opened.clear();
        Net::SetAppId(c.appId);
        server.Put("/links.txt", c.linksFile);
        // The server counts hits over the whole test, so each case measures a difference. The
        // third case, for example, starts with popup2.png already fetched once by the second.
        const int hitsBefore = server.Hits("/" + c.picture), otherBefore = server.Hits("/" + c.otherPicture);
        ChartboostManager* m = MakePopup("/links.txt");
        // The counter reaches 1 when the picture routine has run to its end, even if no picture
        // arrived, so isImageDownloaded is checked separately below.
        ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));

        EXPECT_EQ(m->LinksArray, game::SplitLinks(c.linksFile));
        EXPECT_EQ(m->GameURL, c.link);
        EXPECT_EQ(m->firstChartboostImageFlag, c.firstFlag);
        EXPECT_TRUE(m->isImageDownloaded);
        EXPECT_TRUE(Shows(image, c.picture));
        EXPECT_TRUE(bg->activeSelf()) << "shown as soon as the picture arrived";
        EXPECT_EQ(server.Hits("/" + c.picture) - hitsBefore, 1);
        EXPECT_EQ(server.Hits("/" + c.otherPicture) - otherBefore, 0);

        // Closed, then the vehicle panel's close asks again: the same popup at once, no new fetch.
        m->CloseChartBoost();
        EXPECT_FALSE(bg->activeSelf());
        m->showchartBoost();
        EXPECT_TRUE(bg->activeSelf());
        EXPECT_TRUE(Shows(image, c.picture));
        // Lets any download the second showing might have started finish first; otherwise the
        // unchanged hit count would prove nothing.
        Settle();
        EXPECT_EQ(server.Hits("/" + c.picture) - hitsBefore, 1);

        m->GoToPlayStore();
        EXPECT_FALSE(bg->activeSelf());
        EXPECT_EQ(opened, std::vector<std::string>{c.link});
    }
}

// The two cases reach the bad link through different lines. In the first, the identifier differs
// from the app's, so line two is used; in the second it matches, so line three is. The escape \x01
// ends before the y, which is no hex digit.
TEST_F(PopupTest, LinksTheOpenerRefusesAreNotOpened) {
    const struct {
        const char* what;
        std::string file;
        std::string expectedUrl;
    } cases[] = {
        // A control character inside a link is still refused.
        {"control character", "com.example.other\nmarket://details?id=com.x\x01y\n", "market://details?id=com.x\x01y"},
        {"file link", "com.rickshawroad.cargo\n" + kLine2 + "\nfile:///etc/passwd", "file:///etc/passwd"},
    };
    Net::SetAppId("com.rickshawroad.cargo");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        // The log is cleared for each case so that the refusal found at the end must come from
        // this one.
        Log::Clear();
        server.Put("/links.txt", c.file);
        ChartboostManager* m = MakePopup("/links.txt");
        ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
        // GameURL holds the link just as it was read; the refusal happens only when it is about to
        // be opened. The panel closes either way.
        EXPECT_EQ(m->GameURL, c.expectedUrl);
        m->GoToPlayStore();
        EXPECT_FALSE(bg->activeSelf());
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(Log::Contains("not opening link"));
    }
}

// One line leaves nothing to advertise for another app, and two lines leave nothing for the first
// game, which needs the third. A body over the cap, here with 71,680 filler bytes, is dropped
// whole and not cut short, so not even its first line is kept.
TEST_F(PopupTest, LinksFileThatCannotChooseEndsWithoutPopup) {
    const struct {
        const char* what;
        const char* appId;
        std::string body;  // empty: nothing served (404)
        size_t linesKept;
    } cases[] = {
        {"one line", "com.example.thisgame", "com.rickshawroad.cargo", 1},
        {"two lines in game 1", "com.rickshawroad.cargo", "com.rickshawroad.cargo\n" + kLine2, 2},
        {"over the text cap", "com.example.thisgame", "com.rickshawroad.cargo\n" + std::string(70 * 1024, 'x'), 0},
        {"missing file", "com.example.thisgame", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        Net::SetAppId(c.appId);
        // The path has to be removed explicitly, or the server would go on answering with the
        // previous case's file.
        if (c.body.empty()) server.Remove("/links.txt");
        else server.Put("/links.txt", c.body);
        const int pictures = server.Hits("/popup1.png") + server.Hits("/popup2.png");
        ChartboostManager* m = MakePopup("/links.txt");
        Frame();
        ASSERT_TRUE(Settle());
        // The checks below are mostly that nothing happened, so the routine gets a few more frames
        // in which it could still act on the finished download.
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(m->LinksArray.size(), c.linesKept);
        EXPECT_EQ(m->GameURL, "");
        // The counter stays at 0 because the picture routine never runs its course, so this test
        // cannot wait for it as the others do.
        EXPECT_EQ(m->cont, 0);
        EXPECT_FALSE(m->isImageDownloaded);
        EXPECT_FALSE(bg->activeSelf());
        EXPECT_EQ(server.Hits("/popup1.png") + server.Hits("/popup2.png"), pictures) << "no picture asked for";

        // The vehicle panel's close asks for the popup: without a store link it stays away,
        // and no picture is fetched for it.
        m->showchartBoost();
        ASSERT_TRUE(Settle());
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_FALSE(bg->activeSelf());
        EXPECT_EQ(server.Hits("/popup1.png") + server.Hits("/popup2.png"), pictures) << "no picture for a popup without a link";
    }
}

// Follows the hit count through four fetches: two while the file is missing, a third that brings
// bytes which do not decode, and a fourth that succeeds. After that the picture is kept, so the
// last call shows it and the count stays at 4.
TEST_F(PopupTest, PictureThatDoesNotArriveShowsAtALaterCall) {
    server.Remove("/popup1.png");
    ChartboostManager* m = MakePopup();
    ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
    ASSERT_TRUE(Settle());
    // The first routine's own showchartBoost found no picture and asked once more.
    EXPECT_EQ(server.Hits("/popup1.png"), 2);
    EXPECT_FALSE(m->isImageDownloaded);
    EXPECT_FALSE(bg->activeSelf());

    // Bytes that are no picture count as none.
    server.Put("/popup1.png", "<html>not found</html>");
    // The failed attempts left isImageDownloaded false, and that is what lets this call fetch
    // again.
    m->showchartBoost();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(m->isImageDownloaded);
    EXPECT_EQ(image->texture(), nullptr);

    server.Put("/popup1.png", PromoFile("popup1.png"));
    m->showchartBoost();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/popup1.png"), 4);
    EXPECT_TRUE(m->isImageDownloaded);
    EXPECT_TRUE(Shows(image, "popup1.png"));
    EXPECT_FALSE(bg->activeSelf()) << "later pictures wait for the next call";
    m->showchartBoost();
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(server.Hits("/popup1.png"), 4);
}

// The phone asks for memory back: a popup on screen keeps its picture, a closed one lets go of it
// (the bytes held drop by the picture's) and fetches it again the next time it is to show.
TEST_F(PopupTest, LowMemoryDropsTheClosedPopupsPictureAndTheNextShowFetchesItAgain) {
    ChartboostManager* m = MakePopup();
    ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
    ASSERT_TRUE(bg->activeSelf());
    const size_t picture = image->texture()->rgba.size();
    ASSERT_GT(picture, 0u);
    AppLifecycle::LowMemory();
    EXPECT_TRUE(Shows(image, "popup1.png")) << "a picture on screen stays";

    m->CloseChartBoost();
    const size_t before = AppLifecycle::CacheBytes();
    const size_t freed = AppLifecycle::LowMemory();
    EXPECT_EQ(before - AppLifecycle::CacheBytes(), freed);
    EXPECT_GE(freed, picture);
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FALSE(m->isImageDownloaded);
    EXPECT_TRUE(Log::Contains("low memory: let go of"));

    m->showchartBoost();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/popup1.png"), 2);
    m->showchartBoost();
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(Shows(image, "popup1.png"));

    // Gone with its menu, it is no longer asked (the sanitizer build sees any call that reaches it).
    const size_t withPopup = AppLifecycle::CacheBytes();
    GameObject::Destroy(bg->parent());
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(withPopup - AppLifecycle::CacheBytes(), picture);
    AppLifecycle::LowMemory();
}

TEST_F(PopupTest, OfflineTheFetchStillRunsButThePopupNeverShows) {
    SetOnline(false);
    ChartboostManager* m = MakePopup();
    Frame();  // first frame: the routine waits a frame before it tries
    EXPECT_EQ(Downloads::Get().inFlight(), 0u);
    Frame();
    EXPECT_EQ(Downloads::Get().inFlight(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
    ASSERT_TRUE(Settle());
    // The loopback server answers even when the device says it is offline.
    EXPECT_TRUE(m->isImageDownloaded);
    EXPECT_FALSE(bg->activeSelf()) << "the automatic showing is refused offline";
    m->showchartBoost();
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(Downloads::Get().inFlight(), 0u) << "offline, showchartBoost does not fetch either";

    // Back online, the call shows the picture fetched while offline, so the count at the end is
    // still 1.
    SetOnline(true);
    m->showchartBoost();
    EXPECT_TRUE(bg->activeSelf());
    m->CloseChartBoost();
    SetOnline(false);
    m->showchartBoost();
    EXPECT_FALSE(bg->activeSelf()) << "a picture downloaded earlier does not show offline";
    EXPECT_EQ(server.Hits("/popup1.png"), 1);
}

TEST_F(PopupTest, LinksRecordAppliesTheSameChoice) {
    Net::SetAppId("com.rickshawroad.cargo");
    server.Put("/links.json", R"({"FirstGameBundleID":"com.rickshawroad.cargo","Gameurl1":")" + kLine2 +
                                  R"(","Gameurl2":")" + kLine3 + R"("})");
    ChartboostManager* m = MakePopup("/links.json");
    m->serverlink.clear();  // the links file routine of the first frame finds nothing
    Frame();
    m->serverlink = server.Url("/links.json");
    // Starts the record routine by name, as it does not run by itself. FirstGameBundleID equals
    // the app identifier, so Gameurl2 and the second picture are chosen, matching the third line
    // of a links file.
    m->StartCoroutine(Name("ReadDataFromURL"));
    ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
    EXPECT_EQ(m->GameURL, kLine3);
    EXPECT_FALSE(m->firstChartboostImageFlag);
    EXPECT_TRUE(Shows(image, "popup2.png"));
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(m->LinksArray.empty()) << "a record is not a links file";

    // A body that is not such a record changes nothing.
    server.Put("/links.json", PromoFile("popup_links.txt"));
    // A marker value: had the routine cleared or replaced the link on a body it cannot parse, the
    // check below would see it.
    m->GameURL = "kept";
    m->StartCoroutine(Name("ReadDataFromURL"));
    ASSERT_TRUE(Settle());
    Frame();
    EXPECT_EQ(m->GameURL, "kept");
}

TEST_F(PopupTest, MissingReferencesEndTheOperationQuietly) {
    ChartboostManager* m = MakePopup();
    // Taken away before the first frame, so the automatic routine meets the missing picture target
    // and ends without raising the counter.
    m->ChartboostImage = nullptr;
    Frame();
    ASSERT_TRUE(Settle());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(m->isImageDownloaded) << "nowhere to put the picture";
    EXPECT_EQ(m->cont, 0);

    m->ChartboostImage = image;
    m->ChartboostBg = nullptr;
    // Runs the picture routine alone, without the links step. The missing panel does not stop it:
    // the picture is stored and the counter still rises.
    m->StartCoroutine(Name("DownloadChartBoostImage"));
    ASSERT_TRUE(FramesUntil([&] { return m->cont == 1; }));
    EXPECT_TRUE(m->isImageDownloaded);
    m->showchartBoost();
    m->GoToPlayStore();
    m->CloseChartBoost();
    // The fixture still holds the real panel, hidden since MakePopup, so this shows that none of
    // the three calls reached it by another way.
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_TRUE(opened.empty()) << "the store button stops at the missing panel";
    // A missing panel is logged, but below error level: the message is in the log while the error
    // count stays at zero.
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_TRUE(Log::Contains("ChartboostBg is not set"));
}

#else
// Keeps the suite visible as skipped in a build without the test server, where the tests above are
// not compiled.
TEST(PopupTest, NeedsTheLoopbackServer) { GTEST_SKIP() << "game_tests is built without cpp-httplib's flags"; }
#endif

}  // namespace
}  // namespace rr::test
