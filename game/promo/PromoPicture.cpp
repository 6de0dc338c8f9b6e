/*
 * Works out the address a promo picture is really fetched from, logs when it differs from the
 * scene's, and starts the download with its size limit.
 */
#include "game/promo/PromoPicture.h"

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "game/promo/PromoFeed.h"

namespace rr::game {

std::shared_ptr<Download> FetchPromoPicture(const std::string& configured, int largestSide) {
    const std::string fetched = PromoAddress(configured);
    if (fetched != configured)
        Log::Info("promo: fetching " + UrlForLog(fetched) + " for the scene's " + UrlForLog(configured));
    return Downloads::Get().Fetch(fetched, DownloadKind::Picture, largestSide);
}

}  // namespace rr::game
