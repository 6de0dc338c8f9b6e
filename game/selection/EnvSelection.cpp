/*
 * Saves which environment the next drive uses, sells one of them for coins and opens the loading
 * spinner. A choice has two halves: SelectEnvNum stores the number and checks the saved lock key,
 * while SelectEnv starts the drive and checks the button's overlay instead. Start and PurchaseEnv1
 * keep that overlay in line with the key, so both halves give the same answer.
 */
#include "game/selection/EnvSelection.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/selection/SelectionLook.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr int kBuyableEnv = 1;  // the environment "LockEnv1" sells
}  // namespace

void EnvSelection::Start() {
    totalCoinsCount = Prefs::Get().GetInt(keys::BusTotalCoins);
    if (!Need(TotalCoins, *this, "TotalCoins")) return;
    TotalCoins->SetText(std::to_string(totalCoinsCount));
    GameObject* env = Need(LockEnv1, *this, "LockEnv1");
    GameObject* overlay = env ? env->GetChild(0) : nullptr;
    // The overlay message is given only when the button itself exists, so one missing reference
    // does not produce two messages.
    if (!overlay) {
        if (env) Missing(*this, "LockEnv1 has no lock overlay");
        return;
    }
    // A saved 0 means locked and shows the overlay; PurchaseEnv1 writes 1.
    overlay->SetActive(Prefs::Get().GetInt(keys::LockEnv1) == 0);
}

void EnvSelection::SelectEnvNum(int envNum) {
    // The lock overlay leaves the names above it open to taps, so the button itself keeps the
    // buyable environment from being chosen before it is bought.
    if (envNum == kBuyableEnv && Prefs::Get().GetInt(keys::LockEnv1) == 0)
        return Missing(*this, "environment " + std::to_string(envNum) + " is locked");
    Prefs::Get().SetInt(keys::SelectedEnv, envNum);
    Log::Info("SelectedEnv " + std::to_string(Prefs::Get().GetInt(keys::SelectedEnv)));
}

// Child 0 of each button passed in must be its lock overlay, even for an environment that is not
// for sale, where it has to be inactive.
void EnvSelection::SelectEnv(GameObject* env) {
    if (!env) return Missing(*this, "SelectEnv was given no environment button");
    GameObject* overlay = env->GetChild(0);
    if (!overlay) return Missing(*this, env->name() + " has no lock overlay");
    if (overlay->activeSelf()) return;  // still locked
    if (!Show(BlackOut, true, *this, "BlackOut")) return;
    if (!Show(LoadingSpin, true, *this, "LoadingSpin")) return;
    // The panel goes last, so a missing overlay or spinner leaves it open.
    gameObject()->SetActive(false);
}

void EnvSelection::PurchaseEnv1(int price) {
    Prefs& prefs = Prefs::Get();
    totalCoinsCount = prefs.GetInt(keys::BusTotalCoins);
    // A balance equal to the price is enough: 1000 coins at a price of 1000 leave 0.
    if (totalCoinsCount < price) return;
    if (!Show(BlackOut, true, *this, "BlackOut")) return;
    GameObject* env = Need(LockEnv1, *this, "LockEnv1");
    GameObject* overlay = env ? env->GetChild(0) : nullptr;
    if (!overlay) {
        if (env) Missing(*this, "LockEnv1 has no lock overlay");
        return;
    }
    overlay->SetActive(false);
    totalCoinsCount -= price;
    // Key and payment are saved as one batch, so neither is stored without the other.
    prefs.Batch([&] {
        prefs.SetInt(keys::LockEnv1, 1);
        prefs.Add(keys::BusTotalCoins, -price);
    });
    if (!Need(TotalCoins, *this, "TotalCoins")) return;
    TotalCoins->SetText(std::to_string(totalCoinsCount));
}

void EnvSelection::Close() {
    if (!Show(BlackOut, true, *this, "BlackOut")) return;
    gameObject()->SetActive(false);
    Show(busSelection, true, *this, "busSelection");
}

void EnvSelection::Describe(Reflect<EnvSelection>& r) {
    r.field("busSelection", &EnvSelection::busSelection)
        .field("LoadingSpin", &EnvSelection::LoadingSpin)
        .field("BlackOut", &EnvSelection::BlackOut)
        .field("totalCoinsCount", &EnvSelection::totalCoinsCount)
        .field("TotalCoins", &EnvSelection::TotalCoins)
        .field("LockEnv1", &EnvSelection::LockEnv1)
        .method("SelectEnvNum", &EnvSelection::SelectEnvNum)
        .method("SelectEnv", &EnvSelection::SelectEnv)
        .method("PurchaseEnv1", &EnvSelection::PurchaseEnv1)
        .method("Close", &EnvSelection::Close);
}

RR_REGISTER(EnvSelection)

}  // namespace rr::game
