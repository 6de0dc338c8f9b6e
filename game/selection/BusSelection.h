#pragma once
// The vehicle panel, opened by the main menu's Play: it frames the showroom, lets the bus buttons
// choose a vehicle directly, sells the two buyable buses once for coins, continues to the next
// panel and closes back to the main menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/menus/SoundController.h"
#include "game/promo/ChartboostManager.h"
#include "game/selection/CarMovingScript.h"
#include "game/promo/jsonParsing.h"

namespace rr::game {

class BusSelection : public Component {
    RR_TYPE(BusSelection)
public:
    Ref<GameObject> EnvSelection;         ///< the environment panel, kept hidden here
    Ref<GameObject> levelselection;       ///< the panel the continue button opens
    Ref<Text> TotalCoins;                 ///< coin balance label
    Ref<GameObject> LoadingSpin;          ///< the loading spinner, kept hidden here
    int totalCoinsCount = 0;              ///< the coin balance as last read
    Ref<GameObject> LockBus1;             ///< buyable bus 1; child 0 is its lock overlay
    Ref<GameObject> LockBus2;             ///< buyable bus 2; child 0 is its lock overlay
    std::vector<Ref<GameObject>> images;  ///< selection marks of the bus buttons, by vehicle index
    std::vector<Ref<GameObject>> Buss;    ///< the bus buttons (each with an image), by vehicle index
    Ref<GameObject> LevelSelection;       ///< the task panel, hidden when this panel first starts
    Ref<GameObject> MainMenu;             ///< the main-menu page
    Ref<GameObject> RotationObj;          ///< the showroom's rotating stage
    Ref<GameObject> VehicleSelection3D;   ///< the showroom's vehicle models
    Ref<GameObject> SoundImage;           ///< the main menu's sound button picture
    Ref<SoundController> soundController; ///< button clicks
    Ref<VehicleCamera> cameravehicle;     ///< the showroom's camera behaviour
    Ref<jsonParsing> jp;                  ///< the other-games strip
    Ref<ChartboostManager> CB;            ///< the other-games popup, shown on the way back
    Ref<CarMovingScript> showroom;        ///< the turntable the bus buttons agree with

    /// Each opening: the showroom camera runs and the other-games strip goes away.
    void OnEnable() override;
    /// Hides the panels around it, shows the balance and the buses' locks from the saved keys.
    void Start() override;

    /// A bus button: chooses vehicle `busNum` when the player owns it; a locked one is refused
    /// with a debug line, wherever on its button the tap landed.
    void SelectBusNum(int busNum);
    /// A bus button, after SelectBusNum: click, then the marks.
    void SelectBus();
    /// Shows the selection mark of the chosen vehicle only.
    void ResetImages();
    /// Tints the chosen vehicle's bus button white and the others grey.
    void ResetBuss();
    /// Buys bus 1 (vehicle 1) for `price` coins, when the balance covers it and it is not owned.
    void PurchaseBus1(int price);
    /// Buys bus 2 (vehicle 2) for `price` coins, when the balance covers it and it is not owned.
    void PurchaseBus2(int price);
    /// After the turntable moved or sold a vehicle: the locks from the saved keys, and the mark
    /// and white tint on the bus button of the vehicle on show, so strip and turntable agree.
    void ShowOnShow();
    /// Continues to the panel in `levelselection`.
    void PlayClick();
    /// Back to the main-menu page, asking the other-games popup to show.
    void Close();

private:
    /// The purchase both bus buttons make, of vehicle `vehicle`.
    void PurchaseBus(const Ref<GameObject>& bus, int vehicle, int price, const char* field);
    /// Shows a bus's lock overlay while vehicle `vehicle` is not owned.
    bool ShowLock(const Ref<GameObject>& bus, int vehicle, const char* field);
    /// Shows the selection mark of vehicle `vehicle` only.
    bool MarkImages(int vehicle);
    /// Tints vehicle `vehicle`'s bus button white and the others grey.
    bool TintBuss(int vehicle);
};

}  // namespace rr::game
