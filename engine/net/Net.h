#pragma once
// The device's connection to the world outside the game: internet reachability, opening store
// and web links, and the app's own identifier that store links are built from.
#include <functional>
#include <string>
#include <string_view>

namespace rr::Net {

/// Hands a checked link to the system (a browser, the store app). True when it was taken.
using LinkOpener = std::function<bool(const std::string& url)>;

/// True when the device looks online: $RICKSHAW_ONLINE "1" or "0" decides when set (read at
/// each call); otherwise some network interface other than loopback is up with an address.
bool IsReachable();

/// Opens an http, https or market link through the system's opener. Anything else (file:,
/// javascript:, data:, a bare path, whitespace or control characters) is refused with a log
/// line and returns false.
bool OpenLink(std::string_view url);

/// Replaces the opener (tests record links instead of starting a browser). An empty function
/// restores the system's one (SDL_OpenURL). Returns the opener that was in place.
LinkOpener SetLinkOpener(LinkOpener opener);

/// The app's own identifier: $RICKSHAW_APP_ID when set (even to empty), else our default.
std::string AppId();

/// The store app's page for an app: "market://details?id=<appId>".
std::string StoreLink(std::string_view appId);

/// The same page on the store's web site, for devices without the store app.
std::string StoreWebLink(std::string_view appId);

}  // namespace rr::Net
