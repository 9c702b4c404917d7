/*
 * Tests and overwrites each link on its own, so an empty setting skips just that link and the
 * others still apply.
 */
#include "game/services/StoreLinks.h"

#include "game/state/GameConstants.h"
#include "sdk/settings/Settings.h"

void ApplyLinkSettings() {
    const sdk::LinkSettings& links = sdk::Settings::Get().links;
    if (!links.moreGames.empty()) GameConstants::MORE_APPS_URL = links.moreGames;
    if (std::string rate = links.RateUsLink(); !rate.empty()) GameConstants::RATE_US_LINK = rate;
    if (!links.privacy.empty()) GameConstants::POLICY_LINK = links.privacy;
}
