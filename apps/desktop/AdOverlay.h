// Ads as the player sees them. The game asks the ad stand-in for banners, interstitials and
// rewarded videos where a phone's would, and the stand-in runs them and raises every event
// whatever is drawn; this decides only what shows.
//
// On the desktop (the default) nothing covers the game that a desktop player did not ask for:
// no banner, and an interstitial plays out unseen (its close still comes when it ends). A
// rewarded video, which the player asked for (a revive, double cash, a skip or an unlock), is a
// short "BONUS" card over the dimmed game with a countdown and a skip button. As on a phone
// (`--ads phone`, for trying the flows as phones show them): a banner strip at the foot, an
// interstitial as a full-screen overlay with a close button, a video full screen with a skip.
#pragma once

#include <string>

#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/Window.h"
#include "sdk/ads/AdMediation.h"

namespace desktop {

enum class AdLook { Desktop, Phone };

class AdOverlay {
  public:
    void SetLook(AdLook look) { look_ = look; }
    // True while an ad takes the clicks from the game.
    bool Covering() const;
    // While the player rides (`riding`) a banner is not drawn: on a desktop it would sit on the
    // road. The ad service still counts it as shown; full-screen ads draw as ever.
    void Draw(GlRenderer& gl, int width, int height, const MouseState& mouse, bool riding);
    // A click released on the close or skip button ends the ad: true when it did.
    bool HandleClick(const MouseState& mouse);

  private:
    void DrawBanner(GlRenderer& gl, float w, float h, float k, sdk::AdPlacement placement);
    void DrawFullScreen(GlRenderer& gl, float w, float h, float k, const sdk::ShownAd& ad,
                        const MouseState& mouse);
    void DrawBonusCard(GlRenderer& gl, float w, float h, float k, const sdk::ShownAd& ad,
                       const MouseState& mouse);
    void DrawButton(GlRenderer& gl, const std::string& label, float size, const MouseState& mouse,
                    engine::Color face, engine::Color over);

    AdLook look_ = AdLook::Desktop;
    engine::Rect button_{};
};

}  // namespace desktop
