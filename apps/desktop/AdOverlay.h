// Ads as the player sees them: a banner strip while one is shown, an interstitial as a full-screen
// overlay with a close button, a rewarded video as a full-screen overlay with a countdown and a
// skip button. The ad stand-in reports the outcome as its events.
#pragma once

#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/Window.h"

namespace desktop {

class AdOverlay {
  public:
    // True while a full-screen ad covers the game: clicks then belong to the ad.
    bool Covering() const;
    // While the player rides (`riding`) a banner is not drawn: on a desktop it would sit on the
    // road. The ad service still counts it as shown; full-screen ads draw as ever.
    void Draw(GlRenderer& gl, int width, int height, const MouseState& mouse, bool riding);
    // A click released on the close or skip button ends the ad.
    void HandleClick(const MouseState& mouse);

  private:
    engine::Rect button_{};
};

}  // namespace desktop
