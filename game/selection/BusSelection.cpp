/*
 * Runs the strip of bus buttons beside the showroom. Ownership, the coin balance and the chosen
 * vehicle live in saved keys that CarMovingScript also writes, so the methods here read them again
 * at the moment of use instead of relying on an earlier copy. A tap passes through SelectBusNum,
 * which saves the choice, and then SelectBus, which draws the marks from what was saved. A
 * purchase checks ownership and balance before it saves anything. A missing scene reference ends
 * the method at that step, so the order of steps decides how much has been done by then.
 */
#include "game/selection/BusSelection.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/selection/SelectionLook.h"
#include "game/state/GameKeys.h"
#include "game/state/Progress.h"

namespace rr::game {

// The flag and the hidden icons are reversed by the opposite pair in Close, so a change to one
// method needs its counterpart in the other.
void BusSelection::OnEnable() {
    if (!Need(cameravehicle, *this, "cameravehicle")) return;
    cameravehicle->SetEnabled(true);
    if (!Need(jp, *this, "jp")) return;
    jp->showIconInMain = false;
    jp->HideIcons();
}

void BusSelection::Start() {
    Prefs& prefs = Prefs::Get();
    if (!Show(LevelSelection, false, *this, "LevelSelection")) return;
    // Puts the environment choice back to 0, so one saved earlier does not carry over into this
    // selection.
    prefs.SetInt(keys::SelectedEnv, 0);
    if (!Show(LoadingSpin, false, *this, "LoadingSpin")) return;
    totalCoinsCount = prefs.GetInt(keys::BusTotalCoins);
    if (!Need(TotalCoins, *this, "TotalCoins")) return;
    TotalCoins->SetText(std::to_string(totalCoinsCount));
    if (!ShowLock(LockBus1, 1, "LockBus1")) return;
    if (!ShowLock(LockBus2, 2, "LockBus2")) return;
    if (!Show(RotationObj, true, *this, "RotationObj")) return;
    if (!Show(EnvSelection, false, *this, "EnvSelection")) return;
    GameObject* sound = Need(SoundImage, *this, "SoundImage");
    if (!sound) return;
    Image* picture = sound->GetComponent<Image>();
    if (!picture) return Missing(*this, "SoundImage has no image");
    // Switches off only the Image component; the object itself stays active, and Close switches
    // the same component back on.
    picture->SetEnabled(false);
}

// Returns false when the bus or its first child is missing, which tells the caller to stop. The
// extra message covers a bus that is present but has no child.
bool BusSelection::ShowLock(const Ref<GameObject>& bus, int vehicle, const char* field) {
    GameObject* b = Need(bus, *this, field);
    GameObject* overlay = b ? b->GetChild(0) : nullptr;
    if (!overlay) {
        if (b) Missing(*this, std::string(field) + " has no lock overlay");
        return false;
    }
    // Sets the overlay in both directions, so the method can be repeated after any change of
    // ownership.
    overlay->SetActive(!progress::VehicleOwned(Prefs::Get(), vehicle));
    return true;
}

void BusSelection::SelectBusNum(int busNum) {
    // The lock overlay does not cover the whole button (its caption lies above it), so the
    // button itself keeps a locked vehicle from being chosen.
    Prefs& prefs = Prefs::Get();
    if (!progress::VehicleOwned(prefs, busNum)) return Missing(*this, "vehicle " + std::to_string(busNum) + " is locked");
    // Only the key changes here; the marks on screen stay as they were until SelectBus runs.
    prefs.SetInt(keys::SelectedBus, busNum);
}

// Has to run after SelectBusNum, since the marks come from the saved key. With vehicle 0 chosen, a
// tap on locked bus 2 leaves the key at 0, so the mark stays on button 0.
void BusSelection::SelectBus() {
    if (!look::Click(soundController, *this)) return;
    ResetImages();
}

void BusSelection::ResetImages() { MarkImages(Prefs::Get().GetInt(keys::SelectedBus)); }

void BusSelection::ResetBuss() { TintBuss(Prefs::Get().GetInt(keys::SelectedBus)); }

// Visits the whole list, so the old mark goes as the new one appears. An index beyond the list
// matches no entry and clears them all. False means an entry was missing and the later ones were
// not visited.
bool BusSelection::MarkImages(int vehicle) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        if (!ShowEntry(images, i, i == vehicle, *this, "images")) return false;
    return true;
}

// Changes the colour of each button's Image and leaves its active state alone, unlike MarkImages.
bool BusSelection::TintBuss(int vehicle) {
    for (int i = 0; i < static_cast<int>(Buss.size()); ++i) {
        GameObject* bus = Entry(Buss, i, *this, "Buss");
        Image* picture = bus ? bus->GetComponent<Image>() : nullptr;
        if (!picture) {
            if (bus) Missing(*this, "Buss[" + std::to_string(i) + "] has no image");
            return false;
        }
        picture->color = i == vehicle ? look::kWhite : look::kGrey;
    }
    return true;
}

// Follows the turntable's `num` and not the saved choice, because a locked vehicle can be on show
// without being chosen.
void BusSelection::ShowOnShow() {
    // A vehicle bought on the turntable loses its lock on the strip at once, not at the next visit.
    if (!ShowLock(LockBus1, 1, "LockBus1")) return;
    if (!ShowLock(LockBus2, 2, "LockBus2")) return;
    CarMovingScript* stage = Need(showroom, *this, "showroom");
    if (!stage) return;
    // The vehicles past the strip's last button mark none of them.
    if (!MarkImages(stage->num)) return;
    // With three buttons and vehicle 4 on show, no index matches and all three turn grey.
    TintBuss(stage->num);
}

// The wrappers fix the vehicle index and the field name used in messages, leaving the price as the
// one argument a button has to supply.
void BusSelection::PurchaseBus1(int price) { PurchaseBus(LockBus1, 1, price, "LockBus1"); }
void BusSelection::PurchaseBus2(int price) { PurchaseBus(LockBus2, 2, price, "LockBus2"); }

void BusSelection::PurchaseBus(const Ref<GameObject>& bus, int vehicle, int price, const char* field) {
    if (!look::Click(soundController, *this)) return;
    Prefs& prefs = Prefs::Get();
    GameObject* b = Need(bus, *this, field);
    GameObject* overlay = b ? b->GetChild(0) : nullptr;
    if (!overlay) {
        if (b) Missing(*this, std::string(field) + " has no lock overlay");
        return;
    }
    // Bought already, maybe in the showroom since this panel opened: the lock goes, the coins stay.
    if (progress::VehicleOwned(prefs, vehicle)) {
        overlay->SetActive(false);
        return;
    }
    // Read afresh because unlockCar on the turntable spends from the same balance.
    totalCoinsCount = prefs.GetInt(keys::BusTotalCoins);
    if (totalCoinsCount < price) return;  // refused quietly: nothing changes, nothing is shown
    overlay->SetActive(false);
    totalCoinsCount -= price;
    // Ownership and payment belong in one batch, so that neither is saved without the other. With
    // 500 coins and a price of 300, the count above becomes 200 and the key is lowered by the same
    // 300.
    prefs.Batch([&] {
        progress::MarkVehicleOwned(prefs, vehicle);
        prefs.Add(keys::BusTotalCoins, -price);
    });
    if (!Need(TotalCoins, *this, "TotalCoins")) return;
    TotalCoins->SetText(std::to_string(totalCoinsCount));
}

// Opens the next panel before hiding this one, so a missing reference leaves the player on this
// panel.
void BusSelection::PlayClick() {
    if (!look::Click(soundController, *this)) return;
    if (!Show(RotationObj, true, *this, "RotationObj")) return;
    // `levelselection` is the panel to open next; `LevelSelection`, differing only in case, is the
    // separate field that Start hides.
    if (!Show(levelselection, true, *this, "levelselection")) return;
    if (!Show(VehicleSelection3D, false, *this, "VehicleSelection3D")) return;
    gameObject()->SetActive(false);
}

void BusSelection::Close() {
    if (!look::Click(soundController, *this)) return;
    if (!Need(jp, *this, "jp")) return;
    jp->showIconInMain = true;
    jp->showIcons();
    if (!Need(CB, *this, "CB")) return;
    CB->showchartBoost();
    if (!Show(EnvSelection, false, *this, "EnvSelection")) return;
    if (!Show(RotationObj, false, *this, "RotationObj")) return;
    // Deactivating its own object does not end this call; the menu and the sound picture are still
    // restored below.
    gameObject()->SetActive(false);
    if (!Show(MainMenu, true, *this, "MainMenu")) return;
    GameObject* sound = Need(SoundImage, *this, "SoundImage");
    if (!sound) return;
    Image* picture = sound->GetComponent<Image>();
    if (!picture) return Missing(*this, "SoundImage has no image");
    picture->SetEnabled(true);
}

// The private helpers are left out. Purchases are exposed through PurchaseBus1 and PurchaseBus2,
// not through PurchaseBus, which needs more than a price.
void BusSelection::Describe(Reflect<BusSelection>& r) {
    r.field("EnvSelection", &BusSelection::EnvSelection)
        .field("levelselection", &BusSelection::levelselection)
        .field("TotalCoins", &BusSelection::TotalCoins)
        .field("LoadingSpin", &BusSelection::LoadingSpin)
        .field("totalCoinsCount", &BusSelection::totalCoinsCount)
        .field("LockBus1", &BusSelection::LockBus1)
        .field("LockBus2", &BusSelection::LockBus2)
        .field("images", &BusSelection::images)
        .field("Buss", &BusSelection::Buss)
        .field("LevelSelection", &BusSelection::LevelSelection)
        .field("MainMenu", &BusSelection::MainMenu)
        .field("RotationObj", &BusSelection::RotationObj)
        .field("VehicleSelection3D", &BusSelection::VehicleSelection3D)
        .field("SoundImage", &BusSelection::SoundImage)
        .field("soundController", &BusSelection::soundController)
        .field("cameravehicle", &BusSelection::cameravehicle)
        .field("jp", &BusSelection::jp)
        .field("CB", &BusSelection::CB)
        .field("showroom", &BusSelection::showroom)
        .method("SelectBusNum", &BusSelection::SelectBusNum)
        .method("SelectBus", &BusSelection::SelectBus)
        .method("ResetImages", &BusSelection::ResetImages)
        .method("ResetBuss", &BusSelection::ResetBuss)
        .method("PurchaseBus1", &BusSelection::PurchaseBus1)
        .method("PurchaseBus2", &BusSelection::PurchaseBus2)
        .method("ShowOnShow", &BusSelection::ShowOnShow)
        .method("PlayClick", &BusSelection::PlayClick)
        .method("Close", &BusSelection::Close);
}

RR_REGISTER(BusSelection)

}  // namespace rr::game
