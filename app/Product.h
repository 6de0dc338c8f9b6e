#pragma once
// What the game calls itself and the RICKSHAW_* settings a developer sets in the environment.
// The engine holds no product names of its own: the program reads these once at start and
// hands each one to the part that uses it.
#include <functional>
#include <optional>
#include <string>

namespace rr::app {

/// The window's title.
inline constexpr const char* kWindowTitle = "Rickshaw Road";

/// The product's names and the environment's settings, as read at start.
struct ProductSettings {
    std::string appId = "com.rickshawroad.game";  ///< $RICKSHAW_APP_ID when set, even to empty
    std::string userAgent = "RickshawRoad/1";
    std::string prefsFolder = "rickshaw-road";    ///< the saved state's folder under the data home
    std::string prefsPath;                        ///< $RICKSHAW_PREFS: the saved state's own file
    std::string contentDir;                       ///< $RICKSHAW_CONTENT: the content folder
    std::string fontFile;                         ///< $RICKSHAW_FONT: the default font's file
    std::string promoBase;                        ///< $RICKSHAW_PROMO_BASE: where promo files come from
    std::optional<bool> online;                   ///< $RICKSHAW_ONLINE "1" or "0"; anything else: ask the device
    std::optional<int> quality;                   ///< $RICKSHAW_QUALITY: the starting quality level
};

/// Looks a variable up; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

/// The settings from `env` (the process environment by default). A RICKSHAW_QUALITY that is not
/// a number is left out with a warning.
ProductSettings ReadProductSettings(const EnvironmentReader& env = {});

/// Hands the settings to the engine and the game: content folder, font, app id, user agent,
/// reachability, promo base.
void ApplyProductSettings(const ProductSettings& s);

/// Where the saved state lives when --prefs does not say.
std::string DefaultPrefsPath(const ProductSettings& s);

}  // namespace rr::app
