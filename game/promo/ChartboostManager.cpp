/*
 * Runs the popup as a chain of coroutines: Start launches the links download, ChooseGame turns its
 * lines into GameURL and a picture flag, and DownloadChartBoostImage fetches the picture that flag
 * selects. The first picture run ends by calling showchartBoost, which opens the panel only when
 * the device is online, a link is chosen and a picture is held. isImageDownloaded ties the steps
 * together: the download sets it, a low-memory drop clears it, and showchartBoost starts a new
 * download whenever it is false.
 */
#include "game/promo/ChartboostManager.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/net/Downloads.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"
#include "game/gameplay/SceneRef.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoPicture.h"

namespace rr::game {
namespace {

// Shared by both StartCoroutine calls and the registration in Describe, because the routine is
// started by this name and the strings have to match.
constexpr const char* kDownloadChartBoostImage = "DownloadChartBoostImage";

}  // namespace

void ChartboostManager::Start() {
    // Both callbacks capture this, so the registration must not outlive the component; the id is
    // kept for the destructor to remove it.
    cacheId_ = AppLifecycle::AddCache({"promo popup picture", [this] { return PictureBytes(); },
                                       [this] { DropHiddenPicture(); }});
    StartCoroutine(Name("ReadDataFromURLFile"));
}

ChartboostManager::~ChartboostManager() { AppLifecycle::RemoveCache(cacheId_); }

size_t ChartboostManager::PictureBytes() const {
    // Counts whatever texture the image holds, even one that was there before any download, while
    // DropHiddenPicture releases only a downloaded one. No image or no texture counts as 0.
    const RawImage* image = ChartboostImage.get();
    const std::shared_ptr<Texture> t = image ? image->texture() : nullptr;
    return t ? t->rgba.size() : 0;
}

void ChartboostManager::DropHiddenPicture() {
    RawImage* image = ChartboostImage.get();
    if (!image || !isImageDownloaded) return;
    // A picture on screen stays; a hidden one is a download away, and showchartBoost fetches it.
    if (ChartboostBg && ChartboostBg->activeInHierarchy()) return;
    image->SetTexture(nullptr);
    // Has to be cleared together with the texture: left true, the next showchartBoost would open
    // the panel with no picture instead of fetching it.
    isImageDownloaded = false;
}

Routine ChartboostManager::ReadDataFromURLFile() {
    // Offline we still try once: the download fails on its own and nothing shows.
    if (!Net::IsReachable()) co_await NextFrame();
    auto links = Downloads::Get().Fetch(PromoAddress(serverlink), DownloadKind::Text);
    co_await WaitForDownload(links);
    // With no text there is nothing to choose from; GameURL stays as it was, and while that is
    // empty showchartBoost refuses to open the popup.
    if (links->body().empty()) co_return;
    std::vector<std::string> lines = SplitLinks(links->body());
    LinksArray.insert(LinksArray.end(), lines.begin(), lines.end());
    // The choice uses this download's own lines rather than LinksArray, which is appended to and
    // would still have older lines in front after a second run.
    ChooseGame(lines);
}

Routine ChartboostManager::ReadDataFromURL() {
    if (!Net::IsReachable()) co_await NextFrame();
    auto body = Downloads::Get().Fetch(PromoAddress(serverlink), DownloadKind::Text);
    co_await WaitForDownload(body);
    if (body->body().empty()) co_return;
    ChartBoostCredentials record;
    if (!record.Read(body->body())) {
        Log::Debug("promo popup: " + UrlForLog(body->url()) + " is not a links record");
        co_return;
    }
    // Passing the record on as lines keeps the choice rule in one place for both formats.
    ChooseGame(record.AsLines());
}

void ChartboostManager::ChooseGame(const std::vector<std::string>& lines) {
    const PopupChoice choice = ChoosePopupGame(lines, Net::AppId());
    if (!choice.found) {
        Log::Debug("promo popup: the links file has " + std::to_string(lines.size()) +
                   " lines, too few for this app's game; no popup");
        return;
    }
    // Link and flag are set before the routine starts, since it picks its address from the flag.
    // With lines A, U1, U2, app A gets U2 and the second picture; any other app gets U1 and the
    // first.
    GameURL = choice.gameUrl;
    firstChartboostImageFlag = choice.firstImage;
    StartCoroutine(Name(kDownloadChartBoostImage));
}

Routine ChartboostManager::DownloadChartBoostImage() {
    if (!Net::IsReachable()) co_await NextFrame();
    const std::string link = firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
    auto picture = FetchPromoPicture(link, kPopupSide);
    co_await WaitForDownload(picture);
    // A body that does not decode is no picture: the popup would show an empty frame.
    if (std::shared_ptr<Texture> texture = picture->texture()) {
        RawImage* image = Need(ChartboostImage, *this, "ChartboostImage");
        if (!image) co_return;
        image->SetTexture(std::move(texture));
        isImageDownloaded = true;
    }
    // Only the first picture routine of a menu load shows the popup by itself; later ones just
    // leave the picture ready for the next showchartBoost.
    if (cont == 0) {
        // Set before the call because showchartBoost starts this routine again when no picture
        // arrived. That second run finds 1 and stops, so a failed first download is tried once
        // more, not endlessly.
        cont = 1;
        showchartBoost();
    }
}

void ChartboostManager::showchartBoost() {
    if (!Net::IsReachable()) return;
    // No game chosen from a links file: a popup would offer "Get" with nowhere to go.
    if (GameURL.empty()) {
        Log::Debug("promo popup: no store link yet; no popup");
        return;
    }
    if (!isImageDownloaded) {
        StartCoroutine(Name(kDownloadChartBoostImage));
        return;
    }
    GameObject* bg = Need(ChartboostBg, *this, "ChartboostBg");
    if (!bg) return;
    bg->SetActive(true);
}

void ChartboostManager::GoToPlayStore() {
    GameObject* bg = Need(ChartboostBg, *this, "ChartboostBg");
    if (!bg) return;
    // The panel is hidden before the link opens, so it is already closed when the player returns
    // from the store.
    bg->SetActive(false);
    Net::OpenLink(GameURL);
}

void ChartboostManager::CloseChartBoost() {
    GameObject* bg = Need(ChartboostBg, *this, "ChartboostBg");
    if (!bg) return;
    bg->SetActive(false);
}

// Routines are started by name, so the names registered here must match the strings given to
// StartCoroutine, "ReadDataFromURLFile" in Start included.
void ChartboostManager::Describe(Reflect<ChartboostManager>& r) {
    r.field("serverlink", &ChartboostManager::serverlink)
        .field("ChartboostImageLink", &ChartboostManager::ChartboostImageLink)
        .field("ChartboostSecondImageLink", &ChartboostManager::ChartboostSecondImageLink)
        .field("ChartboostImage", &ChartboostManager::ChartboostImage)
        .field("GameURL", &ChartboostManager::GameURL)
        .field("ChartboostBg", &ChartboostManager::ChartboostBg)
        .field("isImageDownloaded", &ChartboostManager::isImageDownloaded)
        .field("firstChartboostImageFlag", &ChartboostManager::firstChartboostImageFlag)
        .field("cont", &ChartboostManager::cont)
        .field("LinksArray", &ChartboostManager::LinksArray)
        .method("showchartBoost", &ChartboostManager::showchartBoost)
        .method("GoToPlayStore", &ChartboostManager::GoToPlayStore)
        .method("CloseChartBoost", &ChartboostManager::CloseChartBoost)
        .method("ReadDataFromURLFile", &ChartboostManager::ReadDataFromURLFile)
        .method(kDownloadChartBoostImage, &ChartboostManager::DownloadChartBoostImage)
        .method("ReadDataFromURL", &ChartboostManager::ReadDataFromURL);
}
RR_REGISTER(ChartboostManager)

}  // namespace rr::game
