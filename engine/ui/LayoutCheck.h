#pragma once
// Looks at the live canvases as the player would see them on the current screen and lists what
// a thumb or an eye would trip over: two controls on top of each other (or a control and a text,
// or two texts), a text that does not fit its box, anything that reaches out of the safe area,
// and a control that takes taps too small to hit with a thumb.
//
// What counts as on top of each other: a control over its own panel or its own label is not
// (one holds the other); and whatever lies wholly under a later drawn surface that takes taps
// (a full-screen blocker, a popup's card, a canvas of a higher sortOrder) cannot be seen or hit,
// so it is left out altogether. Everything else that shares pixels is a finding, and so is a
// control only partly on a surface that is not its own (wholly on one, that is its background). Texts count by
// the ink they lay out, not by their box, so a label may sit in a larger rectangle.
#include <string>
#include <vector>

namespace rr {

/// One thing on screen that is wrong, said for a person: what, where, and by how much.
struct LayoutFinding {
    std::string kind;   ///< "overlap", "cut off", "outside the safe area" or "too small"
    std::string what;   ///< the object paths (and texts) it is about
    std::string shown;  ///< the panel shown when it was found; empty: the canvases as loaded
};

/// The smallest side a control may have, millimetres (a thumb's contact patch).
inline constexpr float kThumbMillimetres = 7;
/// Screen density at a canvas scale of 1, dots per inch; a canvas scaled by k is taken as k times it.
inline constexpr float kDotsPerInchAtScale1 = 160;

/// Every finding of the live canvases as they stand now (it lays them out first).
std::vector<LayoutFinding> CheckLayout();

/// CheckLayout for the canvases as loaded and then once with each hidden panel of each canvas
/// shown (a hidden direct child of a canvas). A page (a child that fills the whole safe area and
/// draws nothing itself) stands in for the other pages while it shows, as pages do in the game;
/// anything else opens over what is there. A full-screen panel up at the start (one that takes
/// taps) is closed while the others show, and once with nothing shown. Everything is put back
/// as it was; a finding already
/// made in an earlier state is not repeated.
std::vector<LayoutFinding> CheckLayoutWithEveryPanel();

}  // namespace rr
