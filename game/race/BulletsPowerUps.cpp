/*
 * Offers a one-time pick-up: it decides on enabling whether to stay, then hands the first player
 * contact to GameManager and switches itself off.
 */
#include "game/race/BulletsPowerUps.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "game/race/GameManager.h"
#include "game/state/GameConstants.h"

using namespace engine;

void BulletsPowerUps::OnEnable() {
    bool firstPlayOfGunLevel =
        Prefs::GetInt(PrefKeys::unlockedLevels) == 5 && Prefs::GetInt(PrefKeys::levelNumber) == 5;
    if (GameConstants::currentGun == 0 && !firstPlayOfGunLevel) gameObject()->SetActive(false);
}

void BulletsPowerUps::OnTriggerEnter(Collider* other) {
    // The tag is read from the root of the hierarchy, so a collider on any child part of the
    // player's object counts.
    if (!other || !other->transform()->root()->gameObject()->CompareTag("Player")) return;
    // Used once, even when two of the bike's colliders come in on the same step.
    if (!gameObject()->activeInHierarchy()) return;
    if (GameManager::instance) GameManager::instance->OnBulletsPowerUp();
    gameObject()->SetActive(false);
}

REGISTER_TYPE(BulletsPowerUps) {
    t.Base<Behaviour>();
}
