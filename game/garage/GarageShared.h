// What the garage manager's parts (GarageManager.cpp for the set-up, the frame and leaving;
// GarageLists, GarageShowroom, GarageCategories, GarageShop, GarageNavigation) share: the headers
// they use and small helpers for showing objects and filling the statistics panel.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "game/audio/SoundManager.h"
#include "game/garage/GarageItemButton.h"
#include "game/garage/GarageManager.h"
#include "game/garage/UICarStatsHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"
#include "game/state/PrefKeys.h"
#include "sdk/tween/Tweener.h"

namespace garage_parts {

using engine::GameObject;

inline void SetActive(const engine::Handle<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
inline bool IsActive(const engine::Handle<GameObject>& go) {
    return go && go->activeSelf();
}
// Restarts an object's tweens (its scale tween, and a colour flash where it has one) and plays
// them forward: the badge or message pops in.
inline void PopIn(const engine::Handle<GameObject>& go) {
    if (!go) return;
    for (sdk::Tweener* t : go->GetComponents<sdk::Tweener>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}
inline UICarStatsHandler* Stats() {
    return UICarStatsHandler::instance.get();
}
inline void ChangeStatus(GarageStats s, int price) {
    if (auto* p = Stats()) p->ChangeCarStatus(s.one, s.two, s.three, price);
}
inline void SetCurrent(GarageStats s) {
    if (auto* p = Stats()) p->SetCurrentValues(s.one, s.two, s.three);
}
inline void Headings(const char* a, const char* b, const char* c) {
    if (auto* p = Stats()) p->ChangeHeading(a, b, c);
}
inline void Title(const std::string& title) {
    if (auto* p = Stats()) p->ChangeTitle(title);
}
inline void Figures(const std::string& figures) {
    if (auto* p = Stats()) p->ChangeFigures(figures);
}
constexpr const char* kStatisticsTitle = "STATISTICS";

}  // namespace garage_parts
