/*
 * Both calls pick their route by the same test, so Show goes to the service that Ready asked.
 */
#include "game/race/RewardedVideo.h"

#include "game/services/AdsManager.h"
#include "sdk/ads/AdMediation.h"

namespace RewardedVideo {

bool Ready() {
    if (AdsManager::Instance) return AdsManager::Instance->isRewardedAvailAble();
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    // With neither service there, no video is ready.
    return ads && ads->IsRewardedVideoAvailable(sdk::AdPlacement::Rewarded);
}

void Show() {
    if (AdsManager::Instance) return AdsManager::Instance->ShowRewardedVideo();
    if (sdk::AdMediation* ads = sdk::AdMediation::Instance())
        ads->ShowRewardedVideo(sdk::AdPlacement::Rewarded);
}

}  // namespace RewardedVideo
