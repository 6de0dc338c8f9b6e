/*
 * Collects the RICKSHAW_* settings into one ProductSettings, then hands them to process-wide
 * setters in the engine and the game. Run reads and applies them before it constructs the Engine.
 * The saved-state path and the quality level are not applied here: DefaultPrefsPath works out the
 * first on request, and RunLoop sets the second.
 */
#include "app/Product.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Font.h"
#include "game/promo/PromoFeed.h"

namespace rr::app {

ProductSettings ReadProductSettings(const EnvironmentReader& env) {
    auto get = [&](const char* name) -> const char* { return env ? env(name) : std::getenv(name); };
    // Turns an unset variable into an empty string, because a std::string cannot be built from a
    // null pointer.
    auto text = [&](const char* name) -> std::string {
        const char* v = get(name);
        return v ? v : "";
    };
    ProductSettings s;
    if (const char* id = get("RICKSHAW_APP_ID")) s.appId = id;  // set to empty: no identifier
    s.prefsPath = text("RICKSHAW_PREFS");
    s.contentDir = text("RICKSHAW_CONTENT");
    s.fontFile = text("RICKSHAW_FONT");
    s.promoBase = text("RICKSHAW_PROMO_BASE");
    const std::string online = text("RICKSHAW_ONLINE");
    if (online == "1") s.online = true;
    if (online == "0") s.online = false;
    // Empty text is skipped first: strtol would return 0 with end at the terminator, and that
    // would pass as level 0. "2x" leaves end at the 'x' and gets the warning.
    if (const std::string q = text("RICKSHAW_QUALITY"); !q.empty()) {
        char* end = nullptr;
        const long level = std::strtol(q.c_str(), &end, 10);
        if (*end == '\0') s.quality = static_cast<int>(level);
        else Log::Warning("RICKSHAW_QUALITY is not a number: " + q);
    }
    return s;
}

void ApplyProductSettings(const ProductSettings& s) {
    SetContentDir(s.contentDir);
    Font::SetDefaultPath(s.fontFile);
    Net::SetAppId(s.appId);
    Net::SetUserAgent(s.userAgent);
    Net::ForceReachable(s.online);
    game::SetPromoBase(s.promoBase);
}

std::string DefaultPrefsPath(const ProductSettings& s) { return Prefs::DefaultPath(s.prefsFolder, s.prefsPath); }

}  // namespace rr::app
