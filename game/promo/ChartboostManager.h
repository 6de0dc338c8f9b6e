#pragma once
// The menu's popup for one of the maker's other games: a large picture, a button to that game's
// store page and a close button. The links file names which game to show; the picture is
// fetched once per menu load and the popup shows itself the first time it arrives.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RawImage.h"

namespace rr::game {

class ChartboostManager : public Component {
    RR_TYPE(ChartboostManager)
public:
    std::string serverlink;                 ///< address of the popup's links file
    std::string ChartboostImageLink;        ///< address of game 1's picture
    std::string ChartboostSecondImageLink;  ///< address of game 2's picture
    Ref<RawImage> ChartboostImage;          ///< shows the downloaded picture
    std::string GameURL;                    ///< store link the popup's button opens
    Ref<GameObject> ChartboostBg;           ///< the popup panel
    bool isImageDownloaded = false;         ///< a picture has arrived
    bool firstChartboostImageFlag = true;   ///< true: game 1's picture; false: game 2's
    int cont = 0;                           ///< 1 once the popup has shown itself
    std::vector<std::string> LinksArray;    ///< the lines of the links file

    /// Fetches the links file as soon as the menu runs.
    void Start() override;
    /// Stops offering its picture to a low-memory drop (on every way out, a world cleared whole too).
    ~ChartboostManager() override;

    /// Shows the popup when its picture is there (online only), or fetches the picture again.
    void showchartBoost();
    /// The popup's store button: hides the popup and opens the advertised game's store page.
    void GoToPlayStore();
    /// The popup's close button.
    void CloseChartBoost();

    /// Reads the links file at `serverlink`, picks the game and fetches its picture.
    Routine ReadDataFromURLFile();
    /// Fetches the chosen game's picture; the first time, shows the popup.
    Routine DownloadChartBoostImage();
    /// The same as ReadDataFromURLFile for a server that sends the links as a JSON record.
    Routine ReadDataFromURL();

private:
    /// Bytes of the popup's picture while it is held.
    size_t PictureBytes() const;
    /// On low memory: a hidden popup lets go of its picture and fetches it again when shown.
    void DropHiddenPicture();
    int cacheId_ = 0;
    /// Takes the links (file lines or record members) and starts the picture download.
    void ChooseGame(const std::vector<std::string>& lines);
};

}  // namespace rr::game
