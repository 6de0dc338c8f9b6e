/*
 * Holds the app's identity, an optional forced reachability answer and a replaceable link opener
 * as process-wide state, and builds store links from app identifiers. OpenLink checks an address
 * before the current opener gets it, so a replacement opener sees only links that passed. The
 * state sits in function-local statics built on first use; nothing here locks later access, so
 * callers must not overlap a setter with other calls.
 */
#include "engine/net/Net.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace rr::Net {
namespace {

// What the app told the engine about itself at start.
struct Identity {
    std::string appId;
    std::string userAgent;
    std::optional<bool> forcedOnline;
};
Identity& identity() {
    static Identity i;
    return i;
}

// SDL returns 0 once the request is handed over, so true does not prove that a page appeared.
bool SystemOpener(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("the system could not open the link: ") + SDL_GetError());
    return false;
}

LinkOpener& opener() {
    static LinkOpener o = SystemOpener;
    return o;
}

// A failed interface query counts as offline. The loop ends at the first match.
bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so this must precede reading the
        // family.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        // An interface counts once it carries an internet address; the link-layer entries of
        // down or unconfigured interfaces say nothing about being online.
        up = (family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_UP) &&
             !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

// Store identifiers are letters, digits, '_' and '.'; anything else is escaped so an identifier
// from the environment cannot add parameters to the link.
std::string Escaped(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        // Plain char may be signed; a byte above 127 would then give a negative index into hex.
        auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.' || c == '-' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High four bits first: '&' is 0x26, giving "%26".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace

bool IsReachable() {
    // Tests presence, not value: a forced false is returned as offline.
    if (const auto forced = identity().forcedOnline) return *forced;
    return AnyInterfaceUp();
}

void ForceReachable(std::optional<bool> online) { identity().forcedOnline = online; }

bool OpenLink(std::string_view url) {
    if (std::string why = UrlProblem(url, {"http", "https", "market"}); !why.empty()) {
        Log::Warning("not opening link " + UrlForLog(url) + ": " + why);
        return false;
    }
    Log::Info("opening link " + UrlForLog(url));
    return opener()(std::string(url));
}

LinkOpener SetLinkOpener(LinkOpener o) {
    LinkOpener previous = std::move(opener());
    // Moving left the stored function unspecified, so both branches assign a new one.
    opener() = o ? std::move(o) : LinkOpener(SystemOpener);
    return previous;
}

std::string AppId() { return identity().appId; }

void SetAppId(std::string id) { identity().appId = std::move(id); }

std::string UserAgent() { return identity().userAgent; }

void SetUserAgent(std::string agent) { identity().userAgent = std::move(agent); }

std::string StoreLink(std::string_view appId) { return "market://details?id=" + Escaped(appId); }

std::string StoreWebLink(std::string_view appId) {
    return "https://play.google.com/store/apps/details?id=" + Escaped(appId);
}

}  // namespace rr::Net
