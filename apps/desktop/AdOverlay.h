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
    void Draw(GlRenderer& gl, int width, int height, const MouseState& mouse);
    // A click released on the close or skip button ends the ad: true when it did.
    bool HandleClick(const MouseState& mouse);

  private:
    engine::Rect button_{};
};

}  // namespace desktop
