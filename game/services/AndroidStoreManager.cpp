/*
 * Opens the three outside links from the addresses held in GameConstants. Scripts reach them
 * through class-level operations that go through GetInstance(), so the settings are applied before
 * the first address is read.
 */
#include "game/services/AndroidStoreManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "game/services/StoreLinks.h"
#include "game/state/GameConstants.h"

AndroidStoreManager* AndroidStoreManager::instance = nullptr;

AndroidStoreManager* AndroidStoreManager::GetInstance() {
    if (!instance) {
        // Lives as long as the process, like the class-level state it reads.
        static AndroidStoreManager one;
        instance = &one;
        // Runs only when the pointer was still null, before the instance is handed out; later
        // calls return at once and do not copy the settings again.
        ApplyLinkSettings();
    }
    return instance;
}

void AndroidStoreManager::OpenMoreAppsLink() {
    engine::Application::OpenURL(GameConstants::MORE_APPS_URL);
}
void AndroidStoreManager::OpenRateUsLink() {
    engine::Application::OpenURL(GameConstants::RATE_US_LINK);
}
void AndroidStoreManager::OpenPrivacyLink() {
    engine::Application::OpenURL(GameConstants::POLICY_LINK);
}

REGISTER_TYPE(AndroidStoreManager) {
    t.StaticOp(
        "OpenMoreAppsLink", +[] { AndroidStoreManager::GetInstance()->OpenMoreAppsLink(); });
    t.StaticOp(
        "OpenRateUsLink", +[] { AndroidStoreManager::GetInstance()->OpenRateUsLink(); });
    t.StaticOp(
        "OpenPrivacyLink", +[] { AndroidStoreManager::GetInstance()->OpenPrivacyLink(); });
}
