#pragma once
// Fetching the promo feed's pictures at the size each is shown at, from the address the scene
// sets or its stand-in under RICKSHAW_PROMO_BASE.
#include <memory>
#include <string>

#include "engine/net/Downloads.h"

namespace rr::game {

/// The most an icon of the strip is shown at, in pixels; a larger picture is refused.
constexpr int kIconSide = 256;
/// The most the popup's picture is shown at, in pixels; a larger picture is refused.
constexpr int kPopupSide = 1024;

/// Fetches the picture the scene sets as `configured` from PromoAddress(configured), refused
/// when wider or taller than `largestSide`. The download's own log lines name the address
/// fetched; when that is not the scene's, one line says which scene address it stands for.
std::shared_ptr<Download> FetchPromoPicture(const std::string& configured, int largestSide);

}  // namespace rr::game
