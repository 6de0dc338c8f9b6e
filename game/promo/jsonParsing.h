#pragma once
// The main menu's strip of the maker's other games: up to five small pictures, one shown at a
// time and changing every 4.0 s; a tap opens the store page of the game shown. Pictures are
// fetched while the device is online, with one retry every 10.0 s until some arrive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RawImage.h"

namespace rr::game {

class jsonParsing : public Component {
    RR_TYPE(jsonParsing)
public:
    std::string ServerUrlForLinks;          ///< address of the links file (and of the JSON record)
    std::vector<std::string> LinksArray;    ///< store links; entry k belongs to icon k
    std::string Game1UrlWithoutInternet, Game2UrlWithoutInternet, Game3UrlWithoutInternet,
        Game4UrlWithoutInternet, Game5UrlWithoutInternet;  ///< the record's links (first three)
    std::vector<std::string> GameImagesURLs;  ///< addresses of the icon pictures
    std::vector<Ref<RawImage>> GameImageArray;  ///< the icons, indexed like GameImagesURLs
    Ref<GameObject> IconObject;             ///< the strip
    std::string GenaricURL;                 ///< store link of the icon shown now
    int imagesCont = 0;                     ///< icon pictures arrived, over all fetch passes
    bool iconflag = false;                  ///< kept for the scenes; nothing reads it
    bool showIconInMain = false;            ///< the strip may show (the menus clear it under panels)

    /// Allows the strip and fetches the links file.
    void Start() override;

    /// Shows the strip and starts a rotation when pictures are there; online without pictures,
    /// starts a fetch pass and a retry in 10.0 s (never more than one of each).
    void showIcons();
    /// Hides the strip while online; offline the strip keeps its state.
    void HideIcons();
    /// The strip's button: opens the store link of the icon shown.
    void ShowGame();
    /// Rotation steps: show icon N - 1, take its link, schedule the next step in 4.0 s.
    void ChangeGame1();
    void ChangeGame2();
    void ChangeGame3();
    void ChangeGame4();
    void ChangeGame5();
    /// Shows icon `EnableIndex` and hides every other one.
    void EnableDisableImages(int EnableIndex);
    /// Starts a fetch pass (the links record and the pictures) unless one is running.
    void DownloadImagesHandler();

    /// Reads the links file at ServerUrlForLinks into LinksArray.
    Routine ReadDataFromURLForTextFile();
    /// Reads the JSON record at ServerUrlForLinks into Game1..3UrlWithoutInternet.
    Routine ReadDataFromURL();
    /// Fetches every icon picture in turn, then shows the strip if any arrived.
    Routine DownloadImages();

    /// True while a fetch pass is running.
    bool fetching() const { return !pass_.expired(); }

private:
    /// Shows icon `step - 1` and schedules `next`; nothing when the links file has no such line.
    void Rotate(int step, std::string_view next);
    /// Shows the strip and starts a rotation at ChangeGame1.
    void ShowStrip();
    /// The running pass's token (a new one if none runs): each routine of a pass holds it, so
    /// the pass is over exactly when both routines have ended, however they ended.
    std::shared_ptr<int> JoinPass();

    std::weak_ptr<int> pass_;
};

}  // namespace rr::game
