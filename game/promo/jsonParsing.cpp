/*
 * Runs a strip of advertised icons: it downloads links and pictures, then rotates through the
 * icons in step with their links. Start reads the text links into LinksArray; showIcons, which the
 * menus call, starts a picture pass and retries while imagesCont is zero. ShowStrip then begins
 * the rotation, where each step sets the link ShowGame opens and schedules the next step by name.
 * showIconInMain is the switch that keeps the strip down, and it is checked again when a slow
 * download ends. LinksArray and GameImageArray must share one index.
 */
#include "game/promo/jsonParsing.h"

#include "engine/core/Log.h"
#include "engine/net/Downloads.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"
#include "game/gameplay/SceneRef.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoPicture.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kRetrySeconds = 10.0f;
constexpr float kRotationSeconds = 4.0f;

}  // namespace

void jsonParsing::Start() {
    showIconInMain = true;
    StartCoroutine(Name("ReadDataFromURLForTextFile"));
}

Routine jsonParsing::ReadDataFromURLForTextFile() {
    if (!Net::IsReachable()) co_await NextFrame();
    auto links = Downloads::Get().Fetch(PromoAddress(ServerUrlForLinks), DownloadKind::Text);
    co_await WaitForDownload(links);
    if (links->body().empty()) co_return;
    std::vector<std::string> lines = SplitLinks(links->body());
    Log::Debug("promo strip: " + std::to_string(lines.size()) + " links read");
    // Lines are added behind whatever the array already holds, so it has to be empty beforehand
    // for the file's line k to land on icon k.
    LinksArray.insert(LinksArray.end(), lines.begin(), lines.end());
}

void jsonParsing::showIcons() {
    // This also ends the retry chain: the delayed call lands here, and with the flag cleared it
    // neither shows the strip nor schedules another try.
    if (!showIconInMain) return;
    if (imagesCont > 0) {
        ShowStrip();
        return;
    }
    // Offline, nothing is fetched and no new retry is scheduled, so someone has to call again once
    // the device is online.
    if (!Net::IsReachable()) return;
    // The retry calls this again after 10 s; if a slow pass is still running then, fetching()
    // keeps a second one from starting beside it.
    DownloadImagesHandler();
    // One retry pending at most: a menu that calls us on every page change must not stack them.
    if (!IsInvoking(Name(calls::showIcons))) Invoke(Name(calls::showIcons), kRetrySeconds);
}

void jsonParsing::DownloadImagesHandler() {
    if (fetching()) return;
    StartCoroutine(Name("ReadDataFromURL"));
    StartCoroutine(Name("DownloadImages"));
}

// Whichever routine comes first makes the token, and the other shares it while it lives. pass_ is
// weak so that the component itself does not hold the pass open; the int's value means nothing.
std::shared_ptr<int> jsonParsing::JoinPass() {
    auto token = pass_.lock();
    if (!token) {
        token = std::make_shared<int>(0);
        pass_ = token;
    }
    return token;
}

Routine jsonParsing::ReadDataFromURL() {
    // Never read, but it must stay a local of the coroutine: its lifetime marks the pass as
    // running, and each early co_return releases it.
    auto pass = JoinPass();
    if (!Net::IsReachable()) co_await NextFrame();
    auto body = Downloads::Get().Fetch(PromoAddress(ServerUrlForLinks), DownloadKind::Text);
    co_await WaitForDownload(body);
    if (body->body().empty()) co_return;
    Credentials record;
    if (!record.Read(body->body())) {
        Log::Debug("promo strip: " + UrlForLog(body->url()) + " is not a links record");
        co_return;
    }
    // Stored only after the whole record has been read, so a bad reply leaves the earlier links as
    // they were.
    Game1UrlWithoutInternet = record.Gameurl1;
    Game2UrlWithoutInternet = record.Gameurl2;
    Game3UrlWithoutInternet = record.Gameurl3;
}

Routine jsonParsing::DownloadImages() {
    auto pass = JoinPass();
    if (!Net::IsReachable()) co_await NextFrame();
    // One picture after another: a slow server sees one request of ours at a time.
    for (size_t i = 0; i < GameImagesURLs.size(); ++i) {
        const std::string url = GameImagesURLs[i];
        auto picture = FetchPromoPicture(url, kIconSide);
        co_await WaitForDownload(picture);
        std::shared_ptr<Texture> texture = picture->texture();
        // A picture that failed is skipped without closing the gap, so picture k still goes to
        // icon k.
        if (!texture) continue;
        ++imagesCont;
        // A picture that arrives with no icon to hold it ends the routine before the closing
        // ShowStrip, so GameImageArray needs an icon for every address.
        RawImage* icon = i < GameImageArray.size() ? GameImageArray[i].get() : nullptr;
        if (!icon) {
            Log::Debug("promo strip: GameImageArray has no icon " + std::to_string(i));
            co_return;
        }
        icon->SetTexture(std::move(texture));
    }
    // The flag is read again because a menu may have cleared it while the pictures were coming in.
    if (showIconInMain && imagesCont > 0) ShowStrip();
}

void jsonParsing::ShowStrip() {
    GameObject* strip = Need(IconObject, *this, "IconObject");
    if (!strip) return;
    strip->SetActive(true);
    // The first step runs at once, not after a delay, so icon and link are set as the strip
    // appears.
    ChangeGame1();
}

void jsonParsing::HideIcons() {
    if (!Net::IsReachable()) return;
    GameObject* strip = Need(IconObject, *this, "IconObject");
    if (!strip) return;
    strip->SetActive(false);
}

void jsonParsing::ShowGame() { Net::OpenLink(GenaricURL); }

// Steps 1-3 loop among themselves; 4 and 5 run only when something outside starts step 4.
void jsonParsing::ChangeGame1() { Rotate(1, calls::ChangeGame2); }
void jsonParsing::ChangeGame2() { Rotate(2, calls::ChangeGame3); }
void jsonParsing::ChangeGame3() { Rotate(3, calls::ChangeGame1); }
void jsonParsing::ChangeGame4() { Rotate(4, calls::ChangeGame5); }
void jsonParsing::ChangeGame5() { Rotate(5, calls::ChangeGame1); }

// Checks for the link before changing anything, so when the rotation stops, GenaricURL still
// belongs to the icon on show. With two entries in LinksArray, steps 1 and 2 run 4 s apart; step 3
// finds 2 < 3, schedules nothing and leaves icon 1 up.
void jsonParsing::Rotate(int step, std::string_view next) {
    if (LinksArray.size() < static_cast<size_t>(step)) {
        Log::Debug("promo strip: no link for icon " + std::to_string(step - 1) + "; rotation stops");
        return;
    }
    GenaricURL = LinksArray[step - 1];
    EnableDisableImages(step - 1);
    Invoke(Name(next), kRotationSeconds);
}

// An index outside the list matches no icon and so hides them all. The loop ends at the first
// missing icon, and the ones after it keep their state.
void jsonParsing::EnableDisableImages(int EnableIndex) {
    for (size_t i = 0; i < GameImageArray.size(); ++i) {
        RawImage* icon = GameImageArray[i].get();
        if (!icon) {
            Log::Debug("promo strip: GameImageArray has no icon " + std::to_string(i));
            return;
        }
        icon->gameObject()->SetActive(static_cast<int>(i) == EnableIndex);
    }
}

// Invoke and StartCoroutine go by name, so these strings must match the names used above. data()
// passes on no length, so the calls:: names have to be zero-terminated.
void jsonParsing::Describe(Reflect<jsonParsing>& r) {
    r.field("ServerUrlForLinks", &jsonParsing::ServerUrlForLinks)
        .field("LinksArray", &jsonParsing::LinksArray)
        .field("Game1UrlWithoutInternet", &jsonParsing::Game1UrlWithoutInternet)
        .field("Game2UrlWithoutInternet", &jsonParsing::Game2UrlWithoutInternet)
        .field("Game3UrlWithoutInternet", &jsonParsing::Game3UrlWithoutInternet)
        .field("Game4UrlWithoutInternet", &jsonParsing::Game4UrlWithoutInternet)
        .field("Game5UrlWithoutInternet", &jsonParsing::Game5UrlWithoutInternet)
        .field("GameImagesURLs", &jsonParsing::GameImagesURLs)
        .field("GameImageArray", &jsonParsing::GameImageArray)
        .field("IconObject", &jsonParsing::IconObject)
        .field("GenaricURL", &jsonParsing::GenaricURL)
        .field("imagesCont", &jsonParsing::imagesCont)
        .field("iconflag", &jsonParsing::iconflag)
        .field("showIconInMain", &jsonParsing::showIconInMain)
        .method(calls::showIcons.data(), &jsonParsing::showIcons)
        .method("HideIcons", &jsonParsing::HideIcons)
        .method("ShowGame", &jsonParsing::ShowGame)
        .method(calls::ChangeGame1.data(), &jsonParsing::ChangeGame1)
        .method(calls::ChangeGame2.data(), &jsonParsing::ChangeGame2)
        .method(calls::ChangeGame3.data(), &jsonParsing::ChangeGame3)
        .method(calls::ChangeGame4.data(), &jsonParsing::ChangeGame4)
        .method(calls::ChangeGame5.data(), &jsonParsing::ChangeGame5)
        .method("EnableDisableImages", &jsonParsing::EnableDisableImages)
        .method("DownloadImagesHandler", &jsonParsing::DownloadImagesHandler)
        .method("ReadDataFromURLForTextFile", &jsonParsing::ReadDataFromURLForTextFile)
        .method("ReadDataFromURL", &jsonParsing::ReadDataFromURL)
        .method("DownloadImages", &jsonParsing::DownloadImages);
}
RR_REGISTER(jsonParsing)

}  // namespace rr::game
