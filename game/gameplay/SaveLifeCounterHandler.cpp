#include "game/gameplay/SaveLifeCounterHandler.h"

#include <charconv>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void SaveLifeCounterHandler::OnEnable() {
    counter = kSeconds;
    if (!Need(counterText, *this, "counterText")) return;
    counterText->SetText(std::to_string(counter));
    InvokeRepeating(calls::ReduceTimer, 1.0f, 1.0f);
    if (Need(userCurrentCoins, *this, "userCurrentCoins")) userCurrentCoins->SetText(std::to_string(Prefs::Get().GetInt(keys::BusTotalCoins)));
}

void SaveLifeCounterHandler::OnDisable() { CancelInvoke(calls::ReduceTimer); }

void SaveLifeCounterHandler::ReduceTimer() {
    if (counter <= 0) return;
    if (!Need(counterText, *this, "counterText")) return;
    // The label is the count the player sees, so the next value comes from it; a label that
    // does not read as a number counts on from the field instead.
    int shown = counter;
    const std::string& t = counterText->text();
    int parsed = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (ec == std::errc() && end == t.data() + t.size()) shown = parsed;
    counter = shown - 1;
    counterText->SetText(std::to_string(counter));
}

void SaveLifeCounterHandler::Describe(Reflect<SaveLifeCounterHandler>& r) {
    r.field("counterText", &SaveLifeCounterHandler::counterText)
        .field("userCurrentCoins", &SaveLifeCounterHandler::userCurrentCoins)
        .field("counter", &SaveLifeCounterHandler::counter)
        .method(calls::ReduceTimer.data(), &SaveLifeCounterHandler::ReduceTimer);
}
RR_REGISTER(SaveLifeCounterHandler)

}  // namespace rr::game
