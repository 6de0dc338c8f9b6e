// The links files and JSON records as the server sends them: splitting, the popup's choice of
// game, the record reader, and the developer's address override.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/promo/PromoFeed.h"
#include "tests/game/promo/PromoFixture.h"

namespace rr::game {
namespace {

using Lines = std::vector<std::string>;

// Each line feed adds one element, so n feeds give n + 1 lines, and an empty body line still takes
// its place in the list. Trimming works line by line and only at the ends: " \ta b \r\n\r\n" keeps
// the space inside "a b" and then yields two empty lines. The row with a NUL passes its length, 5,
// because a plain literal would stop at the NUL and never reach the line feed.
TEST(PromoFeed, LinksSplitAtLineFeedsAndLoseTheWhiteSpaceAtTheirEnds) {
    const struct {
        std::string body;
        Lines lines;
    } cases[] = {
        {"a", {"a"}},
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b", ""}},  // a final line feed leaves an empty last line
        {"a\r\nb\r\n", {"a", "b", ""}},  // a CRLF file
        {" \ta b \r\n\r\n", {"a b", "", ""}},
        {"\n\n", {"", "", ""}},
        {"a\rb", {"a\rb"}},          // a lone carriage return inside is no line end, and stays
        {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    };
    // PrintToString escapes control characters, so rows that differ only in \r or \n can be told
    // apart in a failure message.
    for (const auto& c : cases) EXPECT_EQ(SplitLinks(c.body), c.lines) << ::testing::PrintToString(c.body);
}

TEST(PromoFeed, PopupShowsGameTwoOnlyInGameOne) {
    const Lines file = {"com.maker.one", "link-one", "link-two", "extra"};
    const struct {
        Lines lines;
        std::string appId;
        bool found;
        std::string url;
        bool firstImage;
    } cases[] = {
        {file, "com.maker.one", true, "link-two", false},
        {file, "com.maker.other", true, "link-one", true},
        {file, "", true, "link-one", true},
        {file, "COM.MAKER.ONE", true, "link-one", true},  // identifiers compare exactly
        {{"com.maker.one\r", "link-one\r", "link-two\r", ""}, "com.maker.one", true, "link-one\r", true},
        {{"", "link-one", "link-two"}, "", true, "link-two", false},  // an app with no identifier
        {{"com.maker.one", "link-one"}, "com.maker.one", false, "", true},  // no line 3
        {{"com.maker.one"}, "com.maker.other", false, "", true},            // no line 2
        {{}, "com.maker.other", false, "", true},
    };
    for (const auto& c : cases) {
        const PopupChoice got = ChoosePopupGame(c.lines, c.appId);
        const std::string what = ::testing::PrintToString(c.lines) + " as " + c.appId;
        EXPECT_EQ(got.found, c.found) << what;
        EXPECT_EQ(got.gameUrl, c.url) << what;
        EXPECT_EQ(got.firstImage, c.firstImage) << what;
    }
}

TEST(PromoFeed, RecordsReadOnlyJsonObjectsWithTextMembers) {
    const struct {
        std::string text;
        bool ok;
        std::string g1, g2, g3;
    } cases[] = {
        {R"({"Gameurl1":"a","Gameurl2":"b","Gameurl3":"c"})", true, "a", "b", "c"},
        {R"({"Gameurl3":"c","Gameurl1":"a","more":[1,{"x":null}]})", true, "a", "", "c"},
        {R"({"gameurl1":"a","Gameurl1 ":"b"})", true, "", "", ""},  // keys match exactly
        {R"({})", true, "", "", ""},
        {R"({"Gameurl1":"\u00e9\n"})", true, "\xc3\xa9\n", "", ""},
        {"market://details?id=a\nmarket://details?id=b\n", false, "keep", "keep", "keep"},
        {R"(["a","b","c"])", false, "keep", "keep", "keep"},
        {R"("Gameurl1")", false, "keep", "keep", "keep"},
        {R"({"Gameurl1":"a","Gameurl2":7})", false, "keep", "keep", "keep"},  // all or nothing
        {R"({"Gameurl1":null})", false, "keep", "keep", "keep"},
        {R"({"Gameurl1":"a"} trailing)", false, "keep", "keep", "keep"},
        {R"({"Gameurl1":"a")", false, "keep", "keep", "keep"},
        {"{\"Gameurl1\":\"\xff\"}", false, "keep", "keep", "keep"},  // not UTF-8
        {"", false, "keep", "keep", "keep"},
    };
    for (const auto& c : cases) {
        // Starting from "keep" tells an untouched member from one the read has cleared to "".
        Credentials r{"keep", "keep", "keep"};
        EXPECT_EQ(r.Read(c.text), c.ok) << c.text;
        EXPECT_EQ(r.Gameurl1, c.g1) << c.text;
        EXPECT_EQ(r.Gameurl2, c.g2) << c.text;
        EXPECT_EQ(r.Gameurl3, c.g3) << c.text;
    }
}

TEST(PromoFeed, SampleRecordAndTheOtherRecordShapes) {
    Credentials sample;
    // PromoFile returns an empty string for a file it cannot open, and Read refuses that, so a
    // lost sample stops the test here.
    ASSERT_TRUE(sample.Read(test::PromoFile("credentials.json")));
    EXPECT_EQ(sample.Gameurl1, "market://details?id=com.rickshawroad.cargo");
    EXPECT_EQ(sample.Gameurl3, "market://details?id=com.rickshawroad.city");

    ChartBoostCredentials popup;
    ASSERT_TRUE(popup.Read(R"({"FirstGameBundleID":"com.maker.one","Gameurl1":"l1","Gameurl2":"l2"})"));
    // The order matters: ChoosePopupGame finds the identifier and the two links by position.
    EXPECT_EQ(popup.AsLines(), (Lines{"com.maker.one", "l1", "l2"}));
    // The record plays the links file's lines, so the popup's choice works on it unchanged.
    EXPECT_EQ(ChoosePopupGame(popup.AsLines(), "com.maker.one").gameUrl, "l2");

    ImagesCredentials images;
    // Gameurl1 belongs to another record shape and must not make this read fail.
    ASSERT_TRUE(images.Read(R"({"GameImagesurl1":"i1","GameImagesurl5":"i5","Gameurl1":"x"})"));
    EXPECT_EQ(images.GameImagesurl1, "i1");
    EXPECT_EQ(images.GameImagesurl2, "");
    EXPECT_EQ(images.GameImagesurl5, "i5");
}

// Only what follows the last slash survives, without query or fragment: "a/icon1.png?v=3#x"
// becomes "icon1.png", joined to the base by exactly one slash whether or not the base ends in
// one. An address with no path gives the base and a slash.
TEST(PromoFeed, AddressOverrideKeepsTheFileNameUnderTheBase) {
    const struct {
        const char* base;  // nullptr: not set
        std::string configured, expected;
    } cases[] = {
        {nullptr, "https://promo.example/feed/popup_links.txt", "https://promo.example/feed/popup_links.txt"},
        {"", "https://promo.example/feed/popup_links.txt", "https://promo.example/feed/popup_links.txt"},
        {"http://127.0.0.1:8000", "https://promo.example/feed/popup_links.txt", "http://127.0.0.1:8000/popup_links.txt"},
        {"http://127.0.0.1:8000/", "https://promo.example/a/icon1.png?v=3#x", "http://127.0.0.1:8000/icon1.png"},
        {"http://127.0.0.1:8000", "https://promo.example", "http://127.0.0.1:8000/"},
        {"http://127.0.0.1:8000", "", ""},  // an address the scene left empty stays empty
    };
    for (const auto& c : cases) {
        SetPromoBase(c.base ? c.base : "");
        EXPECT_EQ(PromoAddress(c.configured), c.expected) << (c.base ? c.base : "(unset)") << " " << c.configured;
    }
    // The base outlives the test, so the last row's loopback address would otherwise redirect
    // addresses in whatever runs next.
    SetPromoBase("");
}

TEST(PromoFeed, SampleLinksFilesReadAsPlainLinks) {
    const Lines popup = SplitLinks(test::PromoFile("popup_links.txt"));
    // The size is asserted before indexing, since popup[0] on an empty vector is undefined.
    ASSERT_EQ(popup.size(), 4u);
    EXPECT_EQ(popup[0], "com.rickshawroad.cargo");
    const Lines strip = SplitLinks(test::PromoFile("strip_links_crlf.txt"));
    ASSERT_EQ(strip.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        // A carriage return left over from the CRLF line ends would become part of the link.
        EXPECT_FALSE(strip[i].ends_with("\r")) << i;
        EXPECT_FALSE(strip[i].empty()) << i;
    }
}

}  // namespace
}  // namespace rr::game
