/*
 * ShowIfUnsaved creates a persistent object only when the store gives a reason for not saving.
 * Awake then builds the canvas, strip and label in code, and Update counts the time until the
 * whole object is destroyed.
 */
#include "game/menus/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rr::game {

namespace {
// Above every canvas the scenes bring, the pause and loading panels included.
constexpr int kOnTop = 1000;
constexpr float kStripHeight = 64;  // canvas units
constexpr int kFontSize = 26;
}  // namespace

std::string SaveNotice::Message(std::string_view why) {
    return "Progress cannot be saved: " + std::string(why) + ".";
}

void SaveNotice::ShowIfUnsaved() {
    if (Prefs::Get().cannotSaveWhy().empty()) return;
    GameObject* notice = GameObject::Create("SaveNotice");
    GameObject::DontDestroyOnLoad(notice);
    notice->AddComponent<SaveNotice>();
}

void SaveNotice::Awake() {
    GameObject* self = gameObject();
    self->AddComponent<Canvas>()->sortOrder = kOnTop;

    auto* strip = GameObject::Create("Strip", self)->AddComponent<RectTransform>();
    // Anchored to both top corners with no extra width, the strip spans the screen; the pivot at
    // its top edge makes it hang 64 units down.
    strip->SetAnchors({0, 1}, {1, 1});
    strip->pivot = {0.5f, 1};
    strip->sizeDelta = {0, kStripHeight};
    auto* shade = strip->gameObject()->AddComponent<Image>();
    shade->color = {0.1f, 0.05f, 0.02f, 0.85f};
    shade->raycastTarget = false;  // a notice, not a control: the scene under it stays usable

    auto* label = GameObject::Create("Label", strip->gameObject())->AddComponent<RectTransform>();
    label->SetAnchors({0, 0}, {1, 1});
    // The anchors stretch the label over the strip, so this is a difference: 40 units narrower,
    // same height.
    label->sizeDelta = {-40, 0};
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = kFontSize;
    text->alignment = "MiddleCenter";
    text->raycastTarget = false;
    text->SetText(Message(Prefs::Get().cannotSaveWhy()));
    Log::Warning("notice: " + text->text());
}

void SaveNotice::Update() {
    // Unscaled time, because at a time scale of 0.1 eight game seconds would last eighty real
    // ones.
    shownFor_ += Time::Get().unscaledDeltaTime;
    if (shownFor_ >= showSeconds) GameObject::Destroy(gameObject());
}

void SaveNotice::Describe(Reflect<SaveNotice>& r) { r.field("showSeconds", &SaveNotice::showSeconds); }
RR_REGISTER(SaveNotice)

}  // namespace rr::game
