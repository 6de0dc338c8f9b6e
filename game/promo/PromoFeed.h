#pragma once
// What the promo popup and the icon strip read from the maker's server: plain-text links files
// and small JSON records of text members. Everything here is pure (no engine, no I/O) so the
// bodies a server sends can be fuzzed on their own.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rr::game {

/// The lines of a links file, split at every line feed, each without the white space at its ends
/// (a CRLF file's carriage returns included); a final line feed leaves an empty last line.
std::vector<std::string> SplitLinks(std::string_view body);

/// Which of the popup's two games to advertise.
struct PopupChoice {
    bool found = false;       ///< the chosen line exists; false ends the popup's routine
    std::string gameUrl;      ///< store link opened by the popup's button
    bool firstImage = true;   ///< true: game 1's picture; false: game 2's
};

/// The popup's rule: line 1 names game 1's app identifier; every other app advertises game 1
/// (line 2), game 1 itself advertises game 2 (line 3). The comparison is exact.
PopupChoice ChoosePopupGame(const std::vector<std::string>& lines, std::string_view appId);

/// One text member of a record: its JSON key (exact, case-sensitive) and where it goes.
struct TextMember {
    std::string_view key;
    std::string* into;
};

/// Reads a JSON object into text members. Succeeds only for a JSON object whose listed keys,
/// where present, hold strings; a missing key leaves its member empty and other keys are
/// ignored. On failure no member is touched.
bool ReadJsonRecord(std::string_view text, std::span<const TextMember> members);

/// The strip's record: the links of its first three games.
struct Credentials {
    std::string Gameurl1, Gameurl2, Gameurl3;
    /// Fills every member from `text`; false (and nothing changed) when it is not this record.
    bool Read(std::string_view text);
};

/// The popup's links file as a record: "FirstGameBundleID" plays line 1, "Gameurl1" line 2,
/// "Gameurl2" line 3.
struct ChartBoostCredentials {
    std::string FirstGameBundleID, Gameurl1, Gameurl2;
    /// Fills every member from `text`; false (and nothing changed) when it is not this record.
    bool Read(std::string_view text);
    /// The same three values as the lines of a links file.
    std::vector<std::string> AsLines() const { return {FirstGameBundleID, Gameurl1, Gameurl2}; }
};

/// The icon pictures' addresses as a record, for a server that lists them instead of the scene.
struct ImagesCredentials {
    std::string GameImagesurl1, GameImagesurl2, GameImagesurl3, GameImagesurl4, GameImagesurl5;
    /// Fills every member from `text`; false (and nothing changed) when it is not this record.
    bool Read(std::string_view text);
};

/// Where to fetch a promo address from. Normally the address set in the scene; with a promo
/// base set (say "http://127.0.0.1:8000"), the file name of that address under the base
/// instead, so a developer can serve the feed from a folder without editing the menu.
/// An empty address stays empty.
std::string PromoAddress(const std::string& configured);
/// Sets the promo base (the app passes $RICKSHAW_PROMO_BASE); empty: the scene's addresses.
void SetPromoBase(std::string base);

/// The file name part of an address: what follows its last '/', without query or fragment.
std::string AddressFileName(std::string_view address);

}  // namespace rr::game
