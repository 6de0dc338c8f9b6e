/*
 * Drives the turntable: one vehicle and its detail card are shown at a time, and the play or
 * unlock button follows from whether that vehicle is owned. MoveLeft, MoveRight and ShowVehicle
 * swap the models, bring `num`, `carCoinsCont` and `BusConter` to the new position, and leave the
 * rest to ShowVehicleOnShow. That method saves an owned vehicle as the chosen one or shows a
 * locked one's price. unlockCar turns the locked state into the owned one and takes the coins. The
 * balance and ownership are saved keys shared with BusSelection.
 */
#include "game/selection/CarMovingScript.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/selection/SelectionLook.h"
#include "game/state/GameKeys.h"
#include "game/state/Progress.h"

namespace rr::game {

namespace {
constexpr float kPopupSeconds = 1.0f;
}  // namespace

void CarMovingScript::Start() {
    Prefs& prefs = Prefs::Get();
    // Vehicle 0 is chosen and shown as playable without asking ShowVehicleOnShow, which is sound
    // only because it is also unlocked below.
    prefs.SetInt(keys::SelectedBus, 0);
    if (!Show(RotationObj, true, *this, "RotationObj")) return;
    // The passenger auto-rickshaw is never for sale.
    prefs.SetInt(keys::UnlockCarIndex(0), 1);
    coins = prefs.GetInt(keys::BusTotalCoins);
    if (!Need(coinsText, *this, "coinsText")) return;
    coinsText->SetText(std::to_string(coins));
    if (!Show(DontEnoughCoins, false, *this, "DontEnoughCoins")) return;
    if (!Show(DonthavecoinsButton, false, *this, "DonthavecoinsButton")) return;
    if (!Show(unlockButton, false, *this, "unlockButton")) return;
    if (!Show(playButton, true, *this, "playButton")) return;
    // The price index and the vehicle index start together and must stay equal, or a vehicle would
    // be shown and sold at another one's price.
    carCoinsCont = 0;
    num = 0;
    if (!Need(jp, *this, "jp")) return;
    jp->HideIcons();
}

void CarMovingScript::MoveRight() {
    // Positions run from 0 to 4. At 3 the step is still taken and ends on 4; at 4 the method
    // returns before the click.
    if (BusConter > 3) return;
    if (!look::Click(soundController, *this)) return;
    // The price label and its button are cleared before each step; ShowVehicleOnShow brings them
    // back only for a locked vehicle.
    if (!Show(DonthavecoinsButton, false, *this, "DonthavecoinsButton")) return;
    if (!Show(DontEnoughCoins, false, *this, "DontEnoughCoins")) return;
    if (!ShowEntry(CarDetails, num, false, *this, "CarDetails")) return;
    if (!ShowEntry(CarDetails, num + 1, true, *this, "CarDetails")) return;
    if (!ShowEntry(Cars, num, false, *this, "Cars")) return;
    if (!ShowEntry(Cars, num + 1, true, *this, "Cars")) return;
    ++carCoinsCont;
    ++num;
    // Must come after both increments, because it reads `num` for ownership and `carCoinsCont` for
    // the price.
    ShowVehicleOnShow();
    ++BusConter;
}

void CarMovingScript::MoveLeft() {
    // At position 1 the step is still taken and ends on 0; at 0 the method returns before the
    // click, which also keeps `num - 1` from going below the first entry.
    if (BusConter < 1) return;
    if (!look::Click(soundController, *this)) return;
    if (!Show(DontEnoughCoins, false, *this, "DontEnoughCoins")) return;
    if (!Show(DonthavecoinsButton, false, *this, "DonthavecoinsButton")) return;
    if (!ShowEntry(CarDetails, num - 1, true, *this, "CarDetails")) return;
    if (!ShowEntry(Cars, num - 1, true, *this, "Cars")) return;
    if (!ShowEntry(CarDetails, num, false, *this, "CarDetails")) return;
    if (!ShowEntry(Cars, num, false, *this, "Cars")) return;
    --carCoinsCont;
    --num;
    ShowVehicleOnShow();
    --BusConter;
}

// Jumps straight to a vehicle without a click of its own. The index is checked against both lists
// first, so a bad one leaves the present vehicle on stage.
void CarMovingScript::ShowVehicle(int index) {
    if (index < 0 || index >= static_cast<int>(Cars.size()) || index >= static_cast<int>(CarDetails.size()))
        return Missing(*this, "there is no vehicle " + std::to_string(index));
    if (!Show(DonthavecoinsButton, false, *this, "DonthavecoinsButton")) return;
    if (!Show(DontEnoughCoins, false, *this, "DontEnoughCoins")) return;
    // The old vehicle is hidden before the new one is shown. If `index` equals `num`, the reverse
    // order would leave the stage empty.
    if (!ShowEntry(CarDetails, num, false, *this, "CarDetails")) return;
    if (!ShowEntry(Cars, num, false, *this, "Cars")) return;
    if (!ShowEntry(CarDetails, index, true, *this, "CarDetails")) return;
    if (!ShowEntry(Cars, index, true, *this, "Cars")) return;
    // All three positions are set together, so the arrows carry on from here: after a jump to 3,
    // one step right reaches 4 and the next is refused.
    num = carCoinsCont = BusConter = index;
    coins = Prefs::Get().GetInt(keys::BusTotalCoins);
    ShowVehicleOnShow();
}

// Expects the caller to have hidden the price label and its button already, since the owned branch
// does not touch them.
void CarMovingScript::ShowVehicleOnShow() {
    Prefs& prefs = Prefs::Get();
    if (progress::VehicleOwned(prefs, num)) {
        prefs.SetInt(keys::SelectedBus, num);
        if (!Show(unlockButton, false, *this, "unlockButton")) return;
        Show(playButton, true, *this, "playButton");
        return;
    }
    // A locked vehicle is never chosen: "SelectedBus" stays on the last unlocked one shown.
    if (!Show(DonthavecoinsButton, true, *this, "DonthavecoinsButton")) return;
    if (!Show(DontEnoughCoins, true, *this, "DontEnoughCoins")) return;
    // The price is written on the same object that was just shown, so that object needs a Text
    // component.
    Text* price = DontEnoughCoins->GetComponent<Text>();
    if (!price) return Missing(*this, "DontEnoughCoins has no text");
    // Guards against a price list shorter than the vehicle list; without it the lookup below would
    // read past the end.
    if (carCoinsCont < 0 || carCoinsCont >= static_cast<int>(CarCoins.size()))
        return Missing(*this, "CarCoins has no price " + std::to_string(carCoinsCont));
    price->SetText(std::to_string(CarCoins[carCoinsCont]));
    if (!Show(unlockButton, true, *this, "unlockButton")) return;
    Show(playButton, false, *this, "playButton");
}

void CarMovingScript::unlockCar() {
    Prefs& prefs = Prefs::Get();
    // Read again because the bus buttons may have spent coins since the last read.
    coins = prefs.GetInt(keys::BusTotalCoins);
    if (!look::Click(soundController, *this)) return;
    if (carCoinsCont < 0 || carCoinsCont >= static_cast<int>(CarCoins.size()))
        return Missing(*this, "CarCoins has no price " + std::to_string(carCoinsCont));
    const int price = CarCoins[carCoinsCont];
    if (progress::VehicleOwned(prefs, num)) return;  // never charged twice
    if (coins < price) return;  // an equal balance is enough
    // The count and its label are lowered before the save, and a missing label or unlock button
    // ends the method with nothing saved.
    coins -= price;
    if (!Need(coinsText, *this, "coinsText")) return;
    coinsText->SetText(std::to_string(coins));
    if (!Show(unlockButton, false, *this, "unlockButton")) return;
    // The unlock and the payment are saved together, or a vehicle could be had without its
    // coins leaving the balance.
    prefs.Batch([&] {
        // While the vehicle was locked this key still named the last unlocked one shown, so the
        // purchase has to choose the new vehicle itself.
        prefs.SetInt(keys::SelectedBus, num);
        progress::MarkVehicleOwned(prefs, num);
        // Lowers the saved balance by the same price taken from `coins`: with 800 coins and a
        // price of 800, both end at 0.
        prefs.Add(keys::BusTotalCoins, -price);
    });
    if (!Show(playButton, true, *this, "playButton")) return;
    if (!Show(unlockButton, false, *this, "unlockButton")) return;
    if (!Show(playButton, true, *this, "playButton")) return;
    // The price label and its button were shown for the locked vehicle and no longer apply once it
    // is owned.
    if (!Show(DontEnoughCoins, false, *this, "DontEnoughCoins")) return;
    Show(DonthavecoinsButton, false, *this, "DonthavecoinsButton");
}

// Compares against `coins` as last read, without going back to the saved balance. A balance equal
// to the price shows no popup, matching the test in unlockCar.
void CarMovingScript::DontHaveEnoughCoins() {
    if (carCoinsCont < 0 || carCoinsCont >= static_cast<int>(CarCoins.size()))
        return Missing(*this, "CarCoins has no price " + std::to_string(carCoinsCont));
    if (coins >= CarCoins[carCoinsCont]) return;
    if (!Show(DontHaveEnoughCoin, true, *this, "DontHaveEnoughCoin")) return;
    // The routine is started by name, so Describe has to register it under this same constant.
    StartCoroutine(Name(routines::NotEnough));
}

// The wait suspends only this routine; the popup is hidden when it resumes.
Routine CarMovingScript::NotEnough() {
    co_await WaitForSeconds(kPopupSeconds);
    Show(DontHaveEnoughCoin, false, *this, "DontHaveEnoughCoin");
}

// The field name is passed in so that the message can tell which arrow is not set.
void CarMovingScript::Tint(const Ref<Image>& arrow, const glm::vec4& colour, const char* field) {
    if (!arrow) return Missing(*this, std::string(field) + " is not set");
    arrow->color = colour;
}

void CarMovingScript::Onpointleft_Move() { Tint(Left_move, look::kRed, "Left_move"); }
void CarMovingScript::OFFpointleft_Move() { Tint(Left_move, look::kWhite, "Left_move"); }
void CarMovingScript::OnpointRight_Move() { Tint(Right_Move, look::kRed, "Right_Move"); }
void CarMovingScript::OFFnpointRight_Move() { Tint(Right_Move, look::kWhite, "Right_Move"); }

// NotEnough is registered through the shared constant and not a literal, which keeps it in step
// with the StartCoroutine call.
void CarMovingScript::Describe(Reflect<CarMovingScript>& r) {
    r.field("RotationObj", &CarMovingScript::RotationObj)
        .field("num", &CarMovingScript::num)
        .field("BusConter", &CarMovingScript::BusConter)
        .field("CarDetails", &CarMovingScript::CarDetails)
        .field("playButton", &CarMovingScript::playButton)
        .field("coins", &CarMovingScript::coins)
        .field("CarCoins", &CarMovingScript::CarCoins)
        .field("carCoinsCont", &CarMovingScript::carCoinsCont)
        .field("unlockButton", &CarMovingScript::unlockButton)
        .field("coinsText", &CarMovingScript::coinsText)
        .field("DontEnoughCoins", &CarMovingScript::DontEnoughCoins)
        .field("DonthavecoinsButton", &CarMovingScript::DonthavecoinsButton)
        .field("Cars", &CarMovingScript::Cars)
        .field("DontHaveEnoughCoin", &CarMovingScript::DontHaveEnoughCoin)
        .field("soundController", &CarMovingScript::soundController)
        .field("jp", &CarMovingScript::jp)
        .field("Left_move", &CarMovingScript::Left_move)
        .field("Right_Move", &CarMovingScript::Right_Move)
        .method("MoveLeft", &CarMovingScript::MoveLeft)
        .method("MoveRight", &CarMovingScript::MoveRight)
        .method("unlockCar", &CarMovingScript::unlockCar)
        .method("DontHaveEnoughCoins", &CarMovingScript::DontHaveEnoughCoins)
        .method(routines::NotEnough.data(), &CarMovingScript::NotEnough)
        .method("ShowVehicle", &CarMovingScript::ShowVehicle)
        .method("Onpointleft_Move", &CarMovingScript::Onpointleft_Move)
        .method("OFFpointleft_Move", &CarMovingScript::OFFpointleft_Move)
        .method("OnpointRight_Move", &CarMovingScript::OnpointRight_Move)
        .method("OFFnpointRight_Move", &CarMovingScript::OFFnpointRight_Move);
}

RR_REGISTER(CarMovingScript)

}  // namespace rr::game
