#pragma once
// The device's connection to the world outside the game: internet reachability, opening store
// and web links, and the app's own identifier that store links are built from.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rr::Net {

/// Hands a checked link to the system (a browser, the store app). True when it was taken.
using LinkOpener = std::function<bool(const std::string& url)>;

/// True when the device looks online: a forced answer decides when one is set; otherwise some
/// network interface other than loopback is up with an address.
bool IsReachable();
/// Forces IsReachable's answer (the app passes $RICKSHAW_ONLINE; tests); nullopt lets the
/// interfaces decide again.
void ForceReachable(std::optional<bool> online);

/// Opens an http, https or market link through the system's opener. Anything else (file:,
/// javascript:, data:, a bare path, whitespace or control characters) is refused with a log
/// line and returns false.
bool OpenLink(std::string_view url);

/// Replaces the opener (tests record links instead of starting a browser). An empty function
/// restores the system's one (SDL_OpenURL). Returns the opener that was in place.
LinkOpener SetLinkOpener(LinkOpener opener);

/// The app's own identifier, as SetAppId left it (empty until the app sets it).
std::string AppId();
/// Sets the app's own identifier (the app passes its store id, or $RICKSHAW_APP_ID).
void SetAppId(std::string id);
/// What downloads call themselves to a server, as SetUserAgent left it.
std::string UserAgent();
/// Sets what downloads call themselves (the app passes its product name and version).
void SetUserAgent(std::string agent);

/// The store app's page for an app: "market://details?id=<appId>".
std::string StoreLink(std::string_view appId);

/// The same page on the store's web site, for devices without the store app.
std::string StoreWebLink(std::string_view appId);

}  // namespace rr::Net
