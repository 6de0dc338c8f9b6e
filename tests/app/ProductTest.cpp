// The RICKSHAW_* settings as the program reads them at start, and what it hands the engine.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Product.h"
#include "engine/core/ContentDir.h"
#include "engine/net/Net.h"
#include "engine/ui/Font.h"
#include "game/promo/PromoFeed.h"

namespace rr::test {
namespace {

using app::ProductSettings;

// Stands in for the process environment, so tests need not change real variables. A name absent
// from the map reads as nullptr, which keeps unset distinct from set to empty. The returned
// pointers stay valid because vars outlives the call.
ProductSettings Read(const std::map<std::string, std::string>& vars) {
    return app::ReadProductSettings([&](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    });
}

TEST(ProductTest, NothingSetGivesTheProductsOwnNames) {
    const ProductSettings s = Read({});
    EXPECT_EQ(s.appId, "com.rickshawroad.game");
    EXPECT_EQ(s.userAgent, "RickshawRoad/1");
    EXPECT_EQ(s.contentDir, "");
    EXPECT_EQ(s.online, std::nullopt);
    EXPECT_EQ(s.quality, std::nullopt);
}

// The match is exact: a longer spelling such as "01" or a leading space leaves the choice unforced
// instead of counting as on or off.
TEST(ProductTest, OnlineForcesOnlyOnOneOrZero) {
    EXPECT_EQ(Read({{"RICKSHAW_ONLINE", "1"}}).online, true);
    EXPECT_EQ(Read({{"RICKSHAW_ONLINE", "0"}}).online, false);
    for (const char* other : {"", "yes", "true", "01", " 1"})
        EXPECT_EQ(Read({{"RICKSHAW_ONLINE", other}}).online, std::nullopt) << "RICKSHAW_ONLINE='" << other << "'";
}

TEST(ProductTest, AppIdSetEvenToEmptyWinsAndQualityMustBeANumber) {
    EXPECT_EQ(Read({{"RICKSHAW_APP_ID", "com.other.game"}}).appId, "com.other.game");
    EXPECT_EQ(Read({{"RICKSHAW_APP_ID", ""}}).appId, "") << "set to empty: the app has no identifier";
    EXPECT_EQ(Read({{"RICKSHAW_QUALITY", "2"}}).quality, 2);
    // Text that is not a number leaves quality unset, and does not turn into 0.
    EXPECT_EQ(Read({{"RICKSHAW_QUALITY", "high"}}).quality, std::nullopt);
}

// These settings are process-wide, so the test must put them back before it ends or later tests
// would see them.
TEST(ProductTest, AppliedSettingsReachTheEngineAndTheGame) {
    const ProductSettings s = Read({{"RICKSHAW_CONTENT", "/tmp/elsewhere"},
                                    {"RICKSHAW_FONT", "/tmp/a.ttf"},
                                    {"RICKSHAW_ONLINE", "0"},
                                    {"RICKSHAW_PROMO_BASE", "http://127.0.0.1:8000"}});
    app::ApplyProductSettings(s);
    EXPECT_EQ(ContentDir(), "/tmp/elsewhere");
    EXPECT_EQ(Font::DefaultPath(), "/tmp/a.ttf");
    EXPECT_EQ(Net::AppId(), "com.rickshawroad.game");
    EXPECT_EQ(Net::UserAgent(), "RickshawRoad/1");
    EXPECT_FALSE(Net::IsReachable());
    // The base replaces everything before the file name: "/feed" is dropped and "/a.txt" is kept.
    EXPECT_EQ(game::PromoAddress("https://promo.example/feed/a.txt"), "http://127.0.0.1:8000/a.txt");
    // Back to what a test run starts with.
    app::ApplyProductSettings(Read({}));
    // Applying the defaults would leave the product's own identifier and user agent in place, so
    // both are cleared separately.
    Net::SetAppId("");
    Net::SetUserAgent("");
    EXPECT_EQ(ContentDir(), std::string(RR_SOURCE_DIR) + "/content");
}

}  // namespace
}  // namespace rr::test
