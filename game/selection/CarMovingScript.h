#pragma once
// The showroom on the vehicle panel: the player browses the five vehicles with a left and a right
// arrow, each shown as a model on the rotating stage with its detail card, and unlocks a locked
// one by paying its price in coins. An unlocked vehicle on show becomes the vehicle of the next
// drive ("SelectedBus").
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SoundController.h"
#include "game/promo/jsonParsing.h"

namespace rr::game {

class CarMovingScript : public Component {
    RR_TYPE(CarMovingScript)
public:
    Ref<GameObject> RotationObj;              ///< the showroom's rotating stage
    int num = 0;                              ///< the vehicle on show; 0 again on the first frame
    int BusConter = 0;                        ///< carousel position bounding the arrows; moves with num
    std::vector<Ref<GameObject>> CarDetails;  ///< one detail card per vehicle
    Ref<GameObject> playButton;               ///< continues from the vehicle panel
    int coins = 0;                            ///< the coin balance as last read
    std::vector<int> CarCoins;                ///< price of each vehicle, by index
    int carCoinsCont = 0;                     ///< index into CarCoins; moves with num
    Ref<GameObject> unlockButton;             ///< shown only while a locked vehicle is on show
    Ref<Text> coinsText;                      ///< coin balance label
    Ref<GameObject> DontEnoughCoins;          ///< the locked vehicle's price label (carries a text)
    Ref<GameObject> DonthavecoinsButton;      ///< shown and hidden with the price label
    std::vector<Ref<GameObject>> Cars;        ///< the vehicle models; only the one on show is active
    Ref<GameObject> DontHaveEnoughCoin;       ///< the not-enough-coins popup
    Ref<SoundController> soundController;     ///< button clicks
    Ref<jsonParsing> jp;                      ///< the other-games strip, hidden in the showroom
    Ref<Image> Left_move;                     ///< picture of the left arrow
    Ref<Image> Right_Move;                    ///< picture of the right arrow

    /// Chooses vehicle 0, unlocks it for good, shows the balance and the play button.
    void Start() override;

    /// Shows the previous vehicle; nothing (not even a click) on vehicle 0.
    void MoveLeft();
    /// Shows the next vehicle; nothing (not even a click) on the last one.
    void MoveRight();
    /// Pays for the vehicle on show and unlocks it, when the balance covers its price.
    void unlockCar();
    /// Shows the not-enough-coins popup for one second when the last-read balance is short.
    void DontHaveEnoughCoins();
    /// The popup's one second.
    Routine NotEnough();
    /// A bus button: brings vehicle `index` onto the stage with its card, at once, as the arrows
    /// would after enough steps (chosen when unlocked, its price when locked); the balance is
    /// read afresh, since the bus buttons spend coins too.
    void ShowVehicle(int index);

    /// Arrow tints: red while held, white when let go.
    void Onpointleft_Move();
    void OFFpointleft_Move();
    void OnpointRight_Move();
    void OFFnpointRight_Move();

private:
    /// After a step: the unlocked vehicle on show is chosen, a locked one shows its price.
    void ShowVehicleOnShow();
    /// Tints an arrow picture.
    void Tint(const Ref<Image>& arrow, const glm::vec4& colour, const char* field);
};

}  // namespace rr::game
