#pragma once
// The environment panel: a choice of driving environments, one of them bought once with coins.
// Choosing an unlocked environment starts the drive through the loading spinner. None of its
// buttons click.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class EnvSelection : public Component {
    RR_TYPE(EnvSelection)
public:
    Ref<GameObject> busSelection;  ///< the vehicle panel, which its back button returns to
    Ref<GameObject> LoadingSpin;   ///< the loading spinner that starts the drive
    Ref<GameObject> BlackOut;      ///< the black-out overlay shown on every change
    int totalCoinsCount = 0;       ///< the coin balance as last read
    Ref<Text> TotalCoins;          ///< coin balance label
    Ref<GameObject> LockEnv1;      ///< the buyable environment's button; child 0 is its lock overlay

    /// Shows the balance and the buyable environment's lock from the saved key.
    void Start() override;

    /// An environment button: saves its number as "SelectedEnv"; the buyable one only once bought.
    void SelectEnvNum(int envNum);
    /// An environment button, with itself: starts the drive unless its lock overlay is up.
    void SelectEnv(GameObject* env);
    /// Buys the environment for `price` coins, when the balance covers it.
    void PurchaseEnv1(int price);
    /// Back to the vehicle panel.
    void Close();
};

}  // namespace rr::game
